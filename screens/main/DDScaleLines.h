#pragma once

#include "UnitCodes.h"

#include "platform/View.h"

#include <QLineF>
#include <QList>

class DDArrowView;
namespace platform {
class CountingLabel;
class Label;
} // namespace platform

// The altitude scale: a column of ticks with a mountain on top, and two marker boxes that
// stand beside it at the height of their values: GPS altitude on the left ("Sx"),
// barometric altitude on the right ("Dx"). Values are in the scale's unit; setting one
// moves its box at once, or along the spring of an enclosing view animation.
class DDScaleLines : public platform::View
{
    Q_OBJECT
public:
    // Unit code 0 builds a metre scale, any other code a feet scale.
    DDScaleLines(const QRectF &frame, AltitudeUnitCode unit, QWidget *parent = nullptr);

    float minimumRange() const { return m_minimumRange; }
    float maximumRange() const { return m_maximumRange; }
    float granularity() const { return m_granularity; }

    float currentSx() const { return m_currentSx; }
    void setCurrentSx(float value);
    float currentDx() const { return m_currentDx; }
    void setCurrentDx(float value);

    float yPositionForValue(double value) const;
    float height() const { return float(bounds().height()); }

    DDArrowView *currentMarkerSx() const { return m_currentMarkerSx; }
    DDArrowView *currentMarkerDx() const { return m_currentMarkerDx; }
    platform::CountingLabel *valueLabelSx() const { return m_valueLabelSx; }
    platform::Label *unitLabelSx() const { return m_unitLabelSx; }
    platform::CountingLabel *valueLabelDx() const { return m_valueLabelDx; }
    platform::Label *unitLabelDx() const { return m_unitLabelDx; }
    platform::Label *txtGpsAccuray() const { return m_txtGpsAccuray; }

    // The tick segments drawn for a scale of `size` and that range.
    static QList<QLineF> tickLines(const QSizeF &size, float minimum, float maximum,
                                   float granularity);

protected:
    void draw(QPainter &painter) override;
    void layoutSubviews() override;

private:
    DDArrowView *markerWithPosLeft(bool posLeft, const QRectF &frame);
    void fillMarker(DDArrowView *marker, platform::CountingLabel *&value, platform::Label *&unit,
                    const char *icon, const char *caption);

    float m_minimumRange = 0;
    float m_maximumRange = 0;
    float m_granularity = 1;
    float m_currentSx = 0;
    float m_currentDx = 0;
    DDArrowView *m_currentMarkerDx = nullptr;
    DDArrowView *m_currentMarkerSx = nullptr;
    platform::CountingLabel *m_valueLabelDx = nullptr;
    platform::Label *m_unitLabelDx = nullptr;
    platform::CountingLabel *m_valueLabelSx = nullptr;
    platform::Label *m_unitLabelSx = nullptr;
    platform::Label *m_txtGpsAccuray = nullptr;
};
