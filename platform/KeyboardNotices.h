#pragma once

#include <QObject>
#include <QRectF>

namespace platform {

// What a keyboard notice tells: where the keyboard will stand when its animation ends (in
// the coordinates of the window, input accessory included) and how long it takes.
struct KeyboardNotice
{
    QRectF endFrame;
    double animationDuration = 0.0; // seconds
};

// Announces the on-screen keyboard coming and going, from the input method's keyboard
// rectangle and visibility (a Linux phone's on-screen keyboard reports them). A desktop
// without an on-screen keyboard sends nothing. Screens connect to the shared centre's
// signals; tests post notices directly.
class KeyboardNotices : public QObject
{
    Q_OBJECT
public:
    static KeyboardNotices &center();

    // The input method says nothing of its animation; this is the time assumed.
    static constexpr double kAnimationDuration = 0.25;

    void postWillShow(const KeyboardNotice &notice);
    void postWillHide(const KeyboardNotice &notice);

    // Height of the input accessory standing above the keyboard while a field has focus.
    void setAccessoryHeight(qreal height);
    qreal accessoryHeight() const { return m_accessoryHeight; }

signals:
    void keyboardWillShow(const platform::KeyboardNotice &notice);
    void keyboardWillHide(const platform::KeyboardNotice &notice);

private:
    KeyboardNotices();
    void followInputMethod();
    KeyboardNotice noticeFromInputMethod() const;

    qreal m_accessoryHeight = 0;
    bool m_shown = false;
    QRectF m_lastFrame;
};

} // namespace platform
