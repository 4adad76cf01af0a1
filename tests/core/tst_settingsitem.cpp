/*
 * Tests SettingsItem's round trip through Preferences: defaults, save and load, the copy of the
 * pressure unit into a shared suite, the 24-hour lapse of manually entered sea-level pressure and
 * relative altitude base, and reading typed numbers under different locales. Each case starts from
 * a wiped TestHome with Clock fixed at testNow, and cleanup resets the clock and the default
 * locale. The same executable also runs as a child: main checks for the lapse flag before any test
 * setup, and the child counts settings-file writes through PlainIniFormat's hook and kills itself
 * with SIGKILL after a set number. Other cases write raw or damaged values into the standard file
 * and check they load as defaults, or as absent values with one log line.
 */
#include "SettingsItem.h"

#include "LogCapture.h"
#include "TestHome.h"
#include "platform/Clock.h"
#include "platform/PlainIniFormat.h"
#include "platform/Preferences.h"

#include <QtTest>
#include <csignal>

using platform::Clock;
using platform::Preferences;

namespace {

// The clock every case starts from, in this process and in the children it starts.
QDateTime testNow()
{
    // Parent and child both fix their clocks here, so they agree that entries made 25 hours
    // earlier have lapsed.
    return QDateTime(QDate(2026, 3, 10), QTime(10, 0));
}

// This program started as a child that runs one launch's lapse and is killed after a given
// number of file writes: `tst_settingsitem --lapse-killed-after-writes N`.
const char kLapseChild[] = "--lapse-killed-after-writes";
// Counts down inside the write hook; it is only set in the child.
int gWritesBeforeKill = 0;

int runLapseKilledAfterWrites(int writes)
{
    gWritesBeforeKill = writes;
    // The hook runs before each file write. Because the test uses a post-decrement, N = 0 kills
    // before the first write. With N = 2 the calls see 2, 1, 0, so the third write is killed
    // before it starts.
    platform::PlainIniFormat::setBeforeEachWrite([] {
        if (gWritesBeforeKill-- == 0)
            ::raise(SIGKILL);
    });
    Clock::setNow(testNow());
    SettingsItem item = SettingsItem::initFromPreferences();
    item.ereseOldSeaPressureAndRelAltitude();
    // Reached only when the lapse finished within the allowed writes, as in the "not killed" row.
    return 0;
}

// The stored manual values and whether each has its entry date.
QStringList storedManualValues()
{
    const Preferences prefs = Preferences::standard();
    // A key with no stored entry gives "undated", so a lapse that removed the date shows up in the
    // result.
    const auto dated = [&prefs](const char *key) {
        return prefs.contains(QLatin1String(key)) ? QStringLiteral("dated")
                                                  : QStringLiteral("undated");
    };
    // Four strings: sea value, its date state, base value, its date state. This matches the layout
    // of the before and lapsed lists.
    return {prefs.text("seaPressure"), dated("dateToInsertSeaPressure"),
            prefs.text("altitudeRelativeBase"), dated("dateToInsertRelAltitude")};
}

} // namespace

class TestSettingsItem : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void defaultsWithNoStoredKeys();
    void saveAndLoadRoundTrip();
    void saveCopiesPressureUnitToAppGroup();
    void manualValuesLapseAfter24WholeHours_data();
    void manualValuesLapseAfter24WholeHours();
    void lapsedValueIsClearedInPreferences();
    void lapseSurvivesAKillBetweenAnyTwoWrites_data();
    void lapseSurvivesAKillBetweenAnyTwoWrites();
    void manualTextsReadInTheCurrentLocale_data();
    void manualTextsReadInTheCurrentLocale();
    void oneRuleReadsTypedNumbers_data();
    void oneRuleReadsTypedNumbers();
    void typedValueSurvivesLanguageChange_data();
    void typedValueSurvivesLanguageChange();
    void unsoundStoredTypedValuesAreAbsent_data();
    void unsoundStoredTypedValuesAreAbsent();
    void unreadableEntryDateLapses_data();
    void unreadableEntryDateLapses();
    void unsoundStoredCodesLoadAsDefaults_data();
    void unsoundStoredCodesLoadAsDefaults();
    void saveAfterADamagedReadStillCopiesTheUnit();
    void failedSaveIsLoggedOnceWithThePath();

private:
    QString standardFile() const { return m_home.path("config") + "/vindemark/Vindemark.conf"; }
    void writeStandardFile(const QByteArray &contents) const;
    TestHome m_home;
};

void TestSettingsItem::init()
{
    // Every case sees the same fixed time, which the lapse boundaries below are measured from.
    m_home.wipe();
    Clock::setNow(testNow());
}

void TestSettingsItem::cleanup()
{
    Clock::reset();
    // Cases set the default locale, and resetting it to C keeps one case's separator from leaking
    // into the next.
    QLocale::setDefault(QLocale::c());
}

void TestSettingsItem::defaultsWithNoStoredKeys()
{
    const SettingsItem item = SettingsItem::initFromPreferences();
    QCOMPARE(item.pressureUnit, PressureUnitMBar);
    QCOMPARE(item.altitudeUnit, AltitudeUnitMeter);
    QCOMPARE(item.seaServiceType, SeaServiceYahoo);
    QVERIFY(item.showSeaLevel);
    QVERIFY(item.isFirstRunSession);
    QVERIFY(!item.pressureUnitChanged && !item.altitudeUnitChanged && !item.seaServiceTypeChanged);
    QVERIFY(item.seaLevelPressure.isEmpty() && item.altitudeRelativeBase.isEmpty());
    QVERIFY(!item.dateToInsertSeaPressure.isValid() && !item.dateToInsertRelAltitude.isValid());
}

void TestSettingsItem::saveAndLoadRoundTrip()
{
    SettingsItem item;
    item.pressureUnit = PressureUnitPsi;
    item.altitudeUnit = AltitudeUnitFeet;
    item.seaServiceType = SeaServiceWorldWeatherOnline;
    item.showSeaLevel = false;
    item.seaLevelPressure = QStringLiteral("1009.5");
    item.altitudeRelativeBase = QStringLiteral("120");
    item.dateToInsertSeaPressure = Clock::now().addSecs(-60);
    item.dateToInsertRelAltitude = Clock::now().addSecs(-120);
    // Change flags are not stored, so the loaded item has pressureUnitChanged false even though
    // the saved one had it true.
    item.pressureUnitChanged = true; // never saved
    QVERIFY(item.saveToPreferences());

    const SettingsItem loaded = SettingsItem::initFromPreferences();
    QCOMPARE(loaded.pressureUnit, PressureUnitPsi);
    QCOMPARE(loaded.altitudeUnit, AltitudeUnitFeet);
    QCOMPARE(loaded.seaServiceType, SeaServiceWorldWeatherOnline);
    QCOMPARE(loaded.showSeaLevel, false);
    QCOMPARE(loaded.seaLevelPressure, QStringLiteral("1009.5"));
    QCOMPARE(loaded.altitudeRelativeBase, QStringLiteral("120"));
    QCOMPARE(loaded.dateToInsertSeaPressure, item.dateToInsertSeaPressure);
    QCOMPARE(loaded.dateToInsertRelAltitude, item.dateToInsertRelAltitude);
    QVERIFY(!loaded.pressureUnitChanged);
    // Saving also writes a non-empty versionApp key.
    QVERIFY(!Preferences::standard().text(QStringLiteral("versionApp")).isEmpty());
}

void TestSettingsItem::saveCopiesPressureUnitToAppGroup()
{
    SettingsItem item;
    item.pressureUnit = PressureUnitInHG;
    QVERIFY(item.saveToPreferences());
    // Read back as the widget does: a fresh reader of the shared file.
    const Preferences group = Preferences::suite(QStringLiteral("group.com.velpora.vindemark"));
    // Read through a separate suite, as another reader of the shared file would be. It must hold
    // the pressure unit just saved.
    QCOMPARE(group.integer(QStringLiteral("pressureUnit")), PressureUnitInHG);
    // Only the pressure unit is copied to the suite.
    QVERIFY(!group.contains(QStringLiteral("altitudeUnit")));
}

void TestSettingsItem::manualValuesLapseAfter24WholeHours_data()
{
    QTest::addColumn<qint64>("seaEnteredSecondsAgo");
    QTest::addColumn<qint64>("baseEnteredSecondsAgo");
    QTest::addColumn<bool>("seaCleared");
    QTest::addColumn<bool>("baseCleared");

    const qint64 hour = 3600;
    // 24 h less 60 s and 24 h less 1 s are both kept, while exactly 24 h clears. So a value lapses
    // once its age is 24 h or more.
    QTest::newRow("23:59 kept") << 24 * hour - 60 << 24 * hour - 1 << false << false;
    QTest::newRow("24:00 cleared") << 24 * hour << 24 * hour << true << true;
    QTest::newRow("days ago cleared") << 72 * hour << 72 * hour << true << true;
    // Each value is judged by its own date: 25 h clears the sea level, and 2 h keeps the base.
    QTest::newRow("lapse independently") << 25 * hour << 2 * hour << true << false;
    // Entry dates in the future are kept, never counted as lapsed.
    QTest::newRow("future entry kept") << -3 * hour << -30 * hour << false << false;
}

void TestSettingsItem::manualValuesLapseAfter24WholeHours()
{
    QFETCH(qint64, seaEnteredSecondsAgo);
    QFETCH(qint64, baseEnteredSecondsAgo);
    QFETCH(bool, seaCleared);
    QFETCH(bool, baseCleared);

    SettingsItem item;
    item.seaLevelPressure = QStringLiteral("1000");
    item.altitudeRelativeBase = QStringLiteral("50");
    item.dateToInsertSeaPressure = Clock::now().addSecs(-seaEnteredSecondsAgo);
    item.dateToInsertRelAltitude = Clock::now().addSecs(-baseEnteredSecondsAgo);
    item.ereseOldSeaPressureAndRelAltitude();

    QCOMPARE(item.seaLevelPressure.isEmpty(), seaCleared);
    QCOMPARE(!item.dateToInsertSeaPressure.isValid(), seaCleared);
    QCOMPARE(item.altitudeRelativeBase.isEmpty(), baseCleared);
    QCOMPARE(!item.dateToInsertRelAltitude.isValid(), baseCleared);
}

void TestSettingsItem::lapsedValueIsClearedInPreferences()
{
    SettingsItem item;
    item.seaLevelPressure = QStringLiteral("1000");
    item.dateToInsertSeaPressure = Clock::now();
    QVERIFY(item.saveToPreferences());

    Clock::advance(24 * 3600);
    SettingsItem loaded = SettingsItem::initFromPreferences();
    loaded.ereseOldSeaPressureAndRelAltitude();
    // The second call finds nothing past its age and writes nothing new.
    loaded.ereseOldSeaPressureAndRelAltitude(); // a second run finds nothing to clear

    const Preferences prefs = Preferences::standard();
    // A lapse leaves the value key in place but empty, and removes the date key.
    QVERIFY(prefs.contains(QStringLiteral("seaPressure")));
    QCOMPARE(prefs.text(QStringLiteral("seaPressure")), QString());
    QVERIFY(!prefs.contains(QStringLiteral("dateToInsertSeaPressure")));
    QVERIFY(SettingsItem::initFromPreferences().seaLevelPressure.isEmpty());
}

void TestSettingsItem::lapseSurvivesAKillBetweenAnyTwoWrites_data()
{
    QTest::addColumn<int>("writesBeforeKill");
    QTest::addColumn<QString>("left"); // what the killed lapse may leave: before, lapsed, either

    // 0 kills before any write, so the file still holds the values entered earlier. A count large
    // enough never to be reached lets the lapse finish.
    QTest::newRow("killed before the first write") << 0 << "before";
    QTest::newRow("killed after one write") << 1 << "either";
    QTest::newRow("killed after two writes") << 2 << "either";
    QTest::newRow("killed after three writes") << 3 << "either";
    QTest::newRow("killed after four writes") << 4 << "either";
    QTest::newRow("not killed") << 1000 << "lapsed";
}

// Both values lapse at a launch that is killed between two writes of the settings files: the
// file holds both values with their dates or neither, and the next launch finishes the lapse.
void TestSettingsItem::lapseSurvivesAKillBetweenAnyTwoWrites()
{
    QFETCH(int, writesBeforeKill);
    QFETCH(QString, left);

    SettingsItem entered;
    entered.seaLevelPressure = QStringLiteral("1015.5");
    entered.altitudeRelativeBase = QStringLiteral("50");
    // 25 hours old, so the child's lapse clears both values.
    entered.dateToInsertSeaPressure = Clock::now().addSecs(-25 * 3600);
    entered.dateToInsertRelAltitude = Clock::now().addSecs(-25 * 3600);
    QVERIFY(entered.saveToPreferences());
    const QStringList before{"1015.5", "dated", "50", "dated"};
    const QStringList lapsed{"", "undated", "", "undated"};
    QCOMPARE(storedManualValues(), before);

    QProcess child;
    // Runs this same executable with the child flag and the write count.
    child.start(QCoreApplication::applicationFilePath(),
                {QString::fromLatin1(kLapseChild), QString::number(writesBeforeKill)});
    // A process killed by SIGKILL still counts as finished, so the wait succeeds either way.
    QVERIFY(child.waitForFinished(60000));
    const QStringList stored = storedManualValues();
    // Either whole state is accepted, but never a mix such as an empty value that still has its
    // date.
    if (left == u"either")
        QVERIFY2(stored == before || stored == lapsed, qPrintable(stored.join(u'|')));
    else
        QCOMPARE(stored, left == u"before" ? before : lapsed);

    // A plain next launch finishes whatever lapse the kill cut short.
    SettingsItem next = SettingsItem::initFromPreferences();
    next.ereseOldSeaPressureAndRelAltitude();
    QCOMPARE(storedManualValues(), lapsed);
}

void TestSettingsItem::manualTextsReadInTheCurrentLocale_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("kPa");

    // A good row reads the typed text as hPa, so "990.5" gives 99.05 kPa. The same text read as a
    // relative base gives 990.5, which is the kPa value times 10. Rejected texts give 0 for both.
    QTest::newRow("English point") << "en_US"
                                   << "990.5" << 99.05;
    QTest::newRow("Italian comma") << "it_IT"
                                   << "990,5" << 99.05;
    // No grouping can be typed; read as one, "1.500" would be 1500 in Italian.
    QTest::newRow("grouping is not typed") << "en_US"
                                           << "1,013.25" << 0.0;
    QTest::newRow("letters") << "en_US"
                             << "abc" << 0.0;
    QTest::newRow("empty") << "it_IT"
                           << "" << 0.0;
    // Not decimal numbers, though QLocale on its own reads them.
    QTest::newRow("nan") << "en_US"
                         << "nan" << 0.0;
    QTest::newRow("inf") << "en_US"
                         << "inf" << 0.0;
    QTest::newRow("minus inf") << "it_IT"
                               << "-inf" << 0.0;
    QTest::newRow("exponent") << "en_US"
                              << "1e308" << 0.0;
    QTest::newRow("capital exponent") << "it_IT"
                                      << "1E3" << 0.0;
    // 400 nines overflow a double and are read as 0, not as infinity.
    QTest::newRow("beyond double") << "en_US" << QString(400, u'9') << 0.0;
}

void TestSettingsItem::manualTextsReadInTheCurrentLocale()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(double, kPa);

    QLocale::setDefault(QLocale(locale));
    SettingsItem item;
    item.seaLevelPressure = text;
    item.altitudeRelativeBase = text;
    const PressureItem reading = item.getPressurFromStringPreference();
    QVERIFY(qAbs(reading.pressure() - kPa) < 1e-9);
    // A reading built from the typed sea-level pressure is dated at the current clock.
    QCOMPARE(reading.date(), Clock::now());
    QVERIFY(qAbs(item.getRelativeAltitudeDoubleValue() - kPa * 10) < 1e-9);
}

void TestSettingsItem::writeStandardFile(const QByteArray &contents) const
{
    // The parent folders are made first, and Truncate replaces any earlier contents. A QVERIFY
    // failure only returns from this helper.
    QDir().mkpath(QFileInfo(standardFile()).absolutePath());
    QFile file(standardFile());
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(contents);
}

void TestSettingsItem::oneRuleReadsTypedNumbers_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVariant>("number"); // null: no number
    QTest::addColumn<QString>("shown");   // as the settings screen shows it

    // Every row is repeated for both locales. italian picks the expected display, where the
    // decimal separator becomes the locale's own and the rest of the text is kept as typed.
    for (const char *locale : {"en_US", "it_IT"}) {
        const bool italian = QByteArray(locale) == "it_IT";
        // Returns a pointer so the rows below are filled in place through newRow's reference.
        const auto row = [locale](const char *name) {
            return &QTest::newRow(qPrintable(QStringLiteral("%1: %2").arg(locale, name)));
        };
        *row("point") << locale << "1013.25" << QVariant(1013.25)
                      << (italian ? "1013,25" : "1013.25");
        *row("comma") << locale << "1013,25" << QVariant(1013.25)
                      << (italian ? "1013,25" : "1013.25");
        *row("whole") << locale << "-20" << QVariant(-20.0) << "-20";
        *row("negative comma") << locale << "-1,5" << QVariant(-1.5) << (italian ? "-1,5" : "-1.5");
        *row("trailing separator")
            << locale << "1013." << QVariant(1013.0) << (italian ? "1013," : "1013.");
        *row("leading separator") << locale << ",5" << QVariant(0.5) << (italian ? ",5" : ".5");
        *row("two minus signs") << locale << "--" << QVariant() << "--";
        *row("point alone") << locale << "." << QVariant() << ".";
        *row("comma alone") << locale << "," << QVariant() << ",";
        *row("minus alone") << locale << "-" << QVariant() << "-";
        *row("empty") << locale << "" << QVariant() << "";
        *row("grouping") << locale << "1,013.25" << QVariant() << "1,013.25";
        *row("two points") << locale << "1.013.2" << QVariant() << "1.013.2";
        *row("spaces around") << locale << " 1000 " << QVariant(1000.0) << " 1000 ";
        *row("space inside") << locale << "1 000" << QVariant() << "1 000";
        *row("plus sign") << locale << "+1000" << QVariant() << "+1000";
        *row("minus after digits") << locale << "10-" << QVariant() << "10-";
        *row("exponent") << locale << "1e3" << QVariant() << "1e3";
        *row("letters") << locale << "inf" << QVariant() << "inf";
        *row("beyond double") << locale << QString(400, u'9') << QVariant() << QString(400, u'9');
    }
}

// Save, loading and the readings all read a typed text by this one rule, under any language.
void TestSettingsItem::oneRuleReadsTypedNumbers()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(QVariant, number);
    QFETCH(QString, shown);

    QLocale::setDefault(QLocale(locale));
    // Either separator counts as the decimal point, and a single leading minus is allowed.
    // Surrounding spaces are ignored, but a plus sign, an exponent, grouping, inner spaces and
    // overflow are all refused.
    const std::optional<double> read = SettingsItem::readTypedNumber(text);
    QCOMPARE(read.has_value(), number.isValid());
    if (read)
        QCOMPARE(*read, number.toDouble());
    // Every accepted row lies within plus or minus 100000, so the range check agrees with the
    // plain read.
    QCOMPARE(SettingsItem::typedNumberWithin(text, {-100000, 100000}), number.isValid());
    // The display form keeps the typed text when no number is read, for example "1 000" stays "1
    // 000".
    QCOMPARE(SettingsItem::typedTextInUserLocale(text), shown);
}

void TestSettingsItem::typedValueSurvivesLanguageChange_data()
{
    QTest::addColumn<QString>("savedIn");
    QTest::addColumn<QString>("readIn");
    QTest::addColumn<QString>("seaLevel");
    QTest::addColumn<double>("kPa");
    QTest::addColumn<QString>("base");
    QTest::addColumn<double>("metres");
    QTest::newRow("Italian read in English") << "it_IT"
                                             << "en_US"
                                             << "1015,5" << 101.55 << "-1,5" << -1.5;
    // Read in Italian, "-1.500" gives -1.5 and not -1500, because the point is taken as a decimal
    // separator and never as grouping.
    QTest::newRow("English read in Italian") << "en_US"
                                             << "it_IT"
                                             << "1020.5" << 102.05 << "-1.500" << -1.5;
    QTest::newRow("English read in English") << "en_US"
                                             << "en_US"
                                             << "1020.5" << 102.05 << "1200" << 1200.0;
    QTest::newRow("whole numbers in either") << "it_IT"
                                             << "en_US"
                                             << "1015" << 101.5 << "-20" << -20.0;
}

// The typed text is stored as it was typed and read back under any language: with the
// current locale's separator, else with the other one; never as 0.
void TestSettingsItem::typedValueSurvivesLanguageChange()
{
    QFETCH(QString, savedIn);
    QFETCH(QString, readIn);
    QFETCH(QString, seaLevel);
    QFETCH(double, kPa);
    QFETCH(QString, base);
    QFETCH(double, metres);

    QLocale::setDefault(QLocale(savedIn));
    SettingsItem item;
    item.seaLevelPressure = seaLevel;
    item.altitudeRelativeBase = base;
    // Both dates are set to now, so nothing lapses on load.
    item.dateToInsertSeaPressure = item.dateToInsertRelAltitude = Clock::now();
    QVERIFY(item.saveToPreferences());

    // Loading runs under a different locale from the one the text was saved in.
    QLocale::setDefault(QLocale(readIn));
    LogCapture log;
    const SettingsItem loaded = SettingsItem::initFromPreferences();
    QCOMPARE(loaded.seaLevelPressure, seaLevel);
    QCOMPARE(loaded.altitudeRelativeBase, base);
    QVERIFY(qAbs(loaded.getPressurFromStringPreference().pressure() - kPa) < 1e-9);
    QVERIFY(qAbs(loaded.getRelativeAltitudeDoubleValue() - metres) < 1e-9);
    // A text saved in one language and read in another is not reported.
    QVERIFY(LogCapture::lines().isEmpty());
}

void TestSettingsItem::unsoundStoredTypedValuesAreAbsent_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("kept");
    const QString sea = QStringLiteral("seaPressure");
    const QString base = QStringLiteral("altitudeRelativeBase");
    // The sea level keeps only values from 950 to 1200, both ends inclusive. The base refuses -501
    // and 4000.5, but keeps -500.
    QTest::newRow("sea level: letters") << sea << "abc" << false;
    // A million digits overflow a double and are refused, not clamped.
    QTest::newRow("sea level: a million digits") << sea << QString(1000000, u'9') << false;
    QTest::newRow("sea level: negative") << sea << "-1013" << false;
    QTest::newRow("sea level: below the limits") << sea << "949.9" << false;
    QTest::newRow("sea level: above the limits") << sea << "1200.1" << false;
    QTest::newRow("sea level: exponent") << sea << "1e3" << false;
    QTest::newRow("sea level: lowest") << sea << "950" << true;
    // 1200 written with a comma is still read and kept, even under the English locale.
    QTest::newRow("sea level: highest, other separator") << sea << "1200,0" << true;
    QTest::newRow("base: letters") << base << "abc" << false;
    QTest::newRow("base: below the limits") << base << "-501" << false;
    QTest::newRow("base: above the limits") << base << "4000.5" << false;
    QTest::newRow("base: lowest") << base << "-500" << true;
    QTest::newRow("base: two minus signs") << base << "--" << false;
    QTest::newRow("base: separator alone") << base << "." << false;
}

// A stored typed value that the settings screen would refuse at Save is no value: it is
// logged once and left out, rather than read as 0.
void TestSettingsItem::unsoundStoredTypedValuesAreAbsent()
{
    QFETCH(QString, key);
    QFETCH(QString, stored);
    QFETCH(bool, kept);

    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    Preferences prefs = Preferences::standard();
    prefs.setText(key, stored);
    // The date is set to now, so a kept value does not lapse at load.
    prefs.setDate(key == QStringLiteral("seaPressure") ? "dateToInsertSeaPressure"
                                                       : "dateToInsertRelAltitude",
                  Clock::now());
    QVERIFY(prefs.synchronize());
    LogCapture log;
    const SettingsItem item = SettingsItem::initFromPreferences();
    const QString field =
        key == QStringLiteral("seaPressure") ? item.seaLevelPressure : item.altitudeRelativeBase;
    // A refused stored text loads as an empty field, not as "0".
    QCOMPARE(field, kept ? stored : QString());
    QCOMPARE(LogCapture::lines().size(), kept ? 0 : 1);
    if (!kept)
        QVERIFY(LogCapture::lines().first().contains("is not used"));
    // Any manual sea-level reading the item gives is above 90 kPa, in line with the 950 hPa floor.
    QVERIFY(!item.manualSeaLevelPressure() || item.manualSeaLevelPressure()->pressure() > 90);
}

void TestSettingsItem::unreadableEntryDateLapses_data()
{
    QTest::addColumn<QString>("valueKey");
    QTest::addColumn<QString>("dateKey");
    QTest::addColumn<QString>("storedDate"); // null: none stored
    QTest::addColumn<QString>("why");

    const QString unreadable = QStringLiteral("yesterday-ish");
    QTest::newRow("sea level: unreadable date")
        << "seaPressure"
        << "dateToInsertSeaPressure" << unreadable << "cannot be read";
    QTest::newRow("base: unreadable date")
        << "altitudeRelativeBase"
        << "dateToInsertRelAltitude" << unreadable << "cannot be read";
    QTest::newRow("sea level: no date") << "seaPressure"
                                        << "dateToInsertSeaPressure" << QString() << "is missing";
    QTest::newRow("base: no date") << "altitudeRelativeBase"
                                   << "dateToInsertRelAltitude" << QString() << "is missing";
}

// An entry date that cannot be read, or a value stored without one (as a lapse cut short in
// an older version left it), would never lapse; it counts as lapsed instead, and the lapse
// writes the file back sound.
void TestSettingsItem::unreadableEntryDateLapses()
{
    QFETCH(QString, valueKey);
    QFETCH(QString, dateKey);
    QFETCH(QString, storedDate);
    QFETCH(QString, why);

    Preferences prefs = Preferences::standard();
    prefs.setText(valueKey, QStringLiteral("1000"));
    // A null stored date means no date key is written at all, as in the "no date" rows.
    if (!storedDate.isNull())
        prefs.setText(dateKey, storedDate);
    QVERIFY(prefs.synchronize());
    LogCapture log;
    SettingsItem item = SettingsItem::initFromPreferences();
    // The load logs one line with the reason: "cannot be read" or "is missing".
    QCOMPARE(LogCapture::lines().size(), 1);
    QVERIFY2(LogCapture::lines().first().contains(why), qPrintable(LogCapture::lines().first()));
    // The lapse then clears the value and writes the file back as a lapse would: an empty value
    // and no date key.
    item.ereseOldSeaPressureAndRelAltitude();
    // Both fields are empty, since only one of the two values was stored.
    QVERIFY(item.seaLevelPressure.isEmpty() && item.altitudeRelativeBase.isEmpty());
    const Preferences repaired = Preferences::standard();
    QVERIFY(repaired.contains(valueKey));
    QCOMPARE(repaired.text(valueKey), QString());
    QVERIFY(!repaired.contains(dateKey));
}

void TestSettingsItem::unsoundStoredCodesLoadAsDefaults_data()
{
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<int>("loaded");

    // Pressure codes run from 0 to 6, and anything else loads as 1. Altitude accepts 0 or 1 and
    // service 0 to 2, and either falls back to 0.
    QTest::newRow("unit: letters") << QByteArray("pressureUnit") << QByteArray("abc") << 1;
    QTest::newRow("unit: fraction") << QByteArray("pressureUnit") << QByteArray("3.7") << 1;
    QTest::newRow("unit: nan") << QByteArray("pressureUnit") << QByteArray("nan") << 1;
    // One past the int range is refused rather than wrapped to a negative code.
    QTest::newRow("unit: past int") << QByteArray("pressureUnit") << QByteArray("2147483648") << 1;
    QTest::newRow("unit: past the codes") << QByteArray("pressureUnit") << QByteArray("7") << 1;
    QTest::newRow("unit: negative") << QByteArray("pressureUnit") << QByteArray("-1") << 1;
    QTest::newRow("unit: sound") << QByteArray("pressureUnit") << QByteArray("6") << 6;
    QTest::newRow("altitude: past the codes") << QByteArray("altitudeUnit") << QByteArray("2") << 0;
    QTest::newRow("altitude: sound") << QByteArray("altitudeUnit") << QByteArray("1") << 1;
    QTest::newRow("service: past the codes")
        << QByteArray("seaServiceType") << QByteArray("3") << 0;
    QTest::newRow("service: sound") << QByteArray("seaServiceType") << QByteArray("2") << 2;
}

void TestSettingsItem::unsoundStoredCodesLoadAsDefaults()
{
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, stored);
    QFETCH(int, loaded);

    writeStandardFile("[General]\n" + key + '=' + stored + "\n");
    const SettingsItem item = SettingsItem::initFromPreferences();
    const int field = key == "pressureUnit"   ? item.pressureUnit
                      : key == "altitudeUnit" ? item.altitudeUnit
                                              : item.seaServiceType;
    QCOMPARE(field, loaded);
    // The next save writes the value back sound.
    QVERIFY(item.saveToPreferences());
    // integerValue gives an optional. After the save the key reads back as exactly the code that
    // was loaded.
    QCOMPARE(Preferences::standard().integerValue(QString::fromLatin1(key)),
             std::optional<int>(loaded));
}

void TestSettingsItem::saveAfterADamagedReadStillCopiesTheUnit()
{
    // Bytes that Qt's own INI reader takes for a damaged file.
    writeStandardFile(QByteArray("[General\npressureUnit=2\n\x00\xff\xfe=\n[broken", 36));
    SettingsItem item;
    item.pressureUnit = PressureUnitHPa;
    // The damaged standard file does not stop the save from succeeding.
    QVERIFY(item.saveToPreferences());
    // The shared suite still receives the new unit.
    QCOMPARE(Preferences::suite(QStringLiteral("group.com.velpora.vindemark"))
                 .integerValue(QStringLiteral("pressureUnit")),
             std::optional<int>(PressureUnitHPa));
}

void TestSettingsItem::failedSaveIsLoggedOnceWithThePath()
{
    QDir().mkpath(standardFile()); // a folder in the file's place: not even root can write it
    LogCapture log;
    SettingsItem item;
    // Two failed saves in a row.
    QVERIFY(!item.saveToPreferences());
    QVERIFY(!item.saveToPreferences());
    const QStringList lines = LogCapture::lines();
    // Only the first failure is logged, and its line starts with the standard file's path.
    QCOMPARE(lines.size(), 1);
    QVERIFY(lines.first().startsWith("The settings could not be written to " + standardFile()));
    // Once the folder is gone, the same item saves without trouble.
    QDir(standardFile()).removeRecursively();
    QVERIFY(item.saveToPreferences());
}

int main(int argc, char **argv)
{
    // Checked before QCoreApplication and qExec, so the child runs no tests. A count that fails to
    // parse becomes 0 and kills before the first write.
    if (argc == 3 && qstrcmp(argv[1], kLapseChild) == 0)
        return runLapseKilledAfterWrites(QByteArray(argv[2]).toInt());
    QCoreApplication app(argc, argv);
    TestSettingsItem test;
    // Sets the source path QtTest reports in its output, since main is written by hand here
    // instead of coming from QTEST_MAIN.
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_settingsitem.moc"
