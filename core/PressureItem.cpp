/*
 * Converts a kPa reading into display units through a table indexed by the unit code, gives each
 * unit's name and decimal count, and, unless history is compiled out, writes the reading in kPa to
 * the history.
 */
#include "PressureItem.h"

#ifndef VINDEMARK_WITHOUT_HISTORY
#include "HistoryRow.h"
#endif

#include <array>

namespace {

struct PressureUnit
{
    const char *name;
    double factor; // 0: the kPa value as it is
    std::int32_t decimals;
};

// The row order must match the PressureUnitCode values, since unitFor indexes by code.
constexpr std::array<PressureUnit, 7> kUnits{{
    {"kPa", 0, 3},
    {"mBar", 10, 2},
    {"inHG", 0.295301, 2},
    {"mmHG", 7.50061683, 2},
    {"hPa", 10, 3},
    {"atm", 0.00986923267, 4},
    {"psi", 0.145037738, 3},
}};
constexpr std::int32_t kOtherUnitDecimals = 2;

const PressureUnit *unitFor(PressureUnitCode code)
{
    // Negative codes wrap to huge unsigned values and fall outside the table.
    const auto index = static_cast<std::uint32_t>(code);
    // Null for any code past the table; each caller picks its own fallback.
    return index < kUnits.size() ? &kUnits[index] : nullptr;
}

} // namespace

PressureItem::PressureItem(double pressure, const QDateTime &currentDate)
    : m_date(currentDate), m_pressure(pressure)
{
}

double PressureItem::getPressureFromUnit(PressureUnitCode unit) const
{
    const PressureUnit *u = unitFor(unit);
    // 101.325 kPa in mBar gives 1013.25; an unknown code gives the kPa value unchanged.
    return u && u->factor != 0 ? m_pressure * u->factor : m_pressure;
}

QString PressureItem::getUnitNameFromUnit(PressureUnitCode unit)
{
    const PressureUnit *u = unitFor(unit);
    // Unknown codes are named kPa, matching the unconverted value they get.
    return QString::fromLatin1(u ? u->name : kUnits[PressureUnitKPa].name);
}

std::int32_t PressureItem::getDecimalForUnit(PressureUnitCode unit)
{
    const PressureUnit *u = unitFor(unit);
    // Unknown codes get two decimals.
    return u ? u->decimals : kOtherUnitDecimals;
}

#ifndef VINDEMARK_WITHOUT_HISTORY
void PressureItem::saveInDBfor(std::int32_t flag) const
{
    HistoryRow::write(flag == 0 ? QStringLiteral("PressureAbsolute")
                                : QStringLiteral("PressureSea"),
                      QStringLiteral("pressureInKPA"), m_pressure);
}
#endif
