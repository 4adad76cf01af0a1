#pragma once

#include "OverlayDialog.h"

#include <QPointer>
#include <QStringList>

namespace platform {

class AlertViewDelegate;

// A non-blocking alert over the window: a title, a message and buttons. The pressed
// button's index (the cancel button is 0 when given) goes to the delegate and to
// clickedButtonAtIndex. Two buttons sit side by side, more are stacked. A button whose
// action destroys data is drawn in red and is never the default: Enter does not press it.
class AlertView : public OverlayDialog
{
    Q_OBJECT
public:
    // `delegate` is held weakly when it is a QObject. Empty titles add no button.
    AlertView(const QString &title, const QString &message, AlertViewDelegate *delegate,
              const QString &cancelButtonTitle, const QStringList &otherButtonTitles = {},
              QWidget *parent = nullptr);

    QString message() const;
    // The first button other than the cancel button that destroys nothing; else the cancel
    // button (-1 when there is none).
    int defaultButtonIndex() const override;
    // Marks the button at `index` as one whose action destroys data.
    void setDestructiveButtonIndex(int index);
    int destructiveButtonIndex() const { return m_destructiveIndex; }
    AlertViewDelegate *delegate() const;
    void setDelegate(AlertViewDelegate *delegate);

    static constexpr int kWidth = 270;
    static constexpr int kButtonHeight = 44;

protected:
    QList<QRect> layoutFor(const QSize &size) override;
    void tellDelegate(int index) override;
    bool destroysData(int index) const override;

private:
    QLabel *m_messageLabel;
    int m_destructiveIndex = -1;
    AlertViewDelegate *m_delegate = nullptr;
    QPointer<QObject> m_delegateObject;
    bool m_delegateIsObject = false;
};

} // namespace platform
