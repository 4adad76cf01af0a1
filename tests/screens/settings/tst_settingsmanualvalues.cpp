/*
 * Drives the settings screen's two manual text fields, sea-level pressure and relative-altitude
 * base, through a SettingsFixture and checks what ends up in SettingsItem, in the standard
 * Preferences, in the fields and in the alerts under the window. Each test starts from a wiped
 * TestHome, an English default locale and a clock pinned with platform::Clock. The fixture is
 * built fresh in init and dropped in cleanup, so one test's settings object never serves the next.
 * Tests either call ManualValues::typingAllowed directly, or type into a field and then call
 * pressKeyboardBar(1), saveBarKeyboard or cancelBarKeyboard before comparing stored strings, dates
 * and focus.
 */
#include "SettingsFixture.h"

#include "screens/settings/ManualValues.h"

#include "platform/AlertView.h"
#include "platform/Preferences.h"

using platform::Preferences;
using platform::TextField;

// Slots with a _data twin run once per data row, with QFETCH reading that row's columns.
class TestSettingsManualValues : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void typingRule_data();
    void typingRule();
    void typingStopsAtSevenCharacters();
    void saveChecksEachField_data();
    void saveChecksEachField();
    void bothChecksFailingShowTheSeaLevelAlertFirst();
    void emptyFieldRemovesTheValueAndKeepsItsDate();
    void saveRenewsTheOtherShownField();
    void saveLeavesAFieldNeverShown_data();
    void saveLeavesAFieldNeverShown();
    void cancelPutsTheStoredTextsBack();
    void placeholderTypedAsItStandsIsAccepted_data();
    void placeholderTypedAsItStandsIsAccepted();
    void valuesTypedUnderAnotherLanguageSaveAgain();

private:
    // Helpers wrap the fixture so tests read as steps; a field's row has to be scrolled into view
    // before its cell, and so its text field, exists.
    SettingsViewController *openAtRelativeAltitude();
    void scrollTo(int section);
    static void type(TextField *field, const QString &text);
    QStringList alertMessages() const;

    TestHome m_home;
    std::unique_ptr<SettingsFixture> m_fixture;
    // Earlier than the clock pinned in init, so a stored date equal to m_entered proves a date was
    // kept, and one equal to Clock::now() proves Save renewed it.
    const QDateTime m_entered{QDate(2026, 3, 5), QTime(9, 0)};
};

void TestSettingsManualValues::initTestCase()
{
    // Installed once for the whole run; the default locale that decides separators is set
    // separately per test with QLocale::setDefault.
    platform::Localization::install(QLocale(QStringLiteral("en_US")));
}

void TestSettingsManualValues::init()
{
    m_home.wipe();
    // Set again for every test because data rows switch the default to it_IT; cleanup puts it back
    // to C.
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    // Pinned so that dates written on Save can be compared exactly against Clock::now().
    platform::Clock::setNow(QDateTime(QDate(2026, 3, 5), QTime(14, 7, 9)));
    // Created only after home, locale and clock are set up, so nothing it does on construction
    // sees the previous test's state.
    m_fixture = std::make_unique<SettingsFixture>();
}

void TestSettingsManualValues::cleanup()
{
    // The fixture goes first, while the clock is still pinned, then the clock and the locale are
    // restored.
    m_fixture.reset();
    platform::Clock::reset();
    QLocale::setDefault(QLocale::c());
}

// kIndexTextRelativeAltitude is read from the screen itself because the section index depends on
// whether the sensor is present.
SettingsViewController *TestSettingsManualValues::openAtRelativeAltitude()
{
    SettingsViewController *screen = m_fixture->open();
    scrollTo(screen->kIndexTextRelativeAltitude);
    return screen;
}

void TestSettingsManualValues::scrollTo(int section)
{
    m_fixture->scrollTo(section);
}

void TestSettingsManualValues::type(TextField *field, const QString &text)
{
    SettingsFixture::type(field, text);
}

// Joins title and message as "title: message" for every AlertView child of the window, in
// findChildren order; the data rows of saveChecksEachField compare against exactly this form, and
// an empty list means no alert exists.
QStringList TestSettingsManualValues::alertMessages() const
{
    QStringList messages;
    for (platform::AlertView *alert : m_fixture->window()->findChildren<platform::AlertView *>())
        messages << alert->title() + QStringLiteral(": ") + alert->message();
    return messages;
}

void TestSettingsManualValues::typingRule_data()
{
    // Each row models one edit request: the field's current length, the length of the range being
    // replaced and the replacement text, with the rule's expected answer.
    QTest::addColumn<int>("currentLength");
    QTest::addColumn<int>("rangeLength");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<bool>("allowed");

    // 6 - 0 + 1 = 7 characters is allowed, while the next row's 7 + 1 = 8 is refused, so seven is
    // the limit.
    QTest::newRow("seventh character") << 6 << 0 << "1" << true;
    QTest::newRow("eighth character") << 7 << 0 << "1" << false;
    // A line feed is let through even on a full field.
    QTest::newRow("line feed on a full field") << 7 << 0 << "\n" << true;
    // 7 - 1 + 1 keeps seven characters, so replacing one character of a full field is allowed.
    QTest::newRow("replacing one of seven") << 7 << 1 << "2" << true;
    QTest::newRow("pasting eight") << 0 << 0 << "12345678" << false;
    // With nothing replaced and a null text the request passes even at nine characters, while the
    // next row, deleting one of nine, is refused because eight would remain.
    QTest::newRow("nothing inserted") << 9 << 0 << QString() << true;
    QTest::newRow("deleting from nine leaves eight") << 9 << 1 << "" << false;
    // 9 - 9 + 0 = 0, so clearing an overlong field is allowed.
    QTest::newRow("clearing") << 9 << 9 << "" << true;
}

void TestSettingsManualValues::typingRule()
{
    QFETCH(int, currentLength);
    QFETCH(int, rangeLength);
    QFETCH(QString, replacement);
    QFETCH(bool, allowed);
    QCOMPARE(ManualValues::typingAllowed(currentLength, rangeLength, replacement), allowed);
}

void TestSettingsManualValues::typingStopsAtSevenCharacters()
{
    SettingsViewController *screen = m_fixture->open();
    for (TextField *field : {screen->textSeaLevelValue(), screen->textRelativeAltitudeValue()}) {
        // The field's own row is scrolled into view before typing, since only a shown row has a
        // text field to type into.
        scrollTo(field == screen->textSeaLevelValue() ? screen->kIndexTextSeaLevel
                                                      : screen->kIndexTextRelativeAltitude);
        type(field, QStringLiteral("123456789"));
        // Of the nine digits typed, only the first seven remain.
        QCOMPARE(field->text(), QStringLiteral("1234567"));
        // A paste that would pass the limit is refused whole.
        field->selectAll();
        // With all seven selected, inserting eight gives 7 - 7 + 8 = 8 characters, so the text
        // stays as it was.
        field->insert(QStringLiteral("98765432"));
        QCOMPARE(field->text(), QStringLiteral("1234567"));
    }
}

void TestSettingsManualValues::saveChecksEachField_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<bool>("seaLevel");
    QTest::addColumn<int>("altitudeUnit");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("alert"); // empty: the text is stored

    // Expected alert texts in the form alertMessages() builds; the ranges are inclusive, and for
    // altitude they depend on the altitudeUnit column, 0 giving the metre range and 1 the feet
    // range.
    const QString sea = QStringLiteral("Sea-level pressure: Type a value from 950 to 1200 hPa.");
    const QString metres =
        QStringLiteral("Relative altitude: Type a value from -500 to 4000 (Metres).");
    const QString feet =
        QStringLiteral("Relative altitude: Type a value from -1650 to 13100 (Feet).");
    // 950 and 1200 store, while 949 and 1201 below raise the alert, so both bounds belong to the
    // range.
    QTest::newRow("sea 950") << "en_US" << true << 0 << "950"
                             << "";
    QTest::newRow("sea 1200") << "en_US" << true << 0 << "1200"
                              << "";
    QTest::newRow("sea 1013.25") << "en_US" << true << 0 << "1013.25"
                                 << "";
    QTest::newRow("sea 949") << "en_US" << true << 0 << "949" << sea;
    QTest::newRow("sea 1201") << "en_US" << true << 0 << "1201" << sea;
    QTest::newRow("sea comma under Italian") << "it_IT" << true << 0 << "1013,5"
                                             << "";
    // Either separator under either language: one rule for Save and for loading.
    QTest::newRow("sea point under Italian") << "it_IT" << true << 0 << "1013.5"
                                             << "";
    QTest::newRow("sea comma under English") << "en_US" << true << 0 << "1013,5"
                                             << "";
    // "-1000" parses but lies below 950, so it gets the ordinary out-of-range alert.
    QTest::newRow("sea minus") << "en_US" << true << 0 << "-1000" << sea;
    // Text that is no number gets the alert of a number out of range.
    QTest::newRow("sea separator alone") << "en_US" << true << 0 << "." << sea;
    QTest::newRow("sea two minus signs") << "it_IT" << true << 0 << "--" << sea;
    // Both separators in one text are not read as grouping plus decimal; the text fails like any
    // other non-number.
    QTest::newRow("sea two separators") << "en_US" << true << 0 << "1.013,5" << sea;
    // Text that a plain float parse would accept, such as "inf" here and "1e3" further down, still
    // gets the alert.
    QTest::newRow("sea letters") << "en_US" << true << 0 << "inf" << sea;
    QTest::newRow("metres -500") << "en_US" << false << 0 << "-500"
                                 << "";
    QTest::newRow("metres 4000") << "en_US" << false << 0 << "4000"
                                 << "";
    QTest::newRow("metres 4001") << "en_US" << false << 0 << "4001" << metres;
    QTest::newRow("metres -501") << "en_US" << false << 0 << "-501" << metres;
    QTest::newRow("feet -1650") << "en_US" << false << 1 << "-1650"
                                << "";
    QTest::newRow("feet 13100") << "en_US" << false << 1 << "13100"
                                << "";
    QTest::newRow("feet 13101") << "en_US" << false << 1 << "13101" << feet;
    QTest::newRow("metres two minus signs") << "en_US" << false << 0 << "--" << metres;
    QTest::newRow("metres point alone") << "en_US" << false << 0 << "." << metres;
    // A separator or minus sign on its own counts as no number under either language.
    QTest::newRow("metres comma alone") << "it_IT" << false << 0 << "," << metres;
    QTest::newRow("metres minus alone") << "en_US" << false << 0 << "-" << metres;
    QTest::newRow("metres comma under Italian") << "it_IT" << false << 0 << "12,5"
                                                << "";
    QTest::newRow("metres point under Italian") << "it_IT" << false << 0 << "-12.5"
                                                << "";
    QTest::newRow("metres comma under English") << "en_US" << false << 0 << "-12,5"
                                                << "";
    QTest::newRow("altitude letters") << "en_US" << false << 0 << "1e3" << metres;
}

void TestSettingsManualValues::saveChecksEachField()
{
    QFETCH(QString, locale);
    QFETCH(bool, seaLevel);
    QFETCH(int, altitudeUnit);
    QFETCH(QString, text);
    QFETCH(QString, alert);

    QLocale::setDefault(QLocale(locale));
    SettingsItem &s = m_fixture->settings();
    // The unit is stored before the screen opens; rows with unit 1 expect the feet range in the
    // alert.
    s.altitudeUnit = altitudeUnit;
    // value and date alias the field under test inside the fixture's SettingsItem, so after Save
    // they show what the screen wrote there.
    QString &value = seaLevel ? s.seaLevelPressure : s.altitudeRelativeBase;
    QDateTime &date = seaLevel ? s.dateToInsertSeaPressure : s.dateToInsertRelAltitude;
    // A known earlier value and the older m_entered date are stored first, so a refused Save can
    // be told apart from an accepted one.
    const QString before = seaLevel ? QStringLiteral("1000") : QStringLiteral("100");
    value = before;
    date = m_entered;
    s.saveToPreferences();

    SettingsViewController *screen = m_fixture->open();
    scrollTo(seaLevel ? screen->kIndexTextSeaLevel : screen->kIndexTextRelativeAltitude);
    TextField *field = seaLevel ? screen->textSeaLevelValue() : screen->textRelativeAltitudeValue();
    type(field, text);
    // Typing leaves the field editing; the failure branch later checks that this focus comes back
    // once the alert closes.
    QVERIFY(field->hasFocus());
    m_fixture->pressKeyboardBar(1);

    const QString key =
        seaLevel ? QStringLiteral("seaPressure") : QStringLiteral("altitudeRelativeBase");
    const QString dateKey = seaLevel ? QStringLiteral("dateToInsertSeaPressure")
                                     : QStringLiteral("dateToInsertRelAltitude");
    // An accepted text is stored exactly as typed, separator included, its date takes the pinned
    // clock, and the field gives up the focus.
    if (alert.isEmpty()) {
        QCOMPARE(value, text);
        QCOMPARE(date, platform::Clock::now());
        QCOMPARE(Preferences::standard().text(key), text);
        QVERIFY(!field->hasFocus());
        QVERIFY(alertMessages().isEmpty());
    } else {
        // Nothing reaches the preferences; the field is emptied and keeps the keyboard.
        QCOMPARE(value, before);
        QCOMPARE(date, m_entered);
        QCOMPARE(Preferences::standard().text(key), before);
        QCOMPARE(Preferences::standard().date(dateKey), m_entered);
        QVERIFY(field->text().isEmpty());
        QCOMPARE(alertMessages(), QStringList{alert});
        // The alert holds the keys without ending the editing; once it closes, the field
        // has the focus again, still empty, with the keyboard's bar.
        platform::AlertView *shown = m_fixture->shownAlert();
        // While the alert is up, the focus widget lies inside it.
        QVERIFY(shown && shown->isAncestorOf(QApplication::focusWidget()));
        // Its only button at index 0 closes the alert.
        QTest::mouseClick(shown->buttonAt(0), Qt::LeftButton);
        QVERIFY(field->hasFocus());
        QVERIFY(screen->keyboardToolbar()->isVisible());
        QVERIFY(field->text().isEmpty());
        QCOMPARE(value, before);
    }
}

// 9999 is out of the altitude range and 2000 is out of the sea-level range, so one Save raises two
// alerts, and the sea-level one is shown first.
void TestSettingsManualValues::bothChecksFailingShowTheSeaLevelAlertFirst()
{
    SettingsItem &s = m_fixture->settings();
    s.seaLevelPressure = QStringLiteral("1000");
    s.altitudeRelativeBase = QStringLiteral("100");
    SettingsViewController *screen = openAtRelativeAltitude();
    type(screen->textRelativeAltitudeValue(), QStringLiteral("9999"));
    scrollTo(screen->kIndexTextSeaLevel);
    type(screen->textSeaLevelValue(), QStringLiteral("2000"));
    m_fixture->pressKeyboardBar(1);

    // Both alerts exist as window children at the same time, though only one is shown.
    QCOMPARE(alertMessages().size(), 2);
    platform::AlertView *first = m_fixture->shownAlert();
    QVERIFY(first);
    QCOMPARE(first->title(), platform::Localization::localized("seaAlertTit"));
    // Enter presses its one button; the relative-altitude alert comes next.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_VERIFY(m_fixture->shownAlert() && m_fixture->shownAlert() != first);
    QCOMPARE(m_fixture->shownAlert()->title(),
             platform::Localization::localized("relAlitudeAlertTit"));
    // Escape dismisses the second alert as well, after which no AlertView is left under the
    // window.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY(alertMessages().isEmpty());
    // The field being edited edits on; nothing was stored.
    QVERIFY(screen->textSeaLevelValue()->hasFocus());
    QVERIFY(screen->keyboardToolbar()->isVisible());
    QCOMPARE(s.seaLevelPressure, QStringLiteral("1000"));
    QCOMPARE(s.altitudeRelativeBase, QStringLiteral("100"));
}

// Saving both fields empty clears both values in SettingsItem and in Preferences without an alert,
// while both dates keep m_entered, so emptying a field does not renew its date.
void TestSettingsManualValues::emptyFieldRemovesTheValueAndKeepsItsDate()
{
    SettingsItem &s = m_fixture->settings();
    s.seaLevelPressure = QStringLiteral("1000");
    s.dateToInsertSeaPressure = m_entered;
    s.altitudeRelativeBase = QStringLiteral("100");
    s.dateToInsertRelAltitude = m_entered;
    s.saveToPreferences();
    SettingsViewController *screen = m_fixture->open();
    scrollTo(screen->kIndexTextSeaLevel);
    type(screen->textSeaLevelValue(), QString());
    scrollTo(screen->kIndexTextRelativeAltitude);
    type(screen->textRelativeAltitudeValue(), QString());
    // Calls the screen's save slot directly instead of pressing the bar.
    screen->saveBarKeyboard();
    QVERIFY(s.seaLevelPressure.isEmpty());
    QVERIFY(s.altitudeRelativeBase.isEmpty());
    QCOMPARE(s.dateToInsertSeaPressure, m_entered);
    QCOMPARE(s.dateToInsertRelAltitude, m_entered);
    QVERIFY(Preferences::standard().text("seaPressure").isEmpty());
    QCOMPARE(Preferences::standard().date("dateToInsertSeaPressure"), m_entered);
    QVERIFY(alertMessages().isEmpty());
}

// The altitude field is shown with its stored 120 and never touched, yet saving the sea field
// rewrites it too: the text stays 120 but its date becomes Clock::now().
void TestSettingsManualValues::saveRenewsTheOtherShownField()
{
    SettingsItem &s = m_fixture->settings();
    s.altitudeRelativeBase = QStringLiteral("120");
    s.dateToInsertRelAltitude = m_entered;
    SettingsViewController *screen = openAtRelativeAltitude();
    scrollTo(screen->kIndexTextSeaLevel);
    type(screen->textSeaLevelValue(), QStringLiteral("1000"));
    screen->saveBarKeyboard();
    QCOMPARE(s.seaLevelPressure, QStringLiteral("1000"));
    QCOMPARE(s.altitudeRelativeBase, QStringLiteral("120"));
    QCOMPARE(s.dateToInsertRelAltitude, platform::Clock::now());
}

void TestSettingsManualValues::saveLeavesAFieldNeverShown_data()
{
    // Rows cover a base within range, one (99999) above both altitude ranges named in the alerts,
    // and one cleared by choosing the other altitude unit before Save.
    QTest::addColumn<QString>("storedBase");
    QTest::addColumn<bool>("changeUnit");
    QTest::newRow("valid base") << "120" << false;
    QTest::newRow("base that fails its check") << "99999" << false;
    QTest::newRow("base cleared by a unit change") << "120" << true;
}

void TestSettingsManualValues::saveLeavesAFieldNeverShown()
{
    QFETCH(QString, storedBase);
    QFETCH(bool, changeUnit);
    SettingsItem &s = m_fixture->settings();
    s.altitudeRelativeBase = storedBase;
    s.dateToInsertRelAltitude = m_entered;
    s.saveToPreferences();
    SettingsViewController *screen = m_fixture->open();
    // Choosing altitude-unit row 1 empties the stored base, so the expected value becomes an empty
    // string.
    if (changeUnit)
        m_fixture->select(screen->kIndexUinitAltitude, 1);
    const QString expected = changeUnit ? QString() : storedBase;
    // The sea-level row at the bottom of the view, the relative-altitude row below it.
    platform::TableView *table = screen->tableSettings();
    // This offset puts the bottom of the sea-level row at the bottom of the viewport, so the
    // relative-altitude row has no cell, as the next check confirms.
    table->setContentOffset(table->rectForRow({screen->kIndexTextSeaLevel, 0}).bottom() -
                            table->viewport()->height());
    QVERIFY(!screen->tableSettings()->cellForRow({screen->kIndexTextRelativeAltitude, 0}));

    type(screen->textSeaLevelValue(), QStringLiteral("1000"));
    screen->saveBarKeyboard();
    QCOMPARE(s.seaLevelPressure, QStringLiteral("1000"));
    // A field that was never shown is neither checked nor rewritten: even 99999 stays, and its
    // date keeps m_entered.
    QCOMPARE(s.altitudeRelativeBase, expected);
    QCOMPARE(s.dateToInsertRelAltitude, m_entered);
    QCOMPARE(Preferences::standard().text("altitudeRelativeBase"), expected);
    QVERIFY(alertMessages().isEmpty());

    // Once shown, the field holds what is stored, whatever happened out of view.
    screen->tableSettings()->scrollToRow({screen->kIndexTextRelativeAltitude, 0},
                                         platform::TableView::ScrollPosition::Top, false);
    // The cell created after Save takes its text from the stored value, empty in the unit-change
    // row.
    QCOMPARE(screen->textRelativeAltitudeValue()->text(), expected);
}

// Cancel refills each field from SettingsItem: sea level gets its stored 1000 back and the
// altitude field goes back to empty because no base was stored, and neither typed text is kept.
void TestSettingsManualValues::cancelPutsTheStoredTextsBack()
{
    m_fixture->settings().seaLevelPressure = QStringLiteral("1000");
    SettingsViewController *screen = openAtRelativeAltitude();
    type(screen->textRelativeAltitudeValue(), QStringLiteral("300"));
    scrollTo(screen->kIndexTextSeaLevel);
    type(screen->textSeaLevelValue(), QStringLiteral("1100"));
    screen->cancelBarKeyboard();
    QVERIFY(!screen->textSeaLevelValue()->hasFocus());
    QCOMPARE(screen->textSeaLevelValue()->text(), QStringLiteral("1000"));
    QVERIFY(screen->textRelativeAltitudeValue()->text().isEmpty());
    QCOMPARE(m_fixture->settings().seaLevelPressure, QStringLiteral("1000"));
    QVERIFY(m_fixture->settings().altitudeRelativeBase.isEmpty());
}

void TestSettingsManualValues::placeholderTypedAsItStandsIsAccepted_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("seaLevel");
    QTest::addColumn<QString>("base");
    // The placeholders follow the default locale's separator: point under English, comma under
    // Italian.
    QTest::newRow("English") << "en_US"
                             << "1013.25"
                             << "0.00";
    QTest::newRow("Italian") << "it_IT"
                             << "1013,25"
                             << "0,00";
}

// The placeholders show the language's separator; typed exactly, they are stored.
void TestSettingsManualValues::placeholderTypedAsItStandsIsAccepted()
{
    QFETCH(QString, locale);
    QFETCH(QString, seaLevel);
    QFETCH(QString, base);
    QLocale::setDefault(QLocale(locale));
    m_fixture->delegate().currentPressureSeaLevelFromWeb.reset(); // the standard 1013.25 hPa
    SettingsViewController *screen = openAtRelativeAltitude();
    TextField *baseField = screen->textRelativeAltitudeValue();
    // The base placeholder is zero written with two decimals in the locale's separator.
    QCOMPARE(baseField->placeholderText(), base);
    type(baseField, baseField->placeholderText());
    scrollTo(screen->kIndexTextSeaLevel);
    TextField *seaField = screen->textSeaLevelValue();
    QCOMPARE(seaField->placeholderText(), seaLevel);
    type(seaField, seaField->placeholderText());
    m_fixture->pressKeyboardBar(1);
    QVERIFY(alertMessages().isEmpty());
    QCOMPARE(m_fixture->settings().seaLevelPressure, seaLevel);
    QCOMPARE(m_fixture->settings().altitudeRelativeBase, base);
    // Read back, the stored sea-level string gives the same pressure, 1013.25 / 10 = 101.325,
    // whichever separator it holds.
    QCOMPARE(m_fixture->settings().getPressurFromStringPreference().pressure(), 101.325);
}

// Values typed under English show with the Italian separator under Italian, so a Save there
// accepts them: editing one never brings an alert about the other.
void TestSettingsManualValues::valuesTypedUnderAnotherLanguageSaveAgain()
{
    // Values stored with a point under English, with both dates set to m_entered before the switch
    // to Italian.
    SettingsItem &s = m_fixture->settings();
    s.seaLevelPressure = QStringLiteral("1015.5");
    s.altitudeRelativeBase = QStringLiteral("-1.5");
    s.dateToInsertSeaPressure = s.dateToInsertRelAltitude = m_entered;
    QLocale::setDefault(QLocale(QStringLiteral("it_IT")));
    SettingsViewController *screen = openAtRelativeAltitude();
    // Shown under Italian, the stored point turns into a comma in both fields.
    QCOMPARE(screen->textRelativeAltitudeValue()->text(), QStringLiteral("-1,5"));
    scrollTo(screen->kIndexTextSeaLevel);
    QCOMPARE(screen->textSeaLevelValue()->text(), QStringLiteral("1015,5"));

    type(screen->textSeaLevelValue(), QStringLiteral("1016,5"));
    m_fixture->pressKeyboardBar(1);
    QVERIFY(alertMessages().isEmpty());
    // The edited field is stored as typed, with its comma.
    QCOMPARE(s.seaLevelPressure, QStringLiteral("1016,5"));
    // The untouched altitude field is saved again in its shown comma form and still reads back as
    // -1.5, so switching the language never makes it fail its check.
    QCOMPARE(s.altitudeRelativeBase, QStringLiteral("-1,5"));
    QCOMPARE(s.getRelativeAltitudeDoubleValue(), -1.5);
}

QTEST_MAIN(TestSettingsManualValues)
#include "tst_settingsmanualvalues.moc"
