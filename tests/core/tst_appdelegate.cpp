/*
 * Tests the app delegate inside one process, with one TestHome for all cases, wiped before each,
 * and the clock reset after each. Each case builds a platform::Application around an AppDelegate,
 * sometimes with a factory for the root widget, and most then call didFinishLaunching. An earlier
 * run is played by an Application in an inner scope, whose saved rows and preferences the next
 * Application in the same home then finds. The cases cover what a first launch writes, the history
 * purge after the first paint (a year of rows included), the lapse of typed values at launch and
 * activation, and the static helpers for tinted images, alpha colours and dates cut to the minute.
 */
#include "AppDelegate.h"
#include "DateWithNoSecond.h"
#include "Theme.h"

#include "TestHome.h"
#include "platform/Application.h"
#include "platform/Clock.h"
#include "platform/ManagedObjectContext.h"
#include "platform/Preferences.h"
#include "platform/Screen.h"
#include "platform/Window.h"

#include <QApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>
#include <ctime>

using platform::Clock;
using platform::Preferences;

class TestAppDelegate : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void firstLaunchOnACleanHome();
    void launchPurgesOldHistoryOnceTheScreenIsUp();
    void launchPurgeOfAYearLeavesTheWindowAnswering();
    void launchAndActivationExpireOldManualValues();
    void launchClearsAValueLeftWithoutItsDate();
    void tintedImageKeepsTransparency_data();
    void tintedImageKeepsTransparency();
    void missingImageIsNull();
    void alphaColor_data();
    void alphaColor();
    void dateWithNoSecondCutsToTheMinute_data();
    void dateWithNoSecondCutsToTheMinute();
    void dateWithNoSecondKeepsTheOffsetInTheRepeatedHour_data();
    void dateWithNoSecondKeepsTheOffsetInTheRepeatedHour();

private:
    // Built with the test object, so its constructor points the XDG variables into a temporary
    // folder before any case or Application runs.
    TestHome m_home;
};

void TestAppDelegate::init()
{
    // Runs before every case, so each one starts with no store and no preferences.
    m_home.wipe();
}

void TestAppDelegate::cleanup()
{
    // Runs after every case, failed ones included, so a time set with Clock::setNow does not carry
    // into the next case.
    Clock::reset();
}

void TestAppDelegate::firstLaunchOnACleanHome()
{
    // The factory records the widget it makes; being a QPointer, root turns null if that widget is
    // deleted, so QVERIFY(root) also proves it still lives.
    QPointer<QWidget> root;
    platform::Application app(
        std::make_unique<AppDelegate>([&root] { return root = new QWidget; }));
    auto *delegate = static_cast<AppDelegate *>(app.delegate());
    QVERIFY(delegate->didFinishLaunching(&app));

    // The store is made by the launch purge, once the window has been painted.
    QTRY_VERIFY(QFile::exists(m_home.path("data") + "/vindemark/Vindemark.sqlite"));
    QVERIFY(delegate->managedObjectContext());
    const Preferences standard = Preferences::standard();
    QCOMPARE(standard.integer("pressureUnit"), PressureUnitMBar);
    QCOMPARE(standard.text("versionApp"), QStringLiteral("1.0.0"));
    QCOMPARE(Preferences::suite("group.com.velpora.vindemark").integer("pressureUnit"), 1);

    QVERIFY(root);
    QCOMPARE(delegate->window()->rootViewController(), root.data());
    // The window takes the main screen's bounds, rounded to whole pixels by toSize.
    QCOMPARE(delegate->window()->size(), platform::Screen::main().bounds().size().toSize());
    QVERIFY(delegate->window()->isVisible());
    QCOMPARE(app.statusBarStyle(), platform::Application::StatusBarStyle::LightContent);
    QCOMPARE(QApplication::palette().color(QPalette::Highlight), Theme::themeColor());
    // The wipe in init left no preferences, so this launch counts as the first run.
    QVERIFY(delegate->currentSettings().isFirstRunSession);
}

void TestAppDelegate::launchPurgesOldHistoryOnceTheScreenIsUp()
{
    const QDateTime launch(QDate(2026, 2, 10), QTime(10, 0));
    // value_or(-1) turns a failed count into -1, which never matches an expected count.
    const auto rowsOf = [](AppDelegate *delegate, const QString &entity) {
        return delegate->managedObjectContext()->count(platform::FetchRequest(entity)).value_or(-1);
    };
    {
        // Only the store is used here, without didFinishLaunching, to seed rows 3 days and 1 day
        // before the launch.
        platform::Application earlier(std::make_unique<AppDelegate>());
        auto *delegate = static_cast<AppDelegate *>(earlier.delegate());
        platform::ManagedObjectContext *context = delegate->managedObjectContext();
        QVERIFY(context);
        for (const int daysBefore : {3, 1}) {
            platform::ManagedObject row = context->insertNewObject("PressureAbsolute");
            row.setValue("pressureInKPA", 101.0);
            row.setValue("date", launch.addDays(-daysBefore));
        }
        // Saved before the scope ends so the next Application finds both rows in the store.
        QVERIFY(context->save());
        QCOMPARE(rowsOf(delegate, "PressureAbsolute"), 2);
    }

    // Set after seeding so the purge's cutoff comes from the launch: two days before 10 Feb 10:00
    // is 8 Feb 10:00, so the 7 Feb row goes and the 9 Feb row stays.
    Clock::setNow(launch);
    QPointer<QWidget> root;
    platform::Application app(
        std::make_unique<AppDelegate>([&root] { return root = new QWidget; }));
    auto *delegate = static_cast<AppDelegate *>(app.delegate());
    QVERIFY(delegate->didFinishLaunching(&app));
    // The row older than two days goes once the screen is up; the recent one stays.
    QTRY_COMPARE(rowsOf(delegate, "PressureAbsolute"), 1);
}

namespace {
// The four history tables, filled by fillHistory and counted at the end of the year-long purge
// test.
const QStringList kEntities{"AltitudeAir", "AltitudeGPS", "PressureAbsolute", "PressureSea"};

// Fills the store with a row of every kind each minute for `minutes` minutes up to `last`,
// straight through SQL: a year of rows in seconds.
void fillHistory(platform::ManagedObjectContext *context, const QDateTime &last, int minutes)
{
    // Takes the context's own SQLite connection without opening a new one, so the rows land in the
    // very store the context reads.
    QSqlDatabase db = QSqlDatabase::database(context->coordinator().connectionName(), false);
    QSqlQuery query(db);
    // One transaction, so the whole year is written in a single commit instead of one per row.
    QVERIFY(db.transaction());
    for (const QString &entity : kEntities) {
        // Pressure tables hold a pressure column, the altitude tables an altitude column.
        const QString value = entity.startsWith(u"Pressure") ? "pressureInKPA" : "altitudeInMeter";
        // The recursive CTE yields i from 0 to minutes - 1, one row each; the value cycles 100 to
        // 106 and the date is last minus i minutes in ms. With minutes = 3 the dates are last,
        // last - 60000 and last - 120000.
        QVERIFY2(
            query.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 "
                                      "FROM n WHERE i < %1) INSERT INTO \"%2\" (%3, date) "
                                      "SELECT 100 + i % 7, %4 - i * 60000 FROM n")
                           .arg(minutes - 1)
                           .arg(entity, value)
                           .arg(last.toMSecsSinceEpoch())),
            qPrintable(query.lastError().text()));
    }
    QVERIFY(db.commit());
}
} // namespace

// A year of one-minute rows (a long run of the app, purged only at launch) goes on a worker
// thread: the UI thread's timer keeps ticking all along, and a reading written meanwhile
// waits for the purge and is then saved.
void TestAppDelegate::launchPurgeOfAYearLeavesTheWindowAnswering()
{
    const QDateTime launch(QDate(2026, 6, 10), QTime(10, 0));
    // 525600 one-minute rows per table.
    constexpr int kYear = 365 * 24 * 60;
    {
        platform::Application earlier(std::make_unique<AppDelegate>());
        // The newest row lies one minute before the launch.
        fillHistory(static_cast<AppDelegate *>(earlier.delegate())->managedObjectContext(),
                    launch.addSecs(-60), kYear);
    }
    // A QVERIFY inside fillHistory returns only from fillHistory, so the failure is checked here
    // before the launch.
    if (QTest::currentTestFailed())
        return;

    Clock::setNow(launch);
    platform::Application app(std::make_unique<AppDelegate>([] { return new QWidget; }));
    auto *delegate = static_cast<AppDelegate *>(app.delegate());
    int ticksWhilePurging = 0;
    qint64 longestGap = 0;
    QElapsedTimer sinceTick;
    QTimer ticker;
    // Counts ticks only while the purge runs; the first starts the gap clock, each later one
    // records the gap since the one before.
    connect(&ticker, &QTimer::timeout, [&] {
        if (!delegate->isPurgingHistory())
            return;
        if (ticksWhilePurging++ > 0)
            longestGap = qMax(longestGap, sinceTick.elapsed());
        sinceTick.start();
    });
    // A 5 ms tick, so a blocked UI thread would show as few ticks and long gaps.
    ticker.start(5);
    QVERIFY(delegate->didFinishLaunching(&app));
    QTRY_VERIFY(delegate->isPurgingHistory());
    PressureItem(99.5, launch).saveInDBfor(0); // the first reading comes while it runs
    // The context holds the new reading back while the purge works on the store.
    QVERIFY(delegate->managedObjectContext()->isWaiting());
    QTRY_VERIFY_WITH_TIMEOUT(!delegate->isPurgingHistory(), 60000);
    // No changes left means the held reading has been written after the purge.
    QTRY_VERIFY(!delegate->managedObjectContext()->hasChanges());

    qInfo("purge of a year: %d ticks of the UI thread while it ran, longest gap %lld ms",
          ticksWhilePurging, longestGap);
    // At least ten ticks show the UI thread's event loop kept running during the purge.
    QVERIFY(ticksWhilePurging >= 10);
    // Two days of rows are left (the one at the cutoff stays), and the reading.
    platform::ManagedObjectContext *context = delegate->managedObjectContext();
    // Rows lie at launch - 1 - i minutes; those at or after launch - 2880 minutes have i from 0 to
    // 2879, giving 2880 per table, plus the one pressure reading saved during the purge.
    for (const QString &entity : kEntities)
        QCOMPARE(context->count(platform::FetchRequest(entity)).value_or(-1),
                 2 * 24 * 60 + (entity == u"PressureAbsolute" ? 1 : 0));
}

void TestAppDelegate::launchAndActivationExpireOldManualValues()
{
    Clock::setNow(QDateTime(QDate(2026, 2, 1), QTime(10, 0)));
    SettingsItem stored;
    stored.seaLevelPressure = "1020";
    stored.dateToInsertSeaPressure = Clock::now();
    stored.altitudeRelativeBase = "30";
    stored.dateToInsertRelAltitude = Clock::now().addSecs(3600);
    QVERIFY(stored.saveToPreferences());

    // 24.5 hours after the sea level was entered and 23.5 hours after the base, so at launch only
    // the sea level lapses.
    Clock::setNow(QDateTime(QDate(2026, 2, 2), QTime(10, 30)));
    platform::Application app(std::make_unique<AppDelegate>());
    auto *delegate = static_cast<AppDelegate *>(app.delegate());
    QVERIFY(delegate->didFinishLaunching(&app));
    QVERIFY(delegate->currentSettings().seaLevelPressure.isEmpty());
    QCOMPARE(delegate->currentSettings().altitudeRelativeBase, QStringLiteral("30"));

    // The base entered an hour later lapses at the first activation after its 24 hours.
    Clock::setNow(QDateTime(QDate(2026, 2, 2), QTime(11, 0)));
    delegate->didBecomeActive(&app);
    QVERIFY(delegate->currentSettings().altitudeRelativeBase.isEmpty());
    // The lapse removes the entry date from the preferences as well as the value.
    QVERIFY(!Preferences::standard().contains("dateToInsertRelAltitude"));
}

// A typed sea level stored without its entry date (what a lapse killed half-way left in
// older versions) would never lapse: the launch clears it and writes the file back sound.
void TestAppDelegate::launchClearsAValueLeftWithoutItsDate()
{
    Preferences left = Preferences::standard();
    left.setText("seaPressure", "1015.5");
    // Written to disk without any date key before the launch reads it.
    QVERIFY(left.synchronize());

    platform::Application app(std::make_unique<AppDelegate>());
    auto *delegate = static_cast<AppDelegate *>(app.delegate());
    QVERIFY(delegate->didFinishLaunching(&app));
    QVERIFY(delegate->currentSettings().seaLevelPressure.isEmpty());
    QCOMPARE(Preferences::standard().text("seaPressure"), QString());
}

void TestAppDelegate::tintedImageKeepsTransparency_data()
{
    QTest::addColumn<QColor>("tint");
    QTest::newRow("opaque") << QColor(0, 0, 255);
    QTest::newRow("half transparent") << QColor(0, 0, 255, 128);
}

void TestAppDelegate::tintedImageKeepsTransparency()
{
    QFETCH(QColor, tint);

    // The fixture is 20x10 points: an opaque red square on the left, nothing on the right.
    const QImage image =
        AppDelegate::imageNamed("tst_half.png", tint).convertToFormat(QImage::Format_ARGB32);
    const qreal scale = platform::Screen::main().scale();
    QCOMPARE(image.devicePixelRatio(), scale);
    // The image is sized in points times the screen scale, rounded to whole pixels.
    QCOMPARE(image.size(), QSize(qRound(20 * scale), qRound(10 * scale)));

    // Samples at a quarter and three quarters of the width, mid-height: one inside the red square,
    // one in the empty half.
    const QColor inside = image.pixelColor(image.width() / 4, image.height() / 2);
    const QColor outside = image.pixelColor(image.width() * 3 / 4, image.height() / 2);
    QCOMPARE(outside.alpha(), 0);
    QCOMPARE(inside.alpha(), 255);
    // Source-atop: the tint lies over the image's own pixels, weighted by the tint's alpha.
    const double a = tint.alphaF();
    QVERIFY(qAbs(inside.redF() - (1.0 - a)) < 0.02);
    QVERIFY(qAbs(inside.blueF() - a) < 0.02);
}

void TestAppDelegate::missingImageIsNull()
{
    QVERIFY(AppDelegate::imageNamed("no_such_icon.png", Qt::red).isNull());
}

void TestAppDelegate::alphaColor_data()
{
    QTest::addColumn<QColor>("color");
    QTest::addColumn<float>("alpha");
    QTest::addColumn<QColor>("expected");

    QTest::newRow("opaque to half")
        << Theme::themeColor() << 0.5f << QColor::fromRgbF(0.2f, 0.431f, 0.482f, 0.5f);
    // The colour's own alpha is dropped, not multiplied: alpha 1 gives 255 whatever the input had.
    QTest::newRow("read alpha dropped")
        << QColor(10, 20, 30, 40) << 1.0f << QColor(10, 20, 30, 255);
    // An invalid colour stays invalid whatever the alpha.
    QTest::newRow("no colour") << QColor() << 0.5f << QColor();
}

void TestAppDelegate::alphaColor()
{
    QFETCH(QColor, color);
    QFETCH(float, alpha);
    QFETCH(QColor, expected);
    QCOMPARE(AppDelegate::alphaColorForColor(color, alpha), expected);
}

void TestAppDelegate::dateWithNoSecondCutsToTheMinute_data()
{
    QTest::addColumn<QTime>("time");
    QTest::addColumn<QTime>("expected");
    QTest::newRow("seconds dropped") << QTime(10, 15, 42, 500) << QTime(10, 15);
    QTest::newRow("whole minute kept") << QTime(10, 15) << QTime(10, 15);
    QTest::newRow("last second of the day") << QTime(23, 59, 59, 999) << QTime(23, 59);
}

void TestAppDelegate::dateWithNoSecondCutsToTheMinute()
{
    QFETCH(QTime, time);
    QFETCH(QTime, expected);
    const QDate day(2026, 7, 1);
    QCOMPARE(dateWithNoSecond(QDateTime(day, time)), QDateTime(day, expected));
}

void TestAppDelegate::dateWithNoSecondKeepsTheOffsetInTheRepeatedHour_data()
{
    // On 2026-10-25 Rome's clocks go from 03:00 CEST back to 02:00 CET: 02:30 happens twice.
    QTest::addColumn<QDateTime>("instant");
    QTest::addColumn<QDateTime>("expected");
    // Instants are given in UTC: 00:30 UTC is 02:30 CEST (UTC+2), 01:30 UTC is 02:30 CET (UTC+1).
    const QDate day(2026, 10, 25);
    QTest::newRow("02:30:42 CEST")
        << QDateTime(day, QTime(0, 30, 42), Qt::UTC) << QDateTime(day, QTime(0, 30), Qt::UTC);
    QTest::newRow("02:30:42 CET") << QDateTime(day, QTime(1, 30, 42), Qt::UTC)
                                  << QDateTime(day, QTime(1, 30), Qt::UTC);
    // The last millisecond before the clocks go back.
    QTest::newRow("02:59:59 CEST, last of the first pass")
        << QDateTime(day, QTime(0, 59, 59, 999), Qt::UTC) << QDateTime(day, QTime(0, 59), Qt::UTC);
}

void TestAppDelegate::dateWithNoSecondKeepsTheOffsetInTheRepeatedHour()
{
    QFETCH(QDateTime, instant);
    QFETCH(QDateTime, expected);
    // A null result means TZ was unset, told apart from an empty value so it is restored as it
    // was.
    const QByteArray zone = qgetenv("TZ");
    qputenv("TZ", "Europe/Rome");
    // Makes the C library read the new zone, which local times in this process use.
    tzset();
    const QDateTime cut = dateWithNoSecond(instant);
    // Read while the zone is set: a local date resolves its instant from the zone in force.
    const qint64 cutMs = cut.toMSecsSinceEpoch();
    // The instant's offset in Rome: 7200 s on the first pass, 3600 s on the second; the cut must
    // keep it.
    const int offset = instant.toLocalTime().offsetFromUtc();
    const int cutOffset = cut.offsetFromUtc();
    if (zone.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", zone);
    tzset();
    QCOMPARE(cutMs, expected.toMSecsSinceEpoch());
    QCOMPARE(cutOffset, offset);
}

// Builds a QApplication, which the widgets, window and palette in these cases need.
QTEST_MAIN(TestAppDelegate)
#include "tst_appdelegate.moc"
