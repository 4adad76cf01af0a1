/*
 * Runs a widget's process and hosts its controller in a translucent, frameless panel on the
 * desktop. main builds the application and the view. setWidgetController sizes the panel around
 * the controller, places it at the top right of the primary screen, shows it and asks for one
 * update. Mouse events from the controller and its children pass through the view's event filter,
 * which turns a left-button drag into moving the window.
 */
#include "TodayView.h"

#include "Localization.h"
#include "WidgetProviding.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>

namespace platform {

namespace {
constexpr int kCornerRadius = 12;
constexpr int kScreenInset = 24;
} // namespace

int TodayView::main(int &argc, char **argv, const QString &name,
                    const std::function<QWidget *()> &makeController)
{
    // Log lines carry only the message text, with no category or type prefix.
    qSetMessagePattern(QStringLiteral("%{message}"));
    QApplication qtApp(argc, argv);
    QApplication::setApplicationName(name);
    QApplication::setDesktopFileName(name);
    Localization::install();

    TodayView view;
    view.setWidgetController(makeController());
    return QApplication::exec();
}

TodayView::TodayView(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnBottomHint)
{
    setAttribute(Qt::WA_TranslucentBackground);
    auto *layout = new QVBoxLayout(this);
    // The view takes its layout's size hint, so adjustSize gives exactly the controller plus its
    // margins.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QColor TodayView::backgroundColor()
{
    return QColor(28, 38, 42, 230);
}

void TodayView::setWidgetController(QWidget *controller)
{
    auto *provider = dynamic_cast<WidgetProviding *>(controller);
    Q_ASSERT(provider);
    m_controller = controller;
    layout()->setContentsMargins(
        provider->widgetMarginInsetsForProposedMarginInsets(proposedMarginInsets()));
    // Pins the controller at its current size so the layout neither stretches nor shrinks it.
    controller->setFixedSize(controller->size());
    layout()->addWidget(controller);
    watchForPlacing(controller);

    adjustSize();
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // For an available area of 1920x1080 at the origin and a view 300 wide: x = 1919 - 300 -
        // 24 = 1595, y = 24.
        move(area.right() - width() - kScreenInset, area.top() + kScreenInset);
    }
    show();
    // The update's result is not used here.
    provider->widgetPerformUpdateWithCompletionHandler([](WidgetUpdateResult) {});
}

void TodayView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath panel;
    panel.addRoundedRect(QRectF(rect()), kCornerRadius, kCornerRadius);
    painter.fillPath(panel, backgroundColor());
}

void TodayView::watchForPlacing(QWidget *widget)
{
    widget->installEventFilter(this);
    // Only children that exist now get the filter.
    for (QWidget *child : widget->findChildren<QWidget *>())
        child->installEventFilter(this);
}

bool TodayView::eventFilter(QObject *watched, QEvent *event)
{
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // Only a left-button press can start a drag; any other press clears a pending one.
        m_pressed = mouse->button() == Qt::LeftButton;
        m_placing = false;
        m_pressAt = mouse->globalPosition().toPoint();
        m_windowAtPress = pos();
        // The press still reaches the control, so a tap without moving works as usual.
        return false;
    }
    case QEvent::MouseMove: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        return m_pressed && placeBy(widget, mouse->globalPosition().toPoint());
    }
    case QEvent::MouseButtonRelease: {
        const bool wasPlacing = m_placing;
        m_pressed = false;
        m_placing = false;
        // A drag places the view; it is no tap on the control under it.
        return wasPlacing;
    }
    default:
        return false;
    }
}

bool TodayView::placeBy(QWidget *watched, const QPoint &globalPosition)
{
    const QPoint moved = globalPosition - m_pressAt;
    if (!m_placing) {
        // A move shorter than the drag distance stays a press: with a distance of 10, a move of
        // (4, 3) has length 7.
        if (moved.manhattanLength() < QApplication::startDragDistance())
            return false;
        m_placing = true;
        // Lifts the pressed look, since the release that ends the drag is swallowed and never
        // clicks it.
        if (auto *button = qobject_cast<QAbstractButton *>(watched))
            button->setDown(false);
        // The window manager moves the window where it can (X11, Wayland).
        if (windowHandle() && windowHandle()->startSystemMove()) {
            // The window manager now drives the move, so later moves of this press are ignored.
            m_pressed = false;
            return true;
        }
    }
    // Without a system move the window follows the pointer by hand: pressed with the view at (100,
    // 50), a move of (30, -10) puts it at (130, 40).
    move(m_windowAtPress + moved);
    return true;
}

} // namespace platform
