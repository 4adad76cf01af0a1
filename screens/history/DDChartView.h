#pragma once

#include "ChartGeometry.h"

#include "AltitudeItem.h"
#include "PressureItem.h"

#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QList>
#include <QPointer>
#include <QRectF>
#include <QWidget>

#include <QScrollArea>
#include <QStaticText>

class ChartContentView;

// One chart of the history screen: the series of one kind over the twelve hours that end at
// a given date. The value axis stays in place; the time axis (3600 points, 5 a minute)
// scrolls. Built completely by its constructor; to show new data, build a new chart.
//
// The chart draws a little beyond its frame, as its frame's owner expects: the unit name
// above it, the value labels 3 points to its left and the "(t)" mark past its right edge.
class DDChartView : public QWidget
{
    Q_OBJECT
public:
    // Pressure readings (type 0), in the settings' pressure unit.
    DDChartView(const QRectF &frame, const QList<QList<PressureItem>> &data,
                const QDateTime &endDate, QWidget *parent = nullptr);
    // Altitude readings (type 1), in the settings' altitude unit.
    DDChartView(const QRectF &frame, const QList<QList<AltitudeItem>> &data,
                const QDateTime &endDate, QWidget *parent = nullptr);
    // Readings already in `unit` of the chart's `type`.
    DDChartView(const QRectF &frame, const QList<QList<ChartSample>> &data, int type, int unit,
                const QDateTime &endDate, QWidget *parent = nullptr);

    // Brings the end of the time axis into view: at once, or animated 0.6 s from now.
    void reloadChartWithDelay(bool animated);
    // Animated scroll to the end of the time axis.
    void scrollChart();

    // The date at the left edge of the visible part of the time axis.
    QDateTime visibleStart() const;
    // Shows the time axis from `date` on (as far as the axis goes), at once.
    void showFrom(const QDateTime &date);
    // Whether the chart shows the end of its time axis, or is about to glide there: a chart
    // built in its place should then show the end of its own.
    bool showsEnd() const;

    QScrollArea *scrollGrafico() const { return m_scroll; }
    ChartContentView *content() const { return m_content; }
    int contentOffset() const;
    void setContentOffset(int x);

    QRectF frame() const { return m_frame; }
    const ChartLayout &layout() const { return m_layout; }
    int type() const { return m_type; }
    QString unitText() const { return m_unitText; }
    QStringList valueLabels() const;

    static constexpr int kScrollAnimationMs = 300;
    static constexpr int kScrollDelayMs = 600;

protected:
    void paintEvent(QPaintEvent *event) override;
    // PageUp/PageDown a screen back or on in time, Home/End to either end, Left/Right a
    // grid step (30 minutes).
    void keyPressEvent(QKeyEvent *event) override;
    // A vertical wheel moves along time too, not only a horizontal one.
    void wheelEvent(QWheelEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void build(const QList<QList<ChartSample>> &data, const QDateTime &endDate);
    // The user moves the chart: a glide to the end still to come gives way.
    void moveTo(int offset);
    void cancelGlide();
    bool scrollAlongTime(QWheelEvent *event);
    int endOffset() const;
    qreal chartWidth() const { return m_frame.width(); }

    QRectF m_frame;
    QPointF m_origin;
    int m_type;
    int m_unit;
    ChartLayout m_layout;
    QString m_unitText;
    // The fixed texts, laid out once: five value labels, the unit, the "(t)" mark.
    struct Text
    {
        QFont font;
        QStaticText laidOut;
    };
    void drawText(QPainter &painter, int index, const QRectF &frame, int flags) const;
    QList<Text> m_texts;
    QPointer<QScrollArea> m_scroll;
    ChartContentView *m_content = nullptr;
    QWidget *m_focusMark = nullptr;
    QDateTime m_windowStart;
    // The delayed glide to the end, and the glide itself while it runs.
    QPointer<QObject> m_pendingGlide;
    QPointer<QObject> m_glide;
};
