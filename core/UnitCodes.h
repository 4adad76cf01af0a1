/*
 * Integer codes for the pressure unit, altitude unit and sea-level service choices, kept as plain
 * 32-bit integers so the preferences can store them directly.
 */
#pragma once

#include <cstdint>

// Codes of the user's unit and service choices, as stored in the preferences.
using PressureUnitCode = std::int32_t;
// SettingsItem keeps a stored code only within KPa..Psi, Meter..Feet or Yahoo..WorldWeatherOnline,
// so a new code must extend a range at its end.
inline constexpr PressureUnitCode PressureUnitKPa = 0;
inline constexpr PressureUnitCode PressureUnitMBar = 1;
inline constexpr PressureUnitCode PressureUnitInHG = 2;
inline constexpr PressureUnitCode PressureUnitMmHG = 3;
inline constexpr PressureUnitCode PressureUnitHPa = 4;
inline constexpr PressureUnitCode PressureUnitAtm = 5;
inline constexpr PressureUnitCode PressureUnitPsi = 6;

using AltitudeUnitCode = std::int32_t;
inline constexpr AltitudeUnitCode AltitudeUnitMeter = 0;
inline constexpr AltitudeUnitCode AltitudeUnitFeet = 1;

using SeaServiceCode = std::int32_t;
inline constexpr SeaServiceCode SeaServiceYahoo = 0;
inline constexpr SeaServiceCode SeaServiceOpenWeatherMap = 1;
inline constexpr SeaServiceCode SeaServiceWorldWeatherOnline = 2;
