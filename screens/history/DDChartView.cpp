#include "DDChartView.h"

#include "ChartContentView.h"
#include "FittedText.h"
#include "HistoryStyle.h"

#include "AppDelegate.h"
#include "Theme.h"

#include "platform/Fonts.h"
#include "platform/KineticScrolling.h"
#include "platform/Timer.h"

#include <QPainter>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QScrollBar>
#include <cmath>

namespace {

constexpr qreal kAxisX = 40;
constexpr qreal kScrollInset = 46; // the scroll area is the frame's width less this
constexpr qreal kFontSize = 9;
constexpr int kValueLabelFlags = Qt::AlignRight | Qt::AlignVCenter;
const QSizeF kValueLabelSize(40, 10);
const QRectF kUnitLabel(25, -15, 30, 10);
const QSizeF kTimeMarkSize(30, 10);
// How far the chart's own drawing reaches beyond its frame: value labels, unit, "(t)".
const QMarginsF kOverhang(3, 15, 26, 0);

SettingsItem currentSettings()
{
    AppDelegate *delegate = AppDelegate::shared();
    return delegate ? delegate->currentSettings() : SettingsItem();
}

template <class Item, class Value>
QList<QList<ChartSample>> samplesOf(const QList<QList<Item>> &data, Value value)
{
    QList<QList<ChartSample>> samples;
    for (const QList<Item> &series : data) {
        QList<ChartSample> list;
        list.reserve(series.size());
        for (const Item &item : series)
            list.append({item.date(), value(item)});
        samples.append(list);
    }
    return samples;
}

// The value axis line, which lies above the scrolling content.
class AxisLine : public QWidget
{
public:
    AxisLine(const QRectF &line, QWidget *parent) : QWidget(parent)
    {
        const auto placement = FittedText::place(line, QRectF(QPointF(0, 0), line.size()));
        setGeometry(placement.geometry);
        m_line = QRectF(placement.origin, line.size());
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter(this).fillRect(m_line, HistoryStyle::darkGray());
    }

private:
    QRectF m_line;
};

} // namespace

DDChartView::DDChartView(const QRectF &frame, const QList<QList<PressureItem>> &data,
                         const QDateTime &endDate, QWidget *parent)
    : QWidget(parent), m_frame(frame), m_type(ChartGeometry::kChartTypePressure),
      m_unit(currentSettings().pressureUnit)
{
    const PressureUnitCode unit = m_unit;
    build(samplesOf(data,
                    [unit](const PressureItem &item) { return item.getPressureFromUnit(unit); }),
          endDate);
}

DDChartView::DDChartView(const QRectF &frame, const QList<QList<AltitudeItem>> &data,
                         const QDateTime &endDate, QWidget *parent)
    : QWidget(parent), m_frame(frame), m_type(1), m_unit(currentSettings().altitudeUnit)
{
    const AltitudeUnitCode unit = m_unit;
    build(samplesOf(data,
                    [unit](const AltitudeItem &item) { return item.getAltitudeFromUnit(unit); }),
          endDate);
}

DDChartView::DDChartView(const QRectF &frame, const QList<QList<ChartSample>> &data, int type,
                         int unit, const QDateTime &endDate, QWidget *parent)
    : QWidget(parent), m_frame(frame), m_type(type), m_unit(unit)
{
    build(data, endDate);
}

void DDChartView::build(const QList<QList<ChartSample>> &data, const QDateTime &endDate)
{
    const bool pressure = m_type == ChartGeometry::kChartTypePressure;
    const qreal ht = m_frame.height();
    m_layout = ChartGeometry::layout(data, endDate, m_type, m_unit, ht);
    m_unitText = QStringLiteral("(%1)").arg(pressure ? PressureItem::getUnitNameFromUnit(m_unit)
                                                     : AltitudeItem::getUnitNameFromUnit(m_unit));

    const QRectF ink(-kOverhang.left(), -kOverhang.top(),
                     chartWidth() + kOverhang.left() + kOverhang.right(), ht + kOverhang.top());
    const auto placement = FittedText::place(m_frame, ink);
    setGeometry(placement.geometry);
    m_origin = placement.origin;

    const QFont font = platform::Fonts::system(kFontSize);
    for (const QString &text : valueLabels()) {
        const QFont fitted = FittedText::fit(font, text, kValueLabelSize, kValueLabelFlags);
        m_texts.append({fitted, FittedText::laidOut(text, fitted)});
    }
    const QFont unitFont = FittedText::fit(font, m_unitText, kUnitLabel.size(), Qt::AlignCenter);
    m_texts.append({unitFont, FittedText::laidOut(m_unitText, unitFont)});
    const QString timeMark = QStringLiteral("(t)");
    const QFont markFont = FittedText::fit(font, timeMark, kTimeMarkSize, Qt::AlignLeft);
    m_texts.append({markFont, FittedText::laidOut(timeMark, markFont)});

    // The scrolling area, on whole points, with its content shifted by the remaining fraction.
    const QRectF scrollFrame(m_origin + QPointF(kAxisX, 0),
                             QSizeF(chartWidth() - kScrollInset, ht));
    const auto scrollPlacement =
        FittedText::place(scrollFrame, QRectF(QPointF(0, 0), scrollFrame.size()));
    m_scroll = new QScrollArea(this);
    m_scroll->setGeometry(scrollPlacement.geometry);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->viewport()->setAutoFillBackground(false);
    const QList<QColor> colors =
        pressure ? QList<QColor>{Theme::seaLevelColor(), Theme::themeColor()}
                 : QList<QColor>{Theme::barometricAltitudeColor(), Theme::gpsAltitudeColor()};
    m_content = new ChartContentView(m_layout, colors, ChartGeometry::timeLabelDates(endDate), ht,
                                     scrollPlacement.origin);
    m_scroll->setWidget(m_content);
    m_content->setAutoFillBackground(false); // the scroll area has just turned it on
    // Flicked with the mouse, and with a finger on a touch screen (whose touches reach the
    // chart as mouse events), by one gesture that all charts share: charts are rebuilt at
    // every poll.
    platform::KineticScrolling::enable(m_scroll->viewport(), QScroller::LeftMouseButtonGesture);

    new AxisLine(QRectF(m_origin + QPointF(kAxisX, 0), QSizeF(1, m_layout.K)), this);
}

QStringList DDChartView::valueLabels() const
{
    QStringList texts;
    for (double value : m_layout.gridValues)
        texts.append(ChartGeometry::valueLabelText(value));
    return texts;
}

int DDChartView::contentOffset() const
{
    return m_scroll ? m_scroll->horizontalScrollBar()->value() : 0;
}

void DDChartView::setContentOffset(int x)
{
    if (!m_scroll)
        return;
    // The range is set here too: before the chart is first shown the scroll area has not
    // yet laid itself out.
    QScrollBar *bar = m_scroll->horizontalScrollBar();
    bar->setRange(0, std::max(0, m_content->width() - m_scroll->width()));
    bar->setValue(x);
}

void DDChartView::reloadChartWithDelay(bool animated)
{
    if (!m_scroll)
        return;
    if (animated) {
        platform::Timer::scheduled(this, kScrollDelayMs, false, [this] { scrollChart(); });
        return;
    }
    setContentOffset(ChartGeometry::kContentWidth - m_scroll->width());
}

void DDChartView::scrollChart()
{
    if (!m_scroll || m_content->width() <= m_scroll->width())
        return;
    QScrollBar *bar = m_scroll->horizontalScrollBar();
    bar->setRange(0, m_content->width() - m_scroll->width());
    auto *glide = new QPropertyAnimation(bar, "value", this);
    glide->setDuration(kScrollAnimationMs);
    glide->setEndValue(ChartGeometry::kContentWidth - m_scroll->width());
    glide->setEasingCurve(QEasingCurve::InOutQuad);
    glide->start(QAbstractAnimation::DeleteWhenStopped);
}

void DDChartView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.translate(m_origin);
    const QColor gray = HistoryStyle::darkGray();
    const QColor faint = AppDelegate::alphaColorForColor(gray, 0.05f);
    const qreal K = m_layout.K;
    painter.setPen(gray);
    for (int i = 0; i <= 4; ++i) {
        painter.fillRect(QRectF(kAxisX, K / 4 * i - 1, chartWidth() - kScrollInset, 1), faint);
        drawText(painter, i, QRectF(QPointF(-3, K / 4 * i), kValueLabelSize), kValueLabelFlags);
    }
    drawText(painter, 5, kUnitLabel, Qt::AlignCenter);
    drawText(painter, 6, QRectF(QPointF(chartWidth() - kScrollInset + 42, K - 5), kTimeMarkSize),
             Qt::AlignLeft | Qt::AlignVCenter);
}

void DDChartView::drawText(QPainter &painter, int index, const QRectF &frame, int flags) const
{
    painter.setFont(m_texts.at(index).font);
    FittedText::draw(painter, frame, flags, m_texts.at(index).laidOut);
}
