#pragma once

#include "ScreenController.h"

#include <QList>
#include <QPointer>

namespace platform {

class NavigationBar;

// A stack of screens under a navigation bar. The bar shows the top controller's title and
// items; below the root it offers a back item titled with the previous controller's title.
// Pushed controllers are owned by the navigation controller and deleted once popped.
// Appearance steps follow visibility: a pushed controller appears, the one it covers
// disappears, and popping shows the previous one again. The keyboard focus leaves a
// covered controller and comes back to where it was when it is shown again.
class NavigationController : public ScreenController
{
    Q_OBJECT
public:
    explicit NavigationController(ScreenController *root, QWidget *parent = nullptr);
    ~NavigationController() override;

    // The navigation controller holding `widget` (one of its ancestors), or null.
    static NavigationController *of(const QWidget *widget);

    void pushViewController(ScreenController *controller, bool animated);
    // Removes the top controller (never the root) and returns it; it is deleted once off
    // screen. Null at the root.
    ScreenController *popViewController(bool animated);
    void popToRootViewController(bool animated);

    QList<ScreenController *> viewControllers() const;
    ScreenController *topViewController() const;
    NavigationBar *navigationBar() const { return m_bar; }
    // The area under the bar, where the controllers are shown.
    QRect contentRect() const;

    // Escape: the top screen's own answer first, else the back button, else the top screen's
    // Cancel or Done item.
    bool performEscape() override;

    // Puts the bar's buttons, left to right, ahead of the screens' own controls in the
    // window's Tab order, as they are read. The window asks before each Tab.
    void orderFocusChain();

    // Duration of the slide of a push or pop.
    static constexpr int kPushMs = 300;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void adopt(ScreenController *controller);
    // Stops following a controller that leaves the stack.
    void release(ScreenController *controller);
    void slide(QWidget *widget, QPoint from, QPoint to, std::function<void()> done);
    void refreshBar();
    ScreenController *controllerAt(qsizetype index) const;

    NavigationBar *m_bar;
    // Held as widgets: a controller is destroyed as a plain QWidget (QWidget's destructor
    // announces it), when reading it as a ScreenController is no longer valid.
    QList<QPointer<QWidget>> m_stack;
};

} // namespace platform
