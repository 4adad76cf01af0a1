#include "PreferredLanguages.h"

#include <QLocale>

namespace platform {

namespace {
QStringList &overridden()
{
    static QStringList languages;
    return languages;
}
} // namespace

QStringList PreferredLanguages::all()
{
    if (!overridden().isEmpty())
        return overridden();
    QStringList languages = QLocale::system().uiLanguages();
    // Codes with a hyphen, as "it-IT", whatever separator the system used.
    for (QString &language : languages)
        language.replace(QLatin1Char('_'), QLatin1Char('-'));
    return languages;
}

QString PreferredLanguages::first()
{
    return all().value(0);
}

void PreferredLanguages::setOverride(const QStringList &languages)
{
    overridden() = languages;
}

} // namespace platform
