#pragma once

#include <QList>
#include <QString>
#include <memory>

namespace platform {

// The entities of an object store and their attributes, read from a JSON model resource:
// {"entities":[{"name":"E","attributes":[{"name":"a","type":"double"|"date"|"integer"|"text"}]}]}
class ManagedObjectModel
{
public:
    enum class AttributeType
    {
        Double,
        Date,
        Integer,
        Text
    };
    struct Attribute
    {
        QString name;
        AttributeType type;
    };
    struct Entity
    {
        QString name;
        QList<Attribute> attributes;
        const Attribute *attribute(const QString &name) const;
    };

    // Loads ":/model/<name>.json"; null when the resource is missing or malformed.
    static std::shared_ptr<ManagedObjectModel> fromResource(const QString &name);
    static std::shared_ptr<ManagedObjectModel> fromJson(const QByteArray &json);

    const QList<Entity> &entities() const { return m_entities; }
    const Entity *entity(const QString &name) const;

private:
    QList<Entity> m_entities;
};

} // namespace platform
