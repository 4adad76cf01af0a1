#pragma once

#include "WindowFrame.h"

#include <QPointer>
#include <QRectF>
#include <QWidget>

class QKeyEvent;
class QShortcut;

namespace platform {

// The app's one window, sized to the main screen's bounds in points, showing its root
// view controller over the whole of it. On a real screen it stands in a frame that keeps
// its size and scrolls it where the screen is lower (WindowFrame).
//
// Window keys are shortcuts on the window (Escape here, Ctrl+Q from the application), and
// no child can keep them: the window answers the shortcut-override question for every
// widget inside it, the web view included, so the shortcut runs whatever has the focus.
// Escape goes back from the screen presented on top (its performEscape). One exception: a
// widget that needs Escape for itself (a field cancelling its edit, an alert choosing its
// cancel button) says so with setWantsEscape(); while it or a widget inside it has the
// focus, Escape reaches it as a plain key press. If it ignores that press, the press comes
// up to the window, which then goes back as the shortcut would.
class Window : public QWidget
{
    Q_OBJECT
public:
    explicit Window(const QRectF &bounds, QWidget *parent = nullptr);
    ~Window() override;

    void setRootViewController(QWidget *controller);
    QWidget *rootViewController() const { return m_root; }
    // Shows the window; on a real screen in its frame, placed on the screen's available area.
    void makeKeyAndVisible();
    // Puts the window in its frame, placed in `available` with the window manager's
    // decorations `margins`; `fillsScreen` as the main screen tells.
    void placeIn(const QRect &available, const QMargins &margins, bool fillsScreen);
    WindowFrame *frame() const { return m_frame; }
    // The app window that `widget` stands in (itself included), also inside a frame; null
    // when there is none.
    static Window *of(QWidget *widget);
    // What holds the keys while no control has them: the app window around `widget`, never
    // the frame it stands in (Tab from there would miss the window's reading order), or
    // `widget`'s top-level widget when it stands in no app window.
    static QWidget *keyHolder(QWidget *widget);

    // What Escape does: the screen presented on top goes back or closes. False when only
    // the root screen is shown or the top screen has nothing to close.
    bool performEscape();

    // Whether Escape goes to `widget` (and the widgets inside it) while it has the focus.
    static void setWantsEscape(QWidget *widget, bool wants);
    // Whether the focus widget `focus`, or a widget it is inside, wants Escape.
    static bool wantsEscape(const QWidget *focus);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    // Answers a shortcut override for one of the window's keys; false when it is not one.
    bool answerShortcutOverride(QObject *receiver, QKeyEvent *event) const;
    bool isWindowKey(const QKeyEvent *event) const;

    QPointer<QWidget> m_root;
    QShortcut *m_escape;
    QPointer<WindowFrame> m_frame;
};

} // namespace platform
