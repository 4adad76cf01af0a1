/*
 * Builds one history chart widget and handles its scrolling. Each constructor fixes the type and
 * unit, turns its readings into ChartSample series and calls build. build takes the layout from
 * ChartGeometry and lays out the fixed texts once. It then sets up a scroll area holding a
 * ChartContentView of the plotted points, with an axis line and a focus mark stacked above it. The
 * chart paints the grid, value labels, unit and "(t)" mark around the scroll area itself. Keys,
 * wheel turns and the glide to the end all move the same horizontal scroll bar, and any user move
 * first cancels a pending or running glide.
 */
#include "DDChartView.h"

#include "ChartContentView.h"
#include "FittedText.h"
#include "HistoryStyle.h"

#include "AppDelegate.h"
#include "Theme.h"

#include "platform/FocusRing.h"
#include "platform/Fonts.h"
#include "platform/KineticScrolling.h"
#include "platform/Timer.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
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

// Falls back to a default-constructed SettingsItem when there is no shared delegate.
SettingsItem currentSettings()
{
    AppDelegate *delegate = AppDelegate::shared();
    return delegate ? delegate->currentSettings() : SettingsItem();
}

// Keeps the order of the series and each item's date; `value` gives the number in the chart's
// unit.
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
        // The widget sits on whole points around the line, and the line is drawn at the remaining
        // fractional offset.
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

// The keyboard focus mark around the whole chart, above its scrolling content.
class FocusMark : public QWidget
{
public:
    // Created after the scroll area and the axis line, so it stacks above them; it covers the
    // whole chart.
    explicit FocusMark(QWidget *chart) : QWidget(chart), m_chart(chart)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry(chart->rect());
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        // Paints only while platform::FocusRing::shown reports the mark for this chart; the
        // chart's focus events call update so the mark follows focus.
        if (!platform::FocusRing::shown(m_chart))
            return;
        QRectF area = rect();
        // The "(t)" mark reaches past the screen's right edge: the mark stays on screen.
        if (const QWidget *screen = m_chart->parentWidget())
            area &= QRectF(QRectF(mapFrom(screen, QPoint(0, 0)), QSizeF(screen->size()))
                               .adjusted(kScreenInset, 0, -kScreenInset, 0));
        QPainter painter(this);
        platform::FocusRing::paint(painter, area, Theme::themeColor());
    }

private:
    static constexpr qreal kScreenInset = 2;
    QWidget *m_chart;
};

} // namespace

// The unit is read from the current settings once, in the initializer, and every reading is
// converted to it before build runs.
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

// Any type other than kChartTypePressure takes the altitude branches in build and marginFor.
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

// Runs once, from each constructor: every call adds a new scroll area, content view, axis line and
// focus mark as children.
void DDChartView::build(const QList<QList<ChartSample>> &data, const QDateTime &endDate)
{
    const bool pressure = m_type == ChartGeometry::kChartTypePressure;
    const qreal ht = m_frame.height();
    m_windowStart = ChartGeometry::windowStart(endDate);
    m_layout = ChartGeometry::layout(data, endDate, m_type, m_unit, ht);
    m_unitText = QStringLiteral("(%1)").arg(pressure ? PressureItem::getUnitNameFromUnit(m_unit)
                                                     : AltitudeItem::getUnitNameFromUnit(m_unit));

    // The area this widget must cover, in frame coordinates. E.g. a 300 by 200 frame gives a 329
    // by 215 rectangle starting at (-3, -15).
    const QRectF ink(-kOverhang.left(), -kOverhang.top(),
                     chartWidth() + kOverhang.left() + kOverhang.right(), ht + kOverhang.top());
    const auto placement = FittedText::place(m_frame, ink);
    setGeometry(placement.geometry);
    m_origin = placement.origin;

    const QFont font = platform::Fonts::system(kFontSize);
    // The order matters because drawText indexes m_texts: 0 to 4 are the grid values from top to
    // baseline, 5 is the unit and 6 is the time mark.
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
    // The viewport starts 40 points in, to the right of the value axis, and is 46 points narrower
    // than the frame; e.g. a 300-point frame gives a 254-point window onto 3600 points of content.
    m_scroll = new QScrollArea(this);
    m_scroll->setGeometry(scrollPlacement.geometry);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->viewport()->setAutoFillBackground(false);
    // The chart as a whole takes the focus and the keys, not its scrolling part.
    m_scroll->setFocusPolicy(Qt::NoFocus);
    setFocusPolicy(Qt::StrongFocus);
    // For pressure, the first series takes Theme::seaLevelColor and the second the theme colour;
    // for altitude, the barometric colour comes first and then the GPS colour.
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
    // One wheel notch (three lines) moves one grid step, 30 minutes.
    m_scroll->horizontalScrollBar()->setSingleStep(ChartGeometry::kGridStep / 3);
    // Lets eventFilter see the viewport's wheel events before the scroll area does.
    m_scroll->viewport()->installEventFilter(this);

    // Created after the scroll area so it lies above the content; it is K points tall and stops at
    // the baseline.
    new AxisLine(QRectF(m_origin + QPointF(kAxisX, 0), QSizeF(1, m_layout.K)), this);
    m_focusMark = new FocusMark(this);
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
    // Content narrower than the viewport gives a range of 0 to 0. setValue clamps x into the
    // range, so offsets such as offset - page below zero are safe to pass.
    bar->setRange(0, std::max(0, m_content->width() - m_scroll->width()));
    bar->setValue(x);
}

int DDChartView::endOffset() const
{
    // The offset that puts the content's right end at the viewport's right edge; e.g. a 254-point
    // viewport gives 3346.
    return m_scroll ? ChartGeometry::kContentWidth - m_scroll->width() : 0;
}

void DDChartView::reloadChartWithDelay(bool animated)
{
    if (!m_scroll)
        return;
    // Any earlier delayed or running glide is dropped, so only the latest request scrolls.
    cancelGlide();
    if (animated) {
        // m_pendingGlide keeps the timer so that cancelGlide can delete it and showsEnd can count
        // it as heading to the end.
        m_pendingGlide =
            platform::Timer::scheduled(this, kScrollDelayMs, false, [this] { scrollChart(); });
        return;
    }
    setContentOffset(endOffset());
}

void DDChartView::scrollChart()
{
    // Cleared first, so showsEnd no longer counts the timer that has fired as a pending glide.
    m_pendingGlide = nullptr;
    if (!m_scroll || m_content->width() <= m_scroll->width())
        return;
    QScrollBar *bar = m_scroll->horizontalScrollBar();
    bar->setRange(0, m_content->width() - m_scroll->width());
    // With no start value set, the animation runs from the bar's current value to endOffset. It
    // deletes itself when stopped, and m_glide then reads null.
    auto *glide = new QPropertyAnimation(bar, "value", this);
    glide->setDuration(kScrollAnimationMs);
    glide->setEndValue(endOffset());
    glide->setEasingCurve(QEasingCurve::InOutQuad);
    m_glide = glide;
    glide->start(QAbstractAnimation::DeleteWhenStopped);
}

void DDChartView::cancelGlide()
{
    // Deleting through the QPointers stops the timer and the animation; once either one is gone,
    // its pointer is null and its delete does nothing.
    delete m_pendingGlide.data();
    delete m_glide.data();
}

// E.g. an offset of 150 points is 150 * 60 / 5 = 1800 seconds, 30 minutes after the window start.
QDateTime DDChartView::visibleStart() const
{
    // Content points to seconds: 5 points a minute.
    return m_windowStart.addSecs(qint64(contentOffset()) * 60 / ChartGeometry::kPointsPerMinute);
}

void DDChartView::showFrom(const QDateTime &date)
{
    // Converts seconds to content points, then clamps to 0..3600 and rounds; e.g. 45 minutes after
    // the start gives 2700 * 5 / 60 = 225.
    const double points = double(m_windowStart.secsTo(date)) * ChartGeometry::kPointsPerMinute / 60;
    moveTo(int(std::lround(std::clamp(points, 0.0, double(ChartGeometry::kContentWidth)))));
}

// E.g. with an endOffset of 3346, any offset from 3341 on counts as the end.
bool DDChartView::showsEnd() const
{
    // Within a minute of the end counts as the end.
    return m_pendingGlide || m_glide ||
           contentOffset() >= endOffset() - ChartGeometry::kPointsPerMinute;
}

void DDChartView::moveTo(int offset)
{
    cancelGlide();
    setContentOffset(offset);
}

void DDChartView::keyPressEvent(QKeyEvent *event)
{
    // Keys with Ctrl, Alt or Meta belong to someone else.
    if (!m_scroll || (event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier))) {
        QWidget::keyPressEvent(event);
        return;
    }
    // A page move is one viewport width and an arrow one grid step of 150 points; setContentOffset
    // clamps the results.
    const int offset = contentOffset();
    const int page = m_scroll->width();
    switch (event->key()) {
    case Qt::Key_PageDown:
        moveTo(offset + page);
        break;
    case Qt::Key_PageUp:
        moveTo(offset - page);
        break;
    case Qt::Key_Home:
        moveTo(0);
        break;
    case Qt::Key_End:
        moveTo(endOffset());
        break;
    case Qt::Key_Right:
        moveTo(offset + ChartGeometry::kGridStep);
        break;
    case Qt::Key_Left:
        moveTo(offset - ChartGeometry::kGridStep);
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

bool DDChartView::scrollAlongTime(QWheelEvent *event)
{
    const QPoint delta = event->angleDelta();
    // A turn that is mostly horizontal, or no turn at all, returns false and is left to the scroll
    // area or, from wheelEvent, to the parent.
    if (!m_scroll || qAbs(delta.y()) <= qAbs(delta.x()))
        return false;
    cancelGlide();
    // The time axis's scroll bar reads a vertical turn as a move along it.
    QCoreApplication::sendEvent(m_scroll->horizontalScrollBar(), event);
    return event->isAccepted();
}

void DDChartView::wheelEvent(QWheelEvent *event)
{
    if (!scrollAlongTime(event))
        event->ignore();
}

bool DDChartView::eventFilter(QObject *watched, QEvent *event)
{
    // Seen before the scroll area, which would give a vertical turn to its vertical bar.
    if (m_scroll && watched == m_scroll->viewport() && event->type() == QEvent::Wheel)
        return scrollAlongTime(static_cast<QWheelEvent *>(event));
    return QWidget::eventFilter(watched, event);
}

void DDChartView::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    m_focusMark->update();
}

void DDChartView::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    m_focusMark->update();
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
        // The five grid lines lie K/4 apart and each is drawn 1 point thick just above its y; e.g.
        // K = 167 places them at 0, 41.75, 83.5, 125.25 and 167.
        painter.fillRect(QRectF(kAxisX, K / 4 * i - 1, chartWidth() - kScrollInset, 1), faint);
        drawText(painter, i, QRectF(QPointF(-3, K / 4 * i), kValueLabelSize), kValueLabelFlags);
    }
    drawText(painter, 5, kUnitLabel, Qt::AlignCenter);
    // Starts 4 points inside the frame's right edge; at 30 points wide it reaches into the 26
    // points that kOverhang allows past that edge.
    drawText(painter, 6, QRectF(QPointF(chartWidth() - kScrollInset + 42, K - 5), kTimeMarkSize),
             Qt::AlignLeft | Qt::AlignVCenter);
}

void DDChartView::drawText(QPainter &painter, int index, const QRectF &frame, int flags) const
{
    painter.setFont(m_texts.at(index).font);
    FittedText::draw(painter, frame, flags, m_texts.at(index).laidOut);
}
