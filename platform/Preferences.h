#pragma once

#include <QDateTime>
#include <QSettings>
#include <QString>
#include <memory>
#include <optional>

namespace platform {

// A preferences domain stored as one INI file under the XDG config folder, holding plain
// texts and numbers only (see PlainIniFormat).
// `standard()` is the app's own; `suite(name)` is a file shared between processes
// (the app group). Both are opened anew on each call, so a reader sees what
// another process has saved.
class Preferences
{
public:
    static Preferences standard();
    static Preferences suite(const QString &name);
    static QString folder();

    explicit Preferences(const QString &filePath);

    bool contains(const QString &key) const;
    int integer(const QString &key) const; // 0 when absent or not a whole number
    std::optional<int> integerValue(const QString &key) const;
    bool boolean(const QString &key) const;
    QString text(const QString &key) const;
    QDateTime date(const QString &key) const; // invalid when absent or unreadable

    void setInteger(const QString &key, int value);
    void setBoolean(const QString &key, bool value);
    void setText(const QString &key, const QString &value);
    void setDate(const QString &key, const QDateTime &value);
    void remove(const QString &key);

    // Writes pending changes to disk and reads others'; false when the file could not be written.
    bool synchronize();
    QString filePath() const;

private:
    void prepareToWrite();

    std::unique_ptr<QSettings> m_settings;
    bool m_folderMade = false;
};

} // namespace platform
