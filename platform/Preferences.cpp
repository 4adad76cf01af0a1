#include "Preferences.h"

#include "PlainIniFormat.h"

#include <QDir>
#include <QStandardPaths>

namespace platform {

QString Preferences::folder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/vindemark");
}

Preferences Preferences::standard()
{
    return Preferences(folder() + QStringLiteral("/Vindemark.conf"));
}

Preferences Preferences::suite(const QString &name)
{
    return Preferences(folder() + QLatin1Char('/') + name + QStringLiteral(".conf"));
}

Preferences::Preferences(const QString &filePath)
    : m_settings(std::make_unique<QSettings>(filePath, PlainIniFormat::format()))
{
}

void Preferences::prepareToWrite()
{
    // Reading makes nothing (the today widget only reads): the folder is made by the first
    // change, before QSettings saves it on sync or when it is destroyed.
    if (!m_folderMade)
        m_folderMade = QDir().mkpath(QFileInfo(m_settings->fileName()).absolutePath());
}

bool Preferences::contains(const QString &key) const
{
    return m_settings->contains(key);
}

int Preferences::integer(const QString &key) const
{
    return integerValue(key).value_or(0);
}

std::optional<int> Preferences::integerValue(const QString &key) const
{
    // Strictly a whole number of the int range: "3.7", "nan" or 2147483648 are not one.
    bool ok = false;
    const int value = m_settings->value(key).toString().trimmed().toInt(&ok, 10);
    return ok ? std::optional<int>(value) : std::nullopt;
}

bool Preferences::boolean(const QString &key) const
{
    return m_settings->value(key).toBool();
}

QString Preferences::text(const QString &key) const
{
    return m_settings->value(key).toString();
}

QDateTime Preferences::date(const QString &key) const
{
    return QDateTime::fromString(m_settings->value(key).toString(), Qt::ISODateWithMs);
}

void Preferences::setInteger(const QString &key, int value)
{
    prepareToWrite();
    m_settings->setValue(key, value);
}

void Preferences::setBoolean(const QString &key, bool value)
{
    prepareToWrite();
    m_settings->setValue(key, value);
}

void Preferences::setText(const QString &key, const QString &value)
{
    prepareToWrite();
    m_settings->setValue(key, value);
}

void Preferences::setDate(const QString &key, const QDateTime &value)
{
    prepareToWrite();
    m_settings->setValue(key, value.toUTC().toString(Qt::ISODateWithMs));
}

void Preferences::remove(const QString &key)
{
    prepareToWrite();
    m_settings->remove(key);
}

bool Preferences::synchronize()
{
    // The reader never reports a damaged file, so the status tells of the write alone.
    m_settings->sync();
    return m_settings->status() == QSettings::NoError;
}

QString Preferences::filePath() const
{
    return m_settings->fileName();
}

} // namespace platform
