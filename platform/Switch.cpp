/*
 * Implements the animated on/off switch. The button's checked state holds the value, and
 * m_knobPosition is only where the knob is drawn. That position moves either at once or through
 * m_slide, and each animation step repaints. On a click the base class toggles the checked state
 * first, and then the clicked handler slides the knob and emits valueChanged. setOn calls
 * setChecked, which does not emit clicked, so no valueChanged follows.
 */
#include "Switch.h"

#include "FocusRing.h"

#include <QKeyEvent>
#include <QPainter>
#include <QVariantAnimation>

namespace platform {

namespace {
constexpr int kSlideMs = 200;
const QColor kOffTrack(229, 229, 234);
} // namespace

Switch::Switch(QWidget *parent) : QAbstractButton(parent)
{
    setCheckable(true);
    setFocusPolicy(Qt::TabFocus);
    resize(sizeHint());
    m_slide = new QVariantAnimation(this);
    m_slide->setDuration(kSlideMs);
    m_slide->setEasingCurve(QEasingCurve::InOutQuad);
    connect(m_slide, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_knobPosition = value.toReal();
        update();
    });
    // clicked arrives after the base class has toggled the checked state, so `on` is already the
    // new value.
    connect(this, &QAbstractButton::clicked, this, [this](bool on) {
        slideTo(on, true);
        emit valueChanged(on);
    });
}

void Switch::setOn(bool on, bool animated)
{
    setChecked(on);
    slideTo(on, animated);
}

void Switch::setOnTintColor(const QColor &color)
{
    m_onTint = color;
    update();
}

void Switch::slideTo(bool on, bool animated)
{
    // Stopping first lets a flip during a slide restart from the knob's current spot, not from an
    // end; the new slide still lasts the full kSlideMs.
    m_slide->stop();
    const qreal target = on ? 1.0 : 0.0;
    if (!animated) {
        m_knobPosition = target;
        update();
        return;
    }
    m_slide->setStartValue(m_knobPosition);
    m_slide->setEndValue(target);
    m_slide->start();
}

void Switch::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF track =
        QRectF(QPointF(kRingRoom, kRingRoom), QSizeF(kSize)).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal radius = track.height() / 2;
    QColor fill = kOffTrack;
    if (m_knobPosition > 0) {
        // The track colour is a linear blend from the off colour to the tint. For example, at t =
        // 0.5 each channel lies halfway between kOffTrack and m_onTint.
        const qreal t = m_knobPosition;
        fill = QColor::fromRgbF(kOffTrack.redF() + (m_onTint.redF() - kOffTrack.redF()) * t,
                                kOffTrack.greenF() + (m_onTint.greenF() - kOffTrack.greenF()) * t,
                                kOffTrack.blueF() + (m_onTint.blueF() - kOffTrack.blueF()) * t);
    }
    painter.setPen(Qt::NoPen);
    // A disabled switch keeps the same blend, only lightened.
    painter.setBrush(isEnabled() ? fill : fill.lighter(115));
    painter.drawRoundedRect(track, radius, radius);

    // The knob is 4 px smaller than the track's height, leaving 2 px on each side. With kSize
    // 51×31 the adjusted track is 50×30, so the knob is 26 and it travels 50 − 26 − 4 = 20 px.
    const qreal knob = track.height() - 4;
    const qreal left = track.left() + 2 + (track.width() - knob - 4) * m_knobPosition;
    const QRectF knobRect(left, track.top() + 2, knob, knob);
    // A translucent copy of the knob, drawn 1 px lower first, gives it a shadow.
    painter.setBrush(QColor(0, 0, 0, 30));
    painter.drawEllipse(knobRect.translated(0, 1));
    painter.setBrush(Qt::white);
    painter.drawEllipse(knobRect);
    if (FocusRing::shown(this))
        FocusRing::paint(painter, rect(), m_onTint, rect().height() / 2.0);
}

void Switch::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Auto-repeat is ignored, so holding Return flips the switch only once.
        if (event->isAutoRepeat())
            break;
        click();
        break;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
        // Ignoring the arrow keys passes them on to the parent widget.
        event->ignore();
        return;
    default:
        // Space and all other keys keep the base button's handling.
        QAbstractButton::keyPressEvent(event);
        return;
    }
    event->accept();
}

} // namespace platform
