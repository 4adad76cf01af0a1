#pragma once

#include "Label.h"

#include <QPointer>
#include <QString>

class QVariantAnimation;

namespace platform {

// A label that shows a number through a printf-style format ("%0.2f") and, given a new
// value, counts to it from the number it shows at that moment, easing in and out over its
// counting time. A new format redraws the number shown at once. The count's timer runs
// only while it counts.
class CountingLabel : public Label
{
    Q_OBJECT
public:
    explicit CountingLabel(const QRectF &frame = {}, QWidget *parent = nullptr);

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
    bool isCounting() const;

    // Where an ease-in-out count stands at `progress` (0 to 1) of its time.
    static qreal easedProgress(qreal progress);

private:
    void show(float value);

    QString m_format = QStringLiteral("%f");
    double m_duration = 2.0;
    float m_current = 0;
    float m_start = 0;
    float m_destination = 0;
    QPointer<QVariantAnimation> m_count;
};

} // namespace platform
