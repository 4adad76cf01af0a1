#pragma once

#include "ManagedObjectModel.h"
#include "StoreError.h"

#include <QString>
#include <memory>

namespace platform {

// Opens an SQLite file for a model: creates the file and its tables when new, and
// checks an existing file against the model. It never deletes or rewrites a file
// that it cannot open, so a damaged store keeps its data for the user to rescue.
class PersistentStoreCoordinator
{
public:
    explicit PersistentStoreCoordinator(std::shared_ptr<ManagedObjectModel> model);
    ~PersistentStoreCoordinator();
    PersistentStoreCoordinator(const PersistentStoreCoordinator &) = delete;
    PersistentStoreCoordinator &operator=(const PersistentStoreCoordinator &) = delete;

    // False, with SQLite's reason and the path in `error`, when the file cannot be used; a
    // coordinator whose store failed to open may try again.
    bool addSQLiteStore(const QString &filePath, StoreError *error);
    bool hasStore() const { return m_open; }
    const ManagedObjectModel &model() const { return *m_model; }
    QString connectionName() const { return m_connectionName; }
    QString filePath() const { return m_filePath; }

private:
    bool prepareTables(QString *problem, int *sqliteCode);
    std::shared_ptr<ManagedObjectModel> m_model;
    QString m_connectionName;
    QString m_filePath;
    bool m_open = false;
};

} // namespace platform
