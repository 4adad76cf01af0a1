/*
 * Reads and writes an object-store row held behind a shared pointer, so every copy sees and
 * changes the same values.
 */
#include "ManagedObject.h"

namespace platform {

ManagedObject::ManagedObject(const QString &entity, qint64 rowId, const QVariantMap &values)
    : m_row(std::make_shared<Row>(Row{entity, rowId, values}))
{
}

QString ManagedObject::entityName() const
{
    // A default-constructed object has no row: reads give an empty name, rowId 0 and invalid
    // values, and setValue does nothing.
    return m_row ? m_row->entity : QString();
}

qint64 ManagedObject::rowId() const
{
    return m_row ? m_row->rowId : 0;
}

QVariant ManagedObject::value(const QString &attribute) const
{
    return m_row ? m_row->values.value(attribute) : QVariant();
}

void ManagedObject::setValue(const QString &attribute, const QVariant &value)
{
    if (m_row)
        m_row->values.insert(attribute, value);
}

QVariantMap ManagedObject::values() const
{
    return m_row ? m_row->values : QVariantMap();
}

} // namespace platform
