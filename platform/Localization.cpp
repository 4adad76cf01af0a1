/*
 * Loads one translator for the given locale into the application, replacing and deleting any
 * earlier one, and looks texts up by id through it.
 */
#include "Localization.h"

#include <QCoreApplication>
#include <QTranslator>

namespace platform {

void Localization::install(const QLocale &locale)
{
    static QTranslator *translator = nullptr;
    if (translator) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
    translator = new QTranslator(QCoreApplication::instance());
    // Looks for a vindemark_ file for the locale under :/i18n; if none loads, the English file is
    // tried, and a failure there is ignored.
    if (!translator->load(locale, QStringLiteral("vindemark"), QStringLiteral("_"),
                          QStringLiteral(":/i18n")))
        (void)translator->load(QStringLiteral(":/i18n/vindemark_en.qm"));
    QCoreApplication::installTranslator(translator);
}

QString Localization::localized(const char *key)
{
    // qtTrId hands back the id itself when no translation holds it.
    const QString text = qtTrId(key);
    return text == QLatin1String(key) ? QString() : text;
}

} // namespace platform
