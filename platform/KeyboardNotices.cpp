#include "KeyboardNotices.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QTimer>

namespace platform {

KeyboardNotices &KeyboardNotices::center()
{
    static KeyboardNotices *shared = new KeyboardNotices;
    return *shared;
}

KeyboardNotices::KeyboardNotices()
{
    followInputMethod();
}

void KeyboardNotices::postWillShow(const KeyboardNotice &notice)
{
    emit keyboardWillShow(notice);
}

void KeyboardNotices::postWillHide(const KeyboardNotice &notice)
{
    emit keyboardWillHide(notice);
}

void KeyboardNotices::setAccessoryHeight(qreal height)
{
    m_accessoryHeight = height;
}

void KeyboardNotices::editingBegan(const QObject *field, const QRectF &covered)
{
    m_editing = field;
    // A field that goes while editing (its screen closed) ends the editing too.
    connect(field, &QObject::destroyed, this, &KeyboardNotices::hideUnlessEditing,
            Qt::UniqueConnection);
    if (m_shown)
        return;
    show(inputMethodShowsKeyboard() ? noticeFromInputMethod().endFrame : covered);
}

void KeyboardNotices::editingEnded(const QObject *field)
{
    if (m_editing == field)
        m_editing = nullptr;
    hideUnlessEditing();
}

void KeyboardNotices::hideUnlessEditing()
{
    // Focus going from one field to the next leaves first and arrives after.
    QTimer::singleShot(0, this, [this] {
        if (m_shown && !m_editing)
            hide();
    });
}

bool KeyboardNotices::inputMethodShowsKeyboard() const
{
    const QInputMethod *input = QGuiApplication::inputMethod();
    return input && input->isVisible() && !input->keyboardRectangle().isEmpty();
}

void KeyboardNotices::show(const QRectF &frame)
{
    m_shown = true;
    m_lastFrame = frame;
    postWillShow({frame, kAnimationDuration});
}

void KeyboardNotices::hide()
{
    m_shown = false;
    // A hidden keyboard has no rectangle: it leaves downwards at the size it had.
    postWillHide({m_lastFrame.translated(0, m_lastFrame.height()), kAnimationDuration});
}

void KeyboardNotices::followInputMethod()
{
    QInputMethod *input = QGuiApplication::inputMethod();
    if (!input)
        return;
    auto follow = [this] {
        const bool visible = inputMethodShowsKeyboard();
        const bool wasVisible = m_inputMethodShown;
        m_inputMethodShown = visible;
        // The keyboard's own frame replaces the accessory bar's, and a keyboard that changes
        // its height is announced again.
        if (visible && (!m_shown || noticeFromInputMethod().endFrame != m_lastFrame))
            show(noticeFromInputMethod().endFrame);
        else if (!visible && wasVisible && m_shown)
            hide(); // closed by the user while a field may still have the focus
    };
    connect(input, &QInputMethod::visibleChanged, this, follow);
    connect(input, &QInputMethod::keyboardRectangleChanged, this, follow);
}

KeyboardNotice KeyboardNotices::noticeFromInputMethod() const
{
    // The rectangle is in the coordinates of the focus window; the accessory stands on
    // top of it, as part of what covers the window.
    QRectF frame = QGuiApplication::inputMethod()->keyboardRectangle();
    if (!frame.isEmpty())
        frame.setTop(frame.top() - m_accessoryHeight);
    return {frame, kAnimationDuration};
}

} // namespace platform
