/*
 * Shows the current absolute pressure in the today widget, redrawn in whatever unit the app last
 * saved. When the view loads it picks exactly one source: the altimeter if relative altitude is
 * available, otherwise the forecast service. Both sources go through takeReading, which drops
 * deliveries without a usable pressure, stores the rest and calls updateUI. updateUI reads the
 * unit from the app group's preferences on every redraw; a watcher on that preferences file calls
 * it again when the app saves. Labels start at the largest font sizes, read from the interface
 * file, and shrink until their text fits.
 */
#include "TodayViewController.h"

#include "ForecastService.h"
#include "ui_TodayViewController.h"

#include "platform/BuildSettings.h"
#include "platform/Clock.h"
#include "platform/ExtensionContext.h"
#include "platform/Format.h"
#include "platform/Localization.h"
#include "platform/Preferences.h"
#include "platform/PreferencesWatcher.h"

#include <QFontMetricsF>
#include <QLoggingCategory>
#include <cmath>

// Each redraw as a line, for tests and benchmarks that watch the widget's process
// (QT_LOGGING_RULES="vindemark.widget.info=true"); off otherwise.
Q_LOGGING_CATEGORY(lcWidgetRedraw, "vindemark.widget", QtWarningMsg)

namespace {

// The key under which the app's settings save the unit code.
const QString kPressureUnitKey = QStringLiteral("pressureUnit");
// The smallest size, in points, that fitToWidth shrinks a label to.
constexpr double kSmallestPointSize = 6.0;

platform::Preferences appGroup()
{
    return platform::Preferences::suite(platform::BuildSettings::value(u"APP_GROUP"));
}

} // namespace

// The watcher follows the app group's preferences file; this process only reads it.
TodayViewController::TodayViewController(QWidget *parent)
    : platform::ScreenController(parent), m_ui(std::make_unique<Ui::TodayViewController>()),
      m_preferencesWatcher(new platform::PreferencesWatcher(appGroup().filePath(), this))
{
    // Must run before the font sizes are read, because the sizes come from the interface file.
    m_ui->setupUi(this);
    // The interface file's sizes are the largest; labels shrink from there to fit.
    m_titlePointSize = txtPressure()->font().pointSizeF();
    m_valuePointSize = valuePressure()->font().pointSizeF();
    // A unit saved by the app triggers a redraw with the reading already stored.
    connect(m_preferencesWatcher, &platform::PreferencesWatcher::preferencesDidChange, this,
            &TodayViewController::userDefaultsDidChange);
}

TodayViewController::~TodayViewController() = default;

QLabel *TodayViewController::txtPressure() const
{
    return m_ui->txtPressure;
}

QLabel *TodayViewController::valuePressure() const
{
    return m_ui->valuePressure;
}

QAbstractButton *TodayViewController::goToAppControl() const
{
    return m_ui->goToAppButton;
}

void TodayViewController::viewDidLoad()
{
    txtPressure()->setText(platform::Localization::localized("txtAbsolutePressure"));
    fitToWidth(txtPressure(), m_titlePointSize);
    // The placeholder stays until the first accepted reading.
    valuePressure()->setText(QString::fromLatin1(kPlaceholder));
    fitToWidth(valuePressure(), m_valuePointSize);
    goToAppControl()->setAccessibleName(platform::Localization::localized("widgetOpenApp"));
    goToAppControl()->setToolTip(goToAppControl()->accessibleName());
    window()->setWindowTitle(platform::Localization::localized("widgetWindowTitle"));

    // Only one source runs: the return skips the forecast whenever an altimeter exists.
    if (platform::Altimeter::isRelativeAltitudeAvailable()) {
        m_altimeter = new platform::Altimeter(this);
        m_altimeter->startRelativeAltitudeUpdates(
            [this](std::optional<platform::AltitudeData> data, const QString &error) {
                altimeterDidDeliver(data, error);
            });
        return;
    }
    // Readings from the forecast arrive through forcastReturnedBarometerReading.
    m_forecastService = new ForecastService(this);
    m_forecastService->setConsumer(this);
    m_forecastService->startUpdatingWeather();
}

void TodayViewController::altimeterDidDeliver(std::optional<platform::AltitudeData> data,
                                              const QString &)
{
    // A delivery that brings an error has no pressure: the label keeps what it shows.
    if (data)
        takeReading(PressureItem(data->pressureKPa, platform::Clock::now()));
}

void TodayViewController::forcastReturnedBarometerReading(const PressureItem &reading)
{
    takeReading(reading);
}

void TodayViewController::takeReading(const PressureItem &reading)
{
    // A forecast answer without a pressure comes as 0 kPa, which is no reading at all.
    if (!std::isfinite(reading.pressure()) || reading.pressure() <= 0)
        return;
    // Only accepted readings replace the stored one, so a rejected delivery leaves the label as it
    // is.
    m_currentPressure = reading;
    updateUI();
}

void TodayViewController::updateUI()
{
    // Without a reading the label keeps the placeholder, even after a preferences change.
    if (!m_currentPressure)
        return;
    // Opened anew each time: the app may have saved another unit since the last redraw.
    const platform::Preferences group = appGroup();
    // A missing key means mBar; any stored integer is passed on as the unit code.
    const PressureUnitCode unit =
        group.contains(kPressureUnitKey) ? group.integer(kPressureUnitKey) : PressureUnitMBar;
    valuePressure()->setText(valueText(*m_currentPressure, unit));
    fitToWidth(valuePressure(), m_valuePointSize);
    // The logged line reads, for example, "value: 1005.00 mBar ".
    qCInfo(lcWidgetRedraw).noquote() << "value:" << valuePressure()->text();
}

QString TodayViewController::valueText(const PressureItem &reading, PressureUnitCode unit)
{
    // Two decimals, a space, the unit name, then a trailing space: 100.5 kPa in kPa gives "100.50
    // kPa ".
    return platform::Format::string(
        QStringLiteral("%0.2f %@ "),
        {reading.getPressureFromUnit(unit), PressureItem::getUnitNameFromUnit(unit)});
}

void TodayViewController::userDefaultsDidChange()
{
    updateUI();
}

void TodayViewController::goToApp()
{
    // The URL_SCHEME build setting with "://" appended.
    platform::ExtensionContext::openURL(
        QUrl(platform::BuildSettings::value(u"URL_SCHEME") + QStringLiteral("://")));
}

void TodayViewController::widgetPerformUpdateWithCompletionHandler(
    const std::function<void(platform::WidgetUpdateResult)> &completionHandler)
{
    // The pressure source keeps the label current; there is nothing to fetch.
    completionHandler(platform::WidgetUpdateResult::NewData);
}

QMargins TodayViewController::widgetMarginInsetsForProposedMarginInsets(const QMargins &proposed)
{
    // For a proposal of top 5, left 20, bottom 30 and right 8, the result is top 10, left 20,
    // bottom 10 and right 8.
    return {proposed.left(), kVerticalMargin, proposed.right(), kVerticalMargin};
}

void TodayViewController::fitToWidth(QLabel *label, double largestPointSize)
{
    QFont font = label->font();
    double size = largestPointSize;
    font.setPointSizeF(size);
    while (size > kSmallestPointSize &&
           QFontMetricsF(font).horizontalAdvance(label->text()) > label->width()) {
        size -= 0.5;
        font.setPointSizeF(size);
    }
    label->setFont(font);
}
