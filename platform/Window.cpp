#include "Window.h"

#include "ScreenController.h"

#include <QGuiApplication>
#include <QKeyEvent>

namespace platform {

Window::Window(const QRectF &bounds, QWidget *parent) : QWidget(parent)
{
    setWindowTitle(QGuiApplication::applicationDisplayName());
    setFixedSize(bounds.size().toSize());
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
    show();
    raise();
    activateWindow();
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
