#pragma once

#include "NeedleLayer.h"
#include "ScaleTick.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QPixmap>
#include <QRectF>
#include <QRegion>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class QPainter;

// The analog pressure gauge: a square dial with an arc of ticks and numbers, and two
// needles (absolute pressure, and sea level beneath it). Everything is laid out in a unit
// square scaled to the view. The dial (face, unit text, scale, range arcs) is rendered once
// into a cached image; the needles are layers turned over it, so a needle move never
// redraws the scale.
class ArcDialView : public QWidget
{
    Q_OBJECT
public:
    using Completion = std::function<void(bool finished)>;
    // Seconds a needle takes to sweep when no duration is given.
    static constexpr double kDefaultDuration = 0.8;

    explicit ArcDialView(QWidget *parent = nullptr);
    ArcDialView(const QRect &frame, QWidget *parent = nullptr);
    ~ArcDialView() override;

    void initialize();
    void initDrawingRects();
    void initScale();
    void invalidateBackground();
    void invalidateNeedle();
    void invalidateNeedleSea();

    // Face and rim.
    bool showInnerBackground() const { return m_showInnerBackground; }
    void setShowInnerBackground(bool show);
    bool showInnerRim() const { return m_showInnerRim; }
    void setShowInnerRim(bool show);
    float innerRimWidth() const { return m_innerRimWidth; }
    void setInnerRimWidth(float width);
    float innerRimBorderWidth() const { return m_innerRimBorderWidth; }
    void setInnerRimBorderWidth(float width) { m_innerRimBorderWidth = width; }
    int innerBackgroundStyle() const { return m_innerBackgroundStyle; }
    void setInnerBackgroundStyle(int style);

    // Needles.
    float needleWidth() const { return m_needleWidth; }
    void setNeedleWidth(float width);
    float needleHeight() const { return m_needleHeight; }
    void setNeedleHeight(float height);
    float needleScrewRadius() const { return m_needleScrewRadius; }
    void setNeedleScrewRadius(float radius);
    int needleStyle() const { return m_needleStyle; }
    void setNeedleStyle(int style);
    int needleScrewStyle() const { return m_needleScrewStyle; }
    void setNeedleScrewStyle(int style);

    // Scale.
    float scalePosition() const { return m_scalePosition; }
    void setScalePosition(float position);
    float scaleStartAngle() const { return m_scaleStartAngle; }
    void setScaleStartAngle(float degrees);
    float scaleEndAngle() const { return m_scaleEndAngle; }
    void setScaleEndAngle(float degrees);
    float scaleDivisions() const { return m_scaleDivisions; }
    void setScaleDivisions(float divisions);
    float scaleSubdivisions() const { return m_scaleSubdivisions; }
    void setScaleSubdivisions(float subdivisions);
    bool showScaleShadow() const { return m_showScaleShadow; }
    void setShowScaleShadow(bool show);
    bool showScale() const { return m_showScale; }
    void setShowScale(bool show);
    int scalesubdivisionsAligment() const { return m_scalesubdivisionsAligment; }
    void setScalesubdivisionsAligment(int alignment);
    float scaleDivisionsLength() const { return m_scaleDivisionsLength; }
    void setScaleDivisionsLength(float length);
    float scaleDivisionsWidth() const { return m_scaleDivisionsWidth; }
    void setScaleDivisionsWidth(float width);
    float scaleSubdivisionsLength() const { return m_scaleSubdivisionsLength; }
    void setScaleSubdivisionsLength(float length);
    float scaleSubdivisionsWidth() const { return m_scaleSubdivisionsWidth; }
    void setScaleSubdivisionsWidth(float width);
    QColor scaleDivisionColor() const { return m_scaleDivisionColor; }
    void setScaleDivisionColor(const QColor &color);
    QColor scaleSubDivisionColor() const { return m_scaleSubDivisionColor; }
    void setScaleSubDivisionColor(const QColor &color);
    // Fonts are sized in fractions of the side (see Fonts::named); absent uses the default.
    std::optional<QFont> scaleFont() const { return m_scaleFont; }
    void setScaleFont(const std::optional<QFont> &font);
    float minValue() const { return m_minValue; }
    void setMinValue(float value);
    float maxValue() const { return m_maxValue; }
    void setMaxValue(float value);

    // Range arcs and colours.
    bool showRangeLabels() const { return m_showRangeLabels; }
    void setShowRangeLabels(bool show);
    float rangeLabelsWidth() const { return m_rangeLabelsWidth; }
    void setRangeLabelsWidth(float width);
    std::optional<QFont> rangeLabelsFont() const { return m_rangeLabelsFont; }
    void setRangeLabelsFont(const std::optional<QFont> &font);
    QColor rangeLabelsFontColor() const { return m_rangeLabelsFontColor; }
    void setRangeLabelsFontColor(const QColor &color);
    float rangeLabelsFontKerning() const { return m_rangeLabelsFontKerning; }
    void setRangeLabelsFontKerning(float kerning);
    QList<float> rangeValues() const { return m_rangeValues; }
    void setRangeValues(const QList<float> &values);
    QList<QColor> rangeColors() const { return m_rangeColors; }
    void setRangeColors(const QList<QColor> &colors);
    QStringList rangeLabels() const { return m_rangeLabels; }
    void setRangeLabels(const QStringList &labels);

    // Unit text.
    QColor unitOfMeasurementColor() const { return m_unitOfMeasurementColor; }
    void setUnitOfMeasurementColor(const QColor &color);
    float unitOfMeasurementVerticalOffset() const { return m_unitOfMeasurementVerticalOffset; }
    void setUnitOfMeasurementVerticalOffset(float offset);
    std::optional<QFont> unitOfMeasurementFont() const { return m_unitOfMeasurementFont; }
    void setUnitOfMeasurementFont(const std::optional<QFont> &font);
    QString unitOfMeasurement() const { return m_unitOfMeasurement; }
    void setUnitOfMeasurement(const QString &text);
    bool showUnitOfMeasurement() const { return m_showUnitOfMeasurement; }
    void setShowUnitOfMeasurement(bool show);

    // Needle values. Set values are clamped to minValue..maxValue; the animated forms sweep
    // the needle through the midpoint with ease-in-ease-out. One completion handler is
    // pending for both needles: a newer call on either needle replaces it unrun.
    float value() const { return m_value; }
    void setValue(float value, bool animated = true, double duration = kDefaultDuration,
                  Completion completion = {});
    void setValue(float value, bool animated, Completion completion)
    {
        setValue(value, animated, kDefaultDuration, std::move(completion));
    }
    float valueSea() const { return m_valueSea; }
    void setValueSea(float value, bool animated = true, double duration = kDefaultDuration,
                     Completion completion = {});
    void setValueSea(float value, bool animated, Completion completion)
    {
        setValueSea(value, animated, kDefaultDuration, std::move(completion));
    }
    void updateValue(float value);
    void updateValueSea(float value);
    void showSeaLevel(bool shown);
    // Shows or hides the absolute-pressure needle (with its screw): hidden while there is
    // no reading to point at.
    void showNeedle(bool shown);
    bool needleShown() const { return m_needleShown; }
    bool seaLevelShown() const { return m_seaLevelShown; }

    // Geometry, readable without drawing.
    QPointF center() const { return m_center; }
    QRectF fullRect() const { return m_fullRect; }
    QRectF faceRect() const { return m_faceRect; }
    QRectF rangeLabelsRect() const { return m_rangeLabelsRect; }
    QRectF scaleRect() const { return m_scaleRect; }
    float divisionValue() const { return m_divisionValue; }
    float subdivisionAngle() const { return m_subdivisionAngle; }
    float valueForTick(int index) const;
    float needleAngleForValue(double value) const;
    QColor rangeColorForValue(float value) const;
    // The ticks drawScale() strokes, in order from minValue.
    QList<ScaleTick> scaleTicks() const;

    // The cached dial and the needle layers, as they are now (absent before a draw or
    // after an invalidation).
    const QPixmap *background() const { return m_background ? &*m_background : nullptr; }
    int backgroundRenderCount() const { return m_backgroundRenderCount; }
    NeedleLayer *rootNeedleLayer() const { return m_rootNeedleLayer.get(); }
    NeedleLayer *rootNeedleLayerSea() const { return m_rootNeedleLayerSea.get(); }
    bool hasAnimationCompletion() const { return bool(m_animationCompletion); }

    // Renders the dial alone at `scale` pixels per point, as cached for drawing.
    QImage renderBackground(const QSizeF &size, qreal scale) const;
    // Draws the dial's layers into a context already scaled to the unit square.
    void drawGauge(QPainter &context) const;
    // Draws the view as its paint event does: cached dial, then both needles. The dial is
    // cached at the pixel density of the painter's device; with a clip set, only the part of
    // the dial inside it is copied.
    void drawRect(QPainter &painter, const QRectF &rect);
    // Where the needles lie on screen now, in the view's coordinates.
    QRegion needleRegion() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void drawRim(QPainter &context) const;
    void drawFace(QPainter &context) const;
    void drawText(QPainter &context) const;
    void drawScale(QPainter &context) const;
    void drawRangeLabels(QPainter &context) const;
    void drawStringAtContext(QPainter &context, const QString &string, const QPointF &center,
                             float radius, float startAngle, float endAngle) const;
    static void rotateContext(QPainter &context, const QPointF &center, qreal angle);

    void makeNeedleLayers(const QSizeF &size);
    void drawPart(QPainter &painter, const QRectF &rect, const QRectF &part, qreal scale);
    // Asks to repaint where the needles were last painted and where they are now.
    void needlesMoved();
    void drawNeedle();
    void drawNeedleSea();
    void drawNeedleScrew();
    void addNeedleShapes(NeedleLayer &layer, bool sea) const;
    void turnNeedle(NeedleLayer *layer, float oldValue, float newValue, bool animated,
                    double duration);
    void animationDidStop(bool finished);
    void setNeedleProperty(float &field, float value);
    void setBackgroundProperty(auto &field, const auto &value);

    bool m_showInnerBackground = true;
    bool m_showInnerRim = false;
    float m_innerRimWidth = 0.05f;
    float m_innerRimBorderWidth = 0.005f;
    int m_innerBackgroundStyle = 0;
    float m_needleWidth = 0.035f;
    float m_needleHeight = 0.34f;
    float m_needleScrewRadius = 0.04f;
    int m_needleStyle = 0;
    int m_needleScrewStyle = 0;
    float m_scalePosition = 0.025f;
    float m_scaleStartAngle = 30;
    float m_scaleEndAngle = 330;
    float m_scaleDivisions = 12;
    float m_scaleSubdivisions = 10;
    bool m_showScaleShadow = true;
    bool m_showScale = false;
    int m_scalesubdivisionsAligment = 0;
    float m_scaleDivisionsLength = 0.045f;
    float m_scaleDivisionsWidth = 0.01f;
    float m_scaleSubdivisionsLength = 0.015f;
    float m_scaleSubdivisionsWidth = 0.01f;
    QColor m_scaleDivisionColor;
    QColor m_scaleSubDivisionColor;
    std::optional<QFont> m_scaleFont;
    float m_value = 0;
    float m_minValue = 0;
    float m_maxValue = 240;
    bool m_showRangeLabels = false;
    float m_rangeLabelsWidth = 0.05f;
    std::optional<QFont> m_rangeLabelsFont;
    QColor m_rangeLabelsFontColor;
    float m_rangeLabelsFontKerning = 1;
    QList<float> m_rangeValues;
    QList<QColor> m_rangeColors;
    QStringList m_rangeLabels;
    QColor m_unitOfMeasurementColor;
    float m_unitOfMeasurementVerticalOffset = 0.6f;
    std::optional<QFont> m_unitOfMeasurementFont;
    QString m_unitOfMeasurement;
    bool m_showUnitOfMeasurement = false;
    float m_valueSea = 0;

    QPointF m_center;
    QRectF m_fullRect;
    QRectF m_faceRect;
    QRectF m_rangeLabelsRect;
    QRectF m_scaleRect;
    float m_divisionValue = 0;
    float m_subdivisionAngle = 0;
    std::optional<QPixmap> m_background;
    int m_backgroundRenderCount = 0;
    std::unique_ptr<NeedleLayer> m_rootNeedleLayer;
    std::unique_ptr<NeedleLayer> m_rootNeedleLayerSea;
    Completion m_animationCompletion;
    QRegion m_paintedNeedles; // where the last paint put the needles
    bool m_seaLevelShown = true;
    bool m_needleShown = true;
    // State of the dial's drawing context that carries over between drawing steps: its
    // shadow (no blur: none) and its pixels per point.
    mutable QPointF m_contextShadowOffset;
    mutable qreal m_contextShadowBlur = 0;
    mutable qreal m_drawScale = 1;
};
