#pragma once

#include <QColor>
#include <QLineF>
#include <QString>

// One tick of the gauge's scale, laid out in the unit square as if the tick pointed
// straight up from the centre; `rotation` turns it about the centre onto its place.
struct ScaleTick
{
    int index = 0;
    float value = 0;
    bool major = false;
    qreal rotation = 0; // degrees, clockwise
    QLineF line;        // from the outer end inwards
    qreal lineWidth = 0;
    QColor color;
    QString label;      // empty for a minor tick
    qreal labelTop = 0; // y of the number's top edge
    qreal labelWidth = 0;
    qreal labelHeight = 0; // of the number's line box
};
