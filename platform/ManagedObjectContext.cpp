/*
 * Keeps unsaved inserts and deletes of model-described rows in memory, and turns them and fetch
 * requests into SQL run on the coordinator's named Qt SQL connection. insertNewObject and
 * deleteObject only edit the pending lists. save writes those lists in one transaction: it sets
 * aside rows that fail on their own and rolls everything back on a failure that passes the whole
 * store. execute, count and deleteMatching build statements from the model's entity and attribute
 * names, with condition values bound as parameters through buildWhere. fail and m_lastFailure mark
 * a failure equal to the previous one as repeated, and a fully successful save or deleteMatching
 * clears that record.
 */
#include "ManagedObjectContext.h"

#include <QDateTime>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace platform {

namespace {

using AttributeType = ManagedObjectModel::AttributeType;

StoreError queryError(const QString &text)
{
    // Every query-side error gets the same domain, code and message; only the trailing detail text
    // differs between callers.
    return StoreError{QStringLiteral("SQLiteStore"), 134030,
                      QStringLiteral("An error occurred while accessing the store."), QString(),
                      text};
}

// Dates are stored as milliseconds since the epoch, so comparisons stay exact.
QVariant toColumn(AttributeType type, const QVariant &value)
{
    // Invalid or null values become a null QVariant, so they are bound as SQL NULL rather than
    // converted to 0 or an empty string.
    if (!value.isValid() || value.isNull())
        return QVariant();
    switch (type) {
    case AttributeType::Date:
        // For example, 1970-01-01T00:00:01Z is stored as 1000.
        return value.toDateTime().toMSecsSinceEpoch();
    case AttributeType::Double:
        return value.toDouble();
    case AttributeType::Integer:
        return value.toLongLong();
    case AttributeType::Text:
        return value.toString();
    }
    return value;
}

QVariant fromColumn(AttributeType type, const QVariant &value)
{
    // A NULL column reads back as a null QVariant whatever the attribute type, which mirrors
    // toColumn.
    if (value.isNull())
        return QVariant();
    switch (type) {
    case AttributeType::Date:
        // In UTC: converting thousands of rows to local time costs a time-zone lookup each.
        return QDateTime::fromMSecsSinceEpoch(value.toLongLong(), Qt::UTC);
    case AttributeType::Double:
        return value.toDouble();
    case AttributeType::Integer:
        return value.toLongLong();
    case AttributeType::Text:
        return value.toString();
    }
    return value;
}

// Maps a comparison to its SQL operator; a value outside the listed cases falls back to equality.
QString comparisonSql(FetchRequest::Comparison comparison)
{
    using C = FetchRequest::Comparison;
    switch (comparison) {
    case C::Less:
        return QStringLiteral("<");
    case C::LessOrEqual:
        return QStringLiteral("<=");
    case C::Greater:
        return QStringLiteral(">");
    case C::GreaterOrEqual:
        return QStringLiteral(">=");
    case C::Equal:
        return QStringLiteral("=");
    }
    return QStringLiteral("=");
}

} // namespace

ManagedObjectContext::ManagedObjectContext(std::shared_ptr<PersistentStoreCoordinator> coordinator)
    : m_coordinator(std::move(coordinator))
{
}

// An unknown entity yields a default ManagedObject and queues nothing. A new object has row id 0,
// which deleteObject and save treat as not yet written.
ManagedObject ManagedObjectContext::insertNewObject(const QString &entity)
{
    if (!m_coordinator->model().entity(entity))
        return {};
    ManagedObject object(entity, 0, {});
    // At the cap the oldest pending insert is dropped together with its failure count. With 1024
    // pending, the 1025th insert pushes out the first.
    if (m_inserted.size() >= kMaxPendingInserts)
        m_failedSaves.remove(m_inserted.takeFirst().m_row.get());
    m_inserted.append(object);
    return object;
}

void ManagedObjectContext::deleteObject(const ManagedObject &object)
{
    if (object.isNull())
        return;
    // A row that was never saved only needs its pending insert withdrawn; no DELETE is queued.
    if (object.rowId() == 0) {
        m_inserted.removeAll(object);
        return;
    }
    // Keyed by the address of the object's row data, so deleting the same row twice queues one
    // DELETE.
    if (!m_deletedRows.contains(object.m_row.get())) {
        m_deletedRows.insert(object.m_row.get());
        m_deleted.append(object);
    }
}

// Appends one `"attr" op ?` clause per condition, joined with AND, and pushes the converted values
// onto `bound` in the same order. Conditions a < 5 and b = x give ` WHERE "a" < ? AND "b" = ?`
// with bound [5, "x"]. The quoted name comes from the model entry, not from the request. `sql` and
// `bound` are appended to, not reset.
bool ManagedObjectContext::buildWhere(const FetchRequest &request, QString *sql,
                                      QVariantList *bound, StoreError *error) const
{
    const auto *entity = m_coordinator->model().entity(request.entityName);
    // Also checks for a store, so callers get a StoreError instead of running a query on a missing
    // connection.
    if (!entity || !m_coordinator->hasStore()) {
        if (error)
            *error =
                queryError(QStringLiteral("no store or unknown entity %1").arg(request.entityName));
        return false;
    }
    QStringList clauses;
    for (const auto &condition : request.conditions) {
        const auto *attribute = entity->attribute(condition.attribute);
        if (!attribute) {
            if (error)
                *error =
                    queryError(QStringLiteral("unknown attribute %1").arg(condition.attribute));
            return false;
        }
        clauses << QStringLiteral("\"%1\" %2 ?")
                       .arg(attribute->name, comparisonSql(condition.comparison));
        bound->append(toColumn(attribute->type, condition.value));
    }
    if (!clauses.isEmpty())
        *sql += QStringLiteral(" WHERE ") + clauses.join(QStringLiteral(" AND "));
    return true;
}

std::optional<QList<ManagedObject>> ManagedObjectContext::execute(const FetchRequest &request,
                                                                  StoreError *error) const
{
    const auto *entity = m_coordinator->model().entity(request.entityName);
    // Column 0 is always id, followed by every attribute in model order; the read loop below
    // depends on this order.
    QStringList columns{QStringLiteral("id")};
    for (const auto &attribute :
         entity ? entity->attributes : QList<ManagedObjectModel::Attribute>())
        columns << QStringLiteral("\"%1\"").arg(attribute.name);
    QString sql =
        QStringLiteral("SELECT %1 FROM \"%2\"").arg(columns.join(u", "), request.entityName);
    QVariantList bound;
    // buildWhere fails for an unknown entity, so `entity` is non-null from here on.
    if (!buildWhere(request, &sql, &bound, error))
        return std::nullopt;
    if (!request.sortAttribute.isEmpty()) {
        // The sort name is checked against the model before it is quoted into the SQL.
        if (!entity->attribute(request.sortAttribute)) {
            if (error)
                *error =
                    queryError(QStringLiteral("unknown attribute %1").arg(request.sortAttribute));
            return std::nullopt;
        }
        sql += QStringLiteral(" ORDER BY \"%1\" %2")
                   .arg(request.sortAttribute,
                        request.sortAscending ? QStringLiteral("ASC") : QStringLiteral("DESC"));
    }
    // A limit of zero or less means no LIMIT clause.
    if (request.limit > 0)
        sql += QStringLiteral(" LIMIT %1").arg(request.limit);

    // Passing false fetches the connection the coordinator already manages, without opening it.
    QSqlQuery query(QSqlDatabase::database(m_coordinator->connectionName(), false));
    query.setForwardOnly(true);
    query.prepare(sql);
    for (const auto &value : bound)
        query.addBindValue(value);
    if (!query.exec()) {
        if (error)
            *error = queryError(query.lastError().text());
        return std::nullopt;
    }
    QList<ManagedObject> rows;
    while (query.next()) {
        QVariantMap values;
        for (qsizetype i = 0; i < entity->attributes.size(); ++i) {
            const auto &attribute = entity->attributes.at(i);
            // Attribute i is read from column i + 1 because column 0 holds the id.
            values.insert(attribute.name, fromColumn(attribute.type, query.value(int(i) + 1)));
        }
        // Fetched objects carry their store id, so deleting one queues a real DELETE.
        rows.append(ManagedObject(entity->name, query.value(0).toLongLong(), values));
    }
    return rows;
}

bool ManagedObjectContext::prepareWhere(const FetchRequest &request, const QString &head,
                                        QSqlQuery *query, StoreError *error) const
{
    // `head` must contain %1 for the entity name. buildWhere then rejects an unknown entity before
    // anything is prepared.
    QString sql = head.arg(request.entityName);
    QVariantList bound;
    if (!buildWhere(request, &sql, &bound, error))
        return false;
    query->prepare(sql);
    for (const auto &value : bound)
        query->addBindValue(value);
    return true;
}

std::optional<qint64> ManagedObjectContext::count(const FetchRequest &request,
                                                  StoreError *error) const
{
    QSqlQuery query(QSqlDatabase::database(m_coordinator->connectionName(), false));
    if (!prepareWhere(request, QStringLiteral("SELECT COUNT(*) FROM \"%1\""), &query, error))
        return std::nullopt;
    // A failed exec and a missing result row are both reported with the query's last error.
    if (!query.exec() || !query.next()) {
        if (error)
            *error = queryError(query.lastError().text());
        return std::nullopt;
    }
    return query.value(0).toLongLong();
}

bool ManagedObjectContext::fail(StoreError failure, StoreError *error)
{
    // The repeated flag is set when the description matches the previous failure. Always returning
    // false lets callers write `return fail(...)`.
    failure.repeated = failure.localizedDescription == m_lastFailure;
    m_lastFailure = failure.localizedDescription;
    if (error)
        *error = failure;
    return false;
}

void ManagedObjectContext::keepForRetry(const QList<ManagedObject> &setAside)
{
    for (const auto &object : setAside) {
        const void *row = object.m_row.get();
        // Counts persist across saves until the row is written or dropped. With a limit of 3, the
        // first two failures keep the row and the third removes it from the pending inserts.
        if (++m_failedSaves[row] < kMaxFailedSavesPerRow)
            continue;
        m_failedSaves.remove(row);
        m_inserted.removeAll(object);
    }
}

bool ManagedObjectContext::save(StoreError *error)
{
    // With nothing pending, the store is not touched at all, even when it is missing.
    if (!hasChanges())
        return true;
    if (!m_coordinator->hasStore()) {
        if (error)
            *error = queryError(QStringLiteral("no store"));
        return false;
    }
    // A worker holds the store's write lock for a long while: rather than wait for it or fail,
    // the changes wait here and are saved once it is done.
    if (m_coordinator->hasBackgroundWork())
        return true;
    QSqlDatabase db = QSqlDatabase::database(m_coordinator->connectionName(), false);
    QList<ManagedObject> setAside;
    // Rolls back, counts a failure for rows already set aside in this attempt, and reports a write
    // failure. m_inserted and m_deleted are left as they were, so every change stays pending.
    auto abandon = [&](const QSqlError &sqlError) {
        db.rollback();
        keepForRetry(setAside);
        return fail(StoreError::writeFailure(sqlError, m_coordinator->filePath()), error);
    };
    if (!db.transaction())
        return abandon(db.lastError());

    // The first per-row failure, reported only after the rest has been committed.
    std::optional<StoreError> rowFailure;
    // Ids are applied only after commit, so a rollback leaves every object with row id 0.
    QList<std::pair<ManagedObject, qint64>> written;
    for (const auto &object : std::as_const(m_inserted)) {
        // insertNewObject queues only objects whose entity the model knows.
        const auto *entity = m_coordinator->model().entity(object.entityName());
        QStringList columns, marks;
        QSqlQuery insert(db);
        for (const auto &attribute : entity->attributes) {
            columns << QStringLiteral("\"%1\"").arg(attribute.name);
            marks << QStringLiteral("?");
        }
        // A statement that cannot be prepared (its table gone) reports why at once.
        const bool prepared =
            insert.prepare(QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)")
                               .arg(entity->name, columns.join(u','), marks.join(u',')));
        for (const auto &attribute : entity->attributes)
            insert.addBindValue(toColumn(attribute.type, object.value(attribute.name)));
        // When prepare fails, exec is skipped and lastError still holds the reason for the prepare
        // failure.
        if (prepared && insert.exec()) {
            written.append({object, insert.lastInsertId().toLongLong()});
            continue;
        }
        const StoreError failure =
            StoreError::writeFailure(insert.lastError(), m_coordinator->filePath());
        // A failure that isPassing accepts abandons the whole transaction; any other sets aside
        // just this row, and the loop goes on.
        if (failure.isPassing())
            return abandon(insert.lastError());
        if (!rowFailure)
            rowFailure = failure;
        setAside.append(object);
    }
    // One prepared statement per entity: a purge deletes thousands of rows in one save.
    QHash<QString, QSqlQuery> deletes;
    QHash<QString, QSqlError> unprepared; // SQLite's reason, not the unprepared statement's
    for (const auto &object : std::as_const(m_deleted)) {
        auto remove = deletes.find(object.entityName());
        if (remove == deletes.end()) {
            // The first object of each entity creates and prepares that entity's DELETE; later
            // objects of the entity rebind the id and reuse it.
            remove = deletes.insert(object.entityName(), QSqlQuery(db));
            // A prepare failure is remembered per entity, so each later delete of that entity
            // fails with the same reason without preparing again.
            if (!remove->prepare(
                    QStringLiteral("DELETE FROM \"%1\" WHERE id = ?").arg(object.entityName())))
                unprepared.insert(object.entityName(), remove->lastError());
        }
        // A default QSqlError is invalid, so an entity without a recorded prepare failure goes on
        // to bind and execute.
        QSqlError sqlError = unprepared.value(object.entityName());
        if (!sqlError.isValid()) {
            remove->addBindValue(object.rowId());
            if (remove->exec())
                continue;
            sqlError = remove->lastError();
        }
        const StoreError failure = StoreError::writeFailure(sqlError, m_coordinator->filePath());
        if (failure.isPassing())
            return abandon(sqlError);
        if (!rowFailure)
            rowFailure = failure; // the row stays in the store; the delete is not retried
    }
    if (!db.commit())
        return abandon(db.lastError());

    // Written objects get their store ids and lose any failure count, since they are no longer
    // pending.
    for (auto &[object, id] : written) {
        object.m_row->rowId = id;
        m_failedSaves.remove(object.m_row.get());
    }
    m_inserted = setAside; // every pending row was either written or set aside
    // Runs only after m_inserted was reset, so a row that reaches the limit here is removed from
    // the new pending list.
    keepForRetry(setAside);
    m_deleted.clear();
    m_deletedRows.clear();
    // A partly successful save still returns false, with the first row failure.
    if (rowFailure)
        return fail(*rowFailure, error);
    // Only a fully clean save clears the record, so the next failure is not marked as repeated.
    m_lastFailure.clear();
    return true;
}

std::optional<qint64> ManagedObjectContext::deleteMatching(const FetchRequest &request,
                                                           StoreError *error)
{
    // A single request is the one-element case of the batch form.
    return deleteMatching(QList<FetchRequest>{request}, error);
}

std::optional<qint64> ManagedObjectContext::deleteMatching(const QList<FetchRequest> &requests,
                                                           StoreError *error)
{
    // Waiting first keeps these deletes from contending with background work for the store's write
    // lock.
    m_coordinator->waitForBackgroundWork();
    QSqlDatabase db = QSqlDatabase::database(m_coordinator->connectionName(), false);
    QList<QSqlQuery> deletes;
    for (const FetchRequest &request : requests) {
        deletes.append(QSqlQuery(db));
        // A request with an unknown entity or attribute stops everything before any transaction
        // begins.
        if (!prepareWhere(request, QStringLiteral("DELETE FROM \"%1\""), &deletes.last(), error))
            return std::nullopt;
    }
    // All statements in one transaction: a failure, or a crash, midway leaves every row.
    auto abandon = [&](const QSqlError &sqlError) {
        // Statements are finished before the rollback, so none is still active on the connection.
        for (QSqlQuery &query : deletes)
            query.finish();
        db.rollback();
        // fail's false is ignored here; the lambda returns nullopt to the caller.
        fail(StoreError::writeFailure(sqlError, m_coordinator->filePath()), error);
        return std::nullopt;
    };
    if (!db.transaction())
        return abandon(db.lastError());
    qint64 deleted = 0;
    for (QSqlQuery &query : deletes) {
        if (!query.exec())
            return abandon(query.lastError());
        // Affected counts are summed across requests; 3 rows and 5 rows report 8.
        deleted += query.numRowsAffected();
    }
    if (!db.commit())
        return abandon(db.lastError());
    m_lastFailure.clear();
    return deleted;
}

} // namespace platform
