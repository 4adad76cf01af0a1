#pragma once

#include "ChartGeometry.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QRectF>
#include <QStaticText>
#include <QString>
#include <QWidget>

class QPainter;

// The scrolling part of a history chart: the time grid with its labels, the baseline and
// the series (segments, the fading area under each segment, dots). Everything is painted
// from point lists made once; a paint draws only what lies in the exposed strip.
class ChartContentView : public QWidget
{
    Q_OBJECT
public:
    struct Series
    {
        QList<QPointF> points;
        QColor color;
    };

    // `height` is the scroll area's height, `origin` the fraction of a point by which the
    // chart's frame lies off the whole-point grid.
    ChartContentView(const ChartLayout &layout, const QList<QColor> &colors,
                     const QList<QDateTime> &labelDates, double height, const QPointF &origin,
                     QWidget *parent = nullptr);

    // Paints the content that falls in `exposed` (content coordinates).
    void paint(QPainter &painter, const QRectF &exposed) const;

    // One segment: a straight line from point 2 to point 1.
    static void disegnaLineaNellaVista(QPainter &painter, const QPointF &punto1,
                                       const QPointF &punto2, qreal lineWidth,
                                       const QColor &lineColor);
    // One area: the quadrilateral punto1, punto2, punto4, punto3 filled with colore1 at the
    // top of the content fading to colore2 at its bottom edge.
    void disegnoGradienteNellaVista(QPainter &painter, const QPointF &punto1, const QPointF &punto2,
                                    const QPointF &punto3, const QPointF &punto4,
                                    const QColor &colore1, const QColor &colore2) const;

    const QList<Series> &series() const { return m_series; }
    QStringList timeLabels() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // A label's text and fitted font are made when it is first painted: a first paint
    // shows only two or three of them.
    struct TimeLabel
    {
        QRectF frame;
        QDateTime date;
        mutable QString text;
        mutable QFont font;
        mutable QStaticText laidOut;
    };
    const TimeLabel &prepared(const TimeLabel &label) const;
    void paintGrid(QPainter &painter, const QRectF &exposed) const;
    void paintSeries(QPainter &painter, const Series &series, const QRectF &exposed) const;

    double m_K;
    double m_height;
    QPointF m_origin;
    QList<Series> m_series;
    QList<TimeLabel> m_labels;
    QFont m_labelFont;
};
