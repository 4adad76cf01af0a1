// Opening the history screen on a store that holds two full days of rows of all four kinds
// (the most the launch purge keeps): reading the window, building both charts and the first
// paint, against a naive chart that makes one child widget per dot and per segment for the
// same readings; and the repaint of one chart scrolled by one screen width.
// Run: QT_QPA_PLATFORM=offscreen ./build/bench/HistoryChartBench
#include "screens/history/HistoryRows.h"

#include "screens/history/ChartContentView.h"
#include "screens/history/DDChartView.h"
#include "screens/history/GraphViewController.h"

#include "AppDelegate.h"
#include "Theme.h"

#include "platform/Application.h"
#include "platform/Clock.h"
#include "platform/Window.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

constexpr int kRuns = 15;

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The naive chart: every dot, segment (with its area), grid line and label is a widget.
class DotWidget : public QWidget
{
public:
    DotWidget(const QColor &color, QWidget *parent) : QWidget(parent), m_color(color) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_color);
        painter.drawEllipse(rect());
    }

private:
    QColor m_color;
};

class SegmentWidget : public QWidget
{
public:
    SegmentWidget(const QPointF &from, const QPointF &to, qreal K, const QColor &color,
                  QWidget *parent)
        : QWidget(parent), m_color(color)
    {
        const int left = int(std::min(from.x(), to.x()));
        setGeometry(left, 0, std::max(1, int(std::abs(to.x() - from.x()))), int(K) + 1);
        m_from = from - QPointF(left, 0);
        m_to = to - QPointF(left, 0);
        m_K = K;
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QLinearGradient fade(0, height(), 0, 0);
        fade.setColorAt(0, AppDelegate::alphaColorForColor(m_color, 0.1f));
        fade.setColorAt(1, AppDelegate::alphaColorForColor(m_color, 0.6f));
        QPainterPath area;
        area.moveTo(m_from);
        area.lineTo(m_to);
        area.lineTo(m_to.x(), m_K);
        area.lineTo(m_from.x(), m_K);
        painter.fillPath(area, fade);
        painter.setPen(m_color);
        painter.drawLine(m_from, m_to);
    }

private:
    QPointF m_from, m_to;
    qreal m_K;
    QColor m_color;
};

QWidget *naiveChart(const QRectF &frame, const ChartLayout &layout, QWidget *parent)
{
    auto *chart = new QWidget(parent);
    chart->setGeometry(frame.toRect());
    auto *scroll = new QScrollArea(chart);
    scroll->setGeometry(40, 0, int(frame.width()) - 46, int(frame.height()));
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *content = new QWidget;
    content->resize(3600, int(frame.height()));
    for (int i = 0; i <= 24; ++i) {
        auto *line = new QWidget(content);
        line->setGeometry(150 * i, 0, 1, int(layout.K));
        auto *label = new QLabel(QStringLiteral("14 Dec 12:00"), content);
        label->setGeometry(150 * i, int(layout.K), 75, 30);
    }
    const QList<QColor> colors{Theme::seaLevelColor(), Theme::themeColor()};
    for (qsizetype s = 0; s < layout.points.size(); ++s) {
        auto *container = new QWidget(content);
        container->setGeometry(0, 0, 3600, int(layout.K));
        const QList<QPointF> &points = layout.points.at(s);
        for (qsizetype i = 0; i < points.size(); ++i) {
            if (i > 0)
                new SegmentWidget(points.at(i), points.at(i - 1), layout.K, colors.value(s),
                                  container);
            auto *dot = new DotWidget(colors.value(s), container);
            dot->setGeometry(int(points.at(i).x()) - 2, int(points.at(i).y()) - 2, 4, 4);
        }
    }
    scroll->setWidget(content);
    scroll->horizontalScrollBar()->setRange(0, 3600 - scroll->width());
    scroll->horizontalScrollBar()->setValue(3600 - scroll->width());
    return chart;
}

} // namespace

int main(int argc, char **argv)
{
    // A phone's screen: two device pixels to the point.
    if (qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR"))
        qputenv("QT_SCALE_FACTOR", "2");
    QApplication qtApp(argc, argv);
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.path().toUtf8());
    const QDateTime now = QDateTime::currentDateTime();
    platform::Clock::setNow(now);
    platform::Application app(std::make_unique<AppDelegate>());
    auto *delegate = static_cast<AppDelegate *>(app.delegate());
    HistoryRows::fill(delegate, now, 48); // two days, every two minutes, four kinds
    auto *window = new platform::Window(QRectF(0, 0, 375, 667));
    window->setRootViewController(new QWidget);
    app.setKeyWindow(window);

    std::vector<double> openMs, naiveMs, chartsMs, naiveChartsMs, scrollMs;
    int objects = 0;
    int readings = 0;
    // The window is on screen before the history screen opens over it; each screen is shown
    // and painted through the window's backing store, as it would be in the app.
    window->show();
    QCoreApplication::processEvents();
    QElapsedTimer clock;
    auto elapsed = [&clock] { return clock.nsecsElapsed() / 1e6; };
    for (int run = 0; run < kRuns; ++run) {
        // Both screens have made their fixed views; what is timed is reading the window,
        // building both charts and the first paint.
        auto *screen = new GraphViewController(window);
        screen->show();
        clock.start();
        screen->loadData();
        screen->createGraphsPressureWithAnimation(false);
        screen->createGraphsAltitudeWithAnimation(false);
        window->repaint();
        openMs.push_back(elapsed());

        // The charts alone, built again from the rows read and painted.
        clock.restart();
        screen->createGraphsPressureWithAnimation(false);
        screen->createGraphsAltitudeWithAnimation(false);
        screen->chartPressure()->repaint();
        screen->chartAltitude()->repaint();
        chartsMs.push_back(elapsed());

        // Scrolling back one screen width at a time: the whole viewport is new each time.
        DDChartView *chart = screen->chartPressure();
        const int width = chart->scrollGrafico()->width();
        for (int step = 1; step <= 8; ++step) {
            chart->setContentOffset(chart->contentOffset() - width);
            clock.restart();
            chart->scrollGrafico()->viewport()->repaint();
            scrollMs.push_back(elapsed());
        }
        screen->hide();

        // The same screen with naive charts in place of the drawn ones.
        auto *naive = new GraphViewController(window);
        naive->show();
        clock.restart();
        naive->loadData();
        const qreal h = naive->heighViewNoInfo();
        const QRectF frames[2] = {QRectF(0, 50, 355, h / 2 - 85),
                                  QRectF(0, h / 2 + 50, 355, h / 2 - 85)};
        QList<QWidget *> naiveCharts;
        for (int half = 0; half < 2; ++half) {
            DDChartView *drawn = half == 0 ? screen->chartPressure() : screen->chartAltitude();
            naiveCharts.append(naiveChart(frames[half], drawn->layout(), naive));
            naiveCharts.last()->show();
        }
        window->repaint();
        naiveMs.push_back(elapsed());
        objects = naive->findChildren<QObject *>().size();
        readings = int(screen->arrayPressure().size() + screen->arraySeaPressure().size() +
                       screen->arrayAirAltitude().size() + screen->arrayGPSAltitude().size());

        for (QWidget *old : std::as_const(naiveCharts))
            delete old;
        clock.restart();
        for (int half = 0; half < 2; ++half) {
            DDChartView *drawn = half == 0 ? screen->chartPressure() : screen->chartAltitude();
            naiveCharts[half] = naiveChart(frames[half], drawn->layout(), naive);
            naiveCharts[half]->show();
            naiveCharts[half]->repaint();
        }
        naiveChartsMs.push_back(elapsed());
        delete naive;
        delete screen;
    }
    std::printf("readings in the window: %d; naive screen: %d widgets and objects\n", readings,
                objects);
    std::printf("open history screen (read the window, build both charts, first paint): "
                "drawn %.1f ms, naive %.1f ms (%.1fx); both charts alone (build, paint): drawn "
                "%.1f ms, naive %.1f ms (%.1fx); scroll one screen width: %.2f ms\n",
                median(openMs), median(naiveMs), median(naiveMs) / median(openMs), median(chartsMs),
                median(naiveChartsMs), median(naiveChartsMs) / median(chartsMs), median(scrollMs));
    return 0;
}
