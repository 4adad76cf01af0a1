#pragma once

#include "UnitCodes.h"

#include <QDateTime>
#include <QString>

// One altitude reading: metres and the moment it was taken.
class AltitudeItem
{
public:
    AltitudeItem(double altitude, const QDateTime &currentDate);

    double getAltitudeFromUnit(AltitudeUnitCode unit) const;
    static QString getUnitNameFromUnit(AltitudeUnitCode unit);
    // Records the reading in the history: AltitudeGPS for flag 0, AltitudeAir otherwise.
    void saveInDBfor(std::int32_t flag) const;

    QDateTime date() const { return m_date; }
    void setDate(const QDateTime &date) { m_date = date; }
    double altitude() const { return m_altitude; }
    void setAltitude(double altitude) { m_altitude = altitude; }

private:
    QDateTime m_date;
    double m_altitude;
};
