#pragma once

#include "TableLayout.h"
#include "TableViewDataSource.h"

#include <QAbstractScrollArea>
#include <QColor>
#include <QList>
#include <QMarginsF>
#include <QPointer>
#include <map>
#include <memory>
#include <optional>

class QVariantAnimation;

namespace platform {

class TableViewCell;

// A grouped table: sections of rows with header and footer texts, painted in one scroll
// area. Only the rows in view have cells; cells that scroll out go to a reuse queue by
// identifier. Accessory widgets of the cells in view are real child widgets placed on
// their rows. A row is selected by a click (press and release on it without dragging);
// dragging scrolls and, with KeyboardDismissMode::OnDrag, ends editing in the table.
//
// From the keyboard the rows are the table's stops, in reading order: Tab and Shift+Tab,
// Down and Up move from row to row (Tab leaves the table after the last row, Shift+Tab
// before the first), PageDown and PageUp move the view and the focus by a screen, Home and
// End to the first and last row. Space and Return select the row with the focus, which
// shows the shared focus mark. A row whose accessory widget takes the focus from the
// keyboard (a text field, a switch) hands the focus to that widget when Tab or an arrow
// comes to it; the page keys leave the focus on the row itself, where Space or Return
// presses the accessory (a button) or gives it the focus. The table takes such widgets
// into its own order, so Tab reaches them through their rows only (their Qt::TabFocus is
// taken off when they are first placed; a click still focuses them).
class TableView : public QAbstractScrollArea
{
    Q_OBJECT
public:
    enum class ScrollPosition
    {
        Top
    };
    enum class KeyboardDismissMode
    {
        None,
        OnDrag
    };

    explicit TableView(QWidget *parent = nullptr);
    ~TableView() override;

    // Not owned; clear them (set null) before they go away.
    void setDataSource(TableViewDataSource *dataSource) { m_dataSource = dataSource; }
    void setDelegate(TableViewDelegate *delegate) { m_delegate = delegate; }
    TableViewDataSource *dataSource() const { return m_dataSource; }
    TableViewDelegate *delegate() const { return m_delegate; }

    // A cell that left view with this identifier, handed to the caller; null when none waits.
    TableViewCell *dequeueReusableCell(const QString &identifier);
    void reloadData();
    // The cell shown for the row; null when the row is not in view.
    TableViewCell *cellForRow(const IndexPath &path) const;
    QList<IndexPath> indexPathsForVisibleRows() const;

    int numberOfSections() const { return int(m_rowCounts.size()); }
    int numberOfRowsInSection(int section) const;
    QString headerText(int section) const;
    QString footerText(int section) const;
    // In the table's content coordinates (y = 0 at the top of the content).
    QRectF rectForRow(const IndexPath &path) const;
    std::optional<IndexPath> indexPathForRowAt(const QPoint &viewportPoint) const;

    void scrollToRow(const IndexPath &path, ScrollPosition position, bool animated);
    qreal contentOffset() const;
    void setContentOffset(qreal offset, bool animated = false);
    qreal maximumContentOffset() const;

    void setContentInset(const QMarginsF &inset);
    QMarginsF contentInset() const { return m_contentInset; }
    void setKeyboardDismissMode(KeyboardDismissMode mode) { m_keyboardDismissMode = mode; }
    KeyboardDismissMode keyboardDismissMode() const { return m_keyboardDismissMode; }
    // Colour of the checkmarks and of the focus mark.
    void setTintColor(const QColor &color);

    // The row that has the keyboard focus, or had it last (its accessory may have it now).
    std::optional<IndexPath> focusedRow() const { return m_focusedRow; }
    // Gives the focus to the row itself, not to its accessory, and scrolls it into view:
    // where the keys go back to when editing in the row ends.
    void focusRow(const IndexPath &path, Qt::FocusReason reason = Qt::OtherFocusReason);
    // PageDown, PageUp, Home or End: the view moves by a screen or to either end, and a row
    // with the focus moves along. A screen can offer them while nothing has the focus; false
    // for any other key.
    bool performPageKey(int key);

signals:
    void didScroll();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void relayout();
    void updateScrollRange();
    void updateVisibleCells();
    void placeAccessories();
    void dismissKeyboard();
    qreal contentTopInViewport() const;

    // Keyboard (TableViewKeyboard.cpp).
    std::optional<IndexPath> firstRow() const;
    std::optional<IndexPath> lastRow() const;
    // The row `steps` rows away in reading order, across sections; none past either end.
    std::optional<IndexPath> rowAfter(const IndexPath &path, int steps) const;
    // The row whose accessory has the focus, else the focused row while the table has it.
    std::optional<IndexPath> rowHoldingFocus() const;
    std::optional<IndexPath> rowOfFocusedAccessory() const;
    // The row's accessory when it takes the focus from the keyboard and can now.
    QWidget *keyboardAccessory(const IndexPath &path) const;
    // Scrolls as little as needed to show the row (with its section's header or footer
    // when it is the first or last row and they fit).
    void scrollRowIntoView(const IndexPath &path);
    // Where the window's frame shows only part of the table, scrolls the frame to the row.
    void revealRow(const IndexPath &path);
    // Moves the keyboard focus to a row: to its accessory when it takes the focus, unless
    // told to stay on the row itself.
    void moveFocusTo(const IndexPath &path, Qt::FocusReason reason, bool intoAccessory = true);
    // Space or Return on the row with the focus.
    void activateRow(const IndexPath &path);
    void takeFocus(Qt::FocusReason reason);
    void moveFocusByPage(int direction);
    void adoptAccessory(QWidget *view);

    TableViewDataSource *m_dataSource = nullptr;
    TableViewDelegate *m_delegate = nullptr;
    std::vector<int> m_rowCounts;
    QStringList m_headers;
    QStringList m_footers;
    TableLayout m_layout;
    std::map<IndexPath, std::unique_ptr<TableViewCell>> m_shown;
    std::multimap<QString, std::unique_ptr<TableViewCell>> m_reuseQueue;
    std::vector<std::pair<QPointer<QWidget>, IndexPath>> m_placedAccessories;
    QList<QPointer<QWidget>> m_keyboardAccessories; // reached from the keyboard, by their rows
    std::optional<IndexPath> m_focusedRow;
    bool m_movingFocus = false; // the table itself is moving the focus
    QMarginsF m_contentInset;
    KeyboardDismissMode m_keyboardDismissMode = KeyboardDismissMode::None;
    QColor m_tint{0, 122, 255};
    QVariantAnimation *m_scrollAnimation = nullptr;

    std::optional<IndexPath> m_pressedRow;
    QPoint m_pressPos;
    int m_pressOffset = 0;
    bool m_dragging = false;
};

} // namespace platform
