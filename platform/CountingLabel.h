#pragma once

#include "Label.h"

#include <QElapsedTimer>
#include <QString>

namespace platform {

class CountingFrames;

// A label that shows a number through a printf-style format ("%0.2f") and, given a new
// value, counts to it from the number it shows at that moment, easing in and out over its
// counting time. A new format redraws the number shown at once. While it counts it wakes
// only when the text shown is due to change, and not at all once it has arrived; its steps
// fall on frames shared by every counting label, so labels counting together change (and
// repaint) in one wake-up. A step repaints only the line of the number.
class CountingLabel : public Label
{
    Q_OBJECT
public:
    explicit CountingLabel(const QRectF &frame = {}, QWidget *parent = nullptr);
    ~CountingLabel() override;

    QString format() const { return m_format; }
    void setFormat(const QString &format);
    double animationDuration() const { return m_duration; }
    void setAnimationDuration(double seconds) { m_duration = seconds; }

    // Counts from the number shown to `value`.
    void countFromCurrentValueTo(float value);
    // Shows `value` at once, ending any count.
    void setValue(float value);
    // The number shown now (mid-count: where the count has got to).
    float currentValue() const { return m_current; }
    float destinationValue() const { return m_destination; }
    bool isCounting() const { return m_counting; }
    // Shows the running count as it stands at `progress` (0 to 1) of its time; at 1 the
    // count ends. For whoever needs a count to be somewhere now (tests, pictures).
    void setProgress(qreal progress);
    // Milliseconds until the count's next step; -1 when it is not counting.
    int msToNextStep() const;

    // Where an ease-in-out count stands at `progress` (0 to 1) of its time, and back.
    static qreal easedProgress(qreal progress);
    static qreal progressForEased(qreal eased);

    // The line the number is drawn on, across the frame, in the widget's coordinates: what a
    // change of the number repaints.
    QRect textChangeRect() const override;

private:
    friend class CountingFrames;
    void tick();
    void scheduleNextChange(qreal progress);
    void stopCounting();
    void show(float value);
    // The smallest change a format shows (0.01 for "%0.2f"); 0 when it cannot tell.
    static double stepOfFormat(const QString &format);

    QString m_format = QStringLiteral("%f");
    double m_duration = 2.0;
    float m_current = 0;
    float m_start = 0;
    float m_destination = 0;
    double m_step = 0;
    bool m_counting = false;
    QElapsedTimer m_clock;
};

} // namespace platform
