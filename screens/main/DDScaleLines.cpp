/*
 * Builds the altitude scale. The constructor takes the unit's range, makes two bordered marker
 * boxes with icon, value, unit and caption, then calls layoutSubviews to place them. Setting a
 * value stores it and centres its box at yPositionForValue, a linear map of the range onto the
 * view's height with the minimum at the bottom. draw strokes the segments from tickLines.
 */
#include "DDScaleLines.h"

#include "AppDelegate.h"
#include "DDArrowView.h"

#include "platform/CountingLabel.h"
#include "platform/Fonts.h"
#include "platform/Format.h"
#include "platform/ImageView.h"
#include "platform/Localization.h"
#include "platform/ViewAnimation.h"

#include <QPainter>
#include <QPainterPath>

using platform::Localization;

namespace {
const QSizeF kBoxSize(110, 40);
// Distance of each box's centre from the tick column.
constexpr qreal kBoxOffset = 80;
// Boxes and their captions stand beyond the scale's edges; values outside the range
// take them further still.
const QMarginsF kScaleOverflow(60, 70, 60, 70);

// A box rises and sinks freely with its value (an airliner's cabin, a flight, a mine): the
// scale's drawing area reaches the top and bottom edges of the view that holds it.
QMarginsF overflowWithin(const QRectF &frame, const QWidget *parent)
{
    QMarginsF overflow = kScaleOverflow;
    // The top overflow of at least frame.top() reaches the parent's top edge. The bottom one
    // reaches the parent's bottom edge only when a parent is given; otherwise it stays 70.
    overflow.setTop(qMax(overflow.top(), frame.top()));
    if (parent)
        overflow.setBottom(qMax(overflow.bottom(), parent->height() - frame.bottom()));
    return overflow;
}

struct Range
{
    float minimum;
    float maximum;
    float granularity;
};

// Metres run from −400 to 4800 in steps of 400, giving 13 intervals. Feet run from −1500 to 15000
// in steps of 1000: 16.5, which tickLines truncates to 16.
Range rangeForUnit(AltitudeUnitCode unit)
{
    if (unit == AltitudeUnitMeter)
        return {-400, 4800, 400};
    return {-1500, 15000, 1000};
}

platform::Label *makeLabel(const QRectF &frame, QWidget *parent, qreal size,
                           Qt::Alignment alignment, const QColor &color = Qt::white)
{
    auto *label = new platform::Label(frame, parent);
    label->setFont(platform::Fonts::system(size));
    label->setTextAlignment(alignment);
    label->setTextColor(color);
    return label;
}
} // namespace

DDScaleLines::DDScaleLines(const QRectF &frame, AltitudeUnitCode unit, QWidget *parent)
    : platform::View(frame, parent)
{
    const Range range = rangeForUnit(unit);
    m_minimumRange = range.minimum;
    m_maximumRange = range.maximum;
    m_granularity = range.granularity;
    // The overflow is set before the boxes exist, so a box moved past the edges is still drawn.
    setOverflow(overflowWithin(frame, parent));
    const qreal W = frame.width();

    // At y −30 the mountain sits above the view, inside the top overflow.
    auto *mountain = new platform::ImageView(QRectF(W / 2 - 15, -30, 30, 30), this);
    mountain->setImage(AppDelegate::imageNamed(QStringLiteral("ic_mountain.png"), Qt::white));

    // With posLeft false the box stands right of the ticks, and its arrow is on its left, facing
    // them.
    m_currentMarkerDx = markerWithPosLeft(false, frame);
    fillMarker(m_currentMarkerDx, m_valueLabelDx, m_unitLabelDx, "ic_bar.png", "txtAltitudeAir");

    m_currentMarkerSx = markerWithPosLeft(true, frame);
    fillMarker(m_currentMarkerSx, m_valueLabelSx, m_unitLabelSx, "ic_gps.png", "txtAltitudeGps");
    // At y −13 this line sits above the GPS box, inside the arrow view's 16-point top overflow. It
    // starts out in grey with the "no accuracy" text.
    m_txtGpsAccuray = makeLabel(QRectF(0, -13, 110, 12), m_currentMarkerSx, 9.5, Qt::AlignHCenter,
                                QColor::fromRgbF(0.5, 0.5, 0.5));
    m_txtGpsAccuray->setText(platform::Format::string(
        QStringLiteral("%@: %@"),
        {Localization::localized("GPSAccurayTitle"), Localization::localized("GPSAccurayNO")}));
    m_txtGpsAccuray->setAdjustsFontSizeToFitWidth(true);

    // The first layout puts both boxes at the level of their values.
    layoutSubviews();
}

// The origin is only provisional: layoutSubviews in the constructor moves each box so its centre
// lies at W/2 ± 80.
DDArrowView *DDScaleLines::markerWithPosLeft(bool posLeft, const QRectF &frame)
{
    const qreal W = frame.width();
    const QPointF origin(posLeft ? W / 2 - kBoxOffset : W / 2 + kBoxOffset, 0);
    auto *box = new DDArrowView(QRectF(origin, kBoxSize), !posLeft, this);
    box->setBorder(2, Qt::white, 4);
    return box;
}

// value and unit are references, so the caller's member fields receive the new labels. Inside the
// 110×40 box: icon at x 5–25, value at 30–86, unit at 90–101, and the caption at y 42, below the
// box.
void DDScaleLines::fillMarker(DDArrowView *marker, platform::CountingLabel *&value,
                              platform::Label *&unit, const char *icon, const char *caption)
{
    value = new platform::CountingLabel(QRectF(30, 11, 56, 18), marker);
    value->setFormat(QStringLiteral("%0.2f"));
    value->setAnimationDuration(0.5);
    value->setText(QStringLiteral("0"));
    value->setFont(platform::Fonts::system(16));
    value->setTextAlignment(Qt::AlignRight);
    value->setAdjustsFontSizeToFitWidth(true);
    value->setTextColor(Qt::white);

    unit = makeLabel(QRectF(90, 14, 11, 14), marker, 13, Qt::AlignRight);
    unit->setAdjustsFontSizeToFitWidth(true);

    auto *image = new platform::ImageView(QRectF(5, 10, 20, 20), marker);
    image->setImage(AppDelegate::imageNamed(QString::fromLatin1(icon), Qt::white));

    auto *title = makeLabel(QRectF(0, 42, 110, 12), marker, 9.5, Qt::AlignHCenter);
    title->setText(Localization::localized(caption));
    title->setAlpha(0.6);
}

float DDScaleLines::yPositionForValue(double value) const
{
    // For a metre scale 300 high, the quotient is 300/5200. A value of 2200 gives 300 −
    // 2600·300/5200 = 150. Values outside the range land above 0 or below the height.
    const float height = this->height();
    const float quotient = height / (m_maximumRange - m_minimumRange);
    return float(double(height) - (value - double(m_minimumRange)) * double(quotient));
}

void DDScaleLines::setCurrentSx(float value)
{
    // The value is stored before the box moves, so layoutSubviews can replay it after a resize.
    m_currentSx = value;
    const qreal W = frame().width();
    platform::ViewAnimation::setCenter(m_currentMarkerSx,
                                       QPointF(W / 2 - kBoxOffset, yPositionForValue(value)));
}

void DDScaleLines::setCurrentDx(float value)
{
    m_currentDx = value;
    const qreal W = frame().width();
    platform::ViewAnimation::setCenter(m_currentMarkerDx,
                                       QPointF(W / 2 + kBoxOffset, yPositionForValue(value)));
}

void DDScaleLines::layoutSubviews()
{
    // Re-deriving both centres from the stored values makes the boxes follow a new width or
    // height.
    setCurrentDx(m_currentDx);
    setCurrentSx(m_currentSx);
}

QList<QLineF> DDScaleLines::tickLines(const QSizeF &size, float minimum, float maximum,
                                      float granularity)
{
    // n is the truncated number of intervals. The n+1 ticks run from y 0 to the full height,
    // height/n apart. A span of zero or less, or one smaller than a step, gives no ticks.
    const int n = int((maximum - minimum) / granularity);
    QList<QLineF> lines;
    if (n <= 0)
        return lines;
    const qreal middle = size.width() / 2;
    for (int i = 0; i <= n; ++i) {
        const qreal y = (size.height() / n) * i;
        // Every tenth tick counted from the top, the first included, is 16 points wide; the others
        // are 6.
        const qreal length = i % 10 == 0 ? 8 : 3;
        lines.append(QLineF(middle - length, y, middle + length, y));
    }
    return lines;
}

void DDScaleLines::draw(QPainter &painter)
{
    QPainterPath path;
    for (const QLineF &line :
         tickLines(bounds().size(), m_minimumRange, m_maximumRange, m_granularity)) {
        path.moveTo(line.p1());
        path.lineTo(line.p2());
    }
    painter.setPen(QPen(Qt::white, 1));
    painter.drawPath(path);
}
