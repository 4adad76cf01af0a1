#pragma once

#include <QScroller>

class QWidget;

namespace platform {

// Flick (kinetic) scrolling of a scroll area's viewport by Qt's own scroller: a finger on
// a touch screen, and the left mouse button where asked.
//
// Qt registers a new gesture recognizer each time a scroller's gesture is grabbed, and
// keeps every one it was given until the application ends, even once ungrabbed. Views
// made again and again (a chart rebuilt at each poll, a screen opened at each visit) would
// make it grow without end, so the recognizer of each kind is registered once and every
// viewport grabs that same gesture. The viewport's scroller and its grab go with it.
class KineticScrolling
{
public:
    static void enable(QWidget *viewport, QScroller::ScrollerGestureType kind);
    // The gesture that viewports grab for `kind`, registered at its first use.
    static Qt::GestureType gestureType(QScroller::ScrollerGestureType kind);
};

} // namespace platform
