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
    return StoreError{QStringLiteral("SQLiteStore"), 134030,
                      QStringLiteral("An error occurred while accessing the store."), QString(),
                      text};
}

// Dates are stored as milliseconds since the epoch, so comparisons stay exact.
QVariant toColumn(AttributeType type, const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return QVariant();
    switch (type) {
    case AttributeType::Date:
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

ManagedObject ManagedObjectContext::insertNewObject(const QString &entity)
{
    if (!m_coordinator->model().entity(entity))
        return {};
    ManagedObject object(entity, 0, {});
    m_inserted.append(object);
    return object;
}

void ManagedObjectContext::deleteObject(const ManagedObject &object)
{
    if (object.isNull())
        return;
    if (object.rowId() == 0) {
        m_inserted.removeAll(object);
        return;
    }
    if (!m_deletedRows.contains(object.m_row.get())) {
        m_deletedRows.insert(object.m_row.get());
        m_deleted.append(object);
    }
}

bool ManagedObjectContext::buildWhere(const FetchRequest &request, QString *sql,
                                      QVariantList *bound, StoreError *error) const
{
    const auto *entity = m_coordinator->model().entity(request.entityName);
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
    QStringList columns{QStringLiteral("id")};
    for (const auto &attribute :
         entity ? entity->attributes : QList<ManagedObjectModel::Attribute>())
        columns << QStringLiteral("\"%1\"").arg(attribute.name);
    QString sql =
        QStringLiteral("SELECT %1 FROM \"%2\"").arg(columns.join(u", "), request.entityName);
    QVariantList bound;
    if (!buildWhere(request, &sql, &bound, error))
        return std::nullopt;
    if (!request.sortAttribute.isEmpty()) {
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
    if (request.limit > 0)
        sql += QStringLiteral(" LIMIT %1").arg(request.limit);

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
            values.insert(attribute.name, fromColumn(attribute.type, query.value(int(i) + 1)));
        }
        rows.append(ManagedObject(entity->name, query.value(0).toLongLong(), values));
    }
    return rows;
}

std::optional<qint64> ManagedObjectContext::count(const FetchRequest &request,
                                                  StoreError *error) const
{
    QString sql = QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(request.entityName);
    QVariantList bound;
    if (!buildWhere(request, &sql, &bound, error))
        return std::nullopt;
    QSqlQuery query(QSqlDatabase::database(m_coordinator->connectionName(), false));
    query.prepare(sql);
    for (const auto &value : bound)
        query.addBindValue(value);
    if (!query.exec() || !query.next()) {
        if (error)
            *error = queryError(query.lastError().text());
        return std::nullopt;
    }
    return query.value(0).toLongLong();
}

bool ManagedObjectContext::save(StoreError *error)
{
    if (!hasChanges())
        return true;
    if (!m_coordinator->hasStore()) {
        if (error)
            *error = queryError(QStringLiteral("no store"));
        return false;
    }
    QSqlDatabase db = QSqlDatabase::database(m_coordinator->connectionName(), false);
    auto fail = [&](const QString &text) {
        db.rollback();
        if (error)
            *error = queryError(text);
        return false;
    };
    if (!db.transaction())
        return fail(db.lastError().text());

    QList<qint64> newIds;
    for (const auto &object : std::as_const(m_inserted)) {
        const auto *entity = m_coordinator->model().entity(object.entityName());
        QStringList columns, marks;
        QSqlQuery insert(db);
        for (const auto &attribute : entity->attributes) {
            columns << QStringLiteral("\"%1\"").arg(attribute.name);
            marks << QStringLiteral("?");
        }
        insert.prepare(QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)")
                           .arg(entity->name, columns.join(u','), marks.join(u',')));
        for (const auto &attribute : entity->attributes)
            insert.addBindValue(toColumn(attribute.type, object.value(attribute.name)));
        if (!insert.exec())
            return fail(insert.lastError().text());
        newIds.append(insert.lastInsertId().toLongLong());
    }
    // One prepared statement per entity: a purge deletes thousands of rows in one save.
    QHash<QString, QSqlQuery> deletes;
    for (const auto &object : std::as_const(m_deleted)) {
        auto remove = deletes.find(object.entityName());
        if (remove == deletes.end()) {
            remove = deletes.insert(object.entityName(), QSqlQuery(db));
            remove->prepare(
                QStringLiteral("DELETE FROM \"%1\" WHERE id = ?").arg(object.entityName()));
        }
        remove->addBindValue(object.rowId());
        if (!remove->exec())
            return fail(remove->lastError().text());
    }
    if (!db.commit())
        return fail(db.lastError().text());

    for (qsizetype i = 0; i < m_inserted.size(); ++i)
        m_inserted[i].m_row->rowId = newIds.at(i);
    m_inserted.clear();
    m_deleted.clear();
    m_deletedRows.clear();
    return true;
}

} // namespace platform
