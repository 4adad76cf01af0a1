#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <memory>

namespace platform {

// One row of an object store: an entity name and attribute values set by name.
// Copies share the same row, so a value set after insertion is what gets saved.
class ManagedObject
{
public:
    ManagedObject() = default;
    ManagedObject(const QString &entity, qint64 rowId, const QVariantMap &values);

    bool isNull() const { return !m_row; }
    QString entityName() const;
    qint64 rowId() const; // 0 until saved
    QVariant value(const QString &attribute) const;
    void setValue(const QString &attribute, const QVariant &value);
    QVariantMap values() const;

    bool operator==(const ManagedObject &other) const { return m_row == other.m_row; }

private:
    friend class ManagedObjectContext;
    struct Row
    {
        QString entity;
        qint64 rowId = 0;
        QVariantMap values;
    };
    std::shared_ptr<Row> m_row;
};

} // namespace platform
