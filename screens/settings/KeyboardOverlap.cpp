/*
 * Computes the table's target frame and animation timing for when the keyboard appears and when it
 * leaves. The overlap from whenShown must be passed to whenHidden so the table gets back exactly
 * the height it gave up.
 */
#include "KeyboardOverlap.h"

#include <QtGlobal>

namespace KeyboardOverlap {

TableResize whenShown(const QRectF &table, const QRectF &keyboard, double keyboardDuration)
{
    TableResize resize;
    resize.frame = table;
    // Table bottom minus keyboard top, at least 0: a table spanning 0 to 600 with the keyboard's
    // top at 400 overlaps by 200.
    resize.overlap = qMax<qreal>(0, table.y() + table.height() - keyboard.y());
    if (resize.overlap == 0)
        return resize;
    resize.frame.setHeight(table.height() - resize.overlap);
    const qreal h = keyboard.height();
    if (h != 0) {
        // Time in proportion to the covered share: a 0.3 s keyboard 300 high and an overlap of 200
        // give 0.2 s after a 0.1 s delay, so the table's edge starts moving when the keyboard's
        // top reaches it.
        resize.duration = keyboardDuration * resize.overlap / h;
        // A table reaching below the keyboard's bottom starts at once.
        resize.delay = qMax(0.0, keyboardDuration * (1 - resize.overlap / h));
    } else {
        // With a zero-height keyboard, the full duration applies and there is no delay.
        resize.duration = keyboardDuration;
    }
    return resize;
}

TableResize whenHidden(const QRectF &table, qreal overlap, const QRectF &keyboard,
                       double keyboardDuration)
{
    TableResize resize;
    resize.frame = table;
    resize.overlap = overlap;
    // No overlap leaves the frame unchanged with zero duration.
    if (overlap == 0)
        return resize;
    resize.frame.setHeight(table.height() + overlap);
    const qreal h = keyboard.height();
    // There is no delay on hiding: the table grows from the start, over the time in proportion to
    // the overlap.
    resize.duration = h != 0 ? keyboardDuration * overlap / h : keyboardDuration;
    return resize;
}

} // namespace KeyboardOverlap
