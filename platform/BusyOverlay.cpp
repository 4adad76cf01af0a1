/*
 * Covers a parent widget with a translucent layer that swallows mouse, wheel, Tab and all keys but
 * Escape. It paints a dark rounded square behind a white activity indicator, and its filter on the
 * parent refits both when the parent is resized. The constructor records the focused widget before
 * taking the focus itself. The destructor gives the focus back to that widget if it still exists
 * and is visible.
 */
#include "BusyOverlay.h"

#include "ActivityIndicatorView.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>

namespace platform {

BusyOverlay::BusyOverlay(QWidget *over)
    : QWidget(over),
      m_indicator(new ActivityIndicatorView(ActivityIndicatorView::Style::White, this)),
      m_focusBefore(QApplication::focusWidget())
{
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::StrongFocus);
    // A child gets no resize event when its parent resizes, so the overlay filters the parent's
    // events to keep covering it.
    over->installEventFilter(this);
    fitParent();
    m_indicator->startAnimating();
    show();
    raise();
    setFocus();
}

BusyOverlay::~BusyOverlay()
{
    if (m_focusBefore && m_focusBefore->isVisible())
        m_focusBefore->setFocus();
}

void BusyOverlay::fitParent()
{
    setGeometry(parentWidget()->rect());
    // Moves the indicator by the difference of the two centres, centring it in the overlay.
    m_indicator->move(rect().center() - m_indicator->rect().center());
}

bool BusyOverlay::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        fitParent();
    // The base result is returned, so the parent still handles its own resize.
    return QWidget::eventFilter(watched, event);
}

void BusyOverlay::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // An alpha of 178 of 255 makes the kSide square about 70% black, centred in the parent.
    painter.setBrush(QColor(0, 0, 0, 178));
    QRectF square(0, 0, kSide, kSide);
    square.moveCenter(QRectF(rect()).center());
    painter.drawRoundedRect(square, 10, 10);
}

// What is under the overlay waits for the work: its input is taken here.
void BusyOverlay::mousePressEvent(QMouseEvent *event)
{
    event->accept();
}

void BusyOverlay::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
}

void BusyOverlay::mouseDoubleClickEvent(QMouseEvent *event)
{
    event->accept();
}

void BusyOverlay::wheelEvent(QWheelEvent *event)
{
    event->accept();
}

void BusyOverlay::keyPressEvent(QKeyEvent *event)
{
    // Escape goes on to the screen, which closes as its own Cancel would.
    if (event->key() == Qt::Key_Escape)
        event->ignore();
    else
        event->accept();
}

} // namespace platform
