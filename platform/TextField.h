#pragma once

#include <QFont>
#include <QLineEdit>
#include <QPointer>

namespace platform {

class TextField;

// What a text field asks of the screen that edits through it.
class TextFieldDelegate
{
public:
    virtual ~TextFieldDelegate() = default;
    // An edit would replace `length` characters from `start` of the field's committedText()
    // with `replacement`; false refuses it.
    virtual bool textFieldShouldChangeCharacters(TextField *field, int start, int length,
                                                 const QString &replacement);
    // The return key was pressed.
    virtual bool textFieldShouldReturn(TextField *field);
    // The field lost the focus.
    virtual void textFieldDidEndEditing(TextField *field);
};

// A one-line text field: placeholder, a clear button by mode, a font that shrinks to fit
// the width, an edit filter asked before every change (typing, pasting, deleting), the
// kind of keyboard and return key an on-screen keyboard should offer, and an input
// accessory bar that stands at the bottom of the window (above the on-screen keyboard)
// while the field is editing.
//
// Editing begins when the field takes the focus and goes on while the focus is in its
// accessory bar: Tab goes from the field to the bar's controls and from the last of them on
// to what follows the field; Shift+Tab comes back. Return (and keypad Enter) is the field's
// own, answered by textFieldShouldReturn. With the focus from the keyboard the field shows
// the focus mark.
class TextField : public QLineEdit
{
    Q_OBJECT
public:
    enum class ViewMode
    {
        Never,
        WhileEditing,
        Always
    };
    enum class KeyboardType
    {
        Default,
        DecimalPad,
        NumbersAndPunctuation
    };
    enum class ReturnKeyType
    {
        Default,
        Done
    };

    explicit TextField(QWidget *parent = nullptr);

    // Not owned; clear it before the delegate goes away.
    void setDelegate(TextFieldDelegate *delegate) { m_delegate = delegate; }
    TextFieldDelegate *delegate() const { return m_delegate; }

    void setClearButtonMode(ViewMode mode);
    void setKeyboardType(KeyboardType type);
    KeyboardType keyboardType() const { return m_keyboardType; }
    void setReturnKeyType(ReturnKeyType type) { m_returnKeyType = type; }
    ReturnKeyType returnKeyType() const { return m_returnKeyType; }

    // The font at its full size; with adjustsFontSizeToFitWidth a long text is shown smaller,
    // down to minimumFontSize.
    void setTextFont(const QFont &font);
    void setAdjustsFontSizeToFitWidth(bool adjusts);
    void setMinimumFontSize(qreal size) { m_minimumFontSize = size; }
    qreal shownFontSize() const { return m_shownFontSize; }

    // Shown while the field has the focus; the field does not own it (fields may share one).
    void setInputAccessoryView(QWidget *view) { m_accessory = view; }
    QWidget *inputAccessoryView() const { return m_accessory; }

    // Text set by the program is not offered to the delegate.
    void setText(const QString &text);

    // The text as it stands before the edit being asked about (text() already shows the edit).
    QString committedText() const { return m_acceptedText; }

    bool isFirstResponder() const { return hasFocus(); }
    void becomeFirstResponder();
    // Ends the editing, wherever the focus is: in the field or in its accessory bar.
    void resignFirstResponder();
    // The field has the focus, or its accessory bar has it while the field edits.
    bool isEditing() const { return m_editing; }

    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class TextFieldFilter;
    bool allowsChange(const QString &proposed);
    void updateClearButton();
    void fitFont();
    void showAccessory();
    void hideAccessory();
    void beginEditing();
    void endEditing();
    // The accessory's controls that Tab reaches, from left to right.
    QList<QWidget *> accessoryStops() const;
    bool isInAccessory(const QWidget *widget) const;
    // Tab or Shift+Tab pressed on a control of the accessory.
    void tabFromAccessory(QWidget *from, bool next);

    TextFieldDelegate *m_delegate = nullptr;
    ViewMode m_clearButtonMode = ViewMode::Never;
    KeyboardType m_keyboardType = KeyboardType::Default;
    ReturnKeyType m_returnKeyType = ReturnKeyType::Default;
    QFont m_textFont;
    bool m_adjustsFontSize = false;
    qreal m_minimumFontSize = 9;
    qreal m_shownFontSize = 17;
    QPointer<QWidget> m_accessory;
    QString m_acceptedText;
    bool m_settingText = false;
    bool m_editing = false;
};

} // namespace platform
