/*
 * Keeps a stack of screen controllers as child widgets below a NavigationBar, with the top one
 * filling the area under the bar. Pushing and popping adopt or release a controller (parent,
 * geometry, and connections to its NavigationItem and its destruction), update the stack, rebuild
 * the bar from the top item and the one beneath it, and optionally slide the widgets with position
 * animations. Stack entries are QPointers, so controllers deleted elsewhere are pruned when they
 * are destroyed and before pops. Escape handling and focus-chain ordering both work from the
 * current top controller and the bar's widgets.
 */
#include "NavigationController.h"

#include "BarButton.h"
#include "BarButtonItem.h"
#include "Localization.h"
#include "NavigationBar.h"
#include "NavigationItem.h"

#include <QPropertyAnimation>

namespace platform {

NavigationController::NavigationController(ScreenController *root, QWidget *parent)
    : ScreenController(parent), m_bar(new NavigationBar(this))
{
    // The bar's back button triggers an animated pop.
    connect(m_bar, &NavigationBar::backRequested, this, [this] { popViewController(true); });
    if (root) {
        adopt(root);
        m_stack.append(root);
        root->show();
    }
    refreshBar();
}

NavigationController::~NavigationController()
{
    // The children go with the widget, after this body: they must not refresh a bar that is
    // already gone.
    for (auto *child : findChildren<ScreenController *>(Qt::FindDirectChildrenOnly))
        release(child);
}

NavigationController *NavigationController::of(const QWidget *widget)
{
    // The search starts at the parent, so it returns the nearest enclosing controller, never the
    // widget itself.
    for (QWidget *w = widget ? widget->parentWidget() : nullptr; w; w = w->parentWidget())
        if (auto *navigation = qobject_cast<NavigationController *>(w))
            return navigation;
    return nullptr;
}

QList<ScreenController *> NavigationController::viewControllers() const
{
    QList<ScreenController *> list;
    // Entries whose controller is already gone are skipped.
    for (const auto &controller : m_stack)
        if (controller)
            list.append(static_cast<ScreenController *>(controller.data()));
    return list;
}

// The caller must pass a valid index; there is no bounds check.
ScreenController *NavigationController::controllerAt(qsizetype index) const
{
    // Only controllers are pushed.
    return static_cast<ScreenController *>(m_stack.at(index).data());
}

ScreenController *NavigationController::topViewController() const
{
    const auto list = viewControllers();
    return list.isEmpty() ? nullptr : list.last();
}

QRect NavigationController::contentRect() const
{
    // The area below the bar; its height clamps to 0 when the controller is shorter than the bar.
    return QRect(0, NavigationBar::kHeight, width(), qMax(0, height() - NavigationBar::kHeight));
}

void NavigationController::adopt(ScreenController *controller)
{
    controller->setParent(this);
    controller->setGeometry(contentRect());
    // Any change to the controller's NavigationItem rebuilds the bar.
    connect(NavigationItem::of(controller), &NavigationItem::changed, this,
            &NavigationController::refreshBar);
    // A controller deleted by its owner leaves the stack.
    // QWidget's destructor announces it while the pointers to it still hold it.
    connect(controller, &QObject::destroyed, this, [this](QObject *gone) {
        // This also drops any other entries that have turned null.
        m_stack.removeIf(
            [gone](const QPointer<QWidget> &entry) { return !entry || entry == gone; });
        refreshBar();
    });
}

void NavigationController::release(ScreenController *controller)
{
    // Cuts every connection from the controller and its item to this, so later changes to a
    // released controller, or its destruction, no longer touch the stack or the bar.
    disconnect(controller, nullptr, this, nullptr);
    disconnect(NavigationItem::of(controller), nullptr, this, nullptr);
}

void NavigationController::pushViewController(ScreenController *controller, bool animated)
{
    // A null controller, or one already on the stack, is ignored.
    if (!controller || m_stack.contains(controller))
        return;
    // A QPointer, so the completion callback can tell whether the covered controller was deleted
    // during the slide.
    QPointer<ScreenController> covered = topViewController();
    if (covered)
        covered->leaveFocus();
    adopt(controller);
    m_stack.append(controller);
    const QRect content = contentRect();
    controller->show();
    controller->raise();
    // Raised after the controller, so the bar stays above any controller.
    m_bar->raise();
    refreshBar();
    if (!animated || !isVisible()) {
        if (covered)
            covered->hide();
        return;
    }
    // The new controller enters from the right edge while the covered one moves left by a third of
    // the width; at width 300 it ends at x = -100.
    slide(controller, content.topRight(), content.topLeft(), [this, covered, content] {
        // A pop during the slide may have brought the covered one back on top.
        if (covered && covered != topViewController()) {
            covered->hide();
            covered->move(content.topLeft());
        }
    });
    if (covered)
        slide(covered, content.topLeft(), content.topLeft() - QPoint(content.width() / 3, 0), {});
}

ScreenController *NavigationController::popViewController(bool animated)
{
    // Nulls are pruned first so the size counts live controllers; with fewer than two, the root is
    // never popped.
    m_stack.removeAll(nullptr);
    if (m_stack.size() < 2)
        return nullptr;
    QPointer<ScreenController> top = controllerAt(m_stack.size() - 1);
    m_stack.removeLast();
    // Released before deletion, so its destruction neither edits the stack nor refreshes the bar.
    release(top);
    ScreenController *previous = controllerAt(m_stack.size() - 1);
    const QRect content = contentRect();
    previous->setGeometry(content);
    previous->show();
    clearFocusWithin(top);
    previous->regainFocus();
    // The leaving controller is raised so that it slides out over the one beneath.
    top->raise();
    m_bar->raise();
    refreshBar();
    // The popped controller is hidden and then deleted later, so the returned pointer is valid
    // only until the event loop runs that deletion. The QPointer makes this a no-op if it was
    // already deleted.
    auto finish = [top] {
        if (top) {
            top->hide();
            top->deleteLater();
        }
    };
    if (!animated || !isVisible()) {
        finish();
        return top;
    }
    // The uncovered controller slides back from a third of the width to the left.
    slide(previous, content.topLeft() - QPoint(content.width() / 3, 0), content.topLeft(), {});
    slide(top, content.topLeft(), content.topRight(), finish);
    return top;
}

void NavigationController::popToRootViewController(bool animated)
{
    m_stack.removeAll(nullptr);
    // The controllers between root and top go at once; the top one leaves as a pop.
    while (m_stack.size() > 2) {
        // For a stack [root, A, B, C], this removes B and then A, leaving [root, C]; the pop below
        // then removes C.
        ScreenController *middle = controllerAt(m_stack.size() - 2);
        m_stack.removeAt(m_stack.size() - 2);
        release(middle);
        middle->hide();
        middle->deleteLater();
    }
    popViewController(animated);
}

void NavigationController::slide(QWidget *widget, QPoint from, QPoint to,
                                 std::function<void()> done)
{
    // Parented to the widget, so it goes away with the widget; DeleteWhenStopped frees it when it
    // finishes.
    auto *animation = new QPropertyAnimation(widget, "pos", widget);
    animation->setDuration(kPushMs);
    animation->setStartValue(from);
    animation->setEndValue(to);
    animation->setEasingCurve(QEasingCurve::OutCubic);
    // Connected with this as context, so the callback does not run once this controller has been
    // destroyed.
    if (done)
        connect(animation, &QPropertyAnimation::finished, this, done);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

bool NavigationController::performEscape()
{
    // Tried in order: the top controller's own handler, then an enabled back button, then the
    // first enabled Cancel or Done item among the left items and then the right items.
    ScreenController *top = topViewController();
    if (!top)
        return false;
    if (top->performEscape())
        return true;
    if (BarButton *back = m_bar->backButton(); back && back->isEnabled()) {
        back->click();
        return true;
    }
    const NavigationItem *item = NavigationItem::of(top);
    for (BarButtonItem *button : item->leftBarButtonItems() + item->rightBarButtonItems()) {
        const auto system = button->systemItem();
        const bool closes = system == BarButtonItem::SystemItem::Cancel ||
                            system == BarButtonItem::SystemItem::Done;
        if (closes && button->isEnabled()) {
            button->trigger();
            return true;
        }
    }
    return false;
}

void NavigationController::orderFocusChain()
{
    // Only bar widgets that accept focus take part.
    QList<QWidget *> buttons = m_bar->widgetsInReadingOrder();
    buttons.removeIf([](const QWidget *w) { return w->focusPolicy() == Qt::NoFocus; });
    if (buttons.isEmpty())
        return;
    // In the window's chain: the screens' first control, and the last control ahead of it.
    QWidget *top = window();
    QWidget *before = nullptr;
    QList<QWidget *> content;
    // One walk of the window's chain. It collects this controller's focusable widgets outside the
    // bar in chain order, and remembers the last focusable widget outside this controller that
    // comes before the first of them.
    for (QWidget *w = top->nextInFocusChain(); w && w != top; w = w->nextInFocusChain()) {
        if (w->focusPolicy() == Qt::NoFocus || m_bar->isAncestorOf(w))
            continue;
        if (isAncestorOf(w))
            content.append(w);
        else if (content.isEmpty())
            before = w;
    }
    // The bar's buttons are chained after that preceding widget, in reading order.
    QWidget *previous = before;
    for (QWidget *button : std::as_const(buttons)) {
        if (previous)
            QWidget::setTabOrder(previous, button);
        previous = button;
    }
    // With a preceding widget, the screens' controls keep their own place in the chain.
    if (before)
        return;
    // Nothing ahead takes the focus: the screens' controls move behind the bar instead.
    for (QWidget *control : std::as_const(content)) {
        QWidget::setTabOrder(previous, control);
        previous = control;
    }
}

void NavigationController::refreshBar()
{
    const auto controllers = viewControllers();
    NavigationBar::Content content;
    if (!controllers.isEmpty()) {
        NavigationItem *item = NavigationItem::of(controllers.last());
        content.title = item->title();
        content.left = item->leftBarButtonItems();
        content.right = item->rightBarButtonItems();
        // A back button needs at least two controllers and an item that does not hide it.
        if (controllers.size() > 1 && !item->hidesBackButton()) {
            content.showsBack = true;
            const QString previous =
                NavigationItem::of(controllers.at(controllers.size() - 2))->title();
            // The back button shows the previous screen's title, or a localized fallback when that
            // title is empty.
            content.backTitle = previous.isEmpty() ? Localization::localized("navBack") : previous;
        }
    }
    // An empty stack gives empty content: no title, no back button and no items.
    m_bar->setContent(content);
}

void NavigationController::resizeEvent(QResizeEvent *event)
{
    ScreenController::resizeEvent(event);
    m_bar->setGeometry(0, 0, width(), NavigationBar::kHeight);
    // Every stacked controller, including the hidden ones, is resized to the content area.
    for (ScreenController *controller : viewControllers())
        controller->setGeometry(contentRect());
}

} // namespace platform
