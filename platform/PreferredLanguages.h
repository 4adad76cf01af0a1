#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// The user's preferred languages, most preferred first, as language codes with an optional
// region ("it", "de", "it-IT"), taken from the system locale's interface languages.
class PreferredLanguages
{
public:
    static QStringList all();
    // The first entry; empty when the system names none.
    static QString first();

    // Tests set the list the system would give; an empty list goes back to the system's.
    static void setOverride(const QStringList &languages);
};

} // namespace platform
