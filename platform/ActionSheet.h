#pragma once

#include "OverlayDialog.h"

#include <QPointer>
#include <QStringList>

namespace platform {

class ActionSheetDelegate;

// A non-blocking list of choices at the bottom of the window, with the cancel button apart
// below them; a press outside the choices counts as cancel. Indexes follow the order in
// which the buttons were added (the constructor's cancel button first when given).
class ActionSheet : public OverlayDialog
{
    Q_OBJECT
public:
    // `delegate` is held weakly when it is a QObject. Empty titles add no button.
    ActionSheet(const QString &title, ActionSheetDelegate *delegate,
                const QString &cancelButtonTitle, const QString &destructiveButtonTitle = {},
                const QStringList &otherButtonTitles = {}, QWidget *parent = nullptr);

    // The button drawn in red; -1 when there is none.
    int destructiveButtonIndex() const { return m_destructiveIndex; }
    ActionSheetDelegate *delegate() const;
    void setDelegate(ActionSheetDelegate *delegate);

    static constexpr int kMargin = 8;
    static constexpr int kButtonHeight = 57;

protected:
    QList<QRect> layoutFor(const QSize &size) override;
    void tellDelegate(int index) override;
    void pressedOutside() override;

private:
    int m_destructiveIndex = -1;
    ActionSheetDelegate *m_delegate = nullptr;
    QPointer<QObject> m_delegateObject;
    bool m_delegateIsObject = false;
};

} // namespace platform
