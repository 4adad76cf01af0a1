// What the user waits for at start-up: the launch purge of a history store that holds two
// weeks of rows (one row per entity every two minutes), beside its floor: the same deletion
// done by hand on the same file, one DELETE per entity in one transaction.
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
#include <algorithm>
#include <cstdio>

namespace {

const QStringList kEntities{"AltitudeAir", "AltitudeGPS", "PressureAbsolute", "PressureSea"};
constexpr int kRowsPerEntity = 14 * 24 * 30; // two weeks, every two minutes
constexpr int kRuns = 7;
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
    platform::ManagedObjectContext *context = delegate->managedObjectContext();
    for (const QString &entity : kEntities) {
        const QString attribute =
            entity.startsWith(u"Pressure") ? "pressureInKPA" : "altitudeInMeter";
        for (int i = 0; i < kRowsPerEntity; ++i) {
            platform::ManagedObject row = context->insertNewObject(entity);
            row.setValue(attribute, 100.0 + i * 0.001);
            row.setValue("date", now.addSecs(-120LL * i));
            if (context->pendingInserts() == 1000) // the context keeps a bounded number
                context->save();
        }
    }
    context->save();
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

    {
        auto app = freshApp();
        fillStore(delegateOf(*app), now);
    }
    QFile::copy(store, master);

    std::vector<double> purgeMs, openPurgeMs, floorRuns;
    qint64 before = 0, after = 0;
    for (int run = 0; run < kRuns; ++run) {
        restore(master, store);
        floorRuns.push_back(floorMs(store, cutoff));

        restore(master, store);
        auto app = freshApp();
        QElapsedTimer timer;
        timer.start();
        delegateOf(*app)->managedObjectContext(); // the launch opens the store first
        const double openMs = timer.nsecsElapsed() / 1e6;
        timer.restart();
        delegateOf(*app)->cleanAllDataWithDays(kDaysKept);
        purgeMs.push_back(timer.nsecsElapsed() / 1e6);
        openPurgeMs.push_back(openMs + purgeMs.back());
        after = countRows(delegateOf(*app));
    }
    {
        restore(master, store);
        auto app = freshApp();
        before = countRows(delegateOf(*app));
    }

    const double purge = median(purgeMs);
    const double floor = median(floorRuns);
    std::printf("rows in store: %lld (4 entities x %d), %lld left after the purge\n",
                static_cast<long long>(before), kRowsPerEntity, static_cast<long long>(after));
    std::printf("open + launch purge: %8.2f ms (median of %d)\n", median(openPurgeMs), kRuns);
    std::printf("launch purge %.2f ms, floor (one DELETE per entity, one transaction) %.2f ms, "
                "ratio %.2f (target <= 1.5)\n",
                purge, floor, purge / floor);
    return 0;
}
