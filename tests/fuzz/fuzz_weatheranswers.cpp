// libFuzzer target for the weather answer readers: every reader reads each input as an
// answer body, so the fixtures serve as seeds as they are. A reading, when there is one,
// must be a finite number, and a reading refused as implausible says why.
#include "WeatherAnswerReader.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using Reader = std::optional<double> (*)(const QByteArray &, QString *);
    static constexpr Reader readers[] = {
        &WeatherAnswerReader::readOpenWeatherMap,
        &WeatherAnswerReader::readYahoo,
        &WeatherAnswerReader::readWorldWeatherOnline,
        &WeatherAnswerReader::readForecast,
    };
    const QByteArray body(reinterpret_cast<const char *>(data), qsizetype(size));
    for (const Reader reader : readers) {
        QString fault;
        const std::optional<double> kPa = reader(body, &fault);
        if ((kPa && !std::isfinite(*kPa)) || (kPa && !fault.isEmpty()))
            std::abort();
    }
    return 0;
}
