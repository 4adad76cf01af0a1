/*
 * Builds a sheet of choices anchored to the bottom of the dialog area. The constructor adds the
 * cancel button, then the destructive button, then the others, so indexes follow that order.
 * layoutFor places the cancel button lowest and stacks the title and choices above it.
 * tellDelegate and pressedOutside pass presses on to the delegate, which is held through a
 * QPointer when it is a QObject.
 */
#include "ActionSheet.h"

#include "ActionSheetDelegate.h"

#include <QLabel>
#include <QPushButton>

namespace platform {

ActionSheet::ActionSheet(const QString &title, ActionSheetDelegate *delegate,
                         const QString &cancelButtonTitle, const QString &destructiveButtonTitle,
                         const QStringList &otherButtonTitles, QWidget *parent)
    : OverlayDialog(title, parent)
{
    setDelegate(delegate);
    QFont titleFont = font();
    titleFont.setPixelSize(13);
    titleLabel()->setFont(titleFont);
    titleLabel()->setStyleSheet(QStringLiteral("color: #8a8a8a;"));
    if (!cancelButtonTitle.isEmpty()) {
        // addButtonWithTitle gives the new button's index, which becomes the cancel index used by
        // pressedOutside and layoutFor.
        setCancelButtonIndex(addButtonWithTitle(cancelButtonTitle));
        styleButton(buttonAt(cancelButtonIndex()), tint(), true);
    }
    if (!destructiveButtonTitle.isEmpty()) {
        m_destructiveIndex = addButtonWithTitle(destructiveButtonTitle);
        styleButton(buttonAt(m_destructiveIndex), QColor(255, 59, 48), false);
    }
    for (const QString &other : otherButtonTitles)
        if (!other.isEmpty())
            addButtonWithTitle(other);
}

ActionSheetDelegate *ActionSheet::delegate() const
{
    // A plain delegate never sets m_delegateObject, so only a QObject delegate that has since been
    // deleted returns null here.
    if (m_delegateIsObject && !m_delegateObject)
        return nullptr;
    return m_delegate;
}

void ActionSheet::setDelegate(ActionSheetDelegate *delegate)
{
    m_delegate = delegate;
    // The cast tells QObject delegates apart so the QPointer can notice when they are deleted.
    m_delegateObject = dynamic_cast<QObject *>(delegate);
    m_delegateIsObject = m_delegateObject != nullptr;
}

void ActionSheet::tellDelegate(int index)
{
    if (ActionSheetDelegate *target = delegate())
        target->actionSheetClickedButtonAtIndex(this, index);
}

void ActionSheet::pressedOutside()
{
    // Without a cancel button, whose index is then below 0, a press outside is ignored.
    if (cancelButtonIndex() >= 0)
        dismissWithClickedButtonIndex(cancelButtonIndex());
}

QList<QRect> ActionSheet::layoutFor(const QSize &size)
{
    const int width = size.width() - 2 * kMargin;
    const int x = kMargin;
    QList<QPushButton *> choices = buttons();
    QPushButton *cancel = buttonAt(cancelButtonIndex());
    // The cancel button has its own panel, so it is taken out of the stacked choices.
    choices.removeAll(cancel);

    int titleHeight = 0;
    if (!titleLabel()->isHidden())
        titleHeight = titleLabel()->heightForWidth(width - 32) + 28;
    // For a 400×800 size: width is 384, a title 16 high gives titleHeight 44, and three choices
    // give 44+171=215.
    const int choicesHeight = titleHeight + int(choices.size()) * kButtonHeight;
    int bottom = size.height() - kMargin;
    QList<QRect> panels;
    if (cancel) {
        const QRect cancelPanel(x, bottom - kButtonHeight, width, kButtonHeight);
        cancel->setGeometry(cancelPanel);
        panels.append(cancelPanel);
        // Continuing the example, cancel spans y 735–792, and the choices end 8 above it at 727,
        // so their top is at 512.
        bottom = cancelPanel.top() - kMargin;
    }
    const QRect choicesPanel(x, bottom - choicesHeight, width, choicesHeight);
    // With no title shown and no choices, only the cancel panel is returned. Prepending keeps the
    // panels ordered from top to bottom.
    if (choicesHeight > 0)
        panels.prepend(choicesPanel);
    titleLabel()->setGeometry(x + 16, choicesPanel.top() + 14, width - 32, titleHeight - 28);
    for (int i = 0; i < choices.size(); ++i)
        choices.at(i)->setGeometry(x, choicesPanel.top() + titleHeight + i * kButtonHeight, width,
                                   kButtonHeight);
    return panels;
}

} // namespace platform
