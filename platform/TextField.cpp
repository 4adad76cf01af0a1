#include "TextField.h"

#include "FitText.h"
#include "FocusRing.h"
#include "Fonts.h"
#include "KeyboardNotices.h"
#include "WindowFrame.h"

#include <QApplication>
#include <QFocusEvent>
#include <QInputMethod>
#include <QKeyEvent>
#include <QPainter>
#include <QValidator>

namespace platform {

bool TextFieldDelegate::textFieldShouldChangeCharacters(TextField *, int, int, const QString &)
{
    return true;
}

bool TextFieldDelegate::textFieldShouldReturn(TextField *)
{
    return true;
}

void TextFieldDelegate::textFieldDidEndEditing(TextField *) {}

namespace {
// What the accessory stands at the foot of: the window, or where a frame scrolls the window,
// the part of it in view (beside the frame's scroll bar, not over it).
QWidget *accessoryHost(const QWidget *field)
{
    QWidget *window = field->window();
    if (auto *frame = qobject_cast<WindowFrame *>(window))
        return frame->viewport();
    return window;
}
} // namespace

// The line edit validates every edit before it keeps it (typing, pasting, cutting, undo),
// and refuses an invalid one. That is where the delegate is asked.
class TextFieldFilter : public QValidator
{
public:
    explicit TextFieldFilter(TextField *field) : QValidator(field), m_field(field) {}
    State validate(QString &input, int &) const override
    {
        return m_field->allowsChange(input) ? Acceptable : Invalid;
    }

private:
    TextField *m_field;
};

namespace {
constexpr qreal kClearButtonRoom = 22;
constexpr qreal kTextMargins = 8;
} // namespace

TextField::TextField(QWidget *parent) : QLineEdit(parent), m_textFont(Fonts::system(17))
{
    setFrame(false);
    // The field sits on its row and lets the row's lines show.
    QPalette clear = palette();
    clear.setColor(QPalette::Base, Qt::transparent);
    setPalette(clear);
    setValidator(new TextFieldFilter(this));
    QLineEdit::setFont(m_textFont);
    connect(this, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_acceptedText = text;
        updateClearButton();
        fitFont();
    });
    connect(this, &QLineEdit::returnPressed, this, [this] {
        if (m_delegate)
            m_delegate->textFieldShouldReturn(this);
    });
    // The accessory follows the on-screen keyboard while this field has the focus.
    if (QInputMethod *input = QGuiApplication::inputMethod()) {
        auto follow = [this] {
            if (m_editing)
                showAccessory();
        };
        connect(input, &QInputMethod::keyboardRectangleChanged, this, follow);
        connect(input, &QInputMethod::visibleChanged, this, follow);
    }
}

bool TextField::eventFilter(QObject *watched, QEvent *event)
{
    // A keyboard that makes room by shrinking the window moves the accessory up with it.
    if (watched == accessoryHost(this) && event->type() == QEvent::Resize && m_editing)
        showAccessory();
    auto *control = qobject_cast<QWidget *>(watched);
    if (m_editing && control && isInAccessory(control)) {
        if (event->type() == QEvent::KeyPress) {
            const auto *key = static_cast<QKeyEvent *>(event);
            const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
            if (tab && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
                tabFromAccessory(control, key->key() == Qt::Key_Tab &&
                                              !(key->modifiers() & Qt::ShiftModifier));
                return true;
            }
        } else if (event->type() == QEvent::FocusOut) {
            // The focus leaving the bar for anything but the field ends the editing, as it
            // does leaving the field.
            const auto reason = static_cast<QFocusEvent *>(event)->reason();
            QWidget *now = QApplication::focusWidget();
            if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason &&
                now != this && !isInAccessory(now))
                endEditing();
        }
    }
    return QLineEdit::eventFilter(watched, event);
}

void TextField::setText(const QString &text)
{
    m_settingText = true;
    QLineEdit::setText(text);
    m_settingText = false;
}

bool TextField::allowsChange(const QString &proposed)
{
    const QString &old = m_acceptedText;
    if (m_settingText || proposed == old || !m_delegate)
        return true;
    // The edit as one replaced range: what both texts share at the start and the end stays.
    qsizetype prefix = 0;
    const qsizetype shorter = qMin(old.size(), proposed.size());
    while (prefix < shorter && old.at(prefix) == proposed.at(prefix))
        ++prefix;
    qsizetype suffix = 0;
    while (suffix < shorter - prefix &&
           old.at(old.size() - 1 - suffix) == proposed.at(proposed.size() - 1 - suffix))
        ++suffix;
    const QString replacement = proposed.mid(prefix, proposed.size() - prefix - suffix);
    return m_delegate->textFieldShouldChangeCharacters(
        this, int(prefix), int(old.size() - prefix - suffix), replacement);
}

void TextField::setClearButtonMode(ViewMode mode)
{
    m_clearButtonMode = mode;
    updateClearButton();
}

void TextField::setKeyboardType(KeyboardType type)
{
    m_keyboardType = type;
    switch (type) {
    case KeyboardType::DecimalPad:
        setInputMethodHints(Qt::ImhFormattedNumbersOnly);
        break;
    case KeyboardType::NumbersAndPunctuation:
        setInputMethodHints(Qt::ImhPreferNumbers);
        break;
    case KeyboardType::Default:
        setInputMethodHints(Qt::ImhNone);
        break;
    }
}

void TextField::setTextFont(const QFont &font)
{
    m_textFont = font;
    QLineEdit::setFont(font);
    fitFont();
}

void TextField::setAdjustsFontSizeToFitWidth(bool adjusts)
{
    m_adjustsFontSize = adjusts;
    fitFont();
}

void TextField::fitFont()
{
    QFont shown = m_textFont;
    m_shownFontSize = fontSizeInPoints(m_textFont);
    if (m_adjustsFontSize) {
        const qreal textWidth = QFontMetricsF(m_textFont).horizontalAdvance(text());
        qreal available = width() - kTextMargins;
        if (isClearButtonEnabled())
            available -= kClearButtonRoom;
        m_shownFontSize = fittingFontSize(m_shownFontSize, textWidth, available, m_minimumFontSize);
        Fonts::setSize(shown, m_shownFontSize);
    }
    if (shown != font())
        QLineEdit::setFont(shown);
}

void TextField::updateClearButton()
{
    const bool show = m_clearButtonMode == ViewMode::Always ||
                      (m_clearButtonMode == ViewMode::WhileEditing && m_editing);
    if (show != isClearButtonEnabled()) {
        setClearButtonEnabled(show);
        fitFont();
    }
}

void TextField::becomeFirstResponder()
{
    setFocus(Qt::OtherFocusReason);
}

void TextField::resignFirstResponder()
{
    if (hasFocus()) {
        clearFocus(); // the editing ends as the focus goes
        return;
    }
    QWidget *focus = QApplication::focusWidget();
    if (m_editing && isInAccessory(focus))
        focus->clearFocus();
    endEditing();
}

QVariant TextField::inputMethodQuery(Qt::InputMethodQuery query) const
{
    if (query == Qt::ImEnterKeyType && m_returnKeyType == ReturnKeyType::Done)
        return Qt::EnterKeyDone;
    return QLineEdit::inputMethodQuery(query);
}

void TextField::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    beginEditing();
}

void TextField::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // A context menu, an alert or another window taking the focus does not end the
    // editing, nor does the field's own accessory bar.
    if (event->reason() == Qt::PopupFocusReason || event->reason() == Qt::ActiveWindowFocusReason)
        return;
    if (isInAccessory(QApplication::focusWidget()))
        return;
    endEditing();
}

void TextField::beginEditing()
{
    if (m_editing)
        return;
    m_editing = true;
    updateClearButton();
    showAccessory();
    // Without an on-screen keyboard, what covers the window is the accessory alone.
    QWidget *host = accessoryHost(this);
    const QRectF covered = m_accessory && !m_accessory->isHidden()
                               ? QRectF(m_accessory->geometry())
                               : QRectF(0, host->height(), host->width(), 0);
    KeyboardNotices::center().editingBegan(this, covered);
}

void TextField::endEditing()
{
    if (!m_editing)
        return;
    m_editing = false;
    updateClearButton();
    hideAccessory();
    KeyboardNotices::center().editingEnded(this);
    if (m_delegate)
        m_delegate->textFieldDidEndEditing(this);
}

void TextField::keyPressEvent(QKeyEvent *event)
{
    QLineEdit::keyPressEvent(event);
    // The return key is answered by the delegate (textFieldShouldReturn); it does not go on
    // to the widgets around the field.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && m_delegate)
        event->accept();
}

void TextField::paintEvent(QPaintEvent *event)
{
    QLineEdit::paintEvent(event);
    if (FocusRing::shown(this)) {
        QPainter painter(this);
        FocusRing::paint(painter, rect(), QColor());
    }
}

bool TextField::focusNextPrevChild(bool next)
{
    // Forward from the field, the accessory bar's controls come first.
    const QList<QWidget *> stops = next && m_editing ? accessoryStops() : QList<QWidget *>();
    if (!stops.isEmpty()) {
        stops.first()->setFocus(Qt::TabFocusReason);
        return true;
    }
    return QLineEdit::focusNextPrevChild(next);
}

QList<QWidget *> TextField::accessoryStops() const
{
    QList<QWidget *> stops;
    if (!m_accessory || !m_accessory->isVisible())
        return stops;
    for (QWidget *control : m_accessory->findChildren<QWidget *>()) {
        if ((control->focusPolicy() & Qt::TabFocus) && control->isVisibleTo(m_accessory) &&
            control->isEnabled())
            stops << control;
    }
    std::stable_sort(stops.begin(), stops.end(), [this](const QWidget *a, const QWidget *b) {
        return a->mapTo(m_accessory, QPoint()).x() < b->mapTo(m_accessory, QPoint()).x();
    });
    return stops;
}

bool TextField::isInAccessory(const QWidget *widget) const
{
    return widget && m_accessory && m_accessory->isAncestorOf(widget);
}

void TextField::tabFromAccessory(QWidget *from, bool next)
{
    const QList<QWidget *> stops = accessoryStops();
    const qsizetype at = stops.indexOf(from) + (next ? 1 : -1);
    if (at >= 0 && at < stops.size()) {
        stops.at(at)->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return;
    }
    // Back to the field; forward, on from it to what follows the field.
    setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    if (next)
        QLineEdit::focusNextPrevChild(true);
}

void TextField::resizeEvent(QResizeEvent *event)
{
    QLineEdit::resizeEvent(event);
    fitFont();
}

void TextField::showAccessory()
{
    if (!m_accessory)
        return;
    QWidget *host = accessoryHost(this);
    if (m_accessory->parentWidget() != host)
        m_accessory->setParent(host);
    host->installEventFilter(this); // once, however often it is asked
    const int height = m_accessory->height();
    int bottom = host->height();
    const QInputMethod *input = QGuiApplication::inputMethod();
    if (input && input->isVisible() && !input->keyboardRectangle().isEmpty())
        bottom = int(input->keyboardRectangle().top());
    m_accessory->setGeometry(0, bottom - height, host->width(), height);
    m_accessory->show();
    m_accessory->raise();
    // Tab and the focus leaving are followed on the bar's controls too.
    for (QWidget *control : m_accessory->findChildren<QWidget *>())
        control->installEventFilter(this);
    KeyboardNotices::center().setAccessoryHeight(height);
}

void TextField::hideAccessory()
{
    if (m_accessory)
        m_accessory->hide();
    KeyboardNotices::center().setAccessoryHeight(0);
}

} // namespace platform
