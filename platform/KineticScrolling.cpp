#include "KineticScrolling.h"

#include <QHash>
#include <QWidget>

namespace platform {

Qt::GestureType KineticScrolling::gestureType(QScroller::ScrollerGestureType kind)
{
    // Each kind's recognizer belongs to a scroller of its own, on an object kept for the
    // whole run: it is never unregistered while viewports use it, and nothing of it is
    // torn down after the application object (which deletes the recognizers itself).
    struct Registration
    {
        QObject *owner;
        QScroller *scroller;
        Qt::GestureType type;
    };
    static auto *registrations = new QHash<int, Registration>;
    const auto known = registrations->constFind(int(kind));
    if (known != registrations->constEnd())
        return known->type;
    auto *owner = new QObject;
    const Qt::GestureType type = QScroller::grabGesture(owner, kind);
    registrations->insert(int(kind), {owner, QScroller::scroller(owner), type});
    return type;
}

void KineticScrolling::enable(QWidget *viewport, QScroller::ScrollerGestureType kind)
{
    if (!viewport)
        return;
    // The gesture drives the scroller of the widget that grabbed it, which must exist by
    // the time the gesture starts; it is deleted with the widget.
    QScroller::scroller(viewport);
    if (kind == QScroller::TouchGesture)
        viewport->setAttribute(Qt::WA_AcceptTouchEvents);
    viewport->grabGesture(gestureType(kind));
}

} // namespace platform
