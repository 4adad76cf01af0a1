#pragma once

#include <QList>
#include <QString>
#include <QVariant>

namespace platform {

// Which rows of one entity to fetch, count or delete: conditions joined by AND,
// values always bound, never spliced into the query text.
struct FetchRequest
{
    enum class Comparison
    {
        Less,
        LessOrEqual,
        Greater,
        GreaterOrEqual,
        Equal
    };
    struct Condition
    {
        QString attribute;
        Comparison comparison;
        QVariant value;
    };

    QString entityName;
    QList<Condition> conditions;
    QString sortAttribute; // empty: store order
    bool sortAscending = true;
    int limit = 0; // 0: no limit

    explicit FetchRequest(const QString &entity = {}) : entityName(entity) {}
    FetchRequest &where(const QString &attribute, Comparison comparison, const QVariant &value)
    {
        conditions.append({attribute, comparison, value});
        return *this;
    }
    FetchRequest &sortedBy(const QString &attribute, bool ascending = true)
    {
        sortAttribute = attribute;
        sortAscending = ascending;
        return *this;
    }
};

} // namespace platform
