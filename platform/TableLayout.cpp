/*
 * Measures header and footer text. It then stacks each section's header, rows and footer from y =
 * 0 downward as full-width rectangles, and keeps the total as the content height.
 */
#include "TableLayout.h"

#include <QFontMetricsF>

namespace platform {

qreal TableLayout::textHeight(const QString &text, const QFont &font, qreal width)
{
    // Text wraps within the width minus both side margins, and that width is at least 1. The box
    // is very tall so that the height is never the limit.
    const qreal textWidth = qMax<qreal>(1, width - 2 * kSideMargin);
    const QRectF bounds = QFontMetricsF(font).boundingRect(QRectF(0, 0, textWidth, 100000),
                                                           Qt::AlignLeft | Qt::TextWordWrap, text);
    return bounds.height();
}

qreal TableLayout::headerHeight(const QString &text, const QFont &font, qreal width, bool first)
{
    // A section without text still keeps a gap: the first header gets kFirstEmptyHeader (35) and
    // every other empty header or footer gets kEmptyGap (18).
    if (text.isEmpty())
        return first ? kFirstEmptyHeader : kEmptyGap;
    // For example, one 16 px line of header text gives 15 + 16 + 7 = 38.
    return kTextAbove + textHeight(headerDisplayText(text), font, width) + kTextBelow;
}

qreal TableLayout::footerHeight(const QString &text, const QFont &font, qreal width)
{
    if (text.isEmpty())
        return kEmptyGap;
    return kTextBelow + textHeight(text, font, width) + kTextAbove;
}

TableLayout TableLayout::compute(const std::vector<SectionMetrics> &sections, qreal width)
{
    TableLayout layout;
    // Parts follow each other with no gap, so all spacing comes from the header and footer
    // heights. For example, a 35 header, two 44 rows and an 18 footer give rows at 35 and 79, the
    // footer at 123 and a content height of 141.
    qreal y = 0;
    for (const SectionMetrics &metrics : sections) {
        Section section;
        section.header = QRectF(0, y, width, metrics.headerHeight);
        y += metrics.headerHeight;
        for (const qreal height : metrics.rowHeights) {
            section.rows.emplace_back(0, y, width, height);
            y += height;
        }
        section.footer = QRectF(0, y, width, metrics.footerHeight);
        y += metrics.footerHeight;
        layout.m_sections.push_back(std::move(section));
    }
    layout.m_contentHeight = y;
    return layout;
}

QRectF TableLayout::rowRect(int section, int row) const
{
    // An index out of range gives a null QRectF, which callers test with isNull().
    if (section < 0 || section >= int(m_sections.size()))
        return {};
    const auto &rows = m_sections[size_t(section)].rows;
    if (row < 0 || row >= int(rows.size()))
        return {};
    return rows[size_t(row)];
}

} // namespace platform
