#pragma once

#include <QColor>
#include <QList>
#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;

namespace platform {

// What alerts and action sheets share: a non-blocking panel of buttons over the whole
// window, on a dimmed ground. Pressing a button closes the dialog, then reports the
// button's index (in the order the buttons were added) and deletes the dialog.
// A dialog shown while another stands in the same window waits until that one closes.
// While shown it holds the keyboard focus: Escape means the cancel button (or the only
// one), Enter the button with the focus (at first the default one) unless that button
// destroys data, then the default one; Tab moves between its buttons, Space presses the one
// with the focus. When it closes, the focus goes back where it was. Taking the focus does
// not end the editing of a text field under it.
class OverlayDialog : public QWidget
{
    Q_OBJECT
public:
    int addButtonWithTitle(const QString &title);
    int numberOfButtons() const { return int(m_buttons.size()); }
    QString buttonTitleAtIndex(int index) const;
    // The button pressed for "no choice"; -1 when there is none.
    int cancelButtonIndex() const { return m_cancelIndex; }
    void setCancelButtonIndex(int index);
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }
    QString title() const;

    // Shows the dialog over the window of `view` (the app's active window when null), or
    // once the dialog standing there closes.
    void showInView(QWidget *view = nullptr);
    // The button that has the focus when the dialog appears; -1 when there is none.
    virtual int defaultButtonIndex() const;
    // Closes as if the button at `index` was pressed.
    void dismissWithClickedButtonIndex(int index);
    // The button at `index`, for tests and accessibility.
    QPushButton *buttonAt(int index) const;

signals:
    void clickedButtonAtIndex(int index);

protected:
    explicit OverlayDialog(const QString &title, QWidget *parent);

    // Places labels and buttons for a window of `size`; returns the white panels to paint.
    virtual QList<QRect> layoutFor(const QSize &size) = 0;
    // Tells the dialog's delegate, if it still exists.
    virtual void tellDelegate(int index) = 0;
    // A press on the dimmed ground, outside every panel.
    virtual void pressedOutside() {}
    // Whether the button at `index` destroys data: Enter never presses it.
    virtual bool destroysData(int index) const
    {
        Q_UNUSED(index)
        return false;
    }

    QLabel *titleLabel() const { return m_titleLabel; }
    QList<QPushButton *> buttons() const { return m_buttons; }
    static QColor tint();
    static QColor destructiveColor() { return QColor(255, 59, 48); }
    void styleButton(QPushButton *button, const QColor &color, bool bold);

    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void relayout();
    void present();
    void takeFocus();
    void giveBackFocus();
    // Another dialog standing in the same window, shown and not yet closed.
    OverlayDialog *dialogInFront() const;

    QLabel *m_titleLabel;
    QList<QPushButton *> m_buttons;
    QList<QRect> m_panels;
    int m_cancelIndex = -1;
    int m_tag = 0;
    bool m_done = false;
    QPointer<QWidget> m_focusBefore;
};

} // namespace platform
