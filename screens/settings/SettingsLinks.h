#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QUrl>

// The information links of the settings screen and the texts of its footers.
namespace SettingsLinks {

// The maker's support page: Italian when the first preferred language is exactly "it".
QUrl supportPage(const QString &firstPreferredLanguage);
// The store's rating page of this app and the list of the maker's apps; where the build sets
// no address, the software centre's page of the app (appstream://<component id>).
QUrl ratePage();
QUrl makerWebSite();
QUrl makerApps();

// Day, full month name, year and time of day in 24 hours, in the locale's words.
QString serviceFooterDate(const QDateTime &date, const QLocale &locale = QLocale());

} // namespace SettingsLinks
