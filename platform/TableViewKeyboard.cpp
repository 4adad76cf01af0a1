// The table from the keyboard: rows as focus stops, the keys that move between them and
// scroll, and Space and Return that select.
#include "TableView.h"

#include "TableViewCell.h"
#include "WindowFrame.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>

#include <cmath>
#include <limits>

namespace platform {

namespace {

bool isPlain(const QKeyEvent *event)
{
    return (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

} // namespace

void TableView::focusRow(const IndexPath &path, Qt::FocusReason reason)
{
    if (rectForRow(path).isNull())
        return;
    scrollRowIntoView(path);
    revealRow(path);
    m_focusedRow = path;
    takeFocus(reason);
    viewport()->update();
}

std::optional<IndexPath> TableView::firstRow() const
{
    for (int section = 0; section < numberOfSections(); ++section) {
        if (numberOfRowsInSection(section) > 0)
            return IndexPath{section, 0};
    }
    return std::nullopt;
}

std::optional<IndexPath> TableView::lastRow() const
{
    for (int section = numberOfSections() - 1; section >= 0; --section) {
        if (const int rows = numberOfRowsInSection(section); rows > 0)
            return IndexPath{section, rows - 1};
    }
    return std::nullopt;
}

std::optional<IndexPath> TableView::rowAfter(const IndexPath &path, int steps) const
{
    IndexPath at = path;
    const int step = steps < 0 ? -1 : 1;
    for (int left = qAbs(steps); left > 0; --left) {
        at.row += step;
        // Across sections, empty ones included.
        while (at.section >= 0 && at.section < numberOfSections() &&
               (at.row < 0 || at.row >= numberOfRowsInSection(at.section))) {
            at.section += step;
            at.row = step > 0 ? 0 : numberOfRowsInSection(at.section) - 1;
        }
        if (at.section < 0 || at.section >= numberOfSections())
            return std::nullopt;
    }
    return at;
}

std::optional<IndexPath> TableView::rowOfFocusedAccessory() const
{
    QWidget *focus = QApplication::focusWidget();
    for (const auto &[view, path] : m_placedAccessories) {
        if (focus && view && (view == focus || view->isAncestorOf(focus)))
            return path;
    }
    return std::nullopt;
}

std::optional<IndexPath> TableView::rowHoldingFocus() const
{
    if (const auto row = rowOfFocusedAccessory())
        return row;
    QWidget *focus = QApplication::focusWidget();
    if (focus && (focus == this || isAncestorOf(focus)))
        return m_focusedRow ? m_focusedRow : firstRow();
    return std::nullopt;
}

QWidget *TableView::keyboardAccessory(const IndexPath &path) const
{
    const TableViewCell *cell = cellForRow(path);
    QWidget *view = cell ? cell->accessoryView() : nullptr;
    if (!view || !m_keyboardAccessories.contains(view) || !view->isEnabled() ||
        !view->isVisibleTo(viewport()))
        return nullptr;
    return view;
}

void TableView::scrollRowIntoView(const IndexPath &path)
{
    QRectF wanted = rectForRow(path);
    const TableLayout::Section &section = m_layout.sections()[size_t(path.section)];
    if (path.row == 0)
        wanted.setTop(section.header.top());
    if (path.row == numberOfRowsInSection(path.section) - 1)
        wanted.setBottom(section.footer.bottom());
    const qreal height = viewport()->height();
    if (wanted.height() > height)
        wanted = rectForRow(path);
    // Content coordinates to offsets: the top inset stands above the content.
    const qreal top = wanted.top() + m_contentInset.top();
    const qreal bottom = wanted.bottom() + m_contentInset.top();
    // Whole points, the row's fractions inside the view.
    if (top < contentOffset())
        setContentOffset(std::floor(top));
    else if (bottom > contentOffset() + height)
        setContentOffset(std::ceil(bottom - height));
}

void TableView::takeFocus(Qt::FocusReason reason)
{
    m_movingFocus = true;
    setFocus(reason);
    m_movingFocus = false;
}

void TableView::moveFocusTo(const IndexPath &path, Qt::FocusReason reason, bool intoAccessory)
{
    // A move by a key shows the focus mark, as Tab does.
    window()->setAttribute(Qt::WA_KeyboardFocusChange);
    scrollRowIntoView(path);
    // Before an accessory takes the focus: a field's keyboard makes room where it is shown.
    revealRow(path);
    m_focusedRow = path;
    QWidget *accessory = intoAccessory ? keyboardAccessory(path) : nullptr;
    if (accessory) {
        m_movingFocus = true;
        accessory->setFocus(reason);
        m_movingFocus = false;
    } else {
        takeFocus(reason);
    }
    viewport()->update();
}

void TableView::revealRow(const IndexPath &path)
{
    const QRectF row = rectForRow(path).translated(0, contentTopInViewport());
    WindowFrame::bringIntoView(viewport(), row.toAlignedRect());
}

bool TableView::performPageKey(int key)
{
    const bool focusInTable = rowHoldingFocus().has_value();
    switch (key) {
    case Qt::Key_PageDown:
    case Qt::Key_PageUp: {
        const int direction = key == Qt::Key_PageDown ? 1 : -1;
        if (focusInTable)
            moveFocusByPage(direction);
        else
            setContentOffset(contentOffset() + direction * viewport()->height());
        return true;
    }
    case Qt::Key_Home:
    case Qt::Key_End: {
        const bool end = key == Qt::Key_End;
        setContentOffset(end ? maximumContentOffset() : 0);
        const auto target = end ? lastRow() : firstRow();
        if (focusInTable && target)
            moveFocusTo(*target, end ? Qt::TabFocusReason : Qt::BacktabFocusReason, false);
        return true;
    }
    default:
        return false;
    }
}

void TableView::moveFocusByPage(int direction)
{
    const std::optional<IndexPath> current = rowHoldingFocus();
    if (!current)
        return;
    // The focus keeps its place on the screen while the rows move under it by a screen; at
    // either end of the content it goes to the first or the last row.
    const qreal before = contentOffset();
    const qreal placeInView = rectForRow(*current).center().y() + m_contentInset.top() - before;
    setContentOffset(before + direction * viewport()->height());
    std::optional<IndexPath> target = direction > 0 ? lastRow() : firstRow();
    if (contentOffset() != before) {
        // The row nearest that place (it may fall between sections).
        const qreal y = placeInView + contentOffset() - m_contentInset.top();
        qreal nearest = std::numeric_limits<qreal>::max();
        for (auto row = firstRow(); row; row = rowAfter(*row, 1)) {
            const QRectF rect = rectForRow(*row);
            const qreal distance =
                y < rect.top() ? rect.top() - y : qMax<qreal>(0, y - rect.bottom());
            if (distance < nearest) {
                nearest = distance;
                target = row;
            }
        }
    }
    if (target)
        moveFocusTo(*target, direction > 0 ? Qt::TabFocusReason : Qt::BacktabFocusReason, false);
}

void TableView::activateRow(const IndexPath &path)
{
    if (QWidget *accessory = keyboardAccessory(path)) {
        if (auto *button = qobject_cast<QAbstractButton *>(accessory))
            button->click();
        else
            moveFocusTo(path, Qt::OtherFocusReason);
    } else if (m_delegate) {
        m_delegate->didSelectRowAtIndexPath(this, path);
    }
}

bool TableView::focusNextPrevChild(bool next)
{
    const std::optional<IndexPath> current = rowHoldingFocus();
    if (!current)
        return QAbstractScrollArea::focusNextPrevChild(next);
    if (const auto target = rowAfter(*current, next ? 1 : -1)) {
        moveFocusTo(*target, next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }
    // Past either end the focus leaves the table, going on from the table's own place in
    // the window's order (an accessory may stand anywhere in it).
    takeFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    if (QAbstractScrollArea::focusNextPrevChild(next) && !hasFocus())
        return true;
    // Nothing else takes the focus: round to the other end.
    if (const auto other = next ? firstRow() : lastRow())
        moveFocusTo(*other, next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void TableView::keyPressEvent(QKeyEvent *event)
{
    // Keys reach the table from the table itself and from accessories that let them go.
    const std::optional<IndexPath> current = rowHoldingFocus();
    if (!current || !isPlain(event)) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Down:
    case Qt::Key_Up: {
        const bool down = event->key() == Qt::Key_Down;
        if (const auto target = rowAfter(*current, down ? 1 : -1))
            moveFocusTo(*target, down ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        break;
    }
    case Qt::Key_PageDown:
    case Qt::Key_PageUp:
    case Qt::Key_Home:
    case Qt::Key_End:
        performPageKey(event->key());
        break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Only the table's own row: an accessory that lets these go has used them.
        if (!hasFocus()) {
            event->ignore();
            return;
        }
        activateRow(*current);
        break;
    default:
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    event->accept();
}

void TableView::focusInEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusInEvent(event);
    if (!m_movingFocus) {
        // Entered by Tab or Shift+Tab from outside: at the first or the last row.
        const Qt::FocusReason reason = event->reason();
        std::optional<IndexPath> entry;
        if (reason == Qt::TabFocusReason)
            entry = firstRow();
        else if (reason == Qt::BacktabFocusReason)
            entry = lastRow();
        if (entry)
            moveFocusTo(*entry, reason);
        else if (!m_focusedRow)
            m_focusedRow = firstRow();
    }
    viewport()->update();
}

void TableView::focusOutEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

} // namespace platform
