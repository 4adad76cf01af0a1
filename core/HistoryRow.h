#pragma once

#include <QString>

// Writes one reading as a history row, dated at the moment of writing.
class HistoryRow
{
public:
    // Does nothing when the history store is not available; logs a failed save once.
    static void write(const QString &entity, const QString &valueAttribute, double value);
};
