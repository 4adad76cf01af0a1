#include "Window.h"

#include "NavigationController.h"
#include "Screen.h"
#include "ScreenController.h"
#include "WindowFrame.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QShortcut>

namespace platform {

namespace {
const char *const kWantsEscapeProperty = "wantsEscape";

bool isPlainEscape(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Escape &&
           (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}
} // namespace

Window::Window(const QRectF &bounds, QWidget *parent)
    : QWidget(parent), m_escape(new QShortcut(QKeySequence(Qt::Key_Escape), this))
{
    setWindowTitle(QGuiApplication::applicationDisplayName());
    setFixedSize(bounds.size().toSize());
    // Held down, Escape goes back one screen, not through all of them.
    m_escape->setAutoRepeat(false);
    connect(m_escape, &QShortcut::activated, this, &Window::performEscape);
    // The window itself holds the keys until the user picks a control, so activating it
    // gives no control a silent focus: the first Tab goes to the first control.
    setFocus(Qt::OtherFocusReason);
    // Shortcut overrides go to the focus object, which may be no widget at all (the web
    // view's page): only the application sees them all first.
    qApp->installEventFilter(this);
}

Window::~Window()
{
    qApp->removeEventFilter(this);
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
    if (!m_frame) {
        m_frame = new WindowFrame(this, fillsScreen);
        // Moving into the frame took the focus away; without it the frame's activation
        // would hand it silently to the first control, and the first Tab would skip that.
        if (!QApplication::focusWidget() || !isAncestorOf(QApplication::focusWidget()))
            setFocus(Qt::OtherFocusReason);
    }
    m_frame->placeIn(available, margins);
}

Window *Window::of(QWidget *widget)
{
    for (QWidget *w = widget; w; w = w->parentWidget())
        if (auto *window = qobject_cast<Window *>(w))
            return window;
    return nullptr;
}

QWidget *Window::keyHolder(QWidget *widget)
{
    if (!widget)
        return nullptr;
    if (Window *window = of(widget))
        return window;
    return widget->window();
}

void Window::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_root)
        m_root->setGeometry(rect());
}

bool Window::performEscape()
{
    auto *top = qobject_cast<ScreenController *>(m_root.data());
    if (!top)
        return false;
    while (top->presentedViewController())
        top = top->presentedViewController();
    // The root screen has nothing to close.
    return top != m_root && top->performEscape();
}

void Window::setWantsEscape(QWidget *widget, bool wants)
{
    if (widget)
        widget->setProperty(kWantsEscapeProperty, wants);
}

bool Window::wantsEscape(const QWidget *focus)
{
    for (const QWidget *w = focus; w; w = w->isWindow() ? nullptr : w->parentWidget())
        if (w->property(kWantsEscapeProperty).toBool())
            return true;
    return false;
}

void Window::keyPressEvent(QKeyEvent *event)
{
    // An Escape that a widget wanting it let go: back, as the shortcut would have done.
    if (isPlainEscape(event) && !event->isAutoRepeat()) {
        performEscape();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool Window::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride &&
        answerShortcutOverride(watched, static_cast<QKeyEvent *>(event)))
        return true;
    return QWidget::eventFilter(watched, event);
}

bool Window::answerShortcutOverride(QObject *receiver, QKeyEvent *event) const
{
    // The receiver is the focus widget (then its parents in turn), or a part of it that is
    // no widget (the web view's page items): then the focus widget stands for it. It is
    // found by address among the focus widget and its parents, never asked itself, since a
    // library's private object need not answer as a QObject of ours would.
    const QWidget *owner = QApplication::focusWidget();
    for (const QWidget *w = owner; w; w = w->parentWidget())
        if (static_cast<const QObject *>(w) == receiver) {
            owner = w;
            break;
        }
    if (!owner || (owner != this && !isAncestorOf(owner)) || !isWindowKey(event))
        return false;
    // Accepted, the key goes to the focus widget as a key press; refused, the shortcut runs.
    event->setAccepted(isPlainEscape(event) && wantsEscape(owner));
    return true;
}

bool Window::isWindowKey(const QKeyEvent *event) const
{
    const QKeySequence pressed(
        QKeyCombination(event->modifiers() & ~Qt::KeypadModifier, Qt::Key(event->key())));
    for (const QShortcut *shortcut : findChildren<QShortcut *>(Qt::FindDirectChildrenOnly))
        if (shortcut->isEnabled() && shortcut->keys().contains(pressed))
            return true;
    for (const QAction *action : actions())
        if (action->isEnabled() && action->shortcuts().contains(pressed))
            return true;
    return false;
}

bool Window::focusNextPrevChild(bool next)
{
    // Each navigation bar comes before its screen in reading order, however late its
    // buttons were made.
    for (NavigationController *navigation : findChildren<NavigationController *>())
        if (navigation->isVisible())
            navigation->orderFocusChain();
    return QWidget::focusNextPrevChild(next);
}

} // namespace platform
