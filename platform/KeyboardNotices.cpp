#include "KeyboardNotices.h"

#include <QGuiApplication>
#include <QInputMethod>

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

void KeyboardNotices::followInputMethod()
{
    QInputMethod *input = QGuiApplication::inputMethod();
    if (!input)
        return;
    auto follow = [this, input] {
        const bool visible = input->isVisible() && !input->keyboardRectangle().isEmpty();
        if (visible == m_shown)
            return;
        m_shown = visible;
        if (visible) {
            const KeyboardNotice notice = noticeFromInputMethod();
            m_lastFrame = notice.endFrame;
            postWillShow(notice);
        } else {
            // A hidden keyboard has no rectangle: it leaves downwards at the size it had.
            postWillHide({m_lastFrame.translated(0, m_lastFrame.height()), kAnimationDuration});
        }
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
