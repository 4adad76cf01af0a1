/*
 * Builds an alert centred in the dialog area, with a title, a wrapped message and buttons in a
 * single panel. The constructor adds the cancel button first, then the others. defaultButtonIndex
 * skips the cancel button and the destructive one. layoutFor computes the text heights first and
 * then places the buttons under them. The delegate is held weakly when it is a QObject, so
 * delegate() returns null once that object is deleted.
 */
#include "AlertView.h"

#include "AlertViewDelegate.h"

#include <QLabel>
#include <QPushButton>

namespace platform {

AlertView::AlertView(const QString &title, const QString &message, AlertViewDelegate *delegate,
                     const QString &cancelButtonTitle, const QStringList &otherButtonTitles,
                     QWidget *parent)
    : OverlayDialog(title, parent), m_messageLabel(new QLabel(message, this))
{
    setDelegate(delegate);
    QFont titleFont = font();
    titleFont.setPixelSize(17);
    titleFont.setBold(true);
    titleLabel()->setFont(titleFont);
    QFont messageFont = font();
    messageFont.setPixelSize(13);
    m_messageLabel->setFont(messageFont);
    m_messageLabel->setAlignment(Qt::AlignCenter);
    m_messageLabel->setWordWrap(true);
    // An empty message is hidden, and layoutFor then gives it no room.
    m_messageLabel->setVisible(!message.isEmpty());
    if (!cancelButtonTitle.isEmpty()) {
        setCancelButtonIndex(addButtonWithTitle(cancelButtonTitle));
        styleButton(buttonAt(cancelButtonIndex()), tint(), true);
    }
    for (const QString &other : otherButtonTitles)
        if (!other.isEmpty())
            addButtonWithTitle(other);
}

QString AlertView::message() const
{
    return m_messageLabel->text();
}

int AlertView::defaultButtonIndex() const
{
    // With cancel at 0 and others at 1 and 2, marking 1 as destructive makes 2 the default. With
    // only cancel and one destructive button, the cancel button is returned.
    for (int index = 0; index < numberOfButtons(); ++index)
        if (index != cancelButtonIndex() && !destroysData(index))
            return index;
    return cancelButtonIndex();
}

void AlertView::setDestructiveButtonIndex(int index)
{
    // Only an index for which buttonAt gives a button is marked.
    if (QPushButton *button = buttonAt(index)) {
        m_destructiveIndex = index;
        // The last argument keeps the cancel styling when the destructive button is also the
        // cancel button.
        styleButton(button, destructiveColor(), index == cancelButtonIndex());
    }
}

bool AlertView::destroysData(int index) const
{
    // The index check means the unset value of -1 never counts as destructive.
    return index >= 0 && index == m_destructiveIndex;
}

AlertViewDelegate *AlertView::delegate() const
{
    // A QObject delegate that has gone is no delegate.
    if (m_delegateIsObject && !m_delegateObject)
        return nullptr;
    return m_delegate;
}

void AlertView::setDelegate(AlertViewDelegate *delegate)
{
    m_delegate = delegate;
    m_delegateObject = dynamic_cast<QObject *>(delegate);
    m_delegateIsObject = m_delegateObject != nullptr;
}

void AlertView::tellDelegate(int index)
{
    if (AlertViewDelegate *target = delegate())
        target->alertViewClickedButtonAtIndex(this, index);
}

QList<QRect> AlertView::layoutFor(const QSize &size)
{
    // On a screen 300 wide the alert is 268 wide, leaving 236 for text.
    const int width = qMin(kWidth, size.width() - 32);
    const int inner = width - 32;
    // Layout starts with 20 of top padding, and each visible label adds its height plus 6. For a
    // title 20 high and a message 36 high, the tops are 20 and 46, and the total becomes
    // 88+14=102.
    int height = 20;
    QList<QPair<QLabel *, int>> texts;
    for (QLabel *label : {titleLabel(), m_messageLabel}) {
        if (label->isHidden())
            continue;
        const int textHeight = label->heightForWidth(inner);
        texts.append({label, height});
        height += textHeight + 6;
    }
    height += 14;
    const QList<QPushButton *> all = buttons();
    // The cancel button goes left of a pair and at the bottom of a stack.
    QList<QPushButton *> order = all;
    // Exactly two buttons keep their added order, so the cancel button, added first, sits on the
    // left.
    const bool sideBySide = all.size() == 2;
    if (!sideBySide && cancelButtonIndex() >= 0 && cancelButtonIndex() < all.size())
        order.move(cancelButtonIndex(), order.size() - 1);
    const int buttonRows = sideBySide ? 1 : int(order.size());
    // With three stacked buttons, the total is 102+132=234, and the panel is centred on both axes.
    const int total = height + buttonRows * kButtonHeight;
    const QRect panel((size.width() - width) / 2, (size.height() - total) / 2, width, total);

    for (const auto &[label, top] : texts)
        label->setGeometry(panel.x() + 16, panel.y() + top, inner, label->heightForWidth(inner));
    for (int i = 0; i < order.size(); ++i) {
        const int row = sideBySide ? 0 : i;
        const int column = sideBySide ? i : 0;
        // Side by side, each button gets half of the width.
        const int buttonWidth = sideBySide ? width / 2 : width;
        order.at(i)->setGeometry(panel.x() + column * buttonWidth,
                                 panel.y() + height + row * kButtonHeight, buttonWidth,
                                 kButtonHeight);
    }
    return {panel};
}

} // namespace platform
