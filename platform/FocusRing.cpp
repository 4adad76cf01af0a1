#include "FocusRing.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPointer>
#include <QWidget>

namespace platform::FocusRing {

namespace {
// Qt marks a window when the focus moves by Tab but never unmarks it. A press of the mouse,
// a touch or a pen is the user leaving the keyboard: the window's mark goes, and with it the
// ring of the widget that has the focus.
class PointerWatcher : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::TouchBegin:
        case QEvent::TabletPress:
            if (auto *widget = qobject_cast<QWidget *>(watched))
                forgetKeyboard(widget->window());
            break;
        default:
            break;
        }
        return false;
    }

private:
    static void forgetKeyboard(QWidget *window)
    {
        if (!window || !window->testAttribute(Qt::WA_KeyboardFocusChange))
            return;
        window->setAttribute(Qt::WA_KeyboardFocusChange, false);
        if (QWidget *focus = window->focusWidget())
            focus->update();
    }
};

void watchPointer()
{
    static QPointer<PointerWatcher> watcher;
    if (watcher || !qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    watcher = new PointerWatcher(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(watcher);
}
} // namespace

bool shown(const QWidget *widget)
{
    watchPointer();
    if (!widget || !widget->hasFocus())
        return false;
    const QWidget *window = widget->window();
    return window && window->testAttribute(Qt::WA_KeyboardFocusChange);
}

QRectF outline(const QRectF &area)
{
    const qreal half = kWidth / 2.0;
    return area.adjusted(half, half, -half, -half);
}

void paint(QPainter &painter, const QRectF &area, const QColor &tint, qreal radius)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QColor colour = tint.isValid() ? tint : QColor(51, 110, 123);
    colour.setAlphaF(0.9f);
    painter.setPen(QPen(colour, kWidth));
    painter.setBrush(Qt::NoBrush);
    const QRectF ring = outline(area);
    const qreal r = qMin(radius, qMin(ring.width(), ring.height()) / 2.0);
    painter.drawRoundedRect(ring, r, r);
    painter.restore();
}

} // namespace platform::FocusRing
