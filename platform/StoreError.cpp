/*
 * Builds StoreError values for the SQLite-backed store from a Qt SQL error or from an open
 * failure, and turns them into log text. Both factories set the primary SQLite code first, because
 * advice() and isPassing() switch on it. They then take failureReason from advice() and fold the
 * path, the underlying message and that advice into localizedDescription. description() and
 * userInfoDescription() only format fields that are already set.
 */
#include "StoreError.h"

#include <QSqlError>

namespace platform {

namespace {

// SQLite's primary result codes that matter here.
enum SqliteCode
{
    // Only the primary codes that the switches below test are named here; any other code goes to
    // their default branches.
    Perm = 3,
    Busy = 5,
    Locked = 6,
    NoMem = 7,
    ReadOnly = 8,
    IoErr = 10,
    Corrupt = 11,
    Full = 13,
    CantOpen = 14,
    NotADb = 26
};

} // namespace

StoreError StoreError::writeFailure(const QSqlError &error, const QString &path)
{
    StoreError result;
    result.domain = QStringLiteral("SQLiteStore");
    result.code = 134030;
    // Extended codes carry the primary one in their low byte.
    result.sqliteCode = error.nativeErrorCode().toInt() & 0xff;
    // The database's own text is preferred; Qt's combined text is used only when the driver gave
    // none.
    result.underlying = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    // advice() reads sqliteCode, so sqliteCode must be set before this line.
    result.failureReason = result.advice();
    result.localizedDescription = QStringLiteral("The store %1 could not be written (%2). %3")
                                      .arg(path, result.underlying, result.failureReason);
    return result;
}

StoreError StoreError::openFailure(const QString &path, const QString &reason, int sqliteCode)
{
    StoreError result;
    result.domain = QStringLiteral("SQLiteStore");
    result.code = 256;
    result.sqliteCode = sqliteCode;
    result.underlying = reason;
    result.failureReason = result.advice();
    result.localizedDescription = QStringLiteral("The store %1 could not be opened (%2). %3")
                                      .arg(path, reason, result.failureReason);
    return result;
}

bool StoreError::isPassing() const
{
    // Only transient conditions return true, where the same write may succeed later as it stands.
    // Corrupt, ReadOnly, CantOpen and 0 all return false.
    switch (sqliteCode) {
    case Busy:
    case Locked:
    case NoMem:
    case IoErr:
    case Full:
        return true;
    default:
        return false;
    }
}

QString StoreError::advice() const
{
    switch (sqliteCode) {
    case Busy:
    case Locked:
        return QStringLiteral("Another program is using it; what could not be written is tried "
                              "again at the next save.");
    case Full:
        return QStringLiteral("The disk is full: free some space; what could not be written is "
                              "tried again at the next save.");
    case Perm:
    case ReadOnly:
    case CantOpen:
        return QStringLiteral("Check that the file and its folder can be written.");
    case Corrupt:
    case NotADb:
        return QStringLiteral("The file is damaged: quit the app and move the file aside to "
                              "start a new one.");
    default:
        return QStringLiteral("If this goes on, quit the app and move the file aside to start a "
                              "new one.");
    }
}

QString StoreError::description() const
{
    return QStringLiteral("Error Domain=%1 Code=%2 \"%3\"")
        .arg(domain)
        .arg(code)
        .arg(localizedDescription);
}

QString StoreError::userInfoDescription() const
{
    // Empty parts are left out, so an error without a reason or an underlying message prints only
    // the description inside the braces.
    QString info = QStringLiteral("{NSLocalizedDescription=%1").arg(localizedDescription);
    if (!failureReason.isEmpty())
        info += QStringLiteral(", NSLocalizedFailureReason=%1").arg(failureReason);
    if (!underlying.isEmpty())
        info += QStringLiteral(", NSUnderlyingError=%1").arg(underlying);
    return info + u'}';
}

} // namespace platform
