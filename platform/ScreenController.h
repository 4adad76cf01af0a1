#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

namespace platform {

// A screen: a widget with appearance steps and modal presentation over the window.
//
// Appearance follows visibility: the first time a controller is shown, viewDidLoad runs
// once; every (non-spontaneous) showing runs viewWillAppear, then viewDidAppear from the
// event loop; hiding runs viewWillDisappear and viewDidDisappear. A controller presented
// over this one covers the whole window; the presenter is hidden once the presented one
// is in place and shown again when it is dismissed, so the presenter's viewWillAppear runs
// each time a screen it presented closes.
//
// The keyboard focus follows: a presenter gives up the focus while covered (the next Tab
// starts at the top of the screen over it) and gets it back where it was when that screen
// closes.
class ScreenController : public QWidget
{
    Q_OBJECT
public:
    explicit ScreenController(QWidget *parent = nullptr);
    ~ScreenController() override;

    // Runs viewDidLoad now if it has not run yet.
    void loadViewIfNeeded();
    bool isViewLoaded() const { return m_viewLoaded; }

    QString title() const { return m_title; }
    void setTitle(const QString &title);

    // Shows `controller` over the whole window; this controller owns it until it is
    // dismissed. `completion` runs when it is in place.
    void presentViewController(ScreenController *controller, bool animated,
                               std::function<void()> completion = {});
    // Called on the presenter or on the presented controller: closes the presented one,
    // shows the presenter again, then runs `completion`. The closed controller is deleted.
    void dismissViewController(bool animated, std::function<void()> completion = {});

    ScreenController *presentedViewController() const { return m_presented; }

    // The Escape key (the window's shortcut asks the screen on top): does what the screen's
    // own back or close button does. False when the screen has neither, so that the
    // screen's container (a navigation controller) uses its own.
    virtual bool performEscape() { return false; }
    ScreenController *presentingViewController() const { return m_presenting; }

    // Duration of the slide used by animated presentation and dismissal.
    static constexpr int kPresentationMs = 300;

signals:
    void titleChanged(const QString &title);

protected:
    virtual void viewDidLoad() {}
    virtual void viewWillAppear(bool animated) { Q_UNUSED(animated) }
    virtual void viewDidAppear(bool animated) { Q_UNUSED(animated) }
    virtual void viewWillDisappear(bool animated) { Q_UNUSED(animated) }
    virtual void viewDidDisappear(bool animated) { Q_UNUSED(animated) }

    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    friend class NavigationController;
    void finishDismissal(ScreenController *closed, std::function<void()> completion);
    // Keeps the focus widget inside this screen for later and takes the focus from it.
    void leaveFocus();
    // Gives the kept focus widget the focus again, if it can still take it.
    void regainFocus();
    static void clearFocusWithin(QWidget *widget);

    bool m_viewLoaded = false;
    bool m_animatingAppearance = false;
    bool m_beingDismissed = false;
    QString m_title;
    QPointer<ScreenController> m_presented;
    QPointer<ScreenController> m_presenting;
    QPointer<QWidget> m_focusToRestore;
};

} // namespace platform
