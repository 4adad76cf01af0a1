// The launch purge of a history store that holds a year of one-minute rows of every kind (a
// long run of the app: rows are purged only at launch). The purge runs on a worker thread;
// what the user could feel is how long the UI thread is held: the call that starts it, and
// the longest gap between the ticks of a 5 ms timer on the UI thread while it runs. Beside
// them, the purge's own time on the worker against its floor: the same deletion done by hand
// on the same file, one DELETE per entity in one transaction.
// Run: ./build/bench/LaunchPurgeBench

#include "AppDelegate.h"

#include "platform/Application.h"
#include "platform/Calendar.h"
#include "platform/Clock.h"
#include "platform/ManagedObjectContext.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>

namespace {

const QStringList kEntities{"AltitudeAir", "AltitudeGPS", "PressureAbsolute", "PressureSea"};
constexpr int kRowsPerEntity = 365 * 24 * 60; // a year, every minute
constexpr int kRuns = 5;
constexpr int kDaysKept = 2;

std::unique_ptr<platform::Application> freshApp()
{
    return std::make_unique<platform::Application>(std::make_unique<AppDelegate>());
}

AppDelegate *delegateOf(platform::Application &app)
{
    return static_cast<AppDelegate *>(app.delegate());
}

void fillStore(AppDelegate *delegate, const QDateTime &now)
{
    QSqlDatabase db = QSqlDatabase::database(
        delegate->managedObjectContext()->coordinator().connectionName(), false);
    QSqlQuery query(db);
    db.transaction();
    for (const QString &entity : kEntities) {
        const QString attribute =
            entity.startsWith(u"Pressure") ? "pressureInKPA" : "altitudeInMeter";
        query.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n "
                                  "WHERE i < %1) INSERT INTO \"%2\" (%3, date) "
                                  "SELECT 100 + i * 0.001, %4 - i * 60000 FROM n")
                       .arg(kRowsPerEntity - 1)
                       .arg(entity, attribute)
                       .arg(now.toMSecsSinceEpoch()));
    }
    db.commit();
}

void restore(const QString &master, const QString &store)
{
    for (const char *suffix : {"", "-wal", "-shm"})
        QFile::remove(store + suffix);
    QFile::copy(master, store);
}

qint64 countRows(AppDelegate *delegate)
{
    qint64 rows = 0;
    for (const QString &entity : kEntities)
        rows += delegate->managedObjectContext()->count(platform::FetchRequest(entity)).value_or(0);
    return rows;
}

// The floor: the deletion alone, on a connection set up as the app's (write-ahead log,
// normal sync), opened before the clock starts.
double floorMs(const QString &store, const QDateTime &cutoff)
{
    double ms = 0;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "floor");
        db.setDatabaseName(store);
        db.open();
        QSqlQuery query(db);
        query.exec("PRAGMA synchronous=NORMAL");
        QElapsedTimer timer;
        timer.start();
        db.transaction();
        for (const QString &entity : kEntities) {
            query.prepare(QStringLiteral("DELETE FROM \"%1\" WHERE date < ?").arg(entity));
            query.addBindValue(cutoff.toMSecsSinceEpoch());
            query.exec();
        }
        db.commit();
        ms = timer.nsecsElapsed() / 1e6;
        db.close();
    }
    QSqlDatabase::removeDatabase("floor");
    return ms;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct Run
{
    double startMs = 0;      // the UI thread in the call that starts the purge
    double longestGapMs = 0; // between two ticks of the UI thread's timer during the purge
    double purgeMs = 0;      // from the call until the purge has ended
    qint64 rowsLeft = 0;
};

Run launchPurge()
{
    auto app = freshApp();
    AppDelegate *delegate = delegateOf(*app);
    Run run;
    QElapsedTimer sinceTick;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        run.longestGapMs = std::max(run.longestGapMs, sinceTick.nsecsElapsed() / 1e6);
        sinceTick.start();
    });
    QElapsedTimer timer;
    timer.start();
    delegate->cleanAllDataWithDaysInBackground(kDaysKept);
    run.startMs = timer.nsecsElapsed() / 1e6;
    sinceTick.start();
    ticker.start(5);
    while (delegate->isPurgingHistory())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    run.purgeMs = timer.nsecsElapsed() / 1e6;
    ticker.stop();
    run.rowsLeft = countRows(delegate);
    return run;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication qtApp(argc, argv);
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.path().toUtf8());
    const QString store = AppDelegate::applicationDocumentsDirectory() + "/Vindemark.sqlite";
    const QString master = home.path() + "/master.sqlite";
    const QDateTime now = QDateTime::currentDateTime();
    platform::Clock::setNow(now);
    const QDateTime cutoff = platform::Calendar::daysBefore(now, kDaysKept);

    qint64 before = 0;
    {
        auto app = freshApp();
        fillStore(delegateOf(*app), now);
        before = countRows(delegateOf(*app));
    }
    QFile::copy(store, master);

    std::vector<double> startMs, gapMs, purgeMs, floorRuns;
    qint64 after = 0;
    for (int i = 0; i < kRuns; ++i) {
        restore(master, store);
        floorRuns.push_back(floorMs(store, cutoff));
        restore(master, store);
        const Run run = launchPurge();
        startMs.push_back(run.startMs);
        gapMs.push_back(run.longestGapMs);
        purgeMs.push_back(run.purgeMs);
        after = run.rowsLeft;
    }

    const double purge = median(purgeMs);
    const double floor = median(floorRuns);
    std::printf("rows in store: %lld (4 entities x %d), %lld left after the purge\n",
                static_cast<long long>(before), kRowsPerEntity, static_cast<long long>(after));
    std::printf("purge on the worker %.1f ms, floor (one DELETE per entity, one transaction) "
                "%.1f ms, ratio %.2f (target <= 1.5)\n",
                purge, floor, purge / floor);
    std::printf("launch purge of a year (median of %d): UI thread held %.2f ms to start it, "
                "longest gap of its 5 ms timer while it ran %.1f ms (target <= 20 ms)\n",
                kRuns, median(startMs), median(gapMs));
    return 0;
}
