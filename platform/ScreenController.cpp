#include "ScreenController.h"

#include "Window.h"

#include <QApplication>
#include <QPropertyAnimation>
#include <QShowEvent>
#include <QTimer>

namespace platform {

ScreenController::ScreenController(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_StyledBackground);
}

ScreenController::~ScreenController()
{
    delete m_presented.data();
}

void ScreenController::loadViewIfNeeded()
{
    if (m_viewLoaded)
        return;
    m_viewLoaded = true;
    viewDidLoad();
}

void ScreenController::setTitle(const QString &title)
{
    if (m_title == title)
        return;
    m_title = title;
    emit titleChanged(title);
}

void ScreenController::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (event->spontaneous())
        return;
    loadViewIfNeeded();
    viewWillAppear(m_animatingAppearance);
    const bool animated = m_animatingAppearance;
    QPointer<ScreenController> self(this);
    QTimer::singleShot(0, this, [self, animated] {
        if (self && self->isVisible())
            self->viewDidAppear(animated);
    });
}

void ScreenController::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (event->spontaneous() || !m_viewLoaded)
        return;
    viewWillDisappear(false);
    viewDidDisappear(false);
}

void ScreenController::clearFocusWithin(QWidget *widget)
{
    // The window itself takes the keys: no control holds them, and none gets them silently
    // when the window is activated again.
    QWidget *focus = QApplication::focusWidget();
    if (widget && focus && (focus == widget || widget->isAncestorOf(focus)))
        Window::keyHolder(widget)->setFocus(Qt::OtherFocusReason);
}

void ScreenController::leaveFocus()
{
    QWidget *focus = QApplication::focusWidget();
    m_focusToRestore = focus && isAncestorOf(focus) ? focus : nullptr;
    // No widget keeps the keys while covered; the next Tab starts at the top of what covers.
    clearFocusWithin(this);
}

void ScreenController::regainFocus()
{
    QWidget *focus = m_focusToRestore;
    m_focusToRestore = nullptr;
    if (focus && isAncestorOf(focus) && focus->isVisibleTo(this) && focus->isEnabled())
        focus->setFocus(Qt::OtherFocusReason);
}

void ScreenController::presentViewController(ScreenController *controller, bool animated,
                                             std::function<void()> completion)
{
    if (!controller || m_presented)
        return;
    // Over the app's window at its own size, also where a frame scrolls it.
    Window *appWindow = Window::of(this);
    QWidget *host = appWindow ? static_cast<QWidget *>(appWindow) : window();
    leaveFocus();
    m_presented = controller;
    controller->m_presenting = this;
    controller->setParent(host);
    const QRect full = host->rect();
    controller->m_animatingAppearance = animated;
    controller->setGeometry(animated ? full.translated(0, full.height()) : full);
    controller->show();
    controller->raise();
    controller->m_animatingAppearance = false;

    QPointer<ScreenController> self(this);
    auto inPlace = [self, completion] {
        if (self)
            self->hide();
        if (completion)
            completion();
    };
    if (!animated) {
        inPlace();
        return;
    }
    auto *slide = new QPropertyAnimation(controller, "pos", controller);
    slide->setDuration(kPresentationMs);
    slide->setStartValue(full.translated(0, full.height()).topLeft());
    slide->setEndValue(full.topLeft());
    slide->setEasingCurve(QEasingCurve::OutCubic);
    connect(slide, &QPropertyAnimation::finished, controller, inPlace);
    slide->start(QAbstractAnimation::DeleteWhenStopped);
}

void ScreenController::dismissViewController(bool animated, std::function<void()> completion)
{
    // Called on the presented controller, the presenter does the work.
    if (!m_presented && m_presenting) {
        m_presenting->dismissViewController(animated, std::move(completion));
        return;
    }
    // Called on a controller inside a container (a navigation controller, say): the
    // container is the one that was presented.
    if (!m_presented && !m_presenting) {
        for (QWidget *w = parentWidget(); w; w = w->parentWidget()) {
            if (auto *container = qobject_cast<ScreenController *>(w)) {
                container->dismissViewController(animated, std::move(completion));
                return;
            }
        }
    }
    ScreenController *closed = m_presented;
    // A second close while the first is under way (a quick second Escape) counts once.
    if (!closed || closed->m_beingDismissed)
        return;
    closed->m_beingDismissed = true;
    m_animatingAppearance = animated;
    show();
    m_animatingAppearance = false;
    closed->raise();
    // The keys come back at once to where they were before the closing screen came.
    clearFocusWithin(closed);
    regainFocus();
    if (!animated) {
        finishDismissal(closed, std::move(completion));
        return;
    }
    auto *slide = new QPropertyAnimation(closed, "pos", closed);
    slide->setDuration(kPresentationMs);
    slide->setStartValue(closed->pos());
    slide->setEndValue(QPoint(closed->x(), closed->y() + closed->height()));
    slide->setEasingCurve(QEasingCurve::InCubic);
    QPointer<ScreenController> self(this);
    connect(slide, &QPropertyAnimation::finished, this, [self, closed, completion] {
        if (self)
            self->finishDismissal(closed, completion);
    });
    slide->start(QAbstractAnimation::DeleteWhenStopped);
}

void ScreenController::finishDismissal(ScreenController *closed, std::function<void()> completion)
{
    if (m_presented == closed)
        m_presented = nullptr;
    closed->hide();
    closed->deleteLater();
    if (completion)
        completion();
}

} // namespace platform
