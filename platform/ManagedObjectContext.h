#pragma once

#include "FetchRequest.h"
#include "ManagedObject.h"
#include "PersistentStoreCoordinator.h"
#include "StoreError.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <memory>
#include <optional>

class QSqlQuery;

namespace platform {

// The working set of an object store: inserts and deletes wait here until `save`,
// which writes them all in one transaction. Confined to the thread that made it.
class ManagedObjectContext
{
public:
    // Unsaved inserts kept for later saves; past this the oldest are dropped.
    static constexpr qsizetype kMaxPendingInserts = 1024;
    // Saves that a row may fail on its own before it is dropped.
    static constexpr int kMaxFailedSavesPerRow = 3;

    explicit ManagedObjectContext(std::shared_ptr<PersistentStoreCoordinator> coordinator);

    // A new row of `entity`, written at the next save; null for an unknown entity.
    ManagedObject insertNewObject(const QString &entity);
    void deleteObject(const ManagedObject &object);

    // Saved rows that match; nullopt when the store failed (error set).
    std::optional<QList<ManagedObject>> execute(const FetchRequest &request,
                                                StoreError *error = nullptr) const;
    std::optional<qint64> count(const FetchRequest &request, StoreError *error = nullptr) const;

    bool hasChanges() const { return !m_inserted.isEmpty() || !m_deleted.isEmpty(); }
    qsizetype pendingInserts() const { return m_inserted.size(); }
    // Writes pending inserts and deletes in one transaction. When the store is busy, full or
    // failing to read or write, nothing is written and all stays pending for the next save.
    // A row that fails on its own (its table gone, the store read-only or damaged) is left
    // out and the others are written; it is tried again at the next saves, a few times only.
    // False, with the first failure in `error`, when anything was not written. While the
    // store's background work runs (see PersistentStoreCoordinator), changes are kept for
    // the save that follows its end, which is no failure: true, and `isWaiting()`.
    bool save(StoreError *error = nullptr);
    // Changes kept while the store's background work runs.
    bool isWaiting() const { return hasChanges() && m_coordinator->hasBackgroundWork(); }
    // Deletes the saved rows that match at once, in one statement, outside of `save`;
    // unsaved inserts are not touched. Waits for the store's background work first, so the
    // two never contend for the store. The number deleted, or nullopt (error set).
    std::optional<qint64> deleteMatching(const FetchRequest &request, StoreError *error = nullptr);
    // The same for several requests in one transaction: all their rows go, or none.
    std::optional<qint64> deleteMatching(const QList<FetchRequest> &requests,
                                         StoreError *error = nullptr);

    PersistentStoreCoordinator &coordinator() const { return *m_coordinator; }

private:
    bool buildWhere(const FetchRequest &request, QString *sql, QVariantList *bound,
                    StoreError *error) const;
    // `head` (with %1 for the entity) and the request's conditions, prepared and bound.
    bool prepareWhere(const FetchRequest &request, const QString &head, QSqlQuery *query,
                      StoreError *error) const;
    bool fail(StoreError failure, StoreError *error);
    // Counts a failed save for each row set aside; drops those that have failed too often.
    void keepForRetry(const QList<ManagedObject> &setAside);
    std::shared_ptr<PersistentStoreCoordinator> m_coordinator;
    QList<ManagedObject> m_inserted;
    QList<ManagedObject> m_deleted;
    QSet<const void *> m_deletedRows;       // rows already in m_deleted, for a constant-time check
    QHash<const void *, int> m_failedSaves; // pending rows that failed on their own
    QString m_lastFailure; // so that a failure met again and again is reported once
};

} // namespace platform
