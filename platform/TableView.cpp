/*
 * Implements a scrolling grouped table that gets its counts, titles and cells from a data source,
 * and its row heights and selection handling from a delegate. reloadData caches the counts and
 * titles, relayout turns them into a TableLayout, and updateVisibleCells keeps cells only for rows
 * in view. Cells that leave view go to a reuse queue keyed by identifier, which
 * dequeueReusableCell drains. The scroll offset is the hidden vertical scroll bar's value; a mouse
 * drag, a touch flick or an animation sets it, and each change reaches scrollContentsBy, which
 * refreshes the cells and the accessory widgets.
 */
#include "TableView.h"

#include "KineticScrolling.h"

#include "FocusRing.h"
#include "Fonts.h"
#include "TableCellPainter.h"
#include "TableViewCell.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QVariantAnimation>

namespace platform {

namespace {
constexpr int kScrollAnimationMs = 300;
const QColor kGroupedBackground(239, 239, 244);
const QColor kSectionTextColor(109, 109, 114);

QFont sectionTextFont()
{
    return Fonts::system(13);
}
} // namespace

TableView::TableView(QWidget *parent) : QAbstractScrollArea(parent)
{
    // Both scroll bars stay hidden, but the vertical one still holds the offset and its range.
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
    m_scrollAnimation = new QVariantAnimation(this);
    m_scrollAnimation->setDuration(kScrollAnimationMs);
    m_scrollAnimation->setEasingCurve(QEasingCurve::InOutQuad);
    // Each animation step sets the scroll bar's value, which reaches scrollContentsBy and so moves
    // the cells and accessories too.
    connect(m_scrollAnimation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &value) { verticalScrollBar()->setValue(value.toInt()); });
    // A finger flicks the table; the mouse drags it (below).
    KineticScrolling::enable(viewport(), QScroller::TouchGesture);
    connect(QScroller::scroller(viewport()), &QScroller::stateChanged, this,
            [this](QScroller::State state) {
                // Only the start of a drag matters here. It stops any scroll animation and sets
                // m_dragging, which suppresses the pressed highlight and the click on release.
                if (state != QScroller::Dragging)
                    return;
                // A flick selects no row, and ends editing like a drag.
                m_scrollAnimation->stop();
                m_dragging = true;
                if (m_keyboardDismissMode == KeyboardDismissMode::OnDrag)
                    dismissKeyboard();
                viewport()->update();
            });
}

TableView::~TableView() = default;

TableViewCell *TableView::dequeueReusableCell(const QString &identifier)
{
    // Returns null when no cell with that identifier is waiting. The released cell has no owner
    // until the data source returns it from cellForRowAtIndexPath, where updateVisibleCells takes
    // it back.
    const auto waiting = m_reuseQueue.find(identifier);
    if (waiting == m_reuseQueue.end())
        return nullptr;
    TableViewCell *cell = waiting->second.release();
    m_reuseQueue.erase(waiting);
    return cell;
}

void TableView::reloadData()
{
    // Every shown cell goes to the reuse queue before the counts change, so the data source can
    // dequeue these cells when new ones are asked for.
    for (auto &[path, cell] : m_shown) {
        const QString identifier = cell->reuseIdentifier();
        m_reuseQueue.emplace(identifier, std::move(cell));
    }
    m_shown.clear();
    m_rowCounts.clear();
    m_headers.clear();
    m_footers.clear();
    if (m_dataSource) {
        // Negative counts from the data source become 0.
        const int sections = qMax(0, m_dataSource->numberOfSectionsInTableView(this));
        for (int section = 0; section < sections; ++section) {
            m_rowCounts.push_back(qMax(0, m_dataSource->numberOfRowsInSection(this, section)));
            m_headers << m_dataSource->titleForHeaderInSection(this, section);
            m_footers << m_dataSource->titleForFooterInSection(this, section);
        }
    }
    // The focus stays on its row while the row is still there.
    if (m_focusedRow && m_focusedRow->row >= numberOfRowsInSection(m_focusedRow->section))
        m_focusedRow = lastRow();
    relayout();
}

TableViewCell *TableView::cellForRow(const IndexPath &path) const
{
    const auto shown = m_shown.find(path);
    return shown == m_shown.end() ? nullptr : shown->second.get();
}

QList<IndexPath> TableView::indexPathsForVisibleRows() const
{
    QList<IndexPath> paths;
    for (const auto &entry : m_shown)
        paths << entry.first;
    return paths;
}

int TableView::numberOfRowsInSection(int section) const
{
    return section >= 0 && section < numberOfSections() ? m_rowCounts[size_t(section)] : 0;
}

QString TableView::headerText(int section) const
{
    return m_headers.value(section);
}

QString TableView::footerText(int section) const
{
    return m_footers.value(section);
}

QRectF TableView::rectForRow(const IndexPath &path) const
{
    return m_layout.rowRect(path.section, path.row);
}

std::optional<IndexPath> TableView::indexPathForRowAt(const QPoint &viewportPoint) const
{
    // The point is first converted from viewport to content coordinates. The search is linear over
    // all rows, and a point in a header, a footer or below the content gives nullopt.
    const qreal y = viewportPoint.y() - contentTopInViewport();
    const auto &sections = m_layout.sections();
    for (int section = 0; section < int(sections.size()); ++section) {
        const auto &rows = sections[size_t(section)].rows;
        for (int row = 0; row < int(rows.size()); ++row) {
            if (y >= rows[size_t(row)].top() && y < rows[size_t(row)].bottom())
                return IndexPath{section, row};
        }
    }
    return std::nullopt;
}

void TableView::scrollToRow(const IndexPath &path, ScrollPosition, bool animated)
{
    const QRectF row = rectForRow(path);
    if (row.isNull())
        return;
    // For example, a row at content y 100 with a top inset of 64 gives offset 164, so
    // contentTopInViewport is −100 and the row sits at the top of the viewport, within the clamp
    // below.
    setContentOffset(row.top() + m_contentInset.top(), animated);
}

qreal TableView::contentOffset() const
{
    return verticalScrollBar()->value();
}

void TableView::setContentOffset(qreal offset, bool animated)
{
    // The target is rounded and clamped to [0, maximumContentOffset], so neither an animation nor
    // a drag goes past the ends.
    const int target = qBound(0, qRound(offset), int(maximumContentOffset()));
    m_scrollAnimation->stop();
    // Without animation, or when the target is already reached, the value is set at once.
    if (!animated || target == verticalScrollBar()->value()) {
        verticalScrollBar()->setValue(target);
        return;
    }
    m_scrollAnimation->setStartValue(verticalScrollBar()->value());
    m_scrollAnimation->setEndValue(target);
    m_scrollAnimation->start();
}

qreal TableView::maximumContentOffset() const
{
    // For example, a top inset of 64, a content height of 800 and a 600-high viewport give 264.
    // Content shorter than the viewport gives 0.
    const qreal total = m_contentInset.top() + m_layout.contentHeight() + m_contentInset.bottom();
    return qMax<qreal>(0, qCeil(total - viewport()->height()));
}

void TableView::setContentInset(const QMarginsF &inset)
{
    m_contentInset = inset;
    relayout();
}

void TableView::setTintColor(const QColor &color)
{
    m_tint = color;
    viewport()->update();
}

qreal TableView::contentTopInViewport() const
{
    // Content y = 0 maps to this viewport y, which becomes negative once the table has scrolled
    // past the inset.
    return m_contentInset.top() - contentOffset();
}

void TableView::relayout()
{
    // The row being edited is read before the layout changes, since the new layout may move it.
    const std::optional<IndexPath> editing = rowOfFocusedAccessory();
    const qreal width = viewport()->width();
    const QFont font = sectionTextFont();
    std::vector<TableLayout::SectionMetrics> metrics;
    for (int section = 0; section < numberOfSections(); ++section) {
        TableLayout::SectionMetrics section_metrics;
        section_metrics.headerHeight =
            TableLayout::headerHeight(m_headers.value(section), font, width, section == 0);
        section_metrics.footerHeight =
            TableLayout::footerHeight(m_footers.value(section), font, width);
        for (int row = 0; row < m_rowCounts[size_t(section)]; ++row) {
            // Rows are 44 high when there is no delegate.
            section_metrics.rowHeights.push_back(
                m_delegate ? m_delegate->heightForRowAtIndexPath(this, {section, row}) : 44);
        }
        metrics.push_back(std::move(section_metrics));
    }
    m_layout = TableLayout::compute(metrics, width);
    // The scroll bar clamps setValue to its range, so the range has to follow the new layout
    // before the edited row is scrolled to.
    updateScrollRange();
    // The row being edited stays in view when the table shrinks (under a keyboard): out of
    // view, its field would lose the focus and the editing would end.
    if (editing && !rectForRow(*editing).isNull())
        scrollRowIntoView(*editing);
    updateVisibleCells();
    viewport()->update();
}

void TableView::updateScrollRange()
{
    verticalScrollBar()->setPageStep(viewport()->height());
    verticalScrollBar()->setSingleStep(20);
    verticalScrollBar()->setRange(0, int(maximumContentOffset()));
}

void TableView::updateVisibleCells()
{
    // This is the viewport's span in content coordinates; a row counts as in view if it overlaps
    // that span at all.
    const qreal top = contentOffset() - m_contentInset.top();
    const qreal bottom = top + viewport()->height();
    std::vector<IndexPath> inView;
    const auto &sections = m_layout.sections();
    for (int section = 0; section < int(sections.size()); ++section) {
        const auto &rows = sections[size_t(section)].rows;
        for (int row = 0; row < int(rows.size()); ++row) {
            if (rows[size_t(row)].bottom() > top && rows[size_t(row)].top() < bottom)
                inView.push_back({section, row});
        }
    }
    // Cells that left view wait for reuse before new rows ask for cells.
    for (auto it = m_shown.begin(); it != m_shown.end();) {
        if (std::find(inView.begin(), inView.end(), it->first) == inView.end()) {
            const QString identifier = it->second->reuseIdentifier();
            m_reuseQueue.emplace(identifier, std::move(it->second));
            it = m_shown.erase(it);
        } else {
            ++it;
        }
    }
    for (const IndexPath &path : inView) {
        if (m_shown.count(path) || !m_dataSource)
            continue;
        TableViewCell *cell = m_dataSource->cellForRowAtIndexPath(this, path);
        // A null cell from the data source is replaced by an empty default cell, so every shown
        // row owns a cell.
        m_shown[path].reset(cell ? cell : new TableViewCell(TableViewCell::Style::Default, {}));
    }
    placeAccessories();
}

void TableView::placeAccessories()
{
    // The QPointer entries become null if a widget is deleted, which the second loop checks for.
    std::vector<std::pair<QPointer<QWidget>, IndexPath>> placed;
    const qreal contentTop = contentTopInViewport();
    for (const auto &[path, cell] : m_shown) {
        QWidget *view = cell->accessoryView();
        if (!view)
            continue;
        const QRectF row = rectForRow(path).translated(0, contentTop);
        // Reparenting moves the accessory into the viewport, where it is moved each time the table
        // scrolls.
        if (view->parentWidget() != viewport())
            view->setParent(viewport());
        adoptAccessory(view);
        const QSize size = view->size();
        // The accessory is right-aligned at the side margin and centred vertically, in viewport
        // coordinates.
        view->move(qRound(row.right() - TableLayout::kSideMargin - size.width()),
                   qRound(row.top() + (row.height() - size.height()) / 2));
        view->show();
        placed.emplace_back(view, path);
    }
    for (const auto &[view, path] : m_placedAccessories) {
        const bool stillPlaced = std::any_of(
            placed.begin(), placed.end(), [&](const auto &entry) { return entry.first == view; });
        // This skips deleted widgets, widgets placed again in this pass and widgets that now
        // belong to another parent.
        if (!view || stillPlaced || view->parentWidget() != viewport())
            continue;
        // An accessory with the focus that scrolls out of view leaves the focus on its row
        // (hidden, it would pass the focus on to the next row and scroll back to it).
        QWidget *focus = QApplication::focusWidget();
        if (focus && (focus == view || view->isAncestorOf(focus))) {
            m_focusedRow = path;
            takeFocus(Qt::OtherFocusReason);
        }
        view->hide();
    }
    m_placedAccessories = std::move(placed);
}

void TableView::adoptAccessory(QWidget *view)
{
    // Accessories lose tab focus, so Tab does not stop on them. Each accessory that had it is
    // recorded in m_keyboardAccessories.
    if (!(view->focusPolicy() & Qt::TabFocus))
        return;
    view->setFocusPolicy(Qt::FocusPolicy(view->focusPolicy() & ~Qt::TabFocus));
    m_keyboardAccessories << view;
}

void TableView::paintEvent(QPaintEvent *)
{
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), kGroupedBackground);
    const qreal contentTop = contentTopInViewport();
    painter.translate(0, contentTop);
    // This is the visible area in content coordinates, after the translate above.
    const QRectF visible(0, -contentTop, viewport()->width(), viewport()->height());
    const QFont font = sectionTextFont();
    const auto &sections = m_layout.sections();
    for (int section = 0; section < int(sections.size()); ++section) {
        const TableLayout::Section &parts = sections[size_t(section)];
        // The union of the header and footer covers the rows between them, so whole sections out
        // of view are skipped.
        const QRectF whole = parts.header.united(parts.footer);
        if (!whole.intersects(visible))
            continue;
        TableCellPainter::paintHeader(painter, parts.header, m_headers.value(section), font,
                                      kSectionTextColor);
        for (int row = 0; row < int(parts.rows.size()); ++row) {
            const IndexPath path{section, row};
            // A pressed row is not highlighted during a drag.
            const bool pressed = m_pressedRow == path && !m_dragging;
            TableCellPainter::paintRow(
                painter, parts.rows[size_t(row)], cellForRow(path),
                {row == 0, row == int(parts.rows.size()) - 1, pressed, m_tint});
        }
        TableCellPainter::paintFooter(painter, parts.footer, m_footers.value(section), font,
                                      kSectionTextColor);
    }
    if (m_focusedRow && FocusRing::shown(this))
        FocusRing::paint(painter, rectForRow(*m_focusedRow).adjusted(2, 1, -2, -1), m_tint);
}

void TableView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    // A new width changes how text wraps and which rows are in view, so the layout is built again.
    relayout();
}

void TableView::scrollContentsBy(int, int)
{
    // The arguments are ignored, because every position comes from contentOffset(), which already
    // holds the new value.
    updateVisibleCells();
    viewport()->update();
    emit didScroll();
}

void TableView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_scrollAnimation->stop();
    m_pressPos = event->position().toPoint();
    // The offset at the press is kept so that a drag can set offsets relative to it.
    m_pressOffset = int(contentOffset());
    m_dragging = false;
    // A press outside any row leaves m_pressedRow empty and the focus where it was.
    m_pressedRow = indexPathForRowAt(m_pressPos);
    // The keys go on from the row clicked.
    if (m_pressedRow)
        m_focusedRow = m_pressedRow;
    viewport()->update();
}

void TableView::mouseMoveEvent(QMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;
    // A finger's moves are the scroller's to follow.
    if (event->pointingDevice() &&
        event->pointingDevice()->type() == QInputDevice::DeviceType::TouchScreen)
        return;
    const int dy = event->position().toPoint().y() - m_pressPos.y();
    // A drag starts only after the platform's start distance, so a small jitter still counts as a
    // click.
    if (!m_dragging && qAbs(dy) >= QApplication::startDragDistance()) {
        m_dragging = true;
        if (m_keyboardDismissMode == KeyboardDismissMode::OnDrag)
            dismissKeyboard();
        viewport()->update();
    }
    if (m_dragging)
        setContentOffset(m_pressOffset - dy);
}

void TableView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const std::optional<IndexPath> pressed = m_pressedRow;
    // A selection needs no drag, and the release must be over the same row as the press.
    const bool clicked =
        !m_dragging && pressed && indexPathForRowAt(event->position().toPoint()) == pressed;
    // State is cleared before the delegate call, so a delegate that reloads or scrolls the table
    // sees no pressed row.
    m_pressedRow.reset();
    m_dragging = false;
    viewport()->update();
    if (clicked && m_delegate)
        m_delegate->didSelectRowAtIndexPath(this, *pressed);
}

void TableView::dismissKeyboard()
{
    QWidget *focus = QApplication::focusWidget();
    // Only a focus widget inside this table loses the focus.
    if (focus && isAncestorOf(focus))
        focus->clearFocus();
}

} // namespace platform
