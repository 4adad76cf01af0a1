#pragma once

#include "AppDelegate.h"

#include "platform/ManagedObjectContext.h"

#include <QDateTime>
#include <QString>
#include <QtMath>

// History rows as the main screen records them, for tests and benchmarks: one row of each
// kind every two minutes. Pressure falls slowly ahead of a front, with sea level above it;
// the altitudes follow a walk up a hill and back down, the GPS one a little noisier.
// Absolute pressure follows the walk too.
namespace HistoryRows {

inline constexpr int kStepSeconds = 120;

inline void insert(platform::ManagedObjectContext *context, const QString &entity,
                   const QDateTime &date, double value)
{
    platform::ManagedObject row = context->insertNewObject(entity);
    row.setValue(entity.startsWith(u"Pressure") ? QStringLiteral("pressureInKPA")
                                                : QStringLiteral("altitudeInMeter"),
                 value);
    row.setValue(QStringLiteral("date"), date);
}

// Metres above sea level `hoursBeforeEnd` before the last row: a walk from 400 m up a
// 350 m hill between two hours and one hour before the end, and back down in the last hour.
inline double walkAltitude(double hoursBeforeEnd)
{
    const double hb = hoursBeforeEnd;
    const double climb = hb >= 2 ? 0 : hb >= 1 ? 2 - hb : hb;
    return 400 + 350 * (0.5 - 0.5 * qCos(M_PI * climb));
}

// Rows of the kinds chosen, every two minutes from `hours` before `end` up to `end`.
inline void fill(AppDelegate *delegate, const QDateTime &end, double hours, bool pressure = true,
                 bool altitude = true)
{
    platform::ManagedObjectContext *context = delegate->managedObjectContext();
    const int steps = int(hours * 3600 / kStepSeconds);
    for (int i = 0; i <= steps; ++i) {
        const QDateTime date = end.addSecs(-qint64(steps - i) * kStepSeconds);
        const double t = hours * i / steps; // hours since the first row
        const double wobble = 0.02 * qSin(i * 0.7) + 0.01 * qSin(i * 2.3);
        const double altitudeNow = walkAltitude(hours - t);
        if (pressure) {
            const double sea = 101.6 - 0.06 * t + wobble;
            insert(context, QStringLiteral("PressureSea"), date, sea);
            // About 12 Pa less for every metre climbed.
            insert(context, QStringLiteral("PressureAbsolute"), date,
                   sea - altitudeNow * 0.0119 + wobble / 2);
        }
        if (altitude) {
            insert(context, QStringLiteral("AltitudeAir"), date, altitudeNow + 3 * qSin(i * 0.3));
            insert(context, QStringLiteral("AltitudeGPS"), date,
                   altitudeNow + 9 * qSin(i * 1.7) + 4 * qCos(i * 0.9));
        }
        // The context holds a bounded number of unsaved rows.
        if (i % 100 == 99)
            context->save();
    }
    context->save();
}

} // namespace HistoryRows
