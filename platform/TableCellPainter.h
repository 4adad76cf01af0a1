#pragma once

#include "TableViewCell.h"

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>

class QPainter;

namespace platform {

class TableViewCell;

// Paints the parts of a grouped table: section texts and rows with their cells' content.
class TableCellPainter
{
public:
    struct RowState
    {
        bool firstInSection = false;
        bool lastInSection = false;
        bool pressed = false;
        QColor tint;
    };

    static void paintHeader(QPainter &painter, const QRectF &rect, const QString &text,
                            const QFont &font, const QColor &color);
    static void paintFooter(QPainter &painter, const QRectF &rect, const QString &text,
                            const QFont &font, const QColor &color);
    // `cell` may be null (a row whose cell is not made yet): the row is painted empty.
    static void paintRow(QPainter &painter, const QRectF &rect, const TableViewCell *cell,
                         const RowState &state);

    // Width taken at the right of a row by the cell's accessory, its margin included.
    static qreal accessoryWidth(const TableViewCell &cell);
    // The font a row's label is drawn in within `width`: its own, or for a label that
    // shrinks to fit, the largest size down to its minimum at which the text fits.
    static QFont fittedFont(const TableViewCell::Label &label, qreal width);

private:
    static void paintSectionText(QPainter &painter, const QRectF &area, const QString &text,
                                 const QFont &font, const QColor &color, Qt::Alignment vertical);
};

} // namespace platform
