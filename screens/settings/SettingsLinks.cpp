/*
 * Builds the settings screen's link addresses from the build settings and formats the service
 * footer's date. The two store pages fall back to an appstream address built from the APPSTREAM_ID
 * setting when their own setting is empty.
 */
#include "SettingsLinks.h"

#include "platform/BuildSettings.h"

using platform::BuildSettings;

namespace SettingsLinks {

namespace {
QUrl storePage(QStringView setting)
{
    const QString address = BuildSettings::value(setting);
    if (!address.isEmpty())
        return QUrl(address);
    // Reached only when the named setting gives an empty address.
    return QUrl(QStringLiteral("appstream://") + BuildSettings::value(u"APPSTREAM_ID"));
}
} // namespace

QUrl supportPage(const QString &firstPreferredLanguage)
{
    return QUrl(BuildSettings::value(firstPreferredLanguage == u"it" ? u"SUPPORT_URL_IT"
                                                                     : u"SUPPORT_URL_EN"));
}

QUrl ratePage()
{
    return storePage(u"STORE_RATE_URL");
}

QUrl makerWebSite()
{
    return QUrl(BuildSettings::value(u"WEB_URL"));
}

QUrl makerApps()
{
    return storePage(u"STORE_APPS_URL");
}

QString serviceFooterDate(const QDateTime &date, const QLocale &locale)
{
    // An invalid date gives an empty text rather than a formatted one.
    if (!date.isValid())
        return {};
    // Converted to local time first, so the footer shows the device's clock whatever zone the date
    // carries.
    return locale.toString(date.toLocalTime(), QStringLiteral("dd MMMM yyyy HH:mm:ss"));
}

} // namespace SettingsLinks
