#pragma once

#include "ManagedObjectModel.h"
#include "StoreError.h"

#include <QString>
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

class QObject;
class QThread;

namespace platform {

class ManagedObjectContext;

// Opens an SQLite file for a model: creates the file and its tables when new, and
// checks an existing file against the model. It never deletes or rewrites a file
// that it cannot open, so a damaged store keeps its data for the user to rescue.
// Long work on the store (a purge of much history) runs on a worker thread with a
// connection of its own, while the thread that opened the store goes on using it.
class PersistentStoreCoordinator
{
public:
    using BackgroundTask = std::function<void(ManagedObjectContext &context)>;

    explicit PersistentStoreCoordinator(std::shared_ptr<ManagedObjectModel> model);
    ~PersistentStoreCoordinator();
    PersistentStoreCoordinator(const PersistentStoreCoordinator &) = delete;
    PersistentStoreCoordinator &operator=(const PersistentStoreCoordinator &) = delete;

    // False, with SQLite's reason and the path in `error`, when the file cannot be used; a
    // coordinator whose store failed to open may try again.
    bool addSQLiteStore(const QString &filePath, StoreError *error);
    bool hasStore() const { return m_open; }
    // How long a statement waits for another connection's write lock before it gives up.
    void setBusyTimeout(int ms) { m_busyTimeoutMs = ms; }

    // Runs `task` on a worker thread, with a context on a connection of its own to this
    // store's file (SQLite lets one connection write at a time; the write-ahead log lets the
    // others read meanwhile). `done` then runs on `receiver`'s thread, unless `receiver` has
    // gone. Nothing runs when the store is not open.
    void performBackgroundTask(BackgroundTask task, QObject *receiver, std::function<void()> done);
    // Whether a background task is still at work on the store.
    bool hasBackgroundWork() const { return m_backgroundTasks->load() > 0; }
    // Waits until every background task has ended.
    void waitForBackgroundWork();

    const ManagedObjectModel &model() const { return *m_model; }
    QString connectionName() const { return m_connectionName; }
    QString filePath() const { return m_filePath; }

private:
    bool prepareTables(QString *problem, int *sqliteCode);
    std::shared_ptr<ManagedObjectModel> m_model;
    QString m_connectionName;
    QString m_filePath;
    bool m_open = false;
    int m_busyTimeoutMs = 100;
    // Counted down by each worker once its task is done and its connection closed.
    std::shared_ptr<std::atomic<int>> m_backgroundTasks = std::make_shared<std::atomic<int>>(0);
    std::vector<std::unique_ptr<QThread>> m_workers;
};

} // namespace platform
