/*
 * Builds the entity and attribute schema from a JSON document, read either from a Qt resource or
 * from bytes, and answers lookups by name with linear scans. fromJson returns null, with no
 * partial model, for an empty or missing entities array, a name that is not a plain identifier, or
 * an unknown type name. The pointers returned by entity() and Entity::attribute() point into the
 * model's own lists.
 */
#include "ManagedObjectModel.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace platform {

namespace {

std::optional<ManagedObjectModel::AttributeType> typeNamed(const QString &name)
{
    using T = ManagedObjectModel::AttributeType;
    // Type names match exactly and case-sensitively, so "Double" yields nullopt and the whole
    // model is rejected.
    if (name == u"double")
        return T::Double;
    if (name == u"date")
        return T::Date;
    if (name == u"integer")
        return T::Integer;
    if (name == u"text")
        return T::Text;
    return std::nullopt;
}

bool isIdentifier(const QString &name)
{
    // A letter first, then letters, digits or underscores. "a_1" passes; "_a", "1a", an empty
    // name, and names with spaces or quotes fail. Static, so the pattern is compiled once.
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z][A-Za-z0-9_]*$"));
    return identifier.match(name).hasMatch();
}

} // namespace

const ManagedObjectModel::Attribute *
ManagedObjectModel::Entity::attribute(const QString &name) const
{
    // The first attribute with the name wins; duplicates are not rejected when the model is read.
    for (const auto &a : attributes) {
        if (a.name == name)
            return &a;
    }
    return nullptr;
}

std::shared_ptr<ManagedObjectModel> ManagedObjectModel::fromResource(const QString &name)
{
    QFile file(QStringLiteral(":/model/%1.json").arg(name));
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    return fromJson(file.readAll());
}

std::shared_ptr<ManagedObjectModel> ManagedObjectModel::fromJson(const QByteArray &json)
{
    // Malformed JSON or a missing key both give an empty array, so the model is rejected.
    const QJsonArray entities = QJsonDocument::fromJson(json).object().value(u"entities").toArray();
    if (entities.isEmpty())
        return nullptr;
    auto model = std::make_shared<ManagedObjectModel>();
    for (const auto &e : entities) {
        Entity entity;
        entity.name = e.toObject().value(u"name").toString();
        // Names become SQL identifiers, so only plain identifiers are allowed.
        if (!isIdentifier(entity.name))
            return nullptr;
        for (const auto &a : e.toObject().value(u"attributes").toArray()) {
            const QString attributeName = a.toObject().value(u"name").toString();
            const auto type = typeNamed(a.toObject().value(u"type").toString());
            if (!isIdentifier(attributeName) || !type)
                return nullptr;
            entity.attributes.append({attributeName, *type});
        }
        model->m_entities.append(entity);
    }
    return model;
}

const ManagedObjectModel::Entity *ManagedObjectModel::entity(const QString &name) const
{
    for (const auto &e : m_entities) {
        if (e.name == name)
            return &e;
    }
    return nullptr;
}

} // namespace platform
