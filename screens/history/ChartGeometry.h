#pragma once

#include <QDateTime>
#include <QList>
#include <QPointF>
#include <QString>
#include <array>

// One reading as the chart sees it: its date and its value in the unit shown.
struct ChartSample
{
    QDateTime date;
    double value = 0;
};

// Where a chart's readings go: the value range with its margin, the scale and every
// reading's position in the scrolling content. Computed once when a chart is built.
struct ChartLayout
{
    double N = 0;      // value at the baseline
    double M = 0;      // value at the top
    double K = 0;      // plotting height: the value axis runs from y = 0 (M) to y = K (N)
    float scale = 0;   // points per unit of value; 0 when the range is empty
    bool flat = false; // empty range (N = M): every reading lies at mid-height
    QList<QList<QPointF>> points;       // x whole points, y = K minus whole points
    std::array<double, 5> gridValues{}; // value labels from the top (M) to the baseline (N)
};

// The chart's arithmetic, kept apart from its drawing so that it can be checked alone.
namespace ChartGeometry {

inline constexpr int kChartTypePressure = 0;
inline constexpr int kContentWidth = 3600; // 12 hours at 5 points a minute
inline constexpr int kPointsPerMinute = 5;
inline constexpr int kWindowHours = 12;
inline constexpr int kGridStep = 150;     // a time grid line every 30 minutes
inline constexpr double kFootHeight = 33; // below the baseline: the time labels

// The largest or smallest value of a series; 0 for an empty series.
double getMaxValueFromArray(const QList<ChartSample> &series);
double getMinValueFromArray(const QList<ChartSample> &series);

// Space added below and above the readings, by chart type and unit code.
double marginFor(int type, int unit);

QDateTime windowStart(const QDateTime &endDate);

// The whole layout of a chart `height` points high whose window ends at `endDate`.
ChartLayout layout(const QList<QList<ChartSample>> &series, const QDateTime &endDate, int type,
                   int unit, double height);

// The dates of the time grid's labels: every 30 minutes from the window start, 25 of them.
QList<QDateTime> timeLabelDates(const QDateTime &endDate);
QString timeLabelText(const QDateTime &date);
QString valueLabelText(double value);

} // namespace ChartGeometry
