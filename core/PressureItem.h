#pragma once

#include "UnitCodes.h"

#include <QDateTime>
#include <QString>

// One pressure reading: kPa and the moment it was taken or received.
class PressureItem
{
public:
    PressureItem(double pressure, const QDateTime &currentDate);

    double getPressureFromUnit(PressureUnitCode unit) const;
    static QString getUnitNameFromUnit(PressureUnitCode unit);
    static std::int32_t getDecimalForUnit(PressureUnitCode unit);

#ifndef VINDEMARK_WITHOUT_HISTORY
    // Records the reading in the history: PressureAbsolute for flag 0, PressureSea otherwise.
    void saveInDBfor(std::int32_t flag) const;
#endif

    QDateTime date() const
    {
        return m_date;
    }
    void setDate(const QDateTime &date)
    {
        m_date = date;
    }
    double pressure() const
    {
        return m_pressure;
    }
    void setPressure(double pressure)
    {
        m_pressure = pressure;
    }

private:
    QDateTime m_date;
    double m_pressure;
};
