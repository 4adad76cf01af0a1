#pragma once

#include <QString>

class QSqlError;

namespace platform {

// What went wrong in the object store, with the texts a log line needs.
struct StoreError
{
    QString domain;
    int code = 0;
    QString localizedDescription;
    QString failureReason;
    QString underlying;    // the lower layer's own message, when there is one
    int sqliteCode = 0;    // SQLite's primary result code; 0 when SQLite gave none
    bool repeated = false; // the same failure as the store's previous one: already reported

    // A failure of the store at `path` while writing, from SQLite's own error.
    static StoreError writeFailure(const QSqlError &error, const QString &path);
    // The store at `path` could not be opened: SQLite's (or the file system's) `reason`, and
    // SQLite's result code when it gave one.
    static StoreError openFailure(const QString &path, const QString &reason, int sqliteCode);

    // Worth retrying as it stands: the store is busy, full or hit an I/O error.
    bool isPassing() const;
    // What the user can do about it, as a sentence.
    QString advice() const;
    QString description() const;
    QString userInfoDescription() const;
};

} // namespace platform
