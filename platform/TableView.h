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
    // Colour of the checkmarks.
    void setTintColor(const QColor &color);

signals:
    void didScroll();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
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

    TableViewDataSource *m_dataSource = nullptr;
    TableViewDelegate *m_delegate = nullptr;
    std::vector<int> m_rowCounts;
    QStringList m_headers;
    QStringList m_footers;
    TableLayout m_layout;
    std::map<IndexPath, std::unique_ptr<TableViewCell>> m_shown;
    std::multimap<QString, std::unique_ptr<TableViewCell>> m_reuseQueue;
    QList<QPointer<QWidget>> m_placedAccessories;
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
