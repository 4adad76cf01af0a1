/*
 * Holds one altitude reading in metres with its date, converts it to feet on request and writes it
 * to the history in metres.
 */
#include "AltitudeItem.h"

#include "HistoryRow.h"

namespace {
constexpr double kFeetPerMetre = 3.2808;
}

AltitudeItem::AltitudeItem(double altitude, const QDateTime &currentDate)
    : m_date(currentDate), m_altitude(altitude)
{
}

double AltitudeItem::getAltitudeFromUnit(AltitudeUnitCode unit) const
{
    // Any code other than feet gives the stored metres unchanged; 100 m in feet gives 328.08.
    return unit == AltitudeUnitFeet ? m_altitude * kFeetPerMetre : m_altitude;
}

QString AltitudeItem::getUnitNameFromUnit(AltitudeUnitCode unit)
{
    return unit == AltitudeUnitFeet ? QStringLiteral("ft") : QStringLiteral("m");
}

void AltitudeItem::saveInDBfor(std::int32_t flag) const
{
    HistoryRow::write(flag == 0 ? QStringLiteral("AltitudeGPS") : QStringLiteral("AltitudeAir"),
                      QStringLiteral("altitudeInMeter"), m_altitude);
}
