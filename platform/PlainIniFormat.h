#pragma once

#include <QSettings>
#include <QString>
#include <optional>

namespace platform {

// The INI text that QSettings writes, read and written as plain texts and numbers only. A value
// stored as a serialised Qt value ("@Variant(...)", "@ByteArray(...)", ...) is skipped, never
// decoded: decoding one can make Qt allocate whatever size the file claims. Files written by
// QSettings' own INI format read back the same, and ours read back the same in QSettings.
class PlainIniFormat
{
public:
    // The format to open a QSettings file with; registered once per process.
    static QSettings::Format format();

    // Never fails: lines that cannot be read are skipped.
    static bool read(QIODevice &device, QSettings::SettingsMap &map);
    static bool write(QIODevice &device, const QSettings::SettingsMap &map);

    // The text of one value as written after "="; nullopt for a serialised Qt value and for
    // an escape that names no Unicode character.
    static std::optional<QString> valueFromText(const QString &text);
    static QString textFromValue(const QVariant &value);
    // A key as written before "=" (or in a [group]), and back: any key read from a file is
    // written so that it reads back the same.
    static QString keyFromText(const QString &text);
    static QString textFromKey(const QString &key);

    // Runs `hook` before each file is written, in whichever process object writes it; null
    // for none. Lets a test end the process between two writes, as a kill would.
    static void setBeforeEachWrite(void (*hook)());
};

} // namespace platform
