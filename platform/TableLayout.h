#pragma once

#include <QFont>
#include <QRectF>
#include <QString>
#include <vector>

namespace platform {

// Where the parts of a grouped table stand, in content coordinates (y = 0 at the top of
// the content, above any inset): sections stacked as header, rows, footer.
class TableLayout
{
public:
    struct SectionMetrics
    {
        qreal headerHeight = 0;
        qreal footerHeight = 0;
        std::vector<qreal> rowHeights;
    };
    struct Section
    {
        QRectF header;
        QRectF footer;
        std::vector<QRectF> rows;
    };

    // Grouped-style spacing: the text of a header or footer sits inside margins; a section
    // without one keeps a gap between it and its neighbours.
    static constexpr qreal kSideMargin = 16;
    static constexpr qreal kEmptyGap = 18;
    static constexpr qreal kFirstEmptyHeader = 35;
    static constexpr qreal kTextAbove = 15;
    static constexpr qreal kTextBelow = 7;

    // Headers stand in capitals on the section below them: this is the text drawn, and the
    // text measured for the header's height.
    static QString headerDisplayText(const QString &text) { return text.toUpper(); }
    static qreal headerHeight(const QString &text, const QFont &font, qreal width, bool first);
    static qreal footerHeight(const QString &text, const QFont &font, qreal width);
    // The wrapped text's height within the margins of a table `width` wide.
    static qreal textHeight(const QString &text, const QFont &font, qreal width);

    static TableLayout compute(const std::vector<SectionMetrics> &sections, qreal width);

    const std::vector<Section> &sections() const { return m_sections; }
    qreal contentHeight() const { return m_contentHeight; }
    // Null when there is no such row.
    QRectF rowRect(int section, int row) const;

private:
    std::vector<Section> m_sections;
    qreal m_contentHeight = 0;
};

} // namespace platform
