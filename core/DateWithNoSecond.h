#pragma once

#include <QDateTime>

// The date cut to its whole minute in local time (seconds and their fraction dropped).
QDateTime dateWithNoSecond(const QDateTime &date);
