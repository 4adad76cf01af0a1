#pragma once

#include <QObject>
#include <QPointer>
#include <QRectF>

namespace platform {

// What a keyboard notice tells: where the keyboard will stand when its animation ends (in
// the coordinates of the window, input accessory included) and how long it takes.
struct KeyboardNotice
{
    QRectF endFrame;
    double animationDuration = 0.0; // seconds
};

// Announces the keyboard coming and going, from the input method's keyboard rectangle and
// visibility (a Linux phone's on-screen keyboard reports them) and from the focus: a text
// field beginning to edit is the keyboard showing (on a desktop only the field's input
// accessory then covers the window), and the editing ending with no other field taking
// over is the keyboard hiding. Screens connect to the shared centre's signals; tests post
// notices directly.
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

    // A text field took the focus; `covered` is what its input accessory covers of its
    // window, used when no on-screen keyboard tells its own rectangle.
    void editingBegan(const QObject *field, const QRectF &covered);
    // A text field lost the focus. The keyboard hides from the event loop, once it is clear
    // that no other field took the focus over.
    void editingEnded(const QObject *field);

signals:
    void keyboardWillShow(const platform::KeyboardNotice &notice);
    void keyboardWillHide(const platform::KeyboardNotice &notice);

private:
    KeyboardNotices();
    void followInputMethod();
    KeyboardNotice noticeFromInputMethod() const;
    bool inputMethodShowsKeyboard() const;
    void hideUnlessEditing();
    void show(const QRectF &frame);
    void hide();

    qreal m_accessoryHeight = 0;
    bool m_shown = false;
    bool m_inputMethodShown = false;
    QRectF m_lastFrame;
    QPointer<const QObject> m_editing;
};

} // namespace platform
