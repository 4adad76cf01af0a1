#include "PersistentStoreCoordinator.h"

#include "Log.h"
#include "ManagedObjectContext.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QUuid>

namespace platform {

namespace {

constexpr int kWorkerBusyTimeoutMs = 5000;

QString sqlType(ManagedObjectModel::AttributeType type)
{
    using T = ManagedObjectModel::AttributeType;
    switch (type) {
    case T::Double:
        return QStringLiteral("REAL");
    case T::Date:
    case T::Integer:
        return QStringLiteral("INTEGER");
    case T::Text:
        return QStringLiteral("TEXT");
    }
    return QStringLiteral("BLOB");
}

// SQLite's own reason, with its result code when SQLite gave one.
void takeSqlError(const QSqlError &error, QString *problem, int *sqliteCode)
{
    *problem = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    // Extended codes carry the primary one in their low byte.
    *sqliteCode = error.nativeErrorCode().toInt() & 0xff;
}

} // namespace

PersistentStoreCoordinator::PersistentStoreCoordinator(std::shared_ptr<ManagedObjectModel> model)
    : m_model(std::move(model)),
      m_connectionName(QStringLiteral("store-") + QUuid::createUuid().toString(QUuid::Id128))
{
}

PersistentStoreCoordinator::~PersistentStoreCoordinator()
{
    waitForBackgroundWork();
    if (QSqlDatabase::contains(m_connectionName)) {
        QSqlDatabase::database(m_connectionName, false).close();
        QSqlDatabase::removeDatabase(m_connectionName);
    }
}

bool PersistentStoreCoordinator::addSQLiteStore(const QString &filePath, StoreError *error)
{
    m_filePath = filePath;
    QString problem;
    int sqliteCode = 0;
    const QFileInfo info(filePath);
    if (info.exists() && !info.isFile()) {
        problem = QStringLiteral("%1 is not a file").arg(filePath);
    } else if (!QDir().mkpath(info.absolutePath())) {
        problem = QStringLiteral("cannot create folder %1").arg(info.absolutePath());
    } else {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
        db.setDatabaseName(filePath);
        // The store is used on the UI thread: when another program holds the write lock,
        // give up after a moment (the row waits for the next save) rather than the driver's
        // default of five seconds. A worker's connection may wait longer.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(m_busyTimeoutMs));
        if (!db.open())
            takeSqlError(db.lastError(), &problem, &sqliteCode);
        else if (prepareTables(&problem, &sqliteCode))
            m_open = true;
        if (!m_open)
            db.close();
    }
    if (!m_open && error)
        *error = StoreError::openFailure(filePath, problem, sqliteCode);
    return m_open;
}

void PersistentStoreCoordinator::performBackgroundTask(BackgroundTask task, QObject *receiver,
                                                       std::function<void()> done)
{
    if (!m_open)
        return;
    // Workers that have ended are let go.
    std::erase_if(m_workers,
                  [](const std::unique_ptr<QThread> &worker) { return worker->isFinished(); });
    ++*m_backgroundTasks;
    auto running = m_backgroundTasks;
    auto worker = std::unique_ptr<QThread>(
        QThread::create([model = m_model, path = m_filePath, task = std::move(task), running] {
            {
                // A worker waits for another program's lock as long as the driver allows:
                // nobody waits for the worker.
                auto coordinator = std::make_shared<PersistentStoreCoordinator>(model);
                coordinator->setBusyTimeout(kWorkerBusyTimeoutMs);
                StoreError error;
                if (coordinator->addSQLiteStore(path, &error)) {
                    ManagedObjectContext context(coordinator);
                    task(context);
                } else {
                    Log::line(QStringLiteral("The store could not be opened for work in the "
                                             "background: %1")
                                  .arg(error.description()));
                }
            }
            // Counted down once the connection is closed, before `done` can run.
            --*running;
        }));
    if (receiver && done)
        QObject::connect(worker.get(), &QThread::finished, receiver, std::move(done),
                         Qt::QueuedConnection);
    worker->start();
    m_workers.push_back(std::move(worker));
}

void PersistentStoreCoordinator::waitForBackgroundWork()
{
    for (const std::unique_ptr<QThread> &worker : m_workers)
        worker->wait();
}

bool PersistentStoreCoordinator::prepareTables(QString *problem, int *sqliteCode)
{
    QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    QSqlQuery query(db);
    // Reading the schema is what fails on a file that is not an SQLite database.
    if (!query.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"))) {
        takeSqlError(query.lastError(), problem, sqliteCode);
        return false;
    }
    QStringList existing;
    while (query.next())
        existing << query.value(0).toString();
    // Write-ahead logging keeps each small save cheap without giving up durability.
    query.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
    query.exec(QStringLiteral("PRAGMA synchronous=NORMAL"));

    for (const auto &entity : m_model->entities()) {
        if (existing.contains(entity.name)) {
            QSqlQuery columns(db);
            columns.exec(QStringLiteral("PRAGMA table_info(\"%1\")").arg(entity.name));
            QStringList names;
            while (columns.next())
                names << columns.value(1).toString();
            for (const auto &attribute : entity.attributes) {
                if (!names.contains(attribute.name)) {
                    *problem = QStringLiteral("the store does not match the model: %1 lacks %2")
                                   .arg(entity.name, attribute.name);
                    return false;
                }
            }
            continue;
        }
        QStringList columnsSql{QStringLiteral("id INTEGER PRIMARY KEY")};
        for (const auto &attribute : entity.attributes)
            columnsSql << QStringLiteral("\"%1\" %2").arg(attribute.name, sqlType(attribute.type));
        const QString create =
            QStringLiteral("CREATE TABLE \"%1\" (%2)").arg(entity.name, columnsSql.join(u", "));
        if (!query.exec(create)) {
            takeSqlError(query.lastError(), problem, sqliteCode);
            return false;
        }
        if (entity.attribute(QStringLiteral("date")) &&
            !query.exec(
                QStringLiteral("CREATE INDEX \"%1_date\" ON \"%1\" (date)").arg(entity.name))) {
            takeSqlError(query.lastError(), problem, sqliteCode);
            return false;
        }
    }
    return true;
}

} // namespace platform
