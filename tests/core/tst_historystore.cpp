#include "AltitudeItem.h"
#include "AppDelegate.h"
#include "PressureItem.h"

#include "LogCapture.h"
#include "TestHome.h"
#include "platform/Application.h"
#include "platform/Calendar.h"
#include "platform/Clock.h"
#include "platform/ManagedObjectContext.h"
#include "platform/PersistentStoreCoordinator.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>
#include <ctime>

using platform::Clock;
using platform::FetchRequest;

namespace {
// The four entities the history store holds. Loops over them check that a write or a purge touched
// only the kinds it was meant to.
const QStringList kEntities{"AltitudeAir", "AltitudeGPS", "PressureAbsolute", "PressureSea"};

QString valueAttribute(const QString &entity)
{
    // The value column is chosen by name prefix: "PressureSea" gives pressureInKPA and
    // "AltitudeGPS" gives altitudeInMeter.
    return entity.startsWith(u"Pressure") ? QStringLiteral("pressureInKPA")
                                          : QStringLiteral("altitudeInMeter");
}
} // namespace

class TestHistoryStore : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void firstUseCreatesTheStoreFile();
    void rowWrites_data();
    void rowWrites();
    void purgeIsStrictlyBeforeTheCutoff_data();
    void purgeIsStrictlyBeforeTheCutoff();
    void deleteAllIsOneTransaction();
    void purgeOfOldRowsGoesKindByKind_data();
    void purgeOfOldRowsGoesKindByKind();
    void deleteAllDuringTheLaunchPurgeWaitsForIt();
    void unopenableStoreIsLeftAlone_data();
    void unopenableStoreIsLeftAlone();
    void lockAtStartIsTriedAgainAtTheNextWrite();
    void oneFailingRowDoesNotSinkTheOthers();
    void lockedStoreKeepsTheEventLoopRunning();
    void unwritableStoreLogsOnceAndKeepsLittle();
    void pendingInsertsAreBounded();

private:
    // Reached through the current Application, so it changes whenever m_app is replaced, as
    // lockAtStartIsTriedAgainAtTheNextWrite does mid-case.
    AppDelegate *delegate() { return static_cast<AppDelegate *>(m_app->delegate()); }
    // Lies under TestHome's data folder. init wipes that home, so each case starts with no store
    // file.
    QString storePath() const { return m_home.path("data") + "/vindemark/Vindemark.sqlite"; }
    void insertRow(const QString &entity, const QDateTime &date);
    qint64 count(const QString &entity);
    QSqlDatabase otherConnection();
    // Whether some connection holds the store's write lock now.
    bool storeIsWriteLocked();
    // Returns whether the SQL ran. The trigger name is fixed, so creating it twice without
    // dropping it in between fails.
    bool refuseDeletes(const QString &entity, bool refused);

    TestHome m_home;
    std::unique_ptr<platform::Application> m_app;
};

void TestHistoryStore::initTestCase()
{
    // Daylight-saving changes on 2026-03-29 and 2026-10-25 in this zone.
    qputenv("TZ", "Europe/Rome");
    // tzset makes the C library read the new TZ. The DST rows of the purge test depend on a
    // 23-hour and a 25-hour local day.
    tzset();
}

void TestHistoryStore::init()
{
    // The home is wiped before the Application exists, so the new delegate never finds a store
    // left by an earlier case.
    m_home.wipe();
    m_app = std::make_unique<platform::Application>(std::make_unique<AppDelegate>());
}

void TestHistoryStore::cleanup()
{
    m_app.reset();
    // otherConnection adds this connection only when a case asks for it, so it may not exist.
    if (QSqlDatabase::contains("other"))
        QSqlDatabase::removeDatabase("other");
    // Without this, a time fixed by Clock::setNow or Clock::advance would carry into the next
    // case.
    Clock::reset();
}

void TestHistoryStore::insertRow(const QString &entity, const QDateTime &date)
{
    // Goes through the same context the app uses and always stores the value 1.0, since only the
    // dates matter to the callers.
    platform::ManagedObjectContext *context = delegate()->managedObjectContext();
    platform::ManagedObject row = context->insertNewObject(entity);
    row.setValue(valueAttribute(entity), 1.0);
    row.setValue("date", date);
    // A failing QVERIFY here only returns from this helper. The failure is still recorded, and the
    // calling case carries on.
    QVERIFY(context->save());
}

qint64 TestHistoryStore::count(const QString &entity)
{
    // Gives -1 when the count has no value, for instance with no context, so a comparison against
    // 0 tells an unopened store from an empty table.
    return delegate()->managedObjectContext()->count(FetchRequest(entity)).value_or(-1);
}

void TestHistoryStore::firstUseCreatesTheStoreFile()
{
    // The store file is not made at construction. The first purge opens the store and creates the
    // file with all four tables empty.
    QVERIFY(!QFile::exists(storePath()));
    delegate()->cleanAllDataWithDays(2);
    QVERIFY(QFile::exists(storePath()));
    for (const QString &entity : kEntities)
        QCOMPARE(count(entity), 0);
}

void TestHistoryStore::rowWrites_data()
{
    QTest::addColumn<bool>("pressure");
    QTest::addColumn<int>("flag");
    QTest::addColumn<QString>("entity");

    // flag picks the kind within a family. For pressure, 0 gives PressureAbsolute and 1 or 2 give
    // PressureSea. For altitude, 0 gives AltitudeGPS and 1 or 2 give AltitudeAir.
    QTest::newRow("absolute pressure") << true << 0 << "PressureAbsolute";
    QTest::newRow("sea pressure, 1") << true << 1 << "PressureSea";
    QTest::newRow("sea pressure, 2") << true << 2 << "PressureSea";
    QTest::newRow("GPS altitude") << false << 0 << "AltitudeGPS";
    QTest::newRow("air altitude, 1") << false << 1 << "AltitudeAir";
    QTest::newRow("air altitude, 2") << false << 2 << "AltitudeAir";
}

void TestHistoryStore::rowWrites()
{
    QFETCH(bool, pressure);
    QFETCH(int, flag);
    QFETCH(QString, entity);

    // The row is dated when written, not when the reading was taken.
    const QDateTime taken(QDate(2026, 5, 4), QTime(11, 59, 50));
    const QDateTime written(QDate(2026, 5, 4), QTime(12, 0, 5));
    // The clock sits 15 s after the reading time, so the date check below tells write time from
    // reading time.
    Clock::setNow(written);
    if (pressure)
        PressureItem(101.5, taken).saveInDBfor(flag);
    else
        AltitudeItem(250.25, taken).saveInDBfor(flag);

    // Exactly one row, in the expected entity. Every other kind stays empty.
    for (const QString &other : kEntities)
        QCOMPARE(count(other), other == entity ? 1 : 0);
    const auto rows = delegate()->managedObjectContext()->execute(FetchRequest(entity));
    QVERIFY(rows && rows->size() == 1);
    QCOMPARE(rows->first().value("date").toDateTime(), written);
    // The value comes back unchanged in the family's own column: 101.5 for pressure, 250.25 for
    // altitude.
    QCOMPARE(rows->first().value(valueAttribute(entity)).toDouble(), pressure ? 101.5 : 250.25);
}

void TestHistoryStore::purgeIsStrictlyBeforeTheCutoff_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<int>("days");
    QTest::addColumn<qint64>("hoursBack");

    // Each row gives the hours from cutoff to now. Two plain days are 48 h. Across the spring
    // change the local clock skips an hour, so two calendar days are 47 h; across autumn they are
    // 49 h. Zero days puts the cutoff at now.
    QTest::newRow("2 days, plain") << QDateTime(QDate(2026, 6, 10), QTime(9, 30)) << 2 << 48LL;
    QTest::newRow("2 days over spring DST")
        << QDateTime(QDate(2026, 3, 30), QTime(12, 0)) << 2 << 47LL;
    QTest::newRow("2 days over autumn DST")
        << QDateTime(QDate(2026, 10, 26), QTime(12, 0)) << 2 << 49LL;
    QTest::newRow("0 days: all before now")
        << QDateTime(QDate(2026, 6, 10), QTime(9, 30)) << 0 << 0LL;
}

void TestHistoryStore::purgeIsStrictlyBeforeTheCutoff()
{
    QFETCH(QDateTime, now);
    QFETCH(int, days);
    QFETCH(qint64, hoursBack);

    // daysBefore steps whole calendar days in local time rather than blocks of 86400 s, which is
    // what the 47 and 49 hour rows check.
    const QDateTime cutoff = platform::Calendar::daysBefore(now, days);
    QCOMPARE(cutoff.secsTo(now), hoursBack * 3600);
    for (const QString &entity : kEntities) {
        // Two rows before the cutoff, one an hour and one a single millisecond early, and two at
        // or after it. The millisecond row shows the comparison keeps millisecond precision.
        insertRow(entity, cutoff.addSecs(-3600));
        insertRow(entity, cutoff.addMSecs(-1));
        insertRow(entity, cutoff); // exactly at the cutoff: kept
        insertRow(entity, cutoff.addSecs(1));
    }
    Clock::setNow(now);
    delegate()->cleanAllDataWithDays(days);
    for (const QString &entity : kEntities)
        QCOMPARE(count(entity), 2);
}

void TestHistoryStore::deleteAllIsOneTransaction()
{
    const QDateTime now(QDate(2026, 6, 10), QTime(9, 30));
    for (const QString &entity : kEntities)
        insertRow(entity, now.addSecs(-60));
    Clock::setNow(now);
    // The store refuses to delete the last kind: none of the four may lose its rows.
    QVERIFY(refuseDeletes("PressureSea", true));
    delegate()->cleanAllDataWithDays(0);
    for (const QString &entity : kEntities)
        QCOMPARE(count(entity), 1);

    QVERIFY(refuseDeletes("PressureSea", false));
    // With the trigger dropped, the same call with zero days clears all four kinds.
    delegate()->cleanAllDataWithDays(0);
    for (const QString &entity : kEntities)
        QCOMPARE(count(entity), 0);
}

void TestHistoryStore::purgeOfOldRowsGoesKindByKind_data()
{
    QTest::addColumn<bool>("inBackground");
    QTest::newRow("on the UI thread") << false;
    QTest::newRow("on a worker, as at launch") << true;
}

// The purge of old rows: a kind the store refuses to purge keeps its rows, the others are
// purged.
void TestHistoryStore::purgeOfOldRowsGoesKindByKind()
{
    QFETCH(bool, inBackground);
    const QDateTime now(QDate(2026, 6, 10), QTime(9, 30));
    for (const QString &entity : kEntities)
        insertRow(entity, now.addDays(-3));
    Clock::setNow(now);
    QVERIFY(refuseDeletes("PressureSea", true));
    LogCapture log;
    if (inBackground) {
        delegate()->cleanAllDataWithDaysInBackground(2);
        // The background call returns at once. QTRY_VERIFY runs the event loop until the purge
        // flag clears or its default time-out passes.
        QTRY_VERIFY(!delegate()->isPurgingHistory());
    } else {
        delegate()->cleanAllDataWithDays(2);
    }
    for (const QString &entity : kEntities)
        QCOMPARE(count(entity), entity == u"PressureSea" ? 1 : 0);
    // Exactly one log line, naming the refused kind; the kinds that were purged add none.
    QCOMPARE(LogCapture::lines().size(), 1);
    QVERIFY(LogCapture::lines().first().contains("PressureSea"));
    // A successful drop also shows the trigger was still in place when the purge ran.
    QVERIFY(refuseDeletes("PressureSea", false));
}

// The user deletes the whole history while the launch purge is still at work: the delete
// waits for it, and nothing is left, nothing is reported.
void TestHistoryStore::deleteAllDuringTheLaunchPurgeWaitsForIt()
{
    // A year of one-minute pressures: the purge holds the store long enough to be met.
    const QDateTime now(QDate(2026, 6, 10), QTime(9, 30));
    // The database is looked up with open set to false, so the app's existing connection is reused
    // by name rather than a new one being opened.
    QSqlQuery fill(QSqlDatabase::database(
        delegate()->managedObjectContext()->coordinator().connectionName(), false));
    // The recursive CTE makes 365 * 24 * 60 = 525600 rows, one a minute back from now in
    // milliseconds since the epoch. For example, i = 1 is dated 60000 ms before now. All but the
    // newest 2880 are older than two days, so the purge has over half a million rows to delete.
    QVERIFY(fill.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 "
                                     "FROM n WHERE i < %1) INSERT INTO PressureAbsolute "
                                     "(pressureInKPA, date) SELECT 1, %2 - i * 60000 FROM n")
                          .arg(365 * 24 * 60)
                          .arg(now.toMSecsSinceEpoch())));
    Clock::setNow(now);
    LogCapture log;
    delegate()->cleanAllDataWithDaysInBackground(2);
    // Met once the worker is deleting, with the store's write lock held.
    QVERIFY(QTest::qWaitFor([this] { return storeIsWriteLocked(); }, 10000));
    // The purge must still be running when the full delete starts, or the case would not test the
    // overlap.
    QVERIFY(delegate()->isPurgingHistory());
    // A synchronous full delete on the UI thread. The empty counts and empty log show it waited
    // for the worker rather than failing on the lock.
    delegate()->cleanAllDataWithDays(0);
    for (const QString &entity : kEntities)
        QCOMPARE(count(entity), 0);
    QVERIFY(LogCapture::lines().isEmpty());
}

// A trigger on the app's own connection that makes the store refuse deleting rows of `entity`.
bool TestHistoryStore::refuseDeletes(const QString &entity, bool refused)
{
    QSqlQuery query(QSqlDatabase::database(
        delegate()->managedObjectContext()->coordinator().connectionName(), false));
    // RAISE(ABORT) makes each deleting statement on the table fail with the message 'refused'. The
    // entity is quoted as an SQL identifier.
    return refused ? query.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE DELETE ON \"%1\" "
                                               "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                                    .arg(entity))
                   : query.exec(QStringLiteral("DROP TRIGGER refuse"));
}

void TestHistoryStore::unopenableStoreIsLeftAlone_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<bool>("folderInTheWay");

    // 200 copies of a text line, so the file has content but no SQLite header.
    QTest::newRow("corrupt file")
        << QByteArray("this is no database, but it is the user's file\n").repeated(200) << false;
    // A directory, with a child entry inside it, sits where the store file should be.
    QTest::newRow("folder at the store's path") << QByteArray() << true;
}

void TestHistoryStore::unopenableStoreIsLeftAlone()
{
    QFETCH(QByteArray, contents);
    QFETCH(bool, folderInTheWay);

    QDir().mkpath(QFileInfo(storePath()).absolutePath());
    if (folderInTheWay) {
        QDir().mkpath(storePath() + "/keep");
    } else {
        QFile file(storePath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(contents);
    }

    // The info message must appear and is kept out of the output. The regular expression ties it
    // to error code 9999 and the failed-initialisation text.
    QTest::ignoreMessage(QtInfoMsg,
                         QRegularExpression("^Unresolved error .*Code=9999.*"
                                            "Failed to initialize the application's saved data.*"
                                            "There was an error creating or loading"));
    delegate()->cleanAllDataWithDays(2);
    // After a failed open the delegate has no context.
    QVERIFY(!delegate()->managedObjectContext());
    // Writes and purges quietly do nothing, and the store is not tried again.
    PressureItem(100.0, Clock::now()).saveInDBfor(0);
    AltitudeItem(10.0, Clock::now()).saveInDBfor(1);
    delegate()->cleanAllDataWithDays(0);

    // Whatever was at the path, folder or file, must be left as it was, down to the byte.
    if (folderInTheWay) {
        QVERIFY(QFileInfo(storePath()).isDir());
        QVERIFY(QFileInfo::exists(storePath() + "/keep"));
    } else {
        QFile file(storePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), contents);
    }
}

QSqlDatabase TestHistoryStore::otherConnection()
{
    // Another program with the same store open.
    QSqlDatabase other = QSqlDatabase::contains("other")
                             ? QSqlDatabase::database("other", false)
                             : QSqlDatabase::addDatabase("QSQLITE", "other");
    // The file name is set each time, so a reused connection still points at this case's store.
    other.setDatabaseName(storePath());
    other.open();
    return other;
}

bool TestHistoryStore::storeIsWriteLocked()
{
    bool locked = false;
    {
        // A separate connection with a zero busy time-out, so BEGIN IMMEDIATE fails at once
        // instead of waiting when another connection holds a write lock.
        QSqlDatabase probe = QSqlDatabase::addDatabase("QSQLITE", "lock-probe");
        probe.setDatabaseName(storePath());
        probe.setConnectOptions("QSQLITE_BUSY_TIMEOUT=0");
        if (probe.open()) {
            QSqlQuery begin(probe);
            // Success means nobody holds the write lock. The transaction is rolled back at once,
            // so the probe never holds the lock itself.
            locked = !begin.exec("BEGIN IMMEDIATE");
            if (!locked)
                begin.exec("ROLLBACK");
        }
    }
    // The probe and query die with the inner scope before removeDatabase. Qt warns when a
    // connection is removed while objects still use it.
    QSqlDatabase::removeDatabase("lock-probe");
    return locked;
}

// A store in rollback-journal mode (as another program may leave it) that is locked while the
// app opens it: history is not lost for the whole run, the next write opens it.
void TestHistoryStore::lockAtStartIsTriedAgainAtTheNextWrite()
{
    // The first purge creates the store file. The Application is then rebuilt so that its delegate
    // opens the store again, this time under the lock.
    delegate()->cleanAllDataWithDays(2);
    m_app = std::make_unique<platform::Application>(std::make_unique<AppDelegate>());
    QSqlDatabase other = otherConnection();
    QSqlQuery lock(other);
    // With the rollback journal, an exclusive transaction also shuts out readers. That is why the
    // app's open fails here, which it would not do against a WAL store.
    QVERIFY(lock.exec("PRAGMA journal_mode=DELETE"));
    QVERIFY(lock.exec("BEGIN EXCLUSIVE"));

    LogCapture log;
    // The lock makes the open fail, and the delegate is left without a context.
    QVERIFY(!delegate()->managedObjectContext());
    PressureItem(100.0, Clock::now()).saveInDBfor(0); // still locked: tried, logged no more
    const QStringList lines = LogCapture::lines();
    // The failed open at startup and the retried open at the write give a single line between
    // them.
    QVERIFY2(lines.size() == 1, qPrintable(lines.join(u'\n')));
    QVERIFY(lines.first().contains(storePath()));
    QVERIFY(lines.first().contains("database is locked"));
    QVERIFY(!lines.first().contains("YOUR_ERROR_DOMAIN"));

    // Once the lock is released, the next write tries the open again and succeeds.
    QVERIFY(lock.exec("COMMIT"));
    PressureItem(101.0, Clock::now()).saveInDBfor(0);
    QVERIFY(delegate()->managedObjectContext());
    QCOMPARE(count("PressureAbsolute"), 1);
    // The successful open and write add nothing to the log.
    QCOMPARE(LogCapture::lines().size(), 1);
}

void TestHistoryStore::oneFailingRowDoesNotSinkTheOthers()
{
    delegate()->cleanAllDataWithDays(2);
    {
        // The query is scoped so it is gone before the "other" connection is removed below.
        QSqlQuery drop(otherConnection());
        QVERIFY(drop.exec("DROP TABLE PressureSea"));
    }
    QSqlDatabase::removeDatabase("other");

    LogCapture log;
    // The flag-1 pressure targets PressureSea, whose table was dropped. The four writes after it
    // land: two in PressureAbsolute and one in each altitude kind.
    PressureItem(101.0, Clock::now()).saveInDBfor(1); // its table is gone
    PressureItem(100.0, Clock::now()).saveInDBfor(0);
    AltitudeItem(10.0, Clock::now()).saveInDBfor(0);
    AltitudeItem(11.0, Clock::now()).saveInDBfor(1);
    PressureItem(100.5, Clock::now()).saveInDBfor(0);

    QCOMPARE(count("PressureAbsolute"), 2);
    QCOMPARE(count("AltitudeGPS"), 1);
    QCOMPARE(count("AltitudeAir"), 1);
    // Tried again at the next saves, then given up, so it is not carried for the whole run.
    QCOMPARE(delegate()->managedObjectContext()->pendingInserts(), 0);
    const QStringList lines = LogCapture::lines();
    QVERIFY2(lines.size() == 1, qPrintable(lines.join(u'\n')));
    // One line for the failing row, however many saves retried it. It names the missing table and
    // the store path.
    QVERIFY(lines.first().startsWith("Errore durante il salvataggio: "));
    QVERIFY(lines.first().contains("no such table: PressureSea"));
    QVERIFY(lines.first().contains(storePath()));
}

// The other program keeps the store's write lock: each write gives up quickly, keeps its row,
// and the rows go in at the first save after the lock is released.
void TestHistoryStore::lockedStoreKeepsTheEventLoopRunning()
{
    delegate()->cleanAllDataWithDays(2);
    QSqlDatabase other = otherConnection();
    QSqlQuery lock(other);
    // BEGIN IMMEDIATE takes the write lock. Reads from the app still work, but its writes are
    // blocked.
    QVERIFY(lock.exec("BEGIN IMMEDIATE"));

    LogCapture log;
    // A zero-interval timer ticks once per event-loop turn. At least three ticks show the loop
    // kept running between the blocked writes.
    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&ticks] { ++ticks; });
    ticker.start(0);
    QElapsedTimer elapsed;
    elapsed.start();
    for (int i = 0; i < 3; ++i) {
        PressureItem(100.0 + i, Clock::now()).saveInDBfor(0);
        QCoreApplication::processEvents();
    }
    // With the driver's default busy time-out each write held the UI thread for 5 s; the
    // bound is wide on purpose, it only tells the two apart.
    QVERIFY2(elapsed.elapsed() < 3000, qPrintable(QString::number(elapsed.elapsed())));
    QVERIFY(ticks >= 3);
    // None of the three rows is lost while the lock holds; all wait as pending inserts.
    QCOMPARE(delegate()->managedObjectContext()->pendingInserts(), 3);
    QCOMPARE(LogCapture::lines().size(), 1);
    QVERIFY(LogCapture::lines().first().contains("database is locked"));

    // Commit, finish and close together release every lock the other connection held.
    QVERIFY(lock.exec("COMMIT"));
    lock.finish();
    other.close();
    // The altitude write's save also carries the three pending pressures into the store.
    AltitudeItem(10.0, Clock::now()).saveInDBfor(0);
    QCOMPARE(count("PressureAbsolute"), 3);
    QCOMPARE(count("AltitudeGPS"), 1);
}

// A store that opens but cannot be written (here SQLite's query_only switch on the app's own
// connection: a read-only file mode does not stop root, who runs these tests).
void TestHistoryStore::unwritableStoreLogsOnceAndKeepsLittle()
{
    delegate()->cleanAllDataWithDays(2);
    QSqlDatabase store =
        QSqlDatabase::database(delegate()->persistentStoreCoordinator()->connectionName(), false);
    // query_only on the app's own connection makes every write fail with a read-only error, while
    // opening and reading still work.
    QVERIFY(QSqlQuery(store).exec("PRAGMA query_only = 1"));

    LogCapture log;
    // Ten failed writes followed by a failed purge, giving the per-row failure limit room to act.
    for (int i = 0; i < 10; ++i)
        PressureItem(100.0 + i, Clock::now()).saveInDBfor(0);
    delegate()->cleanAllDataWithDays(0);
    // Rows that reached kMaxFailedSavesPerRow failed saves are dropped, so fewer than that many
    // remain pending.
    QVERIFY(delegate()->managedObjectContext()->pendingInserts() <
            platform::ManagedObjectContext::kMaxFailedSavesPerRow);
    const QStringList lines = LogCapture::lines();
    QVERIFY2(lines.size() == 1, qPrintable(lines.join(u'\n')));
    QVERIFY(lines.first().contains(storePath()));
    QVERIFY(lines.first().contains("readonly"));
    QVERIFY(lines.first().contains("can be written"));

    // Writes are allowed again. The next save carries the altitude row and whichever pressure rows
    // were still kept.
    QVERIFY(QSqlQuery(store).exec("PRAGMA query_only = 0"));
    AltitudeItem(10.0, Clock::now()).saveInDBfor(0);
    QCOMPARE(count("AltitudeGPS"), 1);
    QVERIFY(count("PressureAbsolute") > 0); // the rows still kept went in with it
}

void TestHistoryStore::pendingInsertsAreBounded()
{
    platform::ManagedObjectContext *context = delegate()->managedObjectContext();
    // Ten more inserts than the cap, with no save in between.
    for (int i = 0; i < platform::ManagedObjectContext::kMaxPendingInserts + 10; ++i)
        context->insertNewObject("PressureAbsolute").setValue("pressureInKPA", double(i));
    // The pending count stops at kMaxPendingInserts however many more are inserted.
    QCOMPARE(context->pendingInserts(), platform::ManagedObjectContext::kMaxPendingInserts);
}

// Provides main with a QCoreApplication, so the tests run without a GUI.
QTEST_GUILESS_MAIN(TestHistoryStore)
#include "tst_historystore.moc"
