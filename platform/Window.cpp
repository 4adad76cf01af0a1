#include "Window.h"

#include "Screen.h"
#include "ScreenController.h"
#include "WindowFrame.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

namespace platform {

Window::Window(const QRectF &bounds, QWidget *parent) : QWidget(parent)
{
    setWindowTitle(QGuiApplication::applicationDisplayName());
    setFixedSize(bounds.size().toSize());
}

Window::~Window()
{
    // The frame holds the window as its content: the window leaves it, then the frame
    // goes too (unless the frame is going and takes the window with it).
    WindowFrame *frame = m_frame;
    if (frame && frame->widget() == this) {
        m_frame = nullptr;
        frame->takeWidget();
        delete frame;
    }
}

void Window::setRootViewController(QWidget *controller)
{
    delete m_root.data();
    m_root = controller;
    if (m_root) {
        m_root->setParent(this);
        m_root->setGeometry(rect());
        m_root->show();
    }
}

void Window::makeKeyAndVisible()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!m_frame && screen && Screen::hasRealScreen()) {
        // Until the window manager tells its decorations, a desktop's are assumed; a
        // phone's filled screen has none.
        const bool fills = Screen::main().fillsScreen();
        placeIn(screen->availableGeometry(), fills ? QMargins() : Screen::kAssumedFrame, fills);
        m_frame->followScreen();
    }
    QWidget *top = window();
    top->show();
    top->raise();
    top->activateWindow();
}

void Window::placeIn(const QRect &available, const QMargins &margins, bool fillsScreen)
{
    if (!m_frame)
        m_frame = new WindowFrame(this, fillsScreen);
    m_frame->placeIn(available, margins);
}

void Window::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_root)
        m_root->setGeometry(rect());
}

void Window::keyPressEvent(QKeyEvent *event)
{
    auto *top = qobject_cast<ScreenController *>(m_root.data());
    if (event->key() == Qt::Key_Escape && top) {
        while (top->presentedViewController())
            top = top->presentedViewController();
        // The root screen has nothing to close.
        if (top != m_root && top->performEscape()) {
            event->accept();
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

} // namespace platform
