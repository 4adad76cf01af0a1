#include "ChartGeometry.h"

#include "UnitCodes.h"

#include "platform/Calendar.h"
#include "platform/Format.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

namespace ChartGeometry {

namespace {
// The first value, replaced by every later one that `better` prefers; 0 for no values.
template <class Better> double extreme(const QList<ChartSample> &series, Better better)
{
    double result = series.isEmpty() ? 0 : series.first().value;
    for (const ChartSample &sample : series)
        if (better(sample.value, result))
            result = sample.value;
    return result;
}
} // namespace

double getMaxValueFromArray(const QList<ChartSample> &series)
{
    return extreme(series, std::greater<double>());
}

double getMinValueFromArray(const QList<ChartSample> &series)
{
    return extreme(series, std::less<double>());
}

double marginFor(int type, int unit)
{
    if (type != kChartTypePressure) {
        switch (unit) {
        case AltitudeUnitMeter:
            return 20;
        case AltitudeUnitFeet:
            return 60;
        default:
            return 0;
        }
    }
    switch (unit) {
    case PressureUnitKPa:
        return 7;
    case PressureUnitMBar:
    case PressureUnitHPa:
        return 50;
    case PressureUnitInHG:
        return 3;
    case PressureUnitMmHG:
        return 10;
    case PressureUnitAtm:
        return 0.2;
    default:
        return 0;
    }
}

QDateTime windowStart(const QDateTime &endDate)
{
    return endDate.addSecs(-qint64(kWindowHours) * 3600);
}

namespace {

int xFor(const QDateTime &start, const QDateTime &date)
{
    // Whole minutes, so readings in the same minute share their x. A row dated far in the
    // future must not overflow the drawing coordinates.
    const qint64 minutes = platform::Calendar::wholeMinutesBetween(start, date);
    const qint64 limit = std::numeric_limits<int>::max() / kPointsPerMinute / 2;
    return int(std::clamp(minutes, -limit, limit)) * kPointsPerMinute;
}

double yFor(const ChartLayout &layout, double value)
{
    if (layout.flat)
        return layout.K - std::trunc(layout.K / 2);
    return layout.K - std::trunc(double(layout.scale) * (value - layout.N));
}

} // namespace

ChartLayout layout(const QList<QList<ChartSample>> &series, const QDateTime &endDate, int type,
                   int unit, double height)
{
    ChartLayout result;
    // Only series with readings set the range: an empty one has no value to show, and
    // counting it as 0 would squash the others against an edge. With no readings at all the
    // range is the margin around 0.
    bool any = false;
    for (const QList<ChartSample> &samples : series) {
        if (samples.isEmpty())
            continue;
        const double low = getMinValueFromArray(samples);
        const double high = getMaxValueFromArray(samples);
        result.N = any ? std::min(result.N, low) : low;
        result.M = any ? std::max(result.M, high) : high;
        any = true;
    }
    const double margin = marginFor(type, unit);
    result.N -= margin;
    result.M += margin;
    result.K = height - kFootHeight;
    result.scale = result.M > result.N ? float(result.K / (result.M - result.N)) : 0.0f;
    // A range too narrow for a finite scale is drawn as an empty one.
    result.flat = !(result.scale > 0) || !std::isfinite(result.scale);
    if (result.flat)
        result.scale = 0;

    for (int i = 0; i <= 4; ++i)
        result.gridValues[i] = i == 0   ? result.M
                               : i == 4 ? result.N
                                        : result.M - (result.M - result.N) / 4 * i;

    // In UTC, as the store's dates are: minutes between dates of one time spec come cheap.
    const QDateTime start = windowStart(endDate).toUTC();
    for (const QList<ChartSample> &samples : series) {
        QList<QPointF> points;
        points.reserve(samples.size());
        for (const ChartSample &sample : samples)
            points.append(QPointF(xFor(start, sample.date), yFor(result, sample.value)));
        result.points.append(points);
    }
    return result;
}

QList<QDateTime> timeLabelDates(const QDateTime &endDate)
{
    const QDateTime start = windowStart(endDate);
    QList<QDateTime> dates;
    for (int i = 0; i <= kContentWidth / kGridStep; ++i)
        dates.append(start.addSecs(qint64(i * kGridStep / kPointsPerMinute) * 60));
    return dates;
}

QString timeLabelText(const QDateTime &date)
{
    return platform::Calendar::format(date, QStringLiteral("dd MMM HH:mm"));
}

QString valueLabelText(double value)
{
    return platform::Format::string(QStringLiteral("%0.2f"), {value});
}

} // namespace ChartGeometry
