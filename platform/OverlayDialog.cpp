/*
 * Draws a modal overlay over a whole window: a dimmed backdrop with rounded panels placed by
 * layoutFor, and push buttons whose indices are the values reported when the dialog closes.
 * showInView parents it to a window, and present shows it or queues it behind another standing
 * dialog on that window. While it stands it takes the focus, swallows keys, cycles Tab among its
 * buttons and follows the window's size through an event filter. A button, Escape or Enter ends it
 * through dismissWithClickedButtonIndex, which returns the focus, reports the index and deletes
 * the dialog.
 */
#include "OverlayDialog.h"

#include "Application.h"
#include "FocusRing.h"
#include "Window.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

namespace platform {

namespace {
const QColor kHairline(214, 214, 214);

// A dialog's button, with the keyboard focus mark while it has the focus from the keyboard.
class DialogButton : public QPushButton
{
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPushButton::paintEvent(event);
        if (!FocusRing::shown(this))
            return;
        QPainter painter(this);
        const Application *app = Application::shared();
        // The ring is painted after the button, so it lies on top of it, inset 3 px. Without an
        // Application it gets an invalid colour.
        FocusRing::paint(painter, QRectF(rect()).adjusted(3, 3, -3, -3),
                         app ? app->tintColor() : QColor());
    }
};
} // namespace

OverlayDialog::OverlayDialog(const QString &title, QWidget *parent)
    : QWidget(parent), m_titleLabel(new QLabel(title, this))
{
    m_titleLabel->setAlignment(Qt::AlignCenter);
    m_titleLabel->setWordWrap(true);
    m_titleLabel->setVisible(!title.isEmpty());
    // Escape picks the cancel button here rather than leaving the screen underneath.
    Window::setWantsEscape(this, true);
    // It stays hidden until present finds no other dialog in front.
    hide();
}

QString OverlayDialog::title() const
{
    return m_titleLabel->text();
}

int OverlayDialog::addButtonWithTitle(const QString &title)
{
    auto *button = new DialogButton(title, this);
    // The index is the button's position in m_buttons, captured by its click handler. Buttons are
    // only appended, so it stays valid: the third button added reports 2.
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
    // Falls back to a fixed blue when there is no application or its tint is invalid.
    return app && app->tintColor().isValid() ? app->tintColor() : QColor(0, 122, 255);
}

void OverlayDialog::styleButton(QPushButton *button, const QColor &color, bool bold)
{
    button->setFlat(true);
    button->setStyleSheet(
        QStringLiteral("QPushButton { border: none; outline: none; "
                       "background: transparent; color: %1; "
                       "font-size: 17px; font-weight: %2; }"
                       "QPushButton:pressed { background: #e4e4e4; }")
            .arg(color.name(), bold ? QStringLiteral("bold") : QStringLiteral("normal")));
}

void OverlayDialog::showInView(QWidget *view)
{
    // Without a view, the active window is used, then the application's key window. With neither,
    // the dialog is never shown.
    QWidget *window = view ? view->window() : QApplication::activeWindow();
    if (!window && Application::shared())
        window = Application::shared()->keyWindow();
    if (!window)
        return;
    setParent(window);
    present();
}

int OverlayDialog::defaultButtonIndex() const
{
    // Cancel wins as the default; otherwise it is the first button, or -1 when there are no
    // buttons.
    if (m_cancelIndex >= 0)
        return m_cancelIndex;
    return m_buttons.isEmpty() ? -1 : 0;
}

OverlayDialog *OverlayDialog::dialogInFront() const
{
    if (!parentWidget())
        return nullptr;
    const auto dialogs = parentWidget()->findChildren<OverlayDialog *>(Qt::FindDirectChildrenOnly);
    // Hidden dialogs still waiting in the queue and dialogs already dismissed but not yet deleted
    // do not block, so two waiting dialogs never wait on each other.
    for (OverlayDialog *other : dialogs)
        if (other != this && !other->isHidden() && !other->m_done)
            return other;
    return nullptr;
}

void OverlayDialog::present()
{
    if (m_done || !parentWidget())
        return;
    // One dialog at a time: the next one waits for the one in front to go.
    if (OverlayDialog *front = dialogInFront()) {
        // UniqueConnection keeps repeated calls from queueing twice. When the front dialog is
        // deleted, present runs again and may wait on yet another dialog.
        connect(front, &QObject::destroyed, this, &OverlayDialog::present, Qt::UniqueConnection);
        return;
    }
    // The filter lets the overlay follow the window's resizes.
    parentWidget()->installEventFilter(this);
    relayout();
    show();
    raise();
    takeFocus();
}

void OverlayDialog::takeFocus()
{
    QWidget *focus = QApplication::focusWidget();
    // A focus already inside the dialog is not remembered, so a second call keeps the widget found
    // first.
    if (focus && !isAncestorOf(focus))
        m_focusBefore = focus;
    // Like a popup, the dialog takes the keys without ending the editing of a field.
    if (QPushButton *button = buttonAt(defaultButtonIndex()))
        button->setFocus(Qt::PopupFocusReason);
    else
        setFocus(Qt::PopupFocusReason);
}

void OverlayDialog::giveBackFocus()
{
    // The earlier widget gets the focus back only while it is visible and enabled.
    if (m_focusBefore && m_focusBefore->isVisible() && m_focusBefore->isEnabled()) {
        m_focusBefore->setFocus(Qt::PopupFocusReason);
        return;
    }
    // Hiding the dialog must not hand the focus to whatever widget comes next.
    QWidget *focus = QApplication::focusWidget();
    if (focus && (focus == this || isAncestorOf(focus)))
        focus->clearFocus();
}

void OverlayDialog::dismissWithClickedButtonIndex(int index)
{
    // A second press while closing counts once.
    if (m_done)
        return;
    m_done = true;
    // A dialog that was still queued never took the focus, so it has none to give back.
    if (!isHidden())
        giveBackFocus();
    hide();
    // The signal and the delegate hear of the choice only after the dialog is hidden and the focus
    // returned. deleteLater lets the click handler that called this finish first.
    emit clickedButtonAtIndex(index);
    tellDelegate(index);
    deleteLater();
}

bool OverlayDialog::event(QEvent *event)
{
    // The dialog's own keys win over the window's shortcuts for the same keys (Escape as
    // "back", say) while it stands.
    if (event->type() == QEvent::ShortcutOverride) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Only the keypad modifier is allowed, so Shift+Escape or Ctrl+Return are left to
        // shortcuts. Accepting the override makes Qt deliver these keys as key presses instead of
        // triggering shortcuts.
        const bool plain = !(key->modifiers() & ~Qt::KeypadModifier);
        if (plain && (key->key() == Qt::Key_Escape || key->key() == Qt::Key_Return ||
                      key->key() == Qt::Key_Enter)) {
            event->accept();
            return true;
        }
    }
    return QWidget::event(event);
}

void OverlayDialog::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Escape: {
        // Without a cancel button, Escape picks a lone button such as a single OK. With two or
        // more buttons and no cancel button, it does nothing.
        const int index = m_cancelIndex >= 0 ? m_cancelIndex : (m_buttons.size() == 1 ? 0 : -1);
        if (index >= 0)
            dismissWithClickedButtonIndex(index);
        break;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        // Enter confirms only what can be undone: on a button that destroys data it means
        // the default one.
        int index = int(m_buttons.indexOf(qobject_cast<QPushButton *>(focusWidget())));
        // With focus on a destroying button 1 and cancel at 0, the index becomes 0 and that is
        // chosen. If the default itself destroys data, Enter does nothing.
        if (index < 0 || destroysData(index))
            index = defaultButtonIndex();
        if (index >= 0 && !destroysData(index))
            dismissWithClickedButtonIndex(index);
        break;
    }
    default:
        break;
    }
    // The screen under the dialog hears no keys while it stands.
    event->accept();
}

bool OverlayDialog::focusNextPrevChild(bool next)
{
    if (m_buttons.isEmpty())
        return false;
    const int count = int(m_buttons.size());
    const int current = int(m_buttons.indexOf(qobject_cast<QPushButton *>(focusWidget())));
    // Stepping by count - 1 modulo count is one step back without a negative remainder: with 3
    // buttons, stepping back from 0 gives 2.
    const int step = next ? 1 : count - 1;
    // When the focus is on none of the buttons, Tab in either direction goes to the first one.
    const int target = current < 0 ? 0 : (current + step) % count;
    m_buttons.at(target)->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    // Returning true keeps the focus from leaving for the screen underneath.
    return true;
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
    // The overlay covers the whole parent. The panel rectangles are recomputed for the new size
    // and drive both painting and outside-press detection.
    m_panels = layoutFor(size());
    update();
}

void OverlayDialog::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Translucent black over the whole window dims the screen underneath.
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
            // A button at its panel's top or left edge gets no line there, so lines fall only
            // between neighbouring buttons.
            if (area.top() > panel.top())
                painter.fillRect(QRect(area.left(), area.top(), area.width(), 1), kHairline);
            if (area.left() > panel.left())
                painter.fillRect(QRect(area.left(), area.top(), 1, area.height()), kHairline);
        }
    }
}

void OverlayDialog::mousePressEvent(QMouseEvent *event)
{
    // A press on a panel's own background does nothing; presses on buttons go to the buttons
    // themselves.
    for (const QRect &panel : std::as_const(m_panels))
        if (panel.contains(event->position().toPoint()))
            return;
    pressedOutside();
}

} // namespace platform
