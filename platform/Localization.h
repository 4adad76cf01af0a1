#pragma once

#include <QLocale>
#include <QString>

namespace platform {

// Texts by key from the app's translations; the empty text when a key is missing.
class Localization
{
public:
    // Loads the translation for `locale` (English when none fits). Call once at start.
    static void install(const QLocale &locale = QLocale());
    static QString localized(const char *key);
};

} // namespace platform
