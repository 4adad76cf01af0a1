// The settings screen's two typed values: their fields and keyboard bar, the typing rule,
// checking and storing on Save, and making room for the on-screen keyboard.
#include "SettingsViewController.h"

#include "KeyboardOverlap.h"
#include "ManualValues.h"

#include "AppDelegate.h"
#include "Theme.h"

#include "platform/AlertView.h"
#include "platform/BarButtonItem.h"
#include "platform/Clock.h"
#include "platform/Fonts.h"
#include "platform/Format.h"
#include "platform/Localization.h"
#include "platform/TableView.h"
#include "platform/Toolbar.h"

#include <QPauseAnimation>
#include <QPropertyAnimation>
#include <QSequentialAnimationGroup>
#include <QShortcut>

using ManualValues::Verdict;
using platform::Localization;
using platform::TextField;

namespace {
// Each field is set to 100 by 44, the same height as the table's 44-point rows.
const QRect kFieldFrame(0, 0, 100, 44);
// The keyboard bar's size, shared by both fields.
const QRect kToolbarFrame(0, 0, 320, 35);

void configureField(TextField *field, TextField::KeyboardType keyboard, const QString &placeholder)
{
    field->setGeometry(kFieldFrame);
    // The field starts hidden; a row puts it on screen by making it the cell's accessory view.
    field->hide();
    field->setTextFont(platform::Fonts::system(17));
    field->setAdjustsFontSizeToFitWidth(true);
    field->setKeyboardType(keyboard);
    field->setReturnKeyType(TextField::ReturnKeyType::Done);
    field->setPlaceholderText(placeholder);
    field->setClearButtonMode(TextField::ViewMode::WhileEditing);
    field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}
} // namespace

void SettingsViewController::createTextFields()
{
    // Without a web value, the placeholder is built from a fixed pressure item dated now.
    const PressureItem web = m_app->currentPressureSeaLevelFromWeb.value_or(
        PressureItem(101.325, platform::Clock::now()));
    // In the language's own number format, so that typing the placeholder as it stands gives
    // a value that Save accepts.
    const QString webMillibars =
        SettingsItem::typedNumberText(web.getPressureFromUnit(PressureUnitMBar), 2);

    m_textSeaLevelValue = new TextField(this);
    configureField(m_textSeaLevelValue, TextField::KeyboardType::DecimalPad, webMillibars);
    // The delegate routes the typing rule, Return and end of editing back to this screen.
    m_textSeaLevelValue->setDelegate(this);

    m_textRelativeAltitudeValue = new TextField(this);
    configureField(m_textRelativeAltitudeValue, TextField::KeyboardType::NumbersAndPunctuation,
                   SettingsItem::typedNumberText(0, 2));
    m_textRelativeAltitudeValue->setDelegate(this);
    // Fills both fields from the stored values before any row has been shown.
    showStoredValues();
}

void SettingsViewController::createKeyboardToolbar()
{
    auto *toolbar = new platform::Toolbar;
    toolbar->setGeometry(kToolbarFrame);
    toolbar->setBarTintColor(Theme::themeColor());
    toolbar->setTintColor(Qt::white);
    using platform::BarButtonItem;
    // Cancel puts the stored values back; Save checks and stores; the flexible space pushes them
    // to the two ends.
    toolbar->setItems(
        {new BarButtonItem(BarButtonItem::SystemItem::Cancel, [this] { cancelBarKeyboard(); }),
         platform::Toolbar::kFlexibleSpace,
         new BarButtonItem(BarButtonItem::SystemItem::Save, [this] { saveBarKeyboard(); })});
    toolbar->hide();
    m_keyboardToolbar = toolbar;
    // One bar serves both fields, since only one of them edits at a time.
    m_textSeaLevelValue->setInputAccessoryView(toolbar);
    m_textRelativeAltitudeValue->setInputAccessoryView(toolbar);
}

bool SettingsViewController::textFieldShouldChangeCharacters(TextField *field, int, int length,
                                                             const QString &replacement)
{
    // Fields other than the two manual ones are not limited.
    if (field != m_textSeaLevelValue && field != m_textRelativeAltitudeValue)
        return true;
    // The current length is measured on the field's committedText().
    return ManualValues::typingAllowed(field->committedText().size(), length, replacement);
}

// Return and keypad Enter in a field save, as the bar's Save does.
bool SettingsViewController::textFieldShouldReturn(TextField *)
{
    // Returning true once the save is done lets the field finish its Return handling.
    saveBarKeyboard();
    return true;
}

void SettingsViewController::textFieldDidEndEditing(TextField *field)
{
    // Ending the editing also gives up the keyboard focus the field held.
    field->resignFirstResponder();
}

void SettingsViewController::cancelBarKeyboard()
{
    // Both fields are ended, because the caller cannot know which one was editing.
    finishEditing(m_textSeaLevelValue);
    finishEditing(m_textRelativeAltitudeValue);
    // Puts the stored values back into both fields, which discards whatever was typed.
    reloadSettings();
}

void SettingsViewController::finishEditing(TextField *field)
{
    // The keys go back to the field's row, so that Tab goes on from there.
    if (field->isEditing())
        m_tableSettings->focusRow(
            {field == m_textSeaLevelValue ? kIndexTextSeaLevel : kIndexTextRelativeAltitude, 0});
    field->resignFirstResponder();
}

bool SettingsViewController::isEditing() const
{
    // True while either manual field holds the keyboard.
    return m_textSeaLevelValue->isEditing() || m_textRelativeAltitudeValue->isEditing();
}

bool SettingsViewController::performEscape()
{
    // The first Escape cancels the editing; the next one leaves the screen.
    if (!isEditing())
        return false;
    // Returning true tells the caller the Escape was used up here.
    cancelBarKeyboard();
    return true;
}

void SettingsViewController::createPageKeys()
{
    // The page keys scroll the table from anywhere on the screen, even before anything has
    // the focus (a field keeps Home and End for its text).
    for (const Qt::Key key : {Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End}) {
        // Parented to the screen, so each shortcut goes away with it.
        auto *shortcut = new QShortcut(QKeySequence(key), this);
        // A window-wide context lets the key act from any widget of the window.
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this,
                [this, key] { m_tableSettings->performPageKey(key); });
    }
}

void SettingsViewController::createSaveShortcuts()
{
    // Keys that save while a field is editing, wherever the focus is (the field or its bar).
    for (const QKeySequence &keys :
         {QKeySequence(QKeySequence::Save), QKeySequence(Qt::CTRL | Qt::Key_Return),
          QKeySequence(Qt::CTRL | Qt::Key_Enter)}) {
        auto *shortcut = new QShortcut(keys, this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, [this] {
            // Outside editing these keys do nothing on this screen.
            if (isEditing())
                saveBarKeyboard();
        });
    }
}

void SettingsViewController::saveBarKeyboard()
{
    SettingsItem &s = settings();
    // Each field is handled on its own whatever the other's verdict, so two refused values raise
    // two alerts one after the other.
    if (m_seaLevelRowShown) {
        const QString text = m_textSeaLevelValue->text();
        storeField(m_textSeaLevelValue, ManualValues::checkSeaLevel(text), s.seaLevelPressure,
                   s.dateToInsertSeaPressure, &SettingsViewController::showSeaLevelAlert);
    }
    if (m_relativeAltitudeRowShown) {
        // A text that is no number is answered like the sea level, rather than silently.
        const QString text = m_textRelativeAltitudeValue->text();
        storeField(m_textRelativeAltitudeValue,
                   ManualValues::checkRelativeAltitude(text, s.altitudeUnit),
                   s.altitudeRelativeBase, s.dateToInsertRelAltitude,
                   &SettingsViewController::showRelativeAltitudeAlert);
    }
}

void SettingsViewController::storeField(TextField *field, Verdict verdict, QString &value,
                                        QDateTime &entered, void (SettingsViewController::*alert)())
{
    switch (verdict) {
    // The Empty verdict also saves the record and ends the editing, just as Accepted does.
    case Verdict::Empty: // the value goes, its entry date stays
        value.clear();
        settings().saveToPreferences();
        finishEditing(field);
        break;
    case Verdict::Refused: // the stored value and its date stay; the field keeps editing
        (this->*alert)();
        // The refused text is wiped. A Save right after therefore reads an empty field and gets
        // the Empty verdict.
        field->setText(QString());
        break;
    case Verdict::Accepted:
        // The text is stored as typed; showStoredValues shows it again with the separator of the
        // language in use.
        value = field->text();
        // The entry date is renewed only here, on an accepted value.
        entered = platform::Clock::now();
        settings().saveToPreferences();
        finishEditing(field);
        break;
    }
}

void SettingsViewController::showSeaLevelAlert()
{
    const ManualValues::Limits limits = ManualValues::seaLevelLimits();
    // The message receives the lower and the upper limit as its two arguments, in that order.
    showAlert(Localization::localized("seaAlertTit"),
              platform::Format::string(Localization::localized("seaAlertMsg"),
                                       {limits.lower, limits.upper}));
}

void SettingsViewController::showRelativeAltitudeAlert()
{
    const AltitudeUnitCode unit = settings().altitudeUnit;
    const ManualValues::Limits limits = ManualValues::relativeAltitudeLimits(unit);
    // Any unit other than meters is named as feet.
    const char *unitKey =
        unit == AltitudeUnitMeter ? "settingsAltitudeMeter" : "settingsAltitudeFeet";
    showAlert(
        Localization::localized("relAlitudeAlertTit"),
        platform::Format::string(Localization::localized("relAlitudeAlertMsg"),
                                 {limits.lower, limits.upper, Localization::localized(unitKey)}));
}

void SettingsViewController::showAlert(const QString &title, const QString &message)
{
    auto *alert =
        new platform::AlertView(title, message, nullptr, Localization::localized("btnCancel"));
    alert->showInView(this);
}

void SettingsViewController::keyboardWillShow(const platform::KeyboardNotice &notice)
{
    // Repeated show notices are ignored until a hide notice comes.
    if (m_keyboardShown)
        return;
    m_keyboardShown = true;
    // The keyboard's end frame is given in window coordinates; only its corner is mapped into this
    // screen's coordinates, and its size is kept.
    const QRectF keyboard(mapFrom(window(), notice.endFrame.topLeft()), notice.endFrame.size());
    const KeyboardOverlap::TableResize resize =
        KeyboardOverlap::whenShown(tableFrame(), keyboard, notice.animationDuration);
    // Kept for the hide notice, so that it undoes only what this notice did.
    m_keyboardOverlap = resize.overlap;
    if (resize.overlap <= 0)
        return;
    // tableFrame subtracts this shrink, so window resizes keep the table clear of the keyboard.
    m_tableShrink = resize.overlap;
    animateTable(resize.frame, resize.duration, resize.delay);
}

void SettingsViewController::keyboardWillHide(const platform::KeyboardNotice &notice)
{
    if (!m_keyboardShown)
        return;
    m_keyboardShown = false;
    // No overlap was recorded, so the table was never shrunk and nothing needs to be undone.
    if (m_keyboardOverlap == 0)
        return;
    const QRectF keyboard(mapFrom(window(), notice.endFrame.topLeft()), notice.endFrame.size());
    const KeyboardOverlap::TableResize resize = KeyboardOverlap::whenHidden(
        tableFrame(), m_keyboardOverlap, keyboard, notice.animationDuration);
    // The shrink is cleared before the animation, so a later resizeEvent gives the full height.
    m_tableShrink = 0;
    animateTable(resize.frame, resize.duration, 0);
    // Typed but unsaved text is dropped once the keyboard is gone.
    reloadSettings();
}

void SettingsViewController::animateTable(const QRectF &frame, double duration, double delay)
{
    // Stopping the running resize also disposes of it, because it was started with
    // DeleteWhenStopped; the QPointer then becomes null.
    if (m_tableAnimation)
        m_tableAnimation->stop();
    auto *group = new QSequentialAnimationGroup(this);
    // Delays come in seconds: 0.25 gives a 250 ms pause before the resize.
    if (delay > 0)
        group->addPause(qRound(delay * 1000));
    auto *resize = new QPropertyAnimation(m_tableSettings, "geometry", group);
    // From wherever the table stands now, even in the middle of another resize.
    resize->setStartValue(m_tableSettings->geometry());
    resize->setEndValue(frame.toRect());
    resize->setDuration(qRound(duration * 1000));
    resize->setEasingCurve(QEasingCurve::InOutQuad);
    group->addAnimation(resize);
    // While this pointer is set, resizeEvent leaves the table's geometry to the animation.
    m_tableAnimation = group;
    group->start(QAbstractAnimation::DeleteWhenStopped);
}

void SettingsViewController::positioningOnRelAltitude()
{
    // The index is -2 when the row is not shown, so nothing scrolls.
    if (kIndexTextRelativeAltitude > 0)
        m_tableSettings->scrollToRow({kIndexTextRelativeAltitude, 0},
                                     platform::TableView::ScrollPosition::Top, true);
}
