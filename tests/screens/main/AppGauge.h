#pragma once

#include "screens/main/ArcDialView.h"

#include "platform/Fonts.h"

#include <QMap>
#include <QString>

// The pressure gauge as the main screen makes it, for the gauge's tests and benchmark.
namespace AppGauge {

struct Range
{
    float min, max, divisions, subdivisions;
};

// The main screen's ranges per pressure unit.
inline const QMap<QString, Range> kRanges = {
    {"kPa", {60, 120, 6, 10}}, {"mBar", {600, 1200, 6, 10}}, {"hPa", {600, 1200, 6, 10}},
    {"inHG", {15, 40, 5, 5}},  {"mmHG", {450, 900, 9, 5}},   {"atm", {0, 2, 2, 5}},
    {"psi", {8, 18, 10, 1}},
};

// A gauge made and styled as the main screen makes it.
inline void configure(ArcDialView &gauge, const Range &range)
{
    gauge.setMinValue(range.min);
    gauge.setMaxValue(range.max);
    gauge.setScaleDivisions(range.divisions);
    gauge.setScaleSubdivisions(range.subdivisions);
    gauge.setScaleStartAngle(60);
    gauge.setScaleEndAngle(300);
    gauge.setShowInnerRim(false);
    gauge.setShowInnerBackground(false);
    gauge.setShowScale(true);
    gauge.setInnerBackgroundStyle(1);
    gauge.setShowScaleShadow(false);
    gauge.setScaleFont(platform::Fonts::named("AvenirNext-UltraLight", 0.053));
    gauge.setScalesubdivisionsAligment(1);
    gauge.setScaleSubdivisionsWidth(0.002f);
    gauge.setScaleSubdivisionsLength(0.04f);
    gauge.setScaleDivisionsWidth(0.007f);
    gauge.setScaleDivisionsLength(0.07f);
    gauge.setNeedleStyle(1);
    gauge.setNeedleWidth(0.012f);
    gauge.setNeedleHeight(0.4f);
    gauge.setNeedleScrewStyle(1);
    gauge.setNeedleScrewRadius(0.05f);
    gauge.setScaleDivisionColor(Qt::white);
    gauge.setScaleSubDivisionColor(Qt::white);
    gauge.setRangeLabelsFontColor(Qt::white);
}

} // namespace AppGauge
