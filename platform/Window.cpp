#include "Window.h"

#include <QGuiApplication>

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

} // namespace platform
