#include "OverlayDialog.h"

#include "Application.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

namespace platform {

namespace {
const QColor kHairline(214, 214, 214);
} // namespace

OverlayDialog::OverlayDialog(const QString &title, QWidget *parent)
    : QWidget(parent), m_titleLabel(new QLabel(title, this))
{
    m_titleLabel->setAlignment(Qt::AlignCenter);
    m_titleLabel->setWordWrap(true);
    m_titleLabel->setVisible(!title.isEmpty());
    hide();
}

QString OverlayDialog::title() const
{
    return m_titleLabel->text();
}

int OverlayDialog::addButtonWithTitle(const QString &title)
{
    auto *button = new QPushButton(title, this);
    const int index = int(m_buttons.size());
    button->setCursor(Qt::PointingHandCursor);
    connect(button, &QPushButton::clicked, this,
            [this, index] { dismissWithClickedButtonIndex(index); });
    m_buttons.append(button);
    styleButton(button, tint(), false);
    return index;
}

QString OverlayDialog::buttonTitleAtIndex(int index) const
{
    return index >= 0 && index < m_buttons.size() ? m_buttons.at(index)->text() : QString();
}

QPushButton *OverlayDialog::buttonAt(int index) const
{
    return index >= 0 && index < m_buttons.size() ? m_buttons.at(index) : nullptr;
}

void OverlayDialog::setCancelButtonIndex(int index)
{
    m_cancelIndex = index;
    relayout();
}

QColor OverlayDialog::tint()
{
    const Application *app = Application::shared();
    return app && app->tintColor().isValid() ? app->tintColor() : QColor(0, 122, 255);
}

void OverlayDialog::styleButton(QPushButton *button, const QColor &color, bool bold)
{
    button->setFlat(true);
    button->setStyleSheet(
        QStringLiteral("QPushButton { border: none; "
                       "background: transparent; color: %1; "
                       "font-size: 17px; font-weight: %2; }"
                       "QPushButton:pressed { background: #e4e4e4; }")
            .arg(color.name(), bold ? QStringLiteral("bold") : QStringLiteral("normal")));
}

void OverlayDialog::showInView(QWidget *view)
{
    QWidget *window = view ? view->window() : QApplication::activeWindow();
    if (!window && Application::shared())
        window = Application::shared()->keyWindow();
    if (!window)
        return;
    setParent(window);
    window->installEventFilter(this);
    relayout();
    show();
    raise();
}

void OverlayDialog::dismissWithClickedButtonIndex(int index)
{
    // A second press while closing counts once.
    if (m_done)
        return;
    m_done = true;
    hide();
    emit clickedButtonAtIndex(index);
    tellDelegate(index);
    deleteLater();
}

bool OverlayDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        relayout();
    return QWidget::eventFilter(watched, event);
}

void OverlayDialog::relayout()
{
    if (!parentWidget())
        return;
    setGeometry(parentWidget()->rect());
    m_panels = layoutFor(size());
    update();
}

void OverlayDialog::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), QColor(0, 0, 0, 100));
    for (const QRect &panel : std::as_const(m_panels)) {
        QPainterPath path;
        path.addRoundedRect(panel, 13, 13);
        painter.fillPath(path, QColor(250, 250, 250));
    }
    // Hairlines between the buttons of one panel.
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const QPushButton *button : std::as_const(m_buttons)) {
        const QRect area = button->geometry();
        for (const QRect &panel : std::as_const(m_panels)) {
            if (!panel.contains(area))
                continue;
            if (area.top() > panel.top())
                painter.fillRect(QRect(area.left(), area.top(), area.width(), 1), kHairline);
            if (area.left() > panel.left())
                painter.fillRect(QRect(area.left(), area.top(), 1, area.height()), kHairline);
        }
    }
}

void OverlayDialog::mousePressEvent(QMouseEvent *event)
{
    for (const QRect &panel : std::as_const(m_panels))
        if (panel.contains(event->position().toPoint()))
            return;
    pressedOutside();
}

} // namespace platform
