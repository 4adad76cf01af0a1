#pragma once

#include "ForecastConsumer.h"
#include "PressureItem.h"

#include "platform/Altimeter.h"
#include "platform/ScreenController.h"
#include "platform/WidgetProviding.h"

#include <QPointer>
#include <memory>
#include <optional>

class ForecastService;
class QAbstractButton;
class QLabel;

namespace platform {
class PreferencesWatcher;
}
namespace Ui {
class TodayViewController;
}

// The today widget: the current absolute pressure in the unit the app last saved, from the
// barometer or, without one, from the forecast; a tap opens the app.
class TodayViewController : public platform::ScreenController,
                            public ForecastConsumer,
                            public platform::WidgetProviding
{
    Q_OBJECT
public:
    // Builds the view from the widget's interface file and starts watching the app group's
    // preferences.
    explicit TodayViewController(QWidget *parent = nullptr);
    ~TodayViewController() override;

    QLabel *txtPressure() const;
    QLabel *valuePressure() const;
    QAbstractButton *goToAppControl() const;
    std::optional<PressureItem> currentPressure() const { return m_currentPressure; }

    void updateUI();
    void forcastReturnedBarometerReading(const PressureItem &reading) override;
    // The altimeter's handler.
    void altimeterDidDeliver(std::optional<platform::AltitudeData> data, const QString &error);

    void widgetPerformUpdateWithCompletionHandler(
        const std::function<void(platform::WidgetUpdateResult)> &completionHandler) override;
    QMargins widgetMarginInsetsForProposedMarginInsets(const QMargins &proposed) override;

    // The value label's text for `reading` in the unit `unit`.
    static QString valueText(const PressureItem &reading, PressureUnitCode unit);
    static constexpr auto kPlaceholder = "-- -";
    static constexpr int kVerticalMargin = 10;

public slots:
    void goToApp();
    void userDefaultsDidChange();

protected:
    void viewDidLoad() override;

private:
    void takeReading(const PressureItem &reading);
    static void fitToWidth(QLabel *label, double largestPointSize);

    std::unique_ptr<Ui::TodayViewController> m_ui;
    platform::PreferencesWatcher *m_preferencesWatcher;
    QPointer<platform::Altimeter> m_altimeter;
    QPointer<ForecastService> m_forecastService;
    std::optional<PressureItem> m_currentPressure;
    double m_titlePointSize = 0;
    double m_valuePointSize = 0;
};
