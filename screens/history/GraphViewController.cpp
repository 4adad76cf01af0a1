/*
 * Builds the history screen as two stacked halves under the navigation bar, pressure on top and
 * altitude below, each with a title, a legend and either a chart or a no-data text, plus an info
 * line at the bottom. viewDidLoad lays out the widgets, loads the data window and starts the poll;
 * viewDidAppear then builds both charts with animation and sets up keyboard focus. createChart
 * swaps a half's chart for a new one, keeping the old chart's left-edge time and focus. The
 * layout, the charts and paintEvent all place their parts from m_heighViewNoInfo, which createUI
 * must set before any of them runs.
 */
#include "GraphViewController.h"

#include "ChartLegendView.h"
#include "DDChartView.h"
#include "FittedText.h"
#include "HistoryStyle.h"
#include "ReadingSources.h"

#include "AppDelegate.h"
#include "Theme.h"

#include "platform/Application.h"
#include "platform/BarButton.h"
#include "platform/Format.h"
#include "platform/Localization.h"
#include "platform/NavigationBar.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/Screen.h"

#include <QPainter>
#include <QTimer>
#include <optional>

namespace {

// The screen fills the window under the navigation bar (there is no status bar above it
// here); its parts keep their proportions of that height.
constexpr qreal kBarsHeight = platform::NavigationBar::kHeight;
// The band at the bottom kept for the info label; the two halves share what is left, so with H =
// 600 each half is (600 - 28) / 2 = 286 tall.
constexpr qreal kInfoHeight = 28;
constexpr int kWrapped = Qt::AlignCenter | Qt::TextWordWrap;
// What the info text tells: minutes between recordings, days kept, hours shown.
constexpr int kRecordingMinutes = 2;
constexpr int kDaysKept = 2;
constexpr int kHoursShown = 12;
// The seconds put into the no-data text that promises a first reading.
constexpr int kFirstWriteSeconds = 7;

// Prefers the key window's size and falls back to the main screen's bounds when there is no
// application or key window yet.
QSizeF windowSize()
{
    const platform::Application *app = platform::Application::shared();
    if (app && app->keyWindow())
        return app->keyWindow()->size();
    return platform::Screen::main().bounds().size();
}

QColor withAlpha(const QColor &color, float alpha)
{
    return AppDelegate::alphaColorForColor(color, alpha);
}

} // namespace

GraphViewController::GraphViewController(QWidget *parent) : platform::ScreenController(parent)
{
    // The screen paints all of itself: nothing under it needs painting first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// deleteTimer returns at once when there is no timer, so this is harmless after closeNav has
// already stopped it.
GraphViewController::~GraphViewController()
{
    deleteTimer();
}

// The order matters: createUI sets the height and makes the legends and no-data labels that
// createChart uses, and loadData fills the series and m_endDate before the charts are built.
void GraphViewController::viewDidLoad()
{
    createUI();
    loadData();
    createTimer();
}

// Both charts are rebuilt each time the screen appears, so they show the data that loadData or the
// poll last gathered.
void GraphViewController::viewDidAppear(bool animated)
{
    Q_UNUSED(animated)
    createGraphsPressureWithAnimation(true);
    createGraphsAltitudeWithAnimation(true);
    // createChart only re-chains the tab order when it makes a chart; this call also covers the
    // case where neither half has data.
    updateTabOrder();
    // The keys go to the first chart, so PageUp looks back at once; without charts, to the
    // first button of the bar.
    QWidget *first = m_chartPressure ? static_cast<QWidget *>(m_chartPressure)
                                     : static_cast<QWidget *>(m_chartAltitude);
    // Without charts, focus falls back to the first left bar button (Refresh), if the screen sits
    // in a navigation controller.
    if (!first) {
        const auto left = platform::NavigationItem::of(this)->leftBarButtonItems();
        const auto *navigation = platform::NavigationController::of(this);
        if (navigation && !left.isEmpty())
            first = navigation->navigationBar()->buttonFor(left.first());
    }
    if (first)
        first->setFocus(Qt::OtherFocusReason);
}

// Collects the bar buttons (left, then right) and the existing charts, then chains them pairwise;
// with fewer than two widgets nothing is chained.
void GraphViewController::updateTabOrder()
{
    QList<QWidget *> order;
    if (const auto *navigation = platform::NavigationController::of(this)) {
        const platform::NavigationItem *item = platform::NavigationItem::of(this);
        for (const auto *barItem : item->leftBarButtonItems() + item->rightBarButtonItems())
            if (QWidget *button = navigation->navigationBar()->buttonFor(barItem))
                order.append(button);
    }
    // Either pointer can be null: the half had no data, or its chart was deleted.
    for (DDChartView *chart : {m_chartPressure.data(), m_chartAltitude.data()})
        if (chart)
            order.append(chart);
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order.at(i - 1), order.at(i));
}

// W is the window width and H the height under the bar; h is the charts' share. With H = 600, h =
// 572: the altitude title starts at 286 and the legends sit at 251 and 537.
void GraphViewController::createUI()
{
    const qreal W = windowSize().width();
    const qreal H = windowSize().height() - kBarsHeight;
    // Placed by its navigation controller under the bar; the layout follows the window.
    resize(int(W), int(H));
    // Must be set before createNoDataLabel, createChart and paintEvent read it.
    m_heighViewNoInfo = H - kInfoHeight;
    const qreal h = m_heighViewNoInfo;
    setTitle(platform::Localization::localized("titleGraph"));
    createNavigationItems();

    createTitle(12.5, 25, "txtTitlePressureChart");
    createTitle(h / 2, 50, "txtTitleAltitudeChart");
    // Each legend takes the last 35 points of its half, inset 40 from the left.
    m_legendPressure = new ChartLegendView(
        QRectF(40, h / 2 - 35, W - 40, 35),
        {Theme::themeColor(), platform::Localization::localized("txtAbsolutePressure")},
        {Theme::seaLevelColor(), platform::Localization::localized("txtSeaPressure")}, this);
    m_legendAltitude = new ChartLegendView(
        QRectF(40, h - 35, W - 40, 35),
        {Theme::barometricAltitudeColor(), platform::Localization::localized("txtAirAltitude")},
        {Theme::gpsAltitudeColor(), platform::Localization::localized("txtGPSAltitude")}, this);

    // The info label fills the kInfoHeight band, 23 tall and inset 10 on each side.
    m_infoLabel = new FittedLabel(QRectF(10, H - kInfoHeight, W - 20, 23), 8,
                                  withAlpha(HistoryStyle::darkGray(), 0.6f), kWrapped, this);
    m_infoLabel->setText(
        platform::Format::string(platform::Localization::localized("txtRecordAndShowData"),
                                 {kRecordingMinutes, kDaysKept, kHoursShown}));
    // Each no-data label starts 50 below its half's top, the same place and height createChart
    // gives the chart.
    m_noLabelPressure = createNoDataLabel(50);
    m_noLabelAltitude = createNoDataLabel(h / 2 + 50);
    updateNoDataTexts();
    // Made while the screen is being shown: children made now are not shown with it.
    m_legendPressure->show();
    m_legendAltitude->show();
    m_infoLabel->show();
    update();
}

// Left: Refresh and Trash; right: Done. The lambdas call back into this screen.
void GraphViewController::createNavigationItems()
{
    using platform::BarButtonItem;
    platform::NavigationItem *item = platform::NavigationItem::of(this);
    item->setLeftBarButtonItems(
        {new BarButtonItem(BarButtonItem::SystemItem::Refresh, [this] { refresh(); }),
         new BarButtonItem(BarButtonItem::SystemItem::Trash, [this] { clean(); })});
    item->setRightBarButtonItem(
        new BarButtonItem(BarButtonItem::SystemItem::Done, [this] { closeNav(); }));
}

void GraphViewController::createTitle(qreal y, qreal height, const char *key)
{
    const qreal W = windowSize().width();
    auto *title = new FittedLabel(QRectF(0, y, W, height), 14, HistoryStyle::darkGray(),
                                  Qt::AlignCenter, this);
    title->setText(platform::Localization::localized(key));
    title->show();
}

// Made hidden; createChart shows it only when both series of its half are empty.
FittedLabel *GraphViewController::createNoDataLabel(qreal y)
{
    const qreal h = m_heighViewNoInfo;
    auto *label = new FittedLabel(QRectF(10, y, windowSize().width() - 20, h / 2 - 85), 16,
                                  Theme::themeColor(), kWrapped, this);
    label->hide();
    return label;
}

// Each half gets the promise text (with kFirstWriteSeconds filled in) when some source can record
// it, otherwise the no-source text.
void GraphViewController::updateNoDataTexts()
{
    const ReadingSources sources = ReadingSources::current();
    const auto show = [](FittedLabel *label, bool canRecord, const char *promise,
                         const char *none) {
        const QString text =
            canRecord ? platform::Format::string(platform::Localization::localized(promise),
                                                 {kFirstWriteSeconds})
                      : platform::Localization::localized(none);
        // Sets the text only when it changed, so repeated polls leave an unchanged label alone.
        if (label && label->text() != text)
            label->setText(text);
    };
    show(m_noLabelPressure, sources.canRecordPressure(), "txtNoShowPressureData",
         "txtNoSourcePressureData");
    show(m_noLabelAltitude, sources.canRecordAltitude(), "txtNoShowAltitudeData",
         "txtNoSourceAltitudeData");
}

// Fills the whole widget, which the opaque-paint attribute set in the constructor relies on.
void GraphViewController::paintEvent(QPaintEvent *)
{
    // The background and the rules; titles, legends and charts lie above them.
    QPainter painter(this);
    painter.fillRect(rect(), HistoryStyle::groupedBackground());
    const qreal W = width();
    const qreal h = m_heighViewNoInfo;
    const QColor rule = withAlpha(HistoryStyle::darkGray(), 0.5f);
    // A rule under each title, 37.5 below its half's top and inset 80 on both sides; the
    // theme-coloured line at h / 2 divides the halves.
    painter.fillRect(QRectF(80, 37.5, W - 160, 1), rule);
    painter.fillRect(QRectF(80, h / 2 + 37.5, W - 160, 1), rule);
    painter.fillRect(QRectF(20, h / 2, W - 40, 1), withAlpha(Theme::themeColor(), 0.5f));
}

// The pressure chart starts 50 below the top, under its title.
void GraphViewController::createGraphsPressureWithAnimation(bool animated)
{
    createChart(m_chartPressure, m_arraySeaPressure, m_arrayPressure, 50, m_legendPressure,
                m_noLabelPressure, animated);
}

void GraphViewController::createGraphsAltitudeWithAnimation(bool animated)
{
    // The altitude chart starts 50 below the middle line.
    createChart(m_chartAltitude, m_arrayAirAltitude, m_arrayGPSAltitude, m_heighViewNoInfo / 2 + 50,
                m_legendAltitude, m_noLabelAltitude, animated);
}

// One half: a chart of its two series, or its no-data text when both are empty.
template <class Item>
void GraphViewController::createChart(QPointer<DDChartView> &chart, const QList<Item> &first,
                                      const QList<Item> &second, qreal top, ChartLegendView *legend,
                                      FittedLabel *noLabel, bool animated)
{
    // A new chart takes the place of the old one: the same time at its left edge, unless
    // the old one showed the end (then the new one shows its own end), and the focus.
    std::optional<QDateTime> keptStart;
    // Read before the old chart is deleted; with no old chart both stay at their defaults.
    bool hadFocus = false;
    if (chart) {
        if (!chart->showsEnd())
            keptStart = chart->visibleStart();
        hadFocus = chart->hasFocus();
    }
    // QPointer clears itself when the chart is deleted, and deleting a null pointer does nothing.
    delete chart.data();
    // With both series empty the chart stays null: the legend hides and the no-data text shows.
    if (first.isEmpty() && second.isEmpty()) {
        legend->hide();
        noLabel->show();
        return;
    }
    // With h = 572 the frame is 286 - 85 = 201 tall, 20 narrower than the screen.
    const QRectF frame(0, top, width() - 20, m_heighViewNoInfo / 2 - 85);
    chart = new DDChartView(frame, {first, second}, m_endDate, this);
    chart->show();
    // Raised above the labels made earlier, which share its area.
    chart->raise();
    if (keptStart)
        chart->showFrom(*keptStart);
    else
        chart->reloadChartWithDelay(animated);
    // Legend and no-data label swap, the reverse of the empty case above.
    legend->show();
    noLabel->hide();
    // The new chart is a new widget, so it must be chained into the tab order again.
    updateTabOrder();
    if (hadFocus)
        chart->setFocus(Qt::OtherFocusReason);
}

// loadData moves the window's end to the current minute before both charts are rebuilt from it.
void GraphViewController::reloadDataWithChartAnimation(bool animated)
{
    loadData();
    createGraphsPressureWithAnimation(animated);
    createGraphsAltitudeWithAnimation(animated);
}

// The poll stops before the dismiss, so no reload runs on a closing screen.
void GraphViewController::closeNav()
{
    deleteTimer();
    dismissViewController(true);
}
