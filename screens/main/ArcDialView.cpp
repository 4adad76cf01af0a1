/*
 * Draws a round gauge in a unit square scaled to the widget: a cached background image of the
 * face, unit text, scale ticks with labels and coloured range arcs, with two needle layers (main
 * value and sea level) over it. Every background setter drops the cache through
 * invalidateBackground, which also recomputes the nested drawing rects and the scale step; needle
 * setters drop both needle layers, and makeNeedleLayers rebuilds them at the next draw and turns
 * them to the stored values. setValue and setValueSea clamp to the min–max range, start a keyframe
 * rotation and repaint only where the needles were and are. Drawing steps pass shadow settings
 * through the m_contextShadow members and m_drawScale.
 */
#include "ArcDialView.h"

#include "Theme.h"
#include "platform/Fonts.h"
#include "platform/Format.h"
#include "platform/KeyframeAnimation.h"
#include "platform/ShadowBlur.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QScreen>
#include <QtMath>
#include <cmath>

using platform::Fonts;
using platform::KeyframeAnimation;
using platform::ShadowBlur;

namespace {

// Texts are laid out at this many times their unit-square size, then scaled down, since
// QFont sizes are too coarse for fractions of the side.
constexpr qreal kTextScale = 1000;

// The platform's default shadow colour: black at one third.
QColor defaultShadowColor()
{
    return QColor::fromRgbF(0, 0, 0, 1.0f / 3.0f);
}

// Takes 0–255 channels, alpha opaque by default, and makes a float colour from them.
QColor rgb255(int r, int g, int b, int a = 255)
{
    return QColor::fromRgbF(r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f);
}

// The size of a font made by Fonts::named for a fraction of the side.
qreal unitSize(const QFont &font)
{
    if (font.pixelSize() > 0)
        return font.pixelSize();
    const QScreen *screen = QGuiApplication::primaryScreen();
    const qreal dpi = screen ? screen->logicalDotsPerInchY() : 96.0;
    return font.pointSizeF() * dpi / 72.0;
}

// The font enlarged by kTextScale, the size every layout and measurement uses.
QFont layoutFont(QFont font)
{
    Fonts::setSize(font, unitSize(font) * kTextScale);
    return font;
}

QSizeF textSize(const QFont &font, const QString &text)
{
    const QFontMetricsF metrics(layoutFont(font));
    return QSizeF(metrics.horizontalAdvance(text), metrics.height()) / kTextScale;
}

// Draws a text with its line box's top-left corner at `topLeft` (unit-square coordinates).
void drawTextAt(QPainter &context, const QFont &font, const QColor &color, const QString &text,
                const QPointF &topLeft)
{
    // The painter shrinks by 1/kTextScale to cancel the enlargement, and the baseline sits at the
    // ascent so that topLeft is the top of the line box.
    const QFont big = layoutFont(font);
    context.save();
    context.translate(topLeft);
    context.scale(1 / kTextScale, 1 / kTextScale);
    context.setFont(big);
    context.setPen(color);
    context.drawText(QPointF(0, QFontMetricsF(big).ascent()), text);
    context.restore();
}

// Without blur, paints straight onto the context. Otherwise it paints into a transparent image the
// size of the whole device, with the same transform and render hints, blurs a shadow under it and
// copies the image back at the device origin.
template <typename Paint>
void drawWithShadow(QPainter &context, const QPointF &offset, qreal blur, qreal scale, Paint paint)
{
    if (blur <= 0) {
        paint(context);
        return;
    }
    // The group image covers the whole device, so whatever the transform puts anywhere is kept.
    const QSize pixels(context.device()->width(), context.device()->height());
    QImage group(pixels, QImage::Format_ARGB32_Premultiplied);
    group.fill(Qt::transparent);
    {
        QPainter painter(&group);
        painter.setRenderHints(context.renderHints());
        painter.setTransform(context.transform());
        paint(painter);
    }
    ShadowBlur::dropShadow(group, defaultShadowColor(), offset, blur, scale);
    context.save();
    // The image is already in device pixels, so the copy must ignore the unit-square transform.
    context.resetTransform();
    context.drawImage(0, 0, group);
    context.restore();
}

// One decimal below 3, none from 3 up: 2.5 gives "2.5", 30 gives "30".
QString tickLabel(float value)
{
    return platform::Format::fixed(double(value), value < 3 ? 1 : 0);
}

} // namespace

ArcDialView::ArcDialView(QWidget *parent) : QWidget(parent)
{
    initialize();
}

ArcDialView::ArcDialView(const QRect &frame, QWidget *parent) : QWidget(parent)
{
    setGeometry(frame);
    initialize();
}

ArcDialView::~ArcDialView() = default;

// Defaults for every property; it ends with initDrawingRects and initScale, because the rects and
// scale step are derived from these fields.
void ArcDialView::initialize()
{
    m_showInnerBackground = true;
    m_showInnerRim = false;
    m_innerRimWidth = 0.05f;
    m_innerRimBorderWidth = 0.005f;
    m_innerBackgroundStyle = 0;
    m_needleWidth = 0.035f;
    m_needleHeight = 0.34f;
    m_needleScrewRadius = 0.04f;
    m_needleStyle = 0;
    m_needleScrewStyle = 0;
    m_scalePosition = 0.025f;
    // The scale runs from 30 to 330 degrees, 300 degrees in 12 divisions of 10 subdivisions each.
    m_scaleStartAngle = 30;
    m_scaleEndAngle = 330;
    m_scaleDivisions = 12;
    m_scaleSubdivisions = 10;
    m_showScaleShadow = true;
    m_showScale = false;
    m_scalesubdivisionsAligment = 0;
    m_scaleDivisionsLength = 0.045f;
    m_scaleDivisionsWidth = 0.01f;
    m_scaleSubdivisionsLength = 0.015f;
    m_scaleSubdivisionsWidth = 0.01f;
    m_scaleDivisionColor = rgb255(68, 84, 105);
    m_scaleSubDivisionColor = rgb255(217, 217, 217);
    // An empty scale font falls back to Helvetica-Bold at 0.05 wherever it is used.
    m_scaleFont.reset();
    m_value = 0;
    m_minValue = 0;
    m_maxValue = 240;
    m_showRangeLabels = false;
    m_rangeLabelsWidth = 0.05f;
    m_rangeLabelsFont = Fonts::named(QStringLiteral("Helvetica"), 0.05);
    m_rangeLabelsFontColor = Qt::white;
    m_rangeLabelsFontKerning = 1;
    m_rangeValues.clear();
    m_rangeColors.clear();
    m_rangeLabels.clear();
    m_unitOfMeasurementColor = Qt::white;
    m_unitOfMeasurementVerticalOffset = 0.6f;
    m_unitOfMeasurementFont = Fonts::named(QStringLiteral("Helvetica"), 0.04);
    m_unitOfMeasurement.clear();
    m_showUnitOfMeasurement = false;
    m_valueSea = 0;
    m_background.reset();
    m_animationCompletion = nullptr;
    initDrawingRects();
    initScale();
}

// Nests the rects inward: full square, face (inset by the rim width), range-label rect (inset by
// the label width when shown), scale rect (inset by the scale position). With the defaults, face
// and label rects equal the full square and the scale rect is (0.025, 0.025, 0.95, 0.95).
void ArcDialView::initDrawingRects()
{
    m_center = QPointF(0.5, 0.5);
    m_fullRect = QRectF(0, 0, 1, 1);
    // With the rim hidden the stored widths themselves are set to zero, not only the rects.
    if (!m_showInnerRim) {
        m_innerRimBorderWidth = 0;
        m_innerRimWidth = 0;
    }
    const qreal w = m_innerRimWidth;
    m_faceRect = QRectF(w, w, 1 - 2 * w, 1 - 2 * w);
    const qreal r = m_showRangeLabels ? m_rangeLabelsWidth : 0;
    m_rangeLabelsRect = m_faceRect.adjusted(r, r, -r, -r);
    const qreal s = m_scalePosition;
    m_scaleRect = m_rangeLabelsRect.adjusted(s, s, -s, -s);
}

// With the defaults a division is (240 - 0) / 12 = 20 and a subdivision turns (330 - 30) / 120 =
// 2.5 degrees.
void ArcDialView::initScale()
{
    m_divisionValue = (m_maxValue - m_minValue) / m_scaleDivisions;
    m_subdivisionAngle =
        (m_scaleEndAngle - m_scaleStartAngle) / (m_scaleDivisions * m_scaleSubdivisions);
}

// Drops the cached dial, recomputes the geometry it depends on and asks for a repaint, where
// drawRect renders it again.
void ArcDialView::invalidateBackground()
{
    m_background.reset();
    initDrawingRects();
    initScale();
    update();
}

// --- Background properties: every setter rebuilds the cached dial, even for an equal value.

void ArcDialView::setBackgroundProperty(auto &field, const auto &value)
{
    field = value;
    invalidateBackground();
}

void ArcDialView::setShowInnerBackground(bool show)
{
    setBackgroundProperty(m_showInnerBackground, show);
}
void ArcDialView::setShowInnerRim(bool show)
{
    setBackgroundProperty(m_showInnerRim, show);
}
void ArcDialView::setInnerRimWidth(float width)
{
    setBackgroundProperty(m_innerRimWidth, width);
}
void ArcDialView::setInnerBackgroundStyle(int style)
{
    setBackgroundProperty(m_innerBackgroundStyle, style);
}
void ArcDialView::setScalePosition(float position)
{
    setBackgroundProperty(m_scalePosition, position);
}
void ArcDialView::setScaleStartAngle(float degrees)
{
    setBackgroundProperty(m_scaleStartAngle, degrees);
}
void ArcDialView::setScaleEndAngle(float degrees)
{
    setBackgroundProperty(m_scaleEndAngle, degrees);
}
void ArcDialView::setScaleDivisions(float divisions)
{
    setBackgroundProperty(m_scaleDivisions, divisions);
}
void ArcDialView::setScaleSubdivisions(float subdivisions)
{
    setBackgroundProperty(m_scaleSubdivisions, subdivisions);
}
void ArcDialView::setShowScaleShadow(bool show)
{
    setBackgroundProperty(m_showScaleShadow, show);
}
void ArcDialView::setShowScale(bool show)
{
    setBackgroundProperty(m_showScale, show);
}
void ArcDialView::setScalesubdivisionsAligment(int alignment)
{
    setBackgroundProperty(m_scalesubdivisionsAligment, alignment);
}
void ArcDialView::setScaleDivisionsLength(float length)
{
    setBackgroundProperty(m_scaleDivisionsLength, length);
}
void ArcDialView::setScaleDivisionsWidth(float width)
{
    setBackgroundProperty(m_scaleDivisionsWidth, width);
}
void ArcDialView::setScaleSubdivisionsLength(float length)
{
    setBackgroundProperty(m_scaleSubdivisionsLength, length);
}
void ArcDialView::setScaleSubdivisionsWidth(float width)
{
    setBackgroundProperty(m_scaleSubdivisionsWidth, width);
}
void ArcDialView::setScaleDivisionColor(const QColor &color)
{
    setBackgroundProperty(m_scaleDivisionColor, color);
}
void ArcDialView::setScaleSubDivisionColor(const QColor &color)
{
    setBackgroundProperty(m_scaleSubDivisionColor, color);
}
void ArcDialView::setScaleFont(const std::optional<QFont> &font)
{
    setBackgroundProperty(m_scaleFont, font);
}
void ArcDialView::setMinValue(float value)
{
    setBackgroundProperty(m_minValue, value);
}
void ArcDialView::setMaxValue(float value)
{
    setBackgroundProperty(m_maxValue, value);
}
void ArcDialView::setShowRangeLabels(bool show)
{
    setBackgroundProperty(m_showRangeLabels, show);
}
void ArcDialView::setRangeLabelsWidth(float width)
{
    setBackgroundProperty(m_rangeLabelsWidth, width);
}
void ArcDialView::setRangeLabelsFont(const std::optional<QFont> &font)
{
    setBackgroundProperty(m_rangeLabelsFont, font);
}
void ArcDialView::setRangeLabelsFontColor(const QColor &color)
{
    setBackgroundProperty(m_rangeLabelsFontColor, color);
}
void ArcDialView::setRangeLabelsFontKerning(float kerning)
{
    setBackgroundProperty(m_rangeLabelsFontKerning, kerning);
}
void ArcDialView::setRangeValues(const QList<float> &values)
{
    setBackgroundProperty(m_rangeValues, values);
}
void ArcDialView::setRangeColors(const QList<QColor> &colors)
{
    setBackgroundProperty(m_rangeColors, colors);
}
void ArcDialView::setRangeLabels(const QStringList &labels)
{
    setBackgroundProperty(m_rangeLabels, labels);
}
void ArcDialView::setUnitOfMeasurementColor(const QColor &color)
{
    setBackgroundProperty(m_unitOfMeasurementColor, color);
}
void ArcDialView::setUnitOfMeasurementVerticalOffset(float offset)
{
    setBackgroundProperty(m_unitOfMeasurementVerticalOffset, offset);
}
void ArcDialView::setUnitOfMeasurementFont(const std::optional<QFont> &font)
{
    setBackgroundProperty(m_unitOfMeasurementFont, font);
}
void ArcDialView::setUnitOfMeasurement(const QString &text)
{
    setBackgroundProperty(m_unitOfMeasurement, text);
}
void ArcDialView::setShowUnitOfMeasurement(bool show)
{
    setBackgroundProperty(m_showUnitOfMeasurement, show);
}

// --- Needle properties: every setter re-makes both needles at the next draw.

void ArcDialView::setNeedleProperty(float &field, float value)
{
    field = value;
    invalidateNeedle();
    invalidateNeedleSea();
}

void ArcDialView::setNeedleWidth(float width)
{
    setNeedleProperty(m_needleWidth, width);
}
void ArcDialView::setNeedleHeight(float height)
{
    setNeedleProperty(m_needleHeight, height);
}
void ArcDialView::setNeedleScrewRadius(float radius)
{
    setNeedleProperty(m_needleScrewRadius, radius);
}

void ArcDialView::setNeedleStyle(int style)
{
    m_needleStyle = style;
    invalidateNeedle();
    invalidateNeedleSea();
}

void ArcDialView::setNeedleScrewStyle(int style)
{
    m_needleScrewStyle = style;
    invalidateNeedle();
    invalidateNeedleSea();
}

// --- Scale geometry

float ArcDialView::valueForTick(int index) const
{
    return m_divisionValue / m_scaleSubdivisions * float(index) + m_minValue;
}

// Maps the value linearly onto the start–end degrees, then to radians plus π. With 0–240 over
// 30–330, 120 gives 180 degrees, i.e. 2π; 0 gives π/6 + π.
float ArcDialView::needleAngleForValue(double value) const
{
    const double start = m_scaleStartAngle;
    const double end = m_scaleEndAngle;
    const double dial =
        start + (value - double(m_minValue)) / (double(m_maxValue) - m_minValue) * (end - start);
    return float(dial / 180.0 * M_PI + M_PI);
}

// Range values are upper bounds: a value below value i takes colour i, and the last range also
// takes its own bound. With {80, 160, 240}, 80 gets colour 1, 240 colour 2, 250 no colour. Fewer
// colours than values gives no colour at all.
QColor ArcDialView::rangeColorForValue(float value) const
{
    const qsizetype n = m_rangeValues.size();
    if (n == 0 || m_rangeColors.size() < n)
        return {};
    for (qsizetype i = 0; i + 1 < n; ++i) {
        if (value < m_rangeValues[i])
            return m_rangeColors[i];
    }
    if (value <= m_rangeValues[n - 1])
        return m_rangeColors[n - 1];
    return {};
}

// With the defaults there are 12 * 10 + 1 = 121 ticks, major every 20 units (values 0, 20, … 240),
// rotated from 30 + 180 = 210 degrees in steps of 2.5.
QList<ScaleTick> ArcDialView::scaleTicks() const
{
    QList<ScaleTick> ticks;
    const float total = m_scaleDivisions * m_scaleSubdivisions + 1;
    const int n = total >= 1 ? int(total) : 0;
    const int k = int((m_maxValue - m_minValue) / m_scaleDivisions);
    // Also keeps k from being zero in the modulo below.
    if (n < 1 || k < 1)
        return ticks; // outside the limits the scale relies on: nothing sensible to draw
    const bool ranged = !m_rangeValues.isEmpty() && !m_rangeColors.isEmpty();
    const QFont font = m_scaleFont.value_or(Fonts::named(QStringLiteral("Helvetica-Bold"), 0.05));
    qreal offset = 0;
    // Alignment 2 puts subdivision ticks at the inner end of a major tick's length, 1 centres
    // them, anything else keeps them at the outer edge; with the defaults the offsets are 0.03 and
    // 0.015.
    if (m_scalesubdivisionsAligment == 2)
        offset = m_scaleDivisionsLength - m_scaleSubdivisionsLength;
    else if (m_scalesubdivisionsAligment == 1)
        offset = (m_scaleDivisionsLength - m_scaleSubdivisionsLength) * 0.5f;
    const qreal top = m_scaleRect.top();
    const float firstAngle = m_scaleStartAngle + 180;
    for (int i = 0; i < n; ++i) {
        ScaleTick tick;
        tick.index = i;
        tick.value = valueForTick(i);
        // The value is truncated before the test, so for fractional steps only values whose whole
        // part is a multiple of k count.
        tick.major = (int(tick.value) % k) == 0;
        tick.rotation = qreal(firstAngle) + qreal(m_subdivisionAngle) * i;
        if (ranged)
            tick.color = rangeColorForValue(tick.value);
        // Beyond the last range there is no range colour: keep the scale's own colour.
        if (!tick.color.isValid())
            tick.color = tick.major ? m_scaleDivisionColor : m_scaleSubDivisionColor;
        if (tick.major) {
            // Every tick is laid out as a vertical stroke at x = 0.5 from the scale rect's top;
            // drawScale rotates it into place about the centre.
            tick.line = QLineF(0.5, top, 0.5, top + m_scaleDivisionsLength);
            tick.lineWidth = m_scaleDivisionsWidth;
            tick.label = tickLabel(tick.value);
            // The label starts 0.005 below the end of its major tick.
            tick.labelTop = top + m_scaleDivisionsLength + 0.005;
            const QSizeF size = textSize(font, tick.label);
            tick.labelWidth = size.width();
            tick.labelHeight = size.height();
        } else {
            tick.line = QLineF(0.5, top + offset, 0.5, top + offset + m_scaleSubdivisionsLength);
            tick.lineWidth = m_scaleSubdivisionsWidth;
        }
        ticks.append(tick);
    }
    return ticks;
}

// --- Drawing the dial

void ArcDialView::rotateContext(QPainter &context, const QPointF &center, qreal angle)
{
    context.translate(center);
    context.rotate(qRadiansToDegrees(angle));
    context.translate(-center);
}

void ArcDialView::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    // A needle move asks only for the needles' old and new places (see needlesMoved).
    painter.setClipRegion(event->region());
    drawRect(painter, rect());
}

// Renders the unit square into an image of size × scale pixels whose device pixel ratio is scale,
// so it is drawn at its logical size one pixel for one.
QImage ArcDialView::renderBackground(const QSizeF &size, qreal scale) const
{
    QImage image((size * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter context(&image);
    context.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                           QPainter::SmoothPixmapTransform);
    context.scale(size.width() * scale, size.height() * scale);
    // drawWithShadow reads this to blur in device pixels; blur starts at zero for each render.
    m_drawScale = scale;
    m_contextShadowBlur = 0;
    drawGauge(context);
    context.end();
    image.setDevicePixelRatio(scale);
    return image;
}

// The scale is the length of the device transform's first column: on a 2× screen a 200 × 200
// widget caches a 400 × 400 pixmap. The cache is rendered again only when missing or when pixel
// size or ratio changed.
void ArcDialView::drawRect(QPainter &painter, const QRectF &rect)
{
    // Cache at the pixel density of what is painted on (the window's screen, or an image),
    // so the dial is copied pixel for pixel, never resampled.
    const QTransform toDevice = painter.deviceTransform();
    const qreal scale = std::hypot(toDevice.m11(), toDevice.m12());
    const QSize pixels = (rect.size() * scale).toSize();
    if (!m_background || m_background->size() != pixels ||
        !qFuzzyCompare(m_background->devicePixelRatio(), scale)) {
        m_background = QPixmap::fromImage(renderBackground(rect.size(), scale));
        ++m_backgroundRenderCount;
    }
    // The needle layers must exist before drawPart renders them.
    makeNeedleLayers(rect.size());
    if (!painter.hasClipping()) {
        drawPart(painter, rect, rect, scale);
    } else {
        // Part by part, each under a plain rectangular clip: small rectangular work is
        // drawn directly, where a clip of many rectangles sends every line through the
        // general (and, for larger areas, multi-threaded) span machinery.
        const QRegion asked = painter.clipRegion();
        for (const QRect &part : asked) {
            painter.setClipRect(part);
            drawPart(painter, rect, QRectF(part) & rect, scale);
        }
        painter.setClipRegion(asked);
    }
    // Remembered so the next needlesMoved also repaints where the needles were drawn this time.
    m_paintedNeedles = needleRegion().translated(rect.topLeft().toPoint());
}

// Copies the pixmap area under part, widened to whole pixels and cut to the pixmap, back at
// logical size; at scale 2 a part edge at 10.3 maps to pixel 20.6 and aligns out to 20.
void ArcDialView::drawPart(QPainter &painter, const QRectF &rect, const QRectF &part, qreal scale)
{
    // The dial under the part, copied in whole pixels.
    const QRect pixels(QPoint(0, 0), m_background->size());
    const QRect source =
        QRectF((part.topLeft() - rect.topLeft()) * scale, part.size() * scale).toAlignedRect() &
        pixels;
    if (!source.isEmpty())
        painter.drawPixmap(QRectF(rect.topLeft() + QPointF(source.topLeft()) / scale,
                                  QSizeF(source.size()) / scale),
                           *m_background, source);
    painter.save();
    painter.translate(rect.topLeft());
    // Sea-level needle first, so the main needle lies over it.
    m_rootNeedleLayerSea->render(painter, scale);
    m_rootNeedleLayer->render(painter, scale);
    painter.restore();
}

// The union of both layers' painted regions in widget coordinates from the rect's corner; a layer
// not yet made adds nothing.
QRegion ArcDialView::needleRegion() const
{
    QRegion region;
    for (const NeedleLayer *layer : {m_rootNeedleLayerSea.get(), m_rootNeedleLayer.get()}) {
        if (layer)
            region += layer->paintedRegion();
    }
    return region;
}

void ArcDialView::needlesMoved()
{
    // Old and new places together, so the needle is wiped where it was and drawn where it is.
    update(m_paintedNeedles + needleRegion());
}

// Later steps paint over earlier ones: face, then unit text, scale and range labels.
void ArcDialView::drawGauge(QPainter &context) const
{
    drawRim(context);
    if (m_showInnerBackground)
        drawFace(context);
    if (m_showUnitOfMeasurement)
        drawText(context);
    if (m_showScale)
        drawScale(context);
    if (m_showRangeLabels)
        drawRangeLabels(context);
}

void ArcDialView::drawRim(QPainter &) const {}

// Style 0 clips to the face circle, lays a grey radial shade and a translucent blue tint darkening
// to the edge, then outlines the circle. The clip is not restored, so the steps drawGauge runs
// after this one paint under it too. Style 1 draws two flat red discs; other styles draw nothing.
void ArcDialView::drawFace(QPainter &context) const
{
    if (m_innerBackgroundStyle == 0) {
        QPainterPath face;
        face.addEllipse(m_faceRect);
        context.setClipPath(face, Qt::IntersectClip);
        const qreal radius = m_faceRect.width() / 2;
        QRadialGradient shade(m_center, radius);
        shade.setSpread(QGradient::PadSpread);
        shade.setColorAt(0, rgb255(96, 96, 96));
        shade.setColorAt(0.35, rgb255(96, 96, 96));
        shade.setColorAt(0.96, rgb255(68, 68, 68));
        shade.setColorAt(0.99, rgb255(32, 32, 32));
        shade.setColorAt(1, rgb255(32, 32, 32));
        context.fillRect(m_fullRect, shade);
        QRadialGradient tint(m_center, radius);
        tint.setColorAt(0, rgb255(40, 96, 170, 60));
        tint.setColorAt(0.6, rgb255(40, 96, 170, 60));
        tint.setColorAt(0.85, rgb255(15, 34, 98, 80));
        tint.setColorAt(0.96, rgb255(0, 0, 0, 120));
        tint.setColorAt(0.99, rgb255(0, 0, 0, 140));
        tint.setColorAt(1, rgb255(0, 0, 0, 140));
        context.fillRect(m_fullRect, tint);
        context.setPen(QPen(rgb255(81, 84, 89, 160), 0.005));
        context.setBrush(Qt::NoBrush);
        context.drawEllipse(m_faceRect);
    } else if (m_innerBackgroundStyle == 1) {
        context.setPen(Qt::NoPen);
        context.setBrush(rgb255(255, 104, 97));
        context.drawEllipse(m_center, 0.24, 0.24);
        context.setBrush(rgb255(242, 99, 92));
        context.drawEllipse(m_center, 0.1, 0.1);
    }
}

// Centres the unit text horizontally at its vertical offset, with a shadow offset by 0.05 and
// blurred by 2.
void ArcDialView::drawText(QPainter &context) const
{
    m_contextShadowOffset = QPointF(0.05, 0.05);
    m_contextShadowBlur = 2;
    const QFont font =
        m_unitOfMeasurementFont.value_or(Fonts::named(QStringLiteral("Helvetica"), 0.04));
    const QColor color =
        m_unitOfMeasurementColor.isValid() ? m_unitOfMeasurementColor : QColor(Qt::white);
    const qreal w = textSize(font, m_unitOfMeasurement).width();
    drawWithShadow(context, m_contextShadowOffset, m_contextShadowBlur, m_drawScale,
                   [&](QPainter &p) {
                       drawTextAt(p, font, color, m_unitOfMeasurement,
                                  QPointF(0.5 - w * 0.5, m_unitOfMeasurementVerticalOffset));
                   });
}

// All ticks are painted into one shadowed group; without showScaleShadow the blur is 0 and
// drawWithShadow paints them directly.
void ArcDialView::drawScale(QPainter &context) const
{
    const QList<ScaleTick> ticks = scaleTicks();
    if (ticks.isEmpty())
        return;
    const QFont font = m_scaleFont.value_or(Fonts::named(QStringLiteral("Helvetica-Bold"), 0.05));
    // Major ticks set the shadow (blurred only with showScaleShadow); the scale is drawn as
    // one shadowed group with the shadow the ticks leave set.
    m_contextShadowOffset = QPointF(0.05, 0.05);
    m_contextShadowBlur = m_showScaleShadow ? 2 : 0;
    drawWithShadow(context, m_contextShadowOffset, m_contextShadowBlur, m_drawScale,
                   [&](QPainter &p) {
                       for (const ScaleTick &tick : ticks) {
                           p.save();
                           // Each tick's vertical layout is turned about the centre by its own
                           // rotation.
                           rotateContext(p, m_center, qDegreesToRadians(tick.rotation));
                           p.setPen(QPen(tick.color, tick.lineWidth, Qt::SolidLine, Qt::FlatCap));
                           p.drawLine(tick.line);
                           if (tick.major)
                               drawTextAt(p, font, tick.color, tick.label,
                                          QPointF(0.5 - tick.labelWidth * 0.5, tick.labelTop));
                           p.restore();
                       }
                   });
}

// Angles are measured from the scale start, rotated by start + 90 degrees. Range i spans from the
// previous range's end to (end - start) × (value - min) / (max - min): with 300 degrees over
// 0–240, a bound of 80 ends at 100 degrees.
void ArcDialView::drawRangeLabels(QPainter &context) const
{
    context.save();
    rotateContext(context, m_center, qDegreesToRadians(double(m_scaleStartAngle + 90)));
    m_contextShadowOffset = QPointF();
    m_contextShadowBlur = 0;
    const qreal radius = m_rangeLabelsRect.width() / 2;
    const QRectF circle(m_center.x() - radius, m_center.y() - radius, 2 * radius, 2 * radius);
    float p = 0;
    // Only ranges with both a value and a colour are drawn.
    const qsizetype count = std::min({m_rangeValues.size(), m_rangeColors.size()});
    for (qsizetype i = 0; i < count; ++i) {
        const float e = (m_scaleEndAngle - m_scaleStartAngle) * (m_rangeValues[i] - m_minValue) /
                        (m_maxValue - m_minValue);
        const qreal from = qDegreesToRadians(double(p));
        // Each arc stops 0.01 radians short, leaving a small gap before the next range.
        const qreal to = qDegreesToRadians(double(e)) - 0.01;
        // Angles grow clockwise on screen; QPainterPath counts them the other way.
        QPainterPath arc;
        arc.arcMoveTo(circle, -qRadiansToDegrees(from));
        arc.arcTo(circle, -qRadiansToDegrees(from), -qRadiansToDegrees(to - from));
        // The pen is as wide as the label band and centred on the label rect's circle.
        context.strokePath(arc,
                           QPen(m_rangeColors[i], m_rangeLabelsWidth, Qt::SolidLine, Qt::FlatCap));
        if (i < m_rangeLabels.size())
            drawStringAtContext(context, m_rangeLabels[i], m_center, float(radius), float(from),
                                float(qDegreesToRadians(double(e))));
        p = e;
    }
    context.restore();
}

// Lays the string out along the circle, centred between startAngle and endAngle: each letter is
// placed at the arc length reached so far, pulled back by the pair kerning of the previous letter,
// pushed in by half its height and turned to stand on the tangent.
void ArcDialView::drawStringAtContext(QPainter &context, const QString &string,
                                      const QPointF &center, float radius, float startAngle,
                                      float endAngle) const
{
    context.save();
    const QFont font = m_rangeLabelsFont.value_or(Fonts::named(QStringLiteral("Helvetica"), 0.05));
    const QColor color =
        m_rangeLabelsFontColor.isValid() ? m_rangeLabelsFontColor : QColor(Qt::white);
    const qreal width = textSize(font, string).width();
    const qreal kerning = m_rangeLabelsFontKerning;
    const qreal circumference = 2 * M_PI * radius;
    // The string covers kerning × 2π × width / circumference radians; half of what remains of the
    // span is skipped before the first letter.
    rotateContext(context, m_center,
                  startAngle +
                      ((endAngle - startAngle) - kerning * 2 * M_PI * width / circumference) * 0.5);
    qreal position = 0;
    QString previous;
    for (const QChar letter : string) {
        const QString glyph(letter);
        const QSizeF size = textSize(font, glyph);
        // Pair kerning: the two letters' widths minus the width of the pair drawn together.
        const qreal pair = previous.isEmpty() ? 0
                                              : textSize(font, previous).width() + size.width() -
                                                    textSize(font, previous + glyph).width();
        position += size.width() * 0.5 - pair;
        const qreal angle = kerning * position / circumference * 2 * M_PI;
        const qreal reach = radius - size.height() * 0.5;
        const QPointF anchor = center + QPointF(reach * std::cos(angle), reach * std::sin(angle));
        context.save();
        rotateContext(context, anchor, angle + M_PI / 2);
        drawTextAt(context, font, color, glyph,
                   QPointF(anchor.x() - size.width() * 0.5, anchor.y() - size.height()));
        context.restore();
        position += size.width() * 0.5;
        previous = glyph;
    }
    context.restore();
}

// --- Needles

void ArcDialView::makeNeedleLayers(const QSizeF &size)
{
    const QRectF bounds(QPointF(0, 0), size);
    if (m_rootNeedleLayerSea && m_rootNeedleLayerSea->frame() != bounds)
        invalidateNeedleSea();
    if (m_rootNeedleLayer && m_rootNeedleLayer->frame() != bounds)
        invalidateNeedle();
    if (!m_rootNeedleLayerSea) {
        m_rootNeedleLayerSea = std::make_unique<NeedleLayer>(bounds);
        drawNeedleSea();
        m_rootNeedleLayerSea->setHidden(!m_seaLevelShown);
        setValueSea(m_valueSea, false);
    }
    if (!m_rootNeedleLayer) {
        m_rootNeedleLayer = std::make_unique<NeedleLayer>(bounds);
        drawNeedle();
        drawNeedleScrew();
        m_rootNeedleLayer->setHidden(!m_needleShown);
        setValue(m_value, false);
    }
}

// Shapes are made in unit fractions times the frame size, pointing up from the centre; the layer's
// rotation turns them. With a 200-pixel frame and height 0.34, the tip is at (0.5 - 0.34) × 200 =
// 32.
void ArcDialView::addNeedleShapes(NeedleLayer &layer, bool sea) const
{
    const qreal W = layer.frame().width();
    const qreal H = layer.frame().height();
    const qreal cx = m_center.x();
    const qreal cy = m_center.y();
    const qreal w = m_needleWidth;
    const qreal h = m_needleHeight;
    const QColor seaColor = Theme::seaLevelColor();
    if (m_needleStyle == 1) {
        // The sea needle's tip is 0.05 shorter, so both needles show when they point the same way.
        const qreal tip = sea ? cy - h + 0.05 : cy - h;
        QPainterPath path;
        path.moveTo((cx - w) * W, cy * H);
        path.lineTo((cx + w) * W, cy * H);
        path.lineTo(cx * W, tip * H);
        path.closeSubpath();
        NeedleLayer::Shape shape;
        shape.path = path;
        shape.fillColor = sea ? seaColor : QColor(Qt::white);
        shape.strokeColor = shape.fillColor;
        shape.lineWidth = 1.2;
        shape.shadow = {Qt::black, QPointF(-2, -2), 0.2, 1.2};
        layer.addShape(shape);
    } else if (m_needleStyle == 0) {
        QPainterPath left;
        left.moveTo(cx * W, cy * H);
        left.lineTo((cx - w) * W, cy * H);
        left.lineTo(cx * W, (cy - h) * H);
        left.closeSubpath();
        QPainterPath right;
        right.moveTo(cx * W, cy * H);
        right.lineTo((cx + w) * W, cy * H);
        right.lineTo(cx * W, (cy - h) * H);
        right.closeSubpath();
        NeedleLayer::Shape half;
        half.path = left;
        half.fillColor = Qt::white;
        layer.addShape(half);
        half.path = right;
        // In style 0 only the right half takes the sea colour; the left stays white on both
        // needles.
        half.fillColor = sea ? seaColor : QColor(Qt::white);
        layer.addShape(half);
        layer.setShadow({Qt::black, QPointF(0, 0), 0.5, 2});
    }
}

void ArcDialView::drawNeedle()
{
    if (m_rootNeedleLayer)
        addNeedleShapes(*m_rootNeedleLayer, false);
}

void ArcDialView::drawNeedleSea()
{
    if (m_rootNeedleLayerSea)
        addNeedleShapes(*m_rootNeedleLayerSea, true);
}

// Only screw styles 0 and 1 draw; the screw is an ellipse of radius r in each dimension of the
// frame.
void ArcDialView::drawNeedleScrew()
{
    if (!m_rootNeedleLayer || (m_needleScrewStyle != 0 && m_needleScrewStyle != 1))
        return;
    const qreal W = m_rootNeedleLayer->frame().width();
    const qreal H = m_rootNeedleLayer->frame().height();
    const qreal r = m_needleScrewRadius;
    NeedleLayer::Shape screw;
    screw.path.addEllipse(
        QRectF((m_center.x() - r) * W, (m_center.y() - r) * H, 2 * r * W, 2 * r * H));
    if (m_needleScrewStyle == 1) {
        screw.fillColor = Qt::white;
        screw.shadow = {Qt::black, QPointF(0, 0), 0.2, 2};
    } else {
        screw.fillColor = rgb255(171, 171, 171);
        screw.strokeColor = rgb255(81, 84, 89, 100);
        screw.lineWidth = 1.5;
        screw.shadow = {Qt::black, QPointF(0, 0), 0.1, 2};
    }
    m_rootNeedleLayer->addShape(screw);
}

// Animations and shapes are removed before the layer is freed; the update lets the next draw
// rebuild it.
void ArcDialView::invalidateNeedle()
{
    if (m_rootNeedleLayer) {
        m_rootNeedleLayer->removeAllAnimations();
        m_rootNeedleLayer->removeAllShapes();
        m_rootNeedleLayer.reset();
    }
    update();
}

void ArcDialView::invalidateNeedleSea()
{
    if (m_rootNeedleLayerSea) {
        m_rootNeedleLayerSea->removeAllAnimations();
        m_rootNeedleLayerSea->removeAllShapes();
        m_rootNeedleLayerSea.reset();
    }
    update();
}

// A value that is not a number, or infinite, leaves the needle where it is.
void ArcDialView::updateValue(float value)
{
    if (!std::isfinite(value))
        return;
    // Clamped to the scale: 300 with a maximum of 240 stores 240.
    m_value = value > m_maxValue ? m_maxValue : (value < m_minValue ? m_minValue : value);
}

void ArcDialView::updateValueSea(float value)
{
    if (!std::isfinite(value))
        return;
    m_valueSea = value > m_maxValue ? m_maxValue : (value < m_minValue ? m_minValue : value);
}

void ArcDialView::setValue(float value, bool animated, double duration, Completion completion)
{
    // One completion serves both needles: a new call replaces one not yet run.
    m_animationCompletion = std::move(completion);
    const float old = m_value;
    updateValue(value);
    turnNeedle(m_rootNeedleLayer.get(), old, m_value, animated, duration);
}

void ArcDialView::setValueSea(float value, bool animated, double duration, Completion completion)
{
    m_animationCompletion = std::move(completion);
    const float old = m_valueSea;
    updateValueSea(value);
    turnNeedle(m_rootNeedleLayerSea.get(), old, m_valueSea, animated, duration);
}

// Animates through three keyframes: start, midpoint, end. A negative midpoint is mirrored, so 10
// to -30 gives -10, then 10 + 20 = 30.
void ArcDialView::turnNeedle(NeedleLayer *layer, float oldValue, float newValue, bool animated,
                             double duration)
{
    if (!layer)
        return; // not drawn yet: the next draw places the needle at the stored value
    const double from = oldValue;
    const double to = newValue;
    double mid = from + (to - from) / 2;
    if (mid < 0)
        mid = from + (from - to) / 2;
    auto animation = std::make_unique<KeyframeAnimation>();
    animation->setValues(
        {needleAngleForValue(from), needleAngleForValue(mid), needleAngleForValue(to)});
    animation->setTimingFunction(KeyframeAnimation::easeInEaseOut());
    // Duration 0 when not animated, so the needle jumps.
    animation->setDuration(animated ? duration : 0);
    animation->setStopHandler(this, [this](bool finished) { animationDidStop(finished); });
    connect(animation.get(), &KeyframeAnimation::valueChanged, this, [this] { needlesMoved(); });
    // The final rotation is set first, so the layer rests at the target when the animation ends.
    layer->setRotation(needleAngleForValue(to));
    layer->addAnimation(std::move(animation));
    needlesMoved();
}

void ArcDialView::animationDidStop(bool finished)
{
    if (!m_animationCompletion)
        return;
    // Taken out and cleared before the call, so a completion that sets a new value with its own
    // completion keeps it.
    Completion completion = std::move(m_animationCompletion);
    m_animationCompletion = nullptr;
    completion(finished);
}

void ArcDialView::showNeedle(bool shown)
{
    // A layer made later takes the stored flag in makeNeedleLayers.
    if (shown == m_needleShown)
        return;
    m_needleShown = shown;
    if (m_rootNeedleLayer) {
        m_rootNeedleLayer->setHidden(!shown);
        update();
    }
}

void ArcDialView::showSeaLevel(bool shown)
{
    // Unlike showNeedle, there is no early return for an unchanged flag: it always repaints when
    // the layer exists.
    m_seaLevelShown = shown;
    if (m_rootNeedleLayerSea) {
        m_rootNeedleLayerSea->setHidden(!shown);
        update();
    }
}
