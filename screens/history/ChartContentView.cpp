/*
 * Paints a chart's scrolling content from point lists fixed at construction. Each label step gets
 * a faint vertical grid line and a time label made lazily. A one-point line runs at y m_K, and
 * each series has segments between consecutive points, a fading area from each segment down to y
 * m_K, and a dot per point. paintEvent narrows the dirty rectangle to what the parent viewport
 * shows and shifts it by the sub-point origin. The helpers then skip anything whose horizontal
 * span misses that strip, allowing one point of slack. Label text, font and layout are cached in
 * mutable fields, so const painting fills them once.
 */
#include "ChartContentView.h"

#include "FittedText.h"
#include "HistoryStyle.h"

#include "AppDelegate.h"

#include "platform/Fonts.h"

#include <QLinearGradient>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace {
constexpr qreal kDotSize = 4;
constexpr qreal kLabelFontSize = 9;
constexpr int kLabelFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap;
const QSizeF kLabelSize(75, 30);

// Tests for horizontal overlap, widened by one point each way so antialiased edges at the border
// are drawn. With exposed x 100..200, a span 201..205 reaches it but 202..205 does not.
bool reaches(const QRectF &exposed, qreal left, qreal right)
{
    return right >= exposed.left() - 1 && left <= exposed.right() + 1;
}
} // namespace

ChartContentView::ChartContentView(const ChartLayout &layout, const QList<QColor> &colors,
                                   const QList<QDateTime> &labelDates, double height,
                                   const QPointF &origin, QWidget *parent)
    : QWidget(parent), m_K(layout.K), m_height(height), m_origin(origin)
{
    // Each series takes the colour at its own index. Past the end of `colors` it takes colors[1],
    // and a default QColor when there are fewer than two colours.
    for (qsizetype i = 0; i < layout.points.size(); ++i)
        m_series.append({layout.points.at(i), colors.value(i, colors.value(1))});
    m_labelFont = platform::Fonts::system(kLabelFontSize);
    // Label i's frame starts at x = i * kGridStep with its top at m_K. Its text is left null for
    // prepared() to fill.
    for (qsizetype i = 0; i < labelDates.size(); ++i)
        m_labels.append({QRectF(QPointF(ChartGeometry::kGridStep * i, m_K), kLabelSize),
                         labelDates.at(i), QString(), QFont(), QStaticText()});
    // The height is rounded up past the origin's fraction: a height of 200 with origin.y 0.4 gives
    // 201.
    resize(ChartGeometry::kContentWidth, int(std::ceil(height + origin.y())));
    // Left non-opaque, so whatever lies behind shows where nothing is painted.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

// Prepares every label, including those never painted.
QStringList ChartContentView::timeLabels() const
{
    QStringList texts;
    for (const TimeLabel &label : m_labels)
        texts.append(prepared(label).text);
    return texts;
}

const ChartContentView::TimeLabel &ChartContentView::prepared(const TimeLabel &label) const
{
    // A null text marks a label not yet prepared. The font is then fitted to kLabelSize and the
    // text laid out once at that width for drawing.
    if (label.text.isNull()) {
        label.text = ChartGeometry::timeLabelText(label.date);
        label.font = FittedText::fit(m_labelFont, label.text, kLabelSize, kLabelFlags);
        label.laidOut = FittedText::laidOut(label.text, label.font, kLabelSize.width());
    }
    return label;
}

void ChartContentView::paintEvent(QPaintEvent *event)
{
    // Only the part inside the scroll area's viewport can be seen, whatever was asked for.
    QRect exposed = event->rect();
    // The parent's rectangle in this widget's coordinates. At pos (-300, 0) with a parent 320
    // wide, it spans x 300..619.
    if (parentWidget())
        exposed &= QRect(-pos(), parentWidget()->size());
    QPainter painter(this);
    // The clip is set in widget coordinates before translating. The exposed strip is shifted by
    // -origin so it compares with point coordinates.
    painter.setClipRect(exposed);
    painter.translate(m_origin);
    paint(painter, QRectF(exposed).translated(-m_origin));
}

void ChartContentView::paint(QPainter &painter, const QRectF &exposed) const
{
    painter.setRenderHint(QPainter::Antialiasing);
    // The grid goes first so the series paint over it.
    paintGrid(painter, exposed);
    for (const Series &series : m_series)
        paintSeries(painter, series, exposed);
}

void ChartContentView::paintGrid(QPainter &painter, const QRectF &exposed) const
{
    const QColor gray = HistoryStyle::darkGray();
    // Spans the full width regardless of `exposed`; the clip limits what is drawn.
    painter.fillRect(QRectF(0, m_K, ChartGeometry::kContentWidth, 1), gray);
    const QColor faint = AppDelegate::alphaColorForColor(gray, 0.05f);
    painter.setPen(gray);
    for (const TimeLabel &label : m_labels) {
        const qreal x = label.frame.left();
        // The grid line sits at the label frame's left edge, one point wide, from 0 down to m_K.
        if (reaches(exposed, x, x + 1))
            painter.fillRect(QRectF(x, 0, 1, m_K), faint);
        // Labels are prepared only here, when their frame reaches the strip, so off-screen labels
        // cost nothing.
        if (reaches(exposed, x, label.frame.right())) {
            prepared(label);
            painter.setFont(label.font);
            FittedText::draw(painter, label.frame, kLabelFlags, label.laidOut);
        }
    }
}

void ChartContentView::paintSeries(QPainter &painter, const Series &series,
                                   const QRectF &exposed) const
{
    // The area fades from 60% alpha at the content's top to 10% at its bottom.
    const QColor top = AppDelegate::alphaColorForColor(series.color, 0.6f);
    const QColor bottom = AppDelegate::alphaColorForColor(series.color, 0.1f);
    const QList<QPointF> &points = series.points;
    for (qsizetype i = 0; i < points.size(); ++i) {
        const QPointF point = points.at(i);
        if (i > 0) {
            const QPointF previous = points.at(i - 1);
            // The span is taken by min and max, so points out of x order still test correctly.
            if (reaches(exposed, std::min(point.x(), previous.x()),
                        std::max(point.x(), previous.x()))) {
                disegnaLineaNellaVista(painter, point, previous, 1, series.color);
                // The lower corners lie on y m_K directly below each point.
                disegnoGradienteNellaVista(painter, point, previous, QPointF(point.x(), m_K),
                                           QPointF(previous.x(), m_K), top, bottom);
            }
        }
        // Dots are tested by their own 4-point span, so a dot can be drawn where neither
        // neighbouring segment is.
        if (reaches(exposed, point.x() - kDotSize / 2, point.x() + kDotSize / 2)) {
            // The line helper left a pen and no brush, so both are set again for every dot.
            painter.setPen(Qt::NoPen);
            painter.setBrush(series.color);
            painter.drawEllipse(
                QRectF(point.x() - kDotSize / 2, point.y() - kDotSize / 2, kDotSize, kDotSize));
        }
    }
}

void ChartContentView::disegnaLineaNellaVista(QPainter &painter, const QPointF &punto1,
                                              const QPointF &punto2, qreal lineWidth,
                                              const QColor &lineColor)
{
    // Flat caps end the line exactly at its points.
    painter.setPen(QPen(lineColor, lineWidth, Qt::SolidLine, Qt::FlatCap));
    painter.setBrush(Qt::NoBrush);
    painter.drawLine(punto2, punto1);
}

void ChartContentView::disegnoGradienteNellaVista(QPainter &painter, const QPointF &punto1,
                                                  const QPointF &punto2, const QPointF &punto3,
                                                  const QPointF &punto4, const QColor &colore1,
                                                  const QColor &colore2) const
{
    // The quadrilateral between the segment and the baseline. Taken by its corners, it
    // covers the same ground whichever reading comes first, so readings out of date order
    // give an area between them, never one of negative width.
    if (punto1.x() == punto2.x())
        return;
    // The gradient is fixed to the content's height, not to the segment. Every area has the same
    // colour at the same y; with m_height 200, y 100 is halfway between the colours.
    QLinearGradient fade(0, m_height, 0, 0);
    fade.setColorAt(0, colore2);
    fade.setColorAt(1, colore1);
    QPainterPath mask;
    // The order 1, 2, 4, 3 runs along the segment, down, and back along y m_K, so the edges never
    // cross.
    mask.moveTo(punto1);
    mask.lineTo(punto2);
    mask.lineTo(punto4);
    mask.lineTo(punto3);
    mask.closeSubpath();
    painter.fillPath(mask, fade);
}
