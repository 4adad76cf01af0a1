#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QString>
#include <optional>

// Reads the pressure out of the weather services' JSON answers. Each reader takes the raw
// body and gives the pressure in kPa, or nothing when the answer has no usable pressure.
// A pressure that no real atmosphere has is not usable: the reader then gives nothing and
// says why in `fault` (when given). They never throw and accept any bytes.
class WeatherAnswerReader
{
public:
    // Sea-level pressures on record lie between 87.0 kPa (in a typhoon's eye) and 108.4 kPa
    // (a Siberian winter high): the bounds leave a margin on both sides.
    static constexpr double kMinSeaLevelKPa = 85.0;
    static constexpr double kMaxSeaLevelKPa = 110.0;
    // Ground-level pressure: the barometer's own bounds, from high mountains to below sea level.
    static constexpr double kMinGroundKPa = 30.0;
    static constexpr double kMaxGroundKPa = 110.0;

    // A JSON number as it is; a string as the decimal number it begins with (leading
    // blanks skipped, a point as the separator, 0 when it begins with no number); nothing
    // for any other kind, and for values that are not finite.
    static std::optional<double> numericValue(const QJsonValue &value);

    // OpenWeatherMap current weather: main.sea_level, else main.pressure (hPa).
    static std::optional<double> readOpenWeatherMap(const QByteArray &body,
                                                    QString *fault = nullptr);
    // Yahoo weather query: query.results.channel.atmosphere.pressure, with the unit in
    // channel.units.pressure, which must be "in" or "mb".
    static std::optional<double> readYahoo(const QByteArray &body, QString *fault = nullptr);
    // World Weather Online: data.current_condition[0].pressure (hPa).
    static std::optional<double> readWorldWeatherOnline(const QByteArray &body,
                                                        QString *fault = nullptr);
    // OpenWeatherMap forecast: the first entry of "list" (an array, or an object keyed
    // "0"), its main.grnd_level, else main.pressure, else 0.
    static std::optional<double> readForecast(const QByteArray &body, QString *fault = nullptr);
};
