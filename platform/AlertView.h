#pragma once

#include "OverlayDialog.h"

#include <QPointer>
#include <QStringList>

namespace platform {

class AlertViewDelegate;

// A non-blocking alert over the window: a title, a message and buttons. The pressed
// button's index (the cancel button is 0 when given) goes to the delegate and to
// clickedButtonAtIndex. Two buttons sit side by side, more are stacked.
class AlertView : public OverlayDialog
{
    Q_OBJECT
public:
    // `delegate` is held weakly when it is a QObject. Empty titles add no button.
    AlertView(const QString &title, const QString &message, AlertViewDelegate *delegate,
              const QString &cancelButtonTitle, const QStringList &otherButtonTitles = {},
              QWidget *parent = nullptr);

    QString message() const;
    // The first button other than the cancel button; the cancel button when it is alone.
    int defaultButtonIndex() const override;
    AlertViewDelegate *delegate() const;
    void setDelegate(AlertViewDelegate *delegate);

    static constexpr int kWidth = 270;
    static constexpr int kButtonHeight = 44;

protected:
    QList<QRect> layoutFor(const QSize &size) override;
    void tellDelegate(int index) override;

private:
    QLabel *m_messageLabel;
    AlertViewDelegate *m_delegate = nullptr;
    QPointer<QObject> m_delegateObject;
    bool m_delegateIsObject = false;
};

} // namespace platform
