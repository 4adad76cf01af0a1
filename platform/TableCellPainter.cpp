/*
 * Draws the grouped table's pieces with QPainter into rectangles that TableLayout computed. Header
 * and footer text wraps within the side margins and sits inside the same kTextAbove/kTextBelow
 * insets that TableLayout adds to their heights, so drawn text matches measured text. paintRow
 * fills the background, draws an optional image and the hairlines, then places labels between the
 * left edge and the room accessoryWidth reserves on the right. fittedFont shrinks labels that ask
 * for it.
 */
#include "TableCellPainter.h"

#include "FitText.h"
#include "Fonts.h"
#include "TableLayout.h"
#include "TableViewCell.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

namespace platform {

namespace {
const QColor kSeparator(200, 199, 204);
const QColor kPressed(217, 217, 217);
const QColor kChevron(199, 199, 204);
// This is the same side margin TableLayout measures section text with, so drawn and measured
// wrapping agree.
constexpr qreal kMargin = TableLayout::kSideMargin;
constexpr qreal kMarkWidth = 14;
constexpr qreal kGap = 8;

void paintCheckmark(QPainter &painter, const QRectF &row, const QColor &tint)
{
    // The mark is kMarkWidth wide and ends kMargin from the row's right edge, which is exactly the
    // room accessoryWidth reserves for a built-in mark.
    const qreal right = row.right() - kMargin;
    const qreal middle = row.center().y();
    QPainterPath mark;
    mark.moveTo(right - kMarkWidth, middle);
    mark.lineTo(right - kMarkWidth * 0.62, middle + 5);
    mark.lineTo(right, middle - 6);
    painter.setPen(QPen(tint, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(mark);
}

void paintChevron(QPainter &painter, const QRectF &row)
{
    const qreal right = row.right() - kMargin;
    const qreal middle = row.center().y();
    QPainterPath chevron;
    chevron.moveTo(right - 6, middle - 6);
    chevron.lineTo(right, middle);
    chevron.lineTo(right - 6, middle + 6);
    painter.setPen(QPen(kChevron, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(chevron);
}

void drawLabel(QPainter &painter, const TableViewCell::Label &label, const QRectF &area,
               Qt::Alignment alignment)
{
    // Nothing is drawn when the text is empty or there is no room left, for example when the
    // accessory and the detail label take the whole width.
    if (label.text.isEmpty() || area.width() <= 0)
        return;
    const QFont font = TableCellPainter::fittedFont(label, area.width());
    painter.setFont(font);
    painter.setPen(label.color);
    // Eliding comes after fitting, so a label that still does not fit at its minimum size loses
    // its end behind an ellipsis.
    const QString text = QFontMetricsF(font).elidedText(label.text, Qt::ElideRight, area.width());
    painter.drawText(area, alignment | Qt::AlignVCenter | Qt::TextSingleLine, text);
}
} // namespace

void TableCellPainter::paintHeader(QPainter &painter, const QRectF &rect, const QString &text,
                                   const QFont &font, const QColor &color)
{
    // Header text sits at the bottom of its area, next to the rows below. The insets mirror
    // headerHeight, and it draws the same capitalised text that headerHeight measured.
    paintSectionText(painter,
                     rect.adjusted(0, TableLayout::kTextAbove, 0, -TableLayout::kTextBelow),
                     TableLayout::headerDisplayText(text), font, color, Qt::AlignBottom);
}

void TableCellPainter::paintFooter(QPainter &painter, const QRectF &rect, const QString &text,
                                   const QFont &font, const QColor &color)
{
    // Footers swap the insets, with kTextBelow above the text and kTextAbove below it, matching
    // footerHeight. Top alignment keeps the text right under its section's rows.
    paintSectionText(painter,
                     rect.adjusted(0, TableLayout::kTextBelow, 0, -TableLayout::kTextAbove), text,
                     font, color, Qt::AlignTop);
}

void TableCellPainter::paintSectionText(QPainter &painter, const QRectF &area, const QString &text,
                                        const QFont &font, const QColor &color,
                                        Qt::Alignment vertical)
{
    if (text.isEmpty())
        return;
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(area.adjusted(kMargin, 0, -kMargin, 0),
                     Qt::AlignLeft | vertical | Qt::TextWordWrap, text);
}

QFont TableCellPainter::fittedFont(const TableViewCell::Label &label, qreal width)
{
    QFont font = label.font;
    if (!label.adjustsFontSizeToFitWidth || label.text.isEmpty())
        return font;
    const qreal full = fontSizeInPoints(font);
    // fittingFontSize is given the full size, the text's width at that size, the target width and
    // the minimum. Its result is only the starting point for the loop below.
    qreal size = fittingFontSize(full, QFontMetricsF(font).horizontalAdvance(label.text), width,
                                 label.minimumFontSize);
    Fonts::setSize(font, size);
    // Text does not narrow exactly in step with its size (hinting, rounding): step down
    // until it really fits, so that it shrinks rather than loses its end.
    constexpr qreal kStep = 0.25;
    // For example, if the estimate is 14 pt and the text is still too wide, the loop tries 13.75,
    // then 13.5 and so on. It stops when the text fits, or when the next step would drop below the
    // minimum, and keeps the size it has reached.
    while (size - kStep >= label.minimumFontSize &&
           QFontMetricsF(font).horizontalAdvance(label.text) > width) {
        size -= kStep;
        Fonts::setSize(font, size);
    }
    return font;
}

qreal TableCellPainter::accessoryWidth(const TableViewCell &cell)
{
    // An accessory view reserves its own width plus a margin; for example, a 57 px wide view gives
    // 57 + 16 = 73. A built-in mark reserves kMarkWidth plus the margin.
    if (cell.accessoryView())
        return cell.accessoryView()->width() + kMargin;
    if (cell.accessoryType() != TableViewCell::AccessoryType::None)
        return kMarkWidth + kMargin;
    return 0;
}

void TableCellPainter::paintRow(QPainter &painter, const QRectF &rect, const TableViewCell *cell,
                                const RowState &state)
{
    // A null cell, or a cell whose selection style is None, gets no highlight even while pressed.
    const bool highlight =
        state.pressed && cell && cell->selectionStyle() != TableViewCell::SelectionStyle::None;
    painter.fillRect(rect, highlight ? kPressed : QColor(Qt::white));

    qreal left = kMargin;
    // The image is centred vertically at the left margin, and the text start moves right by the
    // image's width plus another margin.
    if (cell && !cell->image().isNull()) {
        const QSizeF size = cell->image().deviceIndependentSize();
        const QPointF at(left, rect.top() + (rect.height() - size.height()) / 2);
        painter.drawImage(QRectF(at, size), cell->image());
        left += size.width() + kMargin;
    }

    // Hairlines inside the row: full width above the first row and below the last, inset
    // between rows.
    painter.setPen(QPen(kSeparator, 1));
    const qreal top = rect.top() + 0.5;
    const qreal bottom = rect.bottom() - 0.5;
    if (state.firstInSection)
        painter.drawLine(QPointF(rect.left(), top), QPointF(rect.right(), top));
    // Inner separators start where the text starts, after any image, so they line up with the
    // labels. The last row's separator spans the full width.
    const qreal separatorLeft = state.lastInSection ? rect.left() : left;
    painter.drawLine(QPointF(separatorLeft, bottom), QPointF(rect.right(), bottom));
    // A null cell still gets its background and hairlines.
    if (!cell)
        return;

    qreal right = rect.right() - kMargin;
    if (const qreal accessory = accessoryWidth(*cell); accessory > 0)
        right = rect.right() - accessory - kGap;
    if (cell->style() == TableViewCell::Style::Value1 && !cell->detailTextLabel().text.isEmpty()) {
        const auto &detail = cell->detailTextLabel();
        // In Value1 the detail label takes its natural width, but at most half of the space left,
        // so the main label keeps at least half. The detail label is right-aligned, and the main
        // label's area then ends kGap before it.
        const qreal width =
            qMin(QFontMetricsF(detail.font).horizontalAdvance(detail.text), (right - left) / 2);
        drawLabel(painter, detail, QRectF(right - width, rect.top(), width, rect.height()),
                  Qt::AlignRight);
        right -= width + kGap;
    }
    drawLabel(painter, cell->textLabel(), QRectF(left, rect.top(), right - left, rect.height()),
              Qt::AlignLeft);

    // When a cell has an accessory view, the table places it as a widget, so no built-in mark is
    // drawn even if an accessory type is set.
    if (!cell->accessoryView()) {
        if (cell->accessoryType() == TableViewCell::AccessoryType::Checkmark)
            paintCheckmark(painter, rect, state.tint);
        else if (cell->accessoryType() == TableViewCell::AccessoryType::DisclosureIndicator)
            paintChevron(painter, rect);
    }
}

} // namespace platform
