#pragma once

#include "FetchRequest.h"
#include "ManagedObject.h"
#include "PersistentStoreCoordinator.h"
#include "StoreError.h"

#include <QList>
#include <QSet>
#include <memory>
#include <optional>

namespace platform {

// The working set of an object store: inserts and deletes wait here until `save`,
// which writes them all in one transaction. Confined to the thread that made it.
class ManagedObjectContext
{
public:
    explicit ManagedObjectContext(std::shared_ptr<PersistentStoreCoordinator> coordinator);

    // A new row of `entity`, written at the next save; null for an unknown entity.
    ManagedObject insertNewObject(const QString &entity);
    void deleteObject(const ManagedObject &object);

    // Saved rows that match; nullopt when the store failed (error set).
    std::optional<QList<ManagedObject>> execute(const FetchRequest &request,
                                                StoreError *error = nullptr) const;
    std::optional<qint64> count(const FetchRequest &request, StoreError *error = nullptr) const;

    bool hasChanges() const { return !m_inserted.isEmpty() || !m_deleted.isEmpty(); }
    // Writes pending inserts and deletes; on failure nothing is written and they stay pending.
    bool save(StoreError *error = nullptr);

    PersistentStoreCoordinator &coordinator() const { return *m_coordinator; }

private:
    bool buildWhere(const FetchRequest &request, QString *sql, QVariantList *bound,
                    StoreError *error) const;
    std::shared_ptr<PersistentStoreCoordinator> m_coordinator;
    QList<ManagedObject> m_inserted;
    QList<ManagedObject> m_deleted;
    QSet<const void *> m_deletedRows; // rows already in m_deleted, for a constant-time check
};

} // namespace platform
