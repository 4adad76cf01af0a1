/*
 * Checks the settings screen as a whole through SettingsFixture: sections, rows and headers with
 * and without the sensor, what a row choice writes to Preferences and SettingsItem, the sea-level
 * switch, closing, the service and information footers, and the links the information rows open.
 * Links are caught by LinkCatcher, which registers itself with QDesktopServices for given URL
 * schemes so that opened URLs land in its list. Preferred languages and environment variables read
 * by the code are overridden inside single tests and reset before they end. Two tests save window
 * grabs to a folder named by an environment variable, falling back to the temp directory.
 */
#include "SettingsFixture.h"

#include "screens/settings/SettingsLinks.h"
#include "screens/web/WebViewController.h"

#include "platform/BuildSettings.h"
#include "platform/Preferences.h"
#include "platform/PreferredLanguages.h"
#include "platform/Switch.h"

#include <QDesktopServices>
#include <QDir>
#include <QUrlQuery>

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
    void selectionEffects_data();
    void selectionEffects();
    void altitudeChangeRetitlesTheRelativeRow();
    void switchSavesAtOnce();
    void closeDismissesTheNavigationController();
    void serviceFooterDate_data();
    void serviceFooterDate();
    void informationFooter();
    void encyclopediaRowPushesTheArticle();
    void supportPageByFirstLanguage_data();
    void supportPageByFirstLanguage();
    void storeLinksOpenTheSoftwareCentre();
    void linkThatCannotOpenLogsOneLine();
    void positioningWithoutTheSensorDoesNothing();
    void screenshots();
    void italianOnTheSmallestPhone();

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
    // The pinned clock gives serviceFooterDate a fixed time to format.
    platform::Clock::setNow(QDateTime(QDate(2026, 3, 5), QTime(14, 7, 9)));
    m_fixture = std::make_unique<SettingsFixture>();
}

void TestSettingsViewController::cleanup()
{
    m_fixture.reset();
    platform::Clock::reset();
    // serviceFooterDate changes the default locale, so it goes back to C after every test.
    QLocale::setDefault(QLocale::c());
}

void TestSettingsViewController::sectionLayout_data()
{
    QTest::addColumn<bool>("sensor");
    QTest::addColumn<QList<int>>("rows");
    QTest::addColumn<QStringList>("headers");
    QTest::addColumn<int>("relativeAltitude");
    QTest::addColumn<int>("info");

    // Without the sensor the relative-altitude section disappears, kIndexInfo moves from 6 to 5,
    // and kIndexTextRelativeAltitude reads -2.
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

namespace {
// Catches the links the screen hands to the desktop.
class LinkCatcher : public QObject
{
    Q_OBJECT
public:
    // Registers the slot named "open" for each scheme, and the destructor unregisters them, so a
    // catcher must stay alive for as long as links are opened.
    explicit LinkCatcher(const QStringList &schemes) : m_schemes(schemes)
    {
        for (const QString &scheme : m_schemes)
            QDesktopServices::setUrlHandler(scheme, this, "open");
    }
    ~LinkCatcher() override
    {
        for (const QString &scheme : m_schemes)
            QDesktopServices::unsetUrlHandler(scheme);
    }
    // URLs in the order they were opened.
    QList<QUrl> opened;

public slots:
    void open(const QUrl &url) { opened << url; }

private:
    QStringList m_schemes;
};
} // namespace

void TestSettingsViewController::selectionEffects_data()
{
    QTest::addColumn<int>("section");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("stored");

    // Row 6 stores PressureUnitPsi; choosing the already chosen row 1 still writes 1 and still
    // sets the changed flag.
    QTest::newRow("pressure unit psi") << 0 << 6 << "pressureUnit" << int(PressureUnitPsi);
    QTest::newRow("pressure unit already chosen") << 0 << 1 << "pressureUnit" << 1;
    QTest::newRow("altitude unit feet") << 1 << 1 << "altitudeUnit" << int(AltitudeUnitFeet);
    QTest::newRow("altitude unit already chosen") << 1 << 0 << "altitudeUnit" << 0;
    QTest::newRow("service World Weather Online")
        << 4 << 2 << "seaServiceType" << int(SeaServiceWorldWeatherOnline);
    QTest::newRow("service already chosen") << 4 << 0 << "seaServiceType" << 0;
}

void TestSettingsViewController::selectionEffects()
{
    QFETCH(int, section);
    QFETCH(int, row);
    QFETCH(QString, key);
    QFETCH(int, stored);

    // One hour before the pinned clock, so an untouched date can be told apart from one renewed by
    // the choice.
    const QDateTime entered = platform::Clock::now().addSecs(-3600);
    SettingsItem &s = m_fixture->settings();
    s.altitudeRelativeBase = QStringLiteral("120");
    s.dateToInsertRelAltitude = entered;
    SettingsViewController *screen = m_fixture->open();
    // Rows in sections 4 and later are scrolled into view before they are selected.
    if (section >= 4)
        screen->tableSettings()->scrollToRow({section, row},
                                             platform::TableView::ScrollPosition::Top, false);
    m_fixture->select(section, row);

    QCOMPARE(Preferences::standard().integer(key), stored);
    // Each changed flag is set only by a choice in its own section.
    QCOMPARE(s.pressureUnitChanged, section == 0);
    QCOMPARE(s.altitudeUnitChanged, section == 1);
    QCOMPARE(s.seaServiceTypeChanged, section == 4);
    // An altitude-unit choice, the current one included, clears the base but not its date.
    QCOMPARE(s.altitudeRelativeBase.isEmpty(), section == 1);
    QCOMPARE(s.dateToInsertRelAltitude, entered);
    // The checkmark follows the choice.
    for (int other = 0; other < screen->tableSettings()->numberOfRowsInSection(section); ++other) {
        if (platform::TableViewCell *cell = m_fixture->cell(section, other))
            QCOMPARE(cell->accessoryType() == platform::TableViewCell::AccessoryType::Checkmark,
                     other == row);
    }
}

void TestSettingsViewController::altitudeChangeRetitlesTheRelativeRow()
{
    m_fixture->settings().altitudeRelativeBase = QStringLiteral("120");
    SettingsViewController *screen = m_fixture->open();
    // Choosing altitude-unit row 1 retitles row 0 of section 5 to feet and empties the base both
    // in the field and in Preferences.
    m_fixture->select(1, 1);
    screen->tableSettings()->scrollToRow({5, 0}, platform::TableView::ScrollPosition::Top, false);
    QCOMPARE(m_fixture->title(5, 0), QStringLiteral("Base (Feet)"));
    QVERIFY(screen->textRelativeAltitudeValue()->text().isEmpty());
    QVERIFY(Preferences::standard().text("altitudeRelativeBase").isEmpty());
}

void TestSettingsViewController::switchSavesAtOnce()
{
    SettingsViewController *screen = m_fixture->open();
    QVERIFY(screen->switchShowSeaLevel()->isOn());
    QVERIFY(screen->switchShowSeaLevel()->isVisible());
    QTest::mouseClick(screen->switchShowSeaLevel(), Qt::LeftButton);
    QVERIFY(!m_fixture->settings().showSeaLevel);
    QVERIFY(!m_fixture->settings().pressureUnitChanged);
    // After closing, a fresh SettingsItem read from Preferences already holds the switch change,
    // with no Save in between.
    m_fixture->close();
    QCOMPARE(SettingsItem::initFromPreferences().showSeaLevel, false);
}

void TestSettingsViewController::closeDismissesTheNavigationController()
{
    // The host owns the presenter and is deleted at the end of the test.
    auto host = std::make_unique<QWidget>();
    host->resize(SettingsFixture::kWindowSize);
    auto *presenter = new platform::ScreenController(host.get());
    presenter->setGeometry(host->rect());
    host->show();
    auto *screen = new SettingsViewController;
    // The QPointer turns null once the navigation controller is deleted, which is how the
    // dismissal is seen.
    QPointer<platform::NavigationController> navigation =
        new platform::NavigationController(screen);
    presenter->presentViewController(navigation, false);
    QVERIFY(screen->isVisible());
    screen->closeNav();
    QTRY_VERIFY(navigation.isNull());
    QVERIFY(presenter->isVisible());
}

void TestSettingsViewController::serviceFooterDate_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("expected");
    QTest::newRow("English") << "en_US"
                             << "05 March 2026 14:07:09";
    QTest::newRow("Italian") << "it_IT"
                             << "05 marzo 2026 14:07:09";
}

void TestSettingsViewController::serviceFooterDate()
{
    QFETCH(QString, locale);
    QFETCH(QString, expected);
    // The formatter is checked first on its own with an explicit locale, before the default locale
    // is changed for the screen.
    QCOMPARE(SettingsLinks::serviceFooterDate(platform::Clock::now(), QLocale(locale)), expected);

    QLocale::setDefault(QLocale(locale));
    // Nothing received yet: no date to tell (the standard value in use was not received).
    m_fixture->delegate().currentPressureSeaLevelFromWeb.reset();
    QVERIFY(m_fixture->open()->tableSettings()->footerText(4).isEmpty());

    // A received value stamped with the pinned time makes the footer read the fixed prefix
    // followed by the same formatted date.
    m_fixture->delegate().currentPressureSeaLevelFromWeb =
        PressureItem(101.0, platform::Clock::now());
    SettingsViewController *screen = m_fixture->open();
    QCOMPARE(screen->tableSettings()->footerText(4),
             QStringLiteral("Last value received: ") + expected);
}

void TestSettingsViewController::informationFooter()
{
    // Set so that the first footer line, which shows this display name, is known.
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Vindemark"));
    SettingsViewController *screen = m_fixture->open(false);
    const QStringList lines = screen->tableSettings()->footerText(5).split(u'\n');
    // The footer lines are the display name, the version and the maker, split on line feeds.
    QCOMPARE(lines, (QStringList{"Vindemark", "Version 1.0.0", "Made by Velpora"}));
}

void TestSettingsViewController::encyclopediaRowPushesTheArticle()
{
    // Without the web page module the pushed page hands its article to the desktop.
    qputenv("VINDEMARK_WEBPAGE_MODULE", m_home.path("no/module.so").toUtf8());
    // "de" as the first preferred language selects the WIKI_URL_DE build setting.
    platform::PreferredLanguages::setOverride({"de"});
    LinkCatcher catcher({"https"});
    SettingsViewController *screen = m_fixture->open(false);
    screen->tableSettings()->scrollToRow({5, 0}, platform::TableView::ScrollPosition::Top, false);
    m_fixture->select(5, 0);
    QTRY_COMPARE(catcher.opened, QList<QUrl>{QUrl(platform::BuildSettings::value(u"WIKI_URL_DE"))});
    // The override and the variable are cleared here only if every check above passed.
    platform::PreferredLanguages::setOverride({});
    qunsetenv("VINDEMARK_WEBPAGE_MODULE");
}

void TestSettingsViewController::supportPageByFirstLanguage_data()
{
    QTest::addColumn<QStringList>("languages");
    QTest::addColumn<QString>("page");
    // Only a bare "it" as the first language gives the Italian page; "it-IT" with a region, or
    // "de" first followed by "it", both fall back to English.
    QTest::newRow("it") << QStringList{"it", "en"} << "SUPPORT_URL_IT";
    QTest::newRow("it with a region") << QStringList{"it-IT"} << "SUPPORT_URL_EN";
    QTest::newRow("de") << QStringList{"de", "it"} << "SUPPORT_URL_EN";
    QTest::newRow("en") << QStringList{"en"} << "SUPPORT_URL_EN";
}

void TestSettingsViewController::supportPageByFirstLanguage()
{
    QFETCH(QStringList, languages);
    QFETCH(QString, page);
    platform::PreferredLanguages::setOverride(languages);
    LinkCatcher catcher({"https"});
    SettingsViewController *screen = m_fixture->open(false);
    screen->tableSettings()->scrollToRow({5, 1}, platform::TableView::ScrollPosition::Top, false);
    m_fixture->select(5, 1);
    // Cleared right after select and before the compares, so a failing compare does not leave the
    // override in place.
    platform::PreferredLanguages::setOverride({});
    QCOMPARE(catcher.opened, QList<QUrl>{QUrl(platform::BuildSettings::value(page))});
    // The opened link carries an app query item holding the application's name.
    QCOMPARE(QUrlQuery(catcher.opened.value(0)).queryItemValue("app"), QStringLiteral("Vindemark"));
}

void TestSettingsViewController::storeLinksOpenTheSoftwareCentre()
{
    LinkCatcher catcher({"https", "appstream"});
    SettingsViewController *screen = m_fixture->open(false);
    screen->tableSettings()->scrollToRow({5, 0}, platform::TableView::ScrollPosition::Top, false);
    // Rows 2 and 4 open the same software-centre link, and row 3 opens the WEB_URL build setting.
    m_fixture->select(5, 2);
    m_fixture->select(5, 3);
    m_fixture->select(5, 4);
    const QUrl store(QStringLiteral("appstream://com.velpora.vindemark"));
    QCOMPARE(catcher.opened,
             (QList<QUrl>{store, QUrl(platform::BuildSettings::value(u"WEB_URL")), store}));
}

void TestSettingsViewController::linkThatCannotOpenLogsOneLine()
{
    // An empty value makes the link fail to open; the ignored message is then exactly "Could not
    // open " with nothing after it, the scroll offset stays and the screen stays shown.
    qputenv("VINDEMARK_WEB_URL", "");
    SettingsViewController *screen = m_fixture->open(false);
    screen->tableSettings()->scrollToRow({5, 0}, platform::TableView::ScrollPosition::Top, false);
    const qreal offset = screen->tableSettings()->contentOffset();
    QTest::ignoreMessage(QtInfoMsg, "Could not open ");
    m_fixture->select(5, 3);
    qunsetenv("VINDEMARK_WEB_URL");
    QCOMPARE(screen->tableSettings()->contentOffset(), offset);
    QVERIFY(screen->isVisible());
}

void TestSettingsViewController::positioningWithoutTheSensorDoesNothing()
{
    SettingsViewController *screen = m_fixture->open(false);
    // Without the sensor there is no relative-altitude row, so the table stays at offset 0; the
    // wait gives any scroll time to show up.
    screen->positioningOnRelAltitude();
    QTest::qWait(400);
    QCOMPARE(screen->tableSettings()->contentOffset(), 0.0);
}

void TestSettingsViewController::screenshots()
{
    m_fixture->settings().seaLevelPressure = QStringLiteral("1013.5");
    m_fixture->delegate().currentPressureSeaLevelFromWeb =
        PressureItem(101.62, platform::Clock::now());
    // Opened with the sensor at 375 by 667.
    SettingsViewController *screen = m_fixture->open(true, {375, 667});
    const QString folder = qEnvironmentVariable("VINDEMARK_TEST_OUTPUT", QDir::tempPath());
    QVERIFY(m_fixture->window()->grab().save(QDir(folder).filePath("settings-top.png")));
    screen->positioningOnRelAltitude();
    // The expected offset is the top of row 0 in section 5, clamped to the maximum offset because
    // the table cannot scroll past its end.
    QTRY_COMPARE(screen->tableSettings()->contentOffset(),
                 qMin(screen->tableSettings()->maximumContentOffset(),
                      screen->tableSettings()->rectForRow({5, 0}).top()));
    QVERIFY(
        m_fixture->window()->grab().save(QDir(folder).filePath("settings-relative-altitude.png")));

    // Editing the manual sea level: the field shows its clear button, the bar stands below.
    m_fixture->scrollTo(screen->kIndexTextSeaLevel);
    SettingsFixture::type(screen->textSeaLevelValue(), QStringLiteral("1009.5"));
    QVERIFY(screen->keyboardToolbar()->isVisible());
    QVERIFY(m_fixture->window()->grab().save(QDir(folder).filePath("settings-editing.png")));
}

void TestSettingsViewController::italianOnTheSmallestPhone()
{
    // Italian is installed for this test alone.
    platform::Localization::install(QLocale(QStringLiteral("it_IT")));
    SettingsViewController *screen = m_fixture->open(true, {320, 480});
    m_fixture->scrollTo(screen->kIndexBoolSeaLevel);
    const QString folder = qEnvironmentVariable("VINDEMARK_TEST_OUTPUT", QDir::tempPath());
    const bool saved =
        m_fixture->window()->grab().save(QDir(folder).filePath("settings-italian-320x480.png"));
    // English goes back in before the QVERIFY, so a failed save does not leave Italian installed
    // for the tests that follow.
    platform::Localization::install(QLocale(QStringLiteral("en_US")));
    QVERIFY(saved);
}

QTEST_MAIN(TestSettingsViewController)
#include "tst_settingsviewcontroller.moc"
