/*
 * Turns each weather service's raw JSON answer into one pressure in kPa. Every reader parses the
 * body into a top-level object and walks a fixed chain of nested objects to one pressure field. It
 * reads that field with numericValue, divides hPa by ten, and checks the result against the
 * sea-level or ground-level bounds. A missing level, a wrong JSON kind or a failed parse ends in
 * nothing rather than an exception. Only the bounds check writes `fault`.
 */
#include "WeatherAnswerReader.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>

namespace {

// The services answer in hPa, so 1013.25 hPa becomes 101.325 kPa.
constexpr double kHPaPerKPa = 10.0;

std::optional<QJsonObject> topLevelObject(const QByteArray &body)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    // Bad syntax and a top level that is an array or a scalar both count as no answer.
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return document.object();
}

// The value under `key` when it is an object.
std::optional<QJsonObject> objectAt(const QJsonObject &object, const QString &key)
{
    const QJsonValue value = object.value(key);
    // A missing key gives an undefined value, which is not an object, so absence and a wrong kind
    // are treated alike.
    if (!value.isObject())
        return std::nullopt;
    return value.toObject();
}

std::optional<double> inKPa(std::optional<double> hPa)
{
    // An unreadable value stays absent through the conversion, so plausible lets it through
    // without writing a fault.
    if (!hPa)
        return std::nullopt;
    return *hPa / kHPaPerKPa;
}

bool isBlank(QChar c)
{
    // Only ASCII whitespace is skipped; any other space character stops the skip, and the text
    // then reads as no number.
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f';
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The longest prefix of `text` (after blanks) that reads as a decimal number:
// [sign] digits [. digits] [exponent], with at least one digit.
QString leadingNumber(const QString &text)
{
    // Traced: " 1015.3 mb" skips the blank, counts 1015 and then 3, finds no exponent and returns
    // "1015.3"; "-.5" returns "-.5".
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && isBlank(text[i]))
        ++i;
    const qsizetype start = i;
    if (i < n && (text[i] == u'+' || text[i] == u'-'))
        ++i;
    qsizetype digits = 0;
    for (; i < n && isDigit(text[i]); ++i)
        ++digits;
    if (i < n && text[i] == u'.') {
        ++i;
        for (; i < n && isDigit(text[i]); ++i)
            ++digits;
    }
    // A sign or point alone ("-", ".") has no digit and yields an empty string.
    if (digits == 0)
        return {};
    qsizetype end = i;
    // An exponent is taken only when a digit follows its optional sign, so "12e+" yields "12"
    // rather than nothing.
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        qsizetype j = i + 1;
        if (j < n && (text[j] == u'+' || text[j] == u'-'))
            ++j;
        if (j < n && isDigit(text[j])) {
            while (j < n && isDigit(text[j]))
                ++j;
            end = j;
        }
    }
    return text.mid(start, end - start);
}

// `kPa` when it lies within [min, max]; else nothing, and `fault` says why.
std::optional<double> plausible(std::optional<double> kPa, const char *what, double min, double max,
                                QString *fault)
{
    // Absence passes through unchanged; the bounds are inclusive, so exactly 85.0 kPa is accepted.
    if (!kPa || (*kPa >= min && *kPa <= max))
        return kPa;
    // Callers may pass no fault string; the value is still rejected.
    if (fault)
        *fault = QStringLiteral("%1 %2 kPa is outside %3-%4 kPa; not used")
                     .arg(QLatin1String(what))
                     .arg(*kPa)
                     .arg(min)
                     .arg(max);
    return std::nullopt;
}

std::optional<double> seaLevel(std::optional<double> kPa, QString *fault)
{
    return plausible(kPa, "Sea-level pressure", WeatherAnswerReader::kMinSeaLevelKPa,
                     WeatherAnswerReader::kMaxSeaLevelKPa, fault);
}

std::optional<double> groundLevel(std::optional<double> kPa, QString *fault)
{
    return plausible(kPa, "Ground-level pressure", WeatherAnswerReader::kMinGroundKPa,
                     WeatherAnswerReader::kMaxGroundKPa, fault);
}

} // namespace

std::optional<double> WeatherAnswerReader::numericValue(const QJsonValue &value)
{
    double number = 0;
    bool inRange = true;
    if (value.isDouble()) {
        number = value.toDouble();
    } else if (value.isString()) {
        // A string with no leading number leaves `number` at 0. As a sea level that is 0 kPa,
        // which the bounds then reject with a fault.
        const QString digits = leadingNumber(value.toString());
        if (!digits.isEmpty())
            number = digits.toLatin1().toDouble(&inRange);
    } else {
        // Booleans, nulls, arrays and objects are never read as numbers.
        return std::nullopt;
    }
    // A number beyond double's range is no pressure.
    if (!inRange || !std::isfinite(number))
        return std::nullopt;
    return number;
}

std::optional<double> WeatherAnswerReader::readOpenWeatherMap(const QByteArray &body,
                                                              QString *fault)
{
    const auto top = topLevelObject(body);
    if (!top)
        return std::nullopt;
    const auto main = objectAt(*top, QStringLiteral("main"));
    if (!main)
        return std::nullopt;
    // sea_level wins over pressure. A sea_level key with an unreadable value gives nothing; it
    // does not fall back to pressure.
    if (main->contains(u"sea_level"))
        return seaLevel(inKPa(numericValue(main->value(u"sea_level"))), fault);
    if (main->contains(u"pressure"))
        return seaLevel(inKPa(numericValue(main->value(u"pressure"))), fault);
    return std::nullopt;
}

std::optional<double> WeatherAnswerReader::readYahoo(const QByteArray &body, QString *fault)
{
    const auto top = topLevelObject(body);
    if (!top)
        return std::nullopt;
    const auto query = objectAt(*top, QStringLiteral("query"));
    // Each level is looked up only when the one above it is an object, so any break in the chain
    // ends at the channel check.
    const auto results = query ? objectAt(*query, QStringLiteral("results")) : std::nullopt;
    const auto channel = results ? objectAt(*results, QStringLiteral("channel")) : std::nullopt;
    if (!channel)
        return std::nullopt;

    std::optional<QJsonValue> unit;
    // The unit is gathered before the atmosphere, but it is checked only after a pressure is known
    // to exist.
    if (const auto units = objectAt(*channel, QStringLiteral("units"));
        units && units->contains(u"pressure"))
        unit = units->value(u"pressure");

    const auto atmosphere = objectAt(*channel, QStringLiteral("atmosphere"));
    if (!atmosphere || !atmosphere->contains(u"pressure"))
        return std::nullopt;
    // Both unit names are read alike, as hectopascals: the service's figures were
    // millibars whichever name it gave.
    if (!unit || !unit->isString() || (unit->toString() != u"in" && unit->toString() != u"mb"))
        return std::nullopt;
    return seaLevel(inKPa(numericValue(atmosphere->value(u"pressure"))), fault);
}

std::optional<double> WeatherAnswerReader::readWorldWeatherOnline(const QByteArray &body,
                                                                  QString *fault)
{
    const auto top = topLevelObject(body);
    if (!top)
        return std::nullopt;
    const auto data = objectAt(*top, QStringLiteral("data"));
    if (!data)
        return std::nullopt;
    const QJsonValue conditions = data->value(u"current_condition");
    // Only the first condition is read; a non-array or an empty array gives nothing.
    if (!conditions.isArray() || conditions.toArray().isEmpty())
        return std::nullopt;
    const QJsonValue first = conditions.toArray().first();
    if (!first.isObject() || !first.toObject().contains(u"pressure"))
        return std::nullopt;
    return seaLevel(inKPa(numericValue(first.toObject().value(u"pressure"))), fault);
}

std::optional<double> WeatherAnswerReader::readForecast(const QByteArray &body, QString *fault)
{
    const auto top = topLevelObject(body);
    if (!top || !top->contains(u"list"))
        return std::nullopt;
    const QJsonValue list = top->value(u"list");
    QJsonValue entry;
    if (list.isArray()) {
        if (list.toArray().isEmpty())
            return std::nullopt;
        entry = list.toArray().first();
    } else if (list.isObject()) {
        // In the object form the key "0" stands for the first entry; an object without it gives
        // nothing.
        if (!list.toObject().contains(u"0"))
            return std::nullopt;
        entry = list.toObject().value(u"0");
    } else {
        return std::nullopt;
    }
    if (!entry.isObject())
        return std::nullopt;
    const auto main = objectAt(entry.toObject(), QStringLiteral("main"));
    if (!main)
        return std::nullopt;
    // Ground bounds are wider, so 800 hPa becomes 80 kPa and passes here, though it would fail as
    // a sea level.
    if (main->contains(u"grnd_level"))
        return groundLevel(inKPa(numericValue(main->value(u"grnd_level"))), fault);
    if (main->contains(u"pressure"))
        return groundLevel(inKPa(numericValue(main->value(u"pressure"))), fault);
    // An entry without any pressure still reads, as 0 kPa.
    return 0.0;
}
