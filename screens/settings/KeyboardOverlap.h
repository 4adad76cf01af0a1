#pragma once

#include <QRectF>

// How the settings table makes room for the on-screen keyboard: it gives up the height the
// keyboard covers, moving its bottom edge at the keyboard's speed so that both arrive
// together, and takes it back when the keyboard leaves.
namespace KeyboardOverlap {

struct TableResize
{
    qreal overlap = 0;   // how far the keyboard covers the table (0 when it does not reach it)
    QRectF frame;        // the table's frame to animate to
    double duration = 0; // seconds
    double delay = 0;    // seconds
};

// `table` and `keyboard` in the same coordinates; `keyboardDuration` is the keyboard's own.
TableResize whenShown(const QRectF &table, const QRectF &keyboard, double keyboardDuration);
TableResize whenHidden(const QRectF &table, qreal overlap, const QRectF &keyboard,
                       double keyboardDuration);

} // namespace KeyboardOverlap
