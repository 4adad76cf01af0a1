// What the user waits for at start-up: the launch purge of a history store that holds two
// weeks of rows (one row per entity every two minutes), beside merely counting those rows.
// Run: ./build/bench/LaunchPurgeBench

#include "AppDelegate.h"

#include "platform/Application.h"
#include "platform/Clock.h"
#include "platform/ManagedObjectContext.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

const QStringList kEntities{"AltitudeAir", "AltitudeGPS", "PressureAbsolute", "PressureSea"};
constexpr int kRowsPerEntity = 14 * 24 * 30; // two weeks, every two minutes
constexpr int kRuns = 5;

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
        }
    }
    context->save();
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

    {
        auto app = freshApp();
        fillStore(delegateOf(*app), now);
    }
    QFile::copy(store, master);

    std::vector<double> purgeMs, countMs;
    qint64 counted = 0;
    for (int run = 0; run < kRuns; ++run) {
        QFile::remove(store);
        QFile::remove(store + "-wal");
        QFile::remove(store + "-shm");
        QFile::copy(master, store);

        auto app = freshApp();
        QElapsedTimer timer;
        timer.start();
        counted = 0;
        for (const QString &entity : kEntities)
            counted += delegateOf(*app)
                           ->managedObjectContext()
                           ->count(platform::FetchRequest(entity))
                           .value_or(0);
        countMs.push_back(timer.nsecsElapsed() / 1e6);

        app = freshApp();
        timer.restart();
        delegateOf(*app)->cleanAllDataWithDays(2);
        purgeMs.push_back(timer.nsecsElapsed() / 1e6);
    }

    std::printf("rows in store: %lld (4 entities x %d)\n", static_cast<long long>(counted),
                kRowsPerEntity);
    std::printf("open + count all rows:   %8.2f ms (median of %d)\n", median(countMs), kRuns);
    std::printf("open + launch purge (2d): %8.2f ms (median of %d)\n", median(purgeMs), kRuns);
    return 0;
}
