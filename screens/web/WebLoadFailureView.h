#pragma once

#include <QWidget>

namespace platform {
class Label;
} // namespace platform

// What the encyclopedia page shows in place of the article when it cannot be loaded (no
// connection, an unknown host): a heading and a line of advice, in the user's language,
// on the page's white.
class WebLoadFailureView : public QWidget
{
    Q_OBJECT
public:
    explicit WebLoadFailureView(QWidget *parent = nullptr);

    platform::Label *titleLabel() const { return m_title; }
    platform::Label *messageLabel() const { return m_message; }

    // Where the heading and the advice go in a page of `size`: a column of the page's
    // width less its margins, a third of the way down.
    static QRectF titleFrame(const QSizeF &size);
    static QRectF messageFrame(const QSizeF &size);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    platform::Label *m_title;
    platform::Label *m_message;
};
