#include "SettingsFixture.h"

#include "screens/settings/SettingsLinks.h"

#include "platform/Preferences.h"
#include "platform/Switch.h"

#include <QDesktopServices>
#include <QDir>

using platform::Preferences;

class TestSettingsViewController : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void sectionLayout_data();
    void sectionLayout();
    void screenshots();

private:
    TestHome m_home;
    std::unique_ptr<SettingsFixture> m_fixture;
};

void TestSettingsViewController::initTestCase()
{
    platform::Localization::install(QLocale(QStringLiteral("en_US")));
}

void TestSettingsViewController::init()
{
    m_home.wipe();
    platform::Clock::setNow(QDateTime(QDate(2026, 3, 5), QTime(14, 7, 9)));
    m_fixture = std::make_unique<SettingsFixture>();
}

void TestSettingsViewController::cleanup()
{
    m_fixture.reset();
    platform::Clock::reset();
    QLocale::setDefault(QLocale::c());
}

void TestSettingsViewController::sectionLayout_data()
{
    QTest::addColumn<bool>("sensor");
    QTest::addColumn<QList<int>>("rows");
    QTest::addColumn<QStringList>("headers");
    QTest::addColumn<int>("relativeAltitude");
    QTest::addColumn<int>("info");

    const QStringList common{"Pressure unit", "Altitude unit", "Sea level",
                             "Manual sea-level pressure", "Sea-level pressure service"};
    QTest::newRow("with the sensor")
        << true << QList<int>{7, 2, 1, 1, 3, 1, 5}
        << (common + QStringList{"Relative altitude", "Information"}) << 5 << 6;
    QTest::newRow("without the sensor") << false << QList<int>{7, 2, 1, 1, 3, 5}
                                        << (common + QStringList{"Information"}) << -2 << 5;
}

void TestSettingsViewController::sectionLayout()
{
    QFETCH(bool, sensor);
    QFETCH(QList<int>, rows);
    QFETCH(QStringList, headers);
    QFETCH(int, relativeAltitude);
    QFETCH(int, info);

    SettingsViewController *screen = m_fixture->open(sensor);
    platform::TableView *table = screen->tableSettings();
    QCOMPARE(screen->numbersOfSection, rows.size());
    QCOMPARE(screen->kIndexTextRelativeAltitude, relativeAltitude);
    QCOMPARE(screen->kIndexInfo, info);
    QCOMPARE(table->numberOfSections(), rows.size());
    for (int section = 0; section < rows.size(); ++section) {
        QCOMPARE(table->numberOfRowsInSection(section), rows[section]);
        QCOMPARE(table->headerText(section), headers[section]);
    }
    // Sections that match no index have one row and no texts.
    QCOMPARE(screen->numberOfRowsInSection(table, 42), 1);
    QVERIFY(screen->titleForHeaderInSection(table, 42).isEmpty());
    QVERIFY(screen->titleForFooterInSection(table, 42).isEmpty());
}

void TestSettingsViewController::screenshots()
{
    m_fixture->settings().seaLevelPressure = QStringLiteral("1013.5");
    m_fixture->delegate().currentPressureSeaLevelFromWeb =
        PressureItem(101.62, platform::Clock::now());
    SettingsViewController *screen = m_fixture->open(true, {375, 667});
    const QString folder = qEnvironmentVariable("VINDEMARK_TEST_OUTPUT", QDir::tempPath());
    QVERIFY(m_fixture->window()->grab().save(QDir(folder).filePath("settings-top.png")));
    screen->positioningOnRelAltitude();
    QTRY_COMPARE(screen->tableSettings()->contentOffset(),
                 qMin(screen->tableSettings()->maximumContentOffset(),
                      screen->tableSettings()->rectForRow({5, 0}).top()));
    QVERIFY(
        m_fixture->window()->grab().save(QDir(folder).filePath("settings-relative-altitude.png")));
}

QTEST_MAIN(TestSettingsViewController)
#include "tst_settingsviewcontroller.moc"
