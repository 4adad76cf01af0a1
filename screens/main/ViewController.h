#pragma once

#include "AltitudeItem.h"
#include "ForecastConsumer.h"
#include "PressureItem.h"
#include "SeaLevelConsumer.h"

#include "platform/ActionSheetDelegate.h"
#include "platform/ImagePickerController.h"
#include "platform/Location.h"
#include "platform/LocationManagerDelegate.h"
#include "platform/ScreenController.h"

#include <QElapsedTimer>
#include <QImage>
#include <QPointer>
#include <QTimer>
#include <optional>

class ArcDialView;
class DDScaleLines;
class ForecastService;
class SeaLevelService;
namespace platform {
class Altimeter;
class Button;
class CountingLabel;
class ImageView;
class Label;
class LocationManager;
class View;
} // namespace platform

// The main barometer screen, root of the app's window for the life of the app: the gauge
// with the absolute and sea-level pressure, the altitude scale with the GPS and barometric
// altitudes, the high/low indicator, the relative altitude (with a barometer), and the
// buttons that open the other screens. It gathers the readings from the barometer (or the
// forecast), the sea-level service and its own location manager, refreshes once a second
// while the barometer runs, and writes history rows every two minutes.
class ViewController : public platform::ScreenController,
                       public SeaLevelConsumer,
                       public ForecastConsumer,
                       public platform::LocationManagerDelegate,
                       public platform::ActionSheetDelegate,
                       public platform::ImagePickerControllerDelegate
{
    Q_OBJECT
public:
    // Seconds between two history writes, and from the first load to the first write.
    static constexpr int kHistoryPeriodSeconds = 120;
    static constexpr int kFirstHistoryWriteSeconds = 7;
    // The standard atmosphere's sea-level pressure, as the single-precision 101.325 widened.
    static constexpr double kStandardSeaLevelKPa = double(101.325f);

    // With a location manager given (taken over), tests drive the fixes; otherwise the
    // screen makes its own when it loads.
    explicit ViewController(QWidget *parent = nullptr,
                            platform::LocationManager *locationManager = nullptr);
    ~ViewController() override;

    // Layout (built once, when the view loads).
    void createUI();
    void createGraphicPressure();
    void createGraphicAltitude();
    QString getCurrentSeaSourceText() const;

    // Readings.
    Q_INVOKABLE void startUpdatingAltimeter();
    Q_INVOKABLE void stopUpdatingAltimeter();
    void forcastReturnedBarometerReading(const PressureItem &reading) override;
    void seaLevelReturnedBarometerReading(const PressureItem &reading) override;
    Q_INVOKABLE void updateSeaLevelData();
    void locationManagerDidUpdateLocations(platform::LocationManager *manager,
                                           const QList<platform::Location> &locations) override;
    void locationManagerDidChangeAuthorizationStatus(platform::LocationManager *manager,
                                                     int status) override;
    Q_INVOKABLE void updateUI();
    double calculeteAltitudeInMeterFromPressure(double pressureMbar) const;
    void updateGPSAccurayUI(double accuracy);

    // History.
    Q_INVOKABLE void createTimerPressure();
    Q_INVOKABLE void createTimerAltitude();
    Q_INVOKABLE void deleteTimerPressure();
    Q_INVOKABLE void deleteTimerAltitude();
    Q_INVOKABLE void saveAppPressureData();
    Q_INVOKABLE void saveAppAltitudeData();

    // Each appearance.
    Q_INVOKABLE void updateUIAfterChangeUnit();
    Q_INVOKABLE void updateSeaLevelUI();
    Q_INVOKABLE void updateSeaServiceType();

    // One barometer sample: the absolute pressure (kPa) and the relative altitude (m).
    void setSample(double pressureKPa, double relativeAltitudeMeters);

    // What a number shows while its reading has not arrived (as on a stamped photo).
    static constexpr auto kNoValue = "--.- -";

    // Current readings, for the screens this one opens; each is absent until it has been
    // measured or received: the pressure until a barometer sample or forecast, the relative
    // altitude until a barometer sample, the GPS altitude until a fix with a height.
    const std::optional<PressureItem> &currentPressure() const { return m_currentPressure; }
    const std::optional<AltitudeItem> &currentRelativeAltitude() const
    {
        return m_currentRelativeAltitude;
    }
    const std::optional<AltitudeItem> &currentGPSAltitude() const { return m_currentGPSAltitude; }
    // Absent without a pressure reading, or while the sea-level reference gives no finite
    // barometric altitude.
    const std::optional<AltitudeItem> &currentAirAltitude() const { return m_currentAirAltitude; }
    // True while the sea-level reference in use is the standard atmosphere: no value has
    // come from the web and none was typed.
    bool seaLevelIsStandard() const { return m_seaLevelIsStandard; }
    // The barometer's last delivery came without data.
    bool barometerFailing() const { return m_barometerFailing; }
    std::optional<platform::Location> lastLocation() const { return m_lastLocation; }

    // Views, for the screens this one opens and for tests.
    ArcDialView *graphPressure() const { return m_graphPressure; }
    DDScaleLines *graphAltitude() const { return m_graphAltitude; }
    platform::View *gaugeRing() const { return m_gaugeRing; }
    platform::Button *btnSettings() const { return m_btnSettings; }
    platform::Button *btnGraph() const { return m_btnGraph; }
    platform::Button *btnCamera() const { return m_btnCamera; }
    platform::Button *btnResetRelativealtitude() const { return m_btnResetRelativealtitude; }
    platform::Button *btnEditRelativealtitude() const { return m_btnEditRelativealtitude; }
    platform::Label *airPressureTitleLabel() const { return m_airPressureTitleLabel; }
    platform::CountingLabel *airPressureLabel() const { return m_airPressureLabel; }
    platform::Label *airPressureUnitLabel() const { return m_airPressureUnitLabel; }
    platform::Label *airPressureSeaTitleLabel() const { return m_airPressureSeaTitleLabel; }
    platform::CountingLabel *airPressureSeaLabel() const { return m_airPressureSeaLabel; }
    platform::Label *airPressureSeaUnitLabel() const { return m_airPressureSeaUnitLabel; }
    platform::Label *pressureSourceLabel() const { return m_pressureSourceLabel; }
    platform::Label *airPressureSeaSource() const { return m_airPressureSeaSource; }
    platform::ImageView *imgHLPressure() const { return m_imgHLPressure; }
    platform::Label *labelHlPressure() const { return m_labelHlPressure; }
    platform::Label *labelNOGPS() const { return m_labelNOGPS; }
    platform::Label *relativeAltitudeCaption() const { return m_relativeAltitudeCaption; }
    platform::CountingLabel *valueRelativeAltitudeLabel() const
    {
        return m_valueRelativeAltitudeLabel;
    }
    platform::Label *unitRelativeAltitudeLabel() const { return m_unitRelativeAltitudeLabel; }
    SeaLevelService *seaLevelService() const { return m_seaLevelService; }
    ForecastService *forecastService() const { return m_forecastService; }
    QTimer *updateTimer() const { return m_updateTimer; }
    QTimer *timerSavePressure() const { return m_timerSavePressure; }
    QTimer *timerSaveAltitude() const { return m_timerSaveAltitude; }

public slots:
    void openSettings();
    void openGraph();
    void takeOrChoosePhoto();
    void openSettingsEditRelAltitude();

public:
    // Photo capture (ViewControllerNavigation.cpp).
    void openShareSavePhoto(const QImage &picture);
    void displayImagePickerWithSourceType(platform::ImagePickerController::SourceType source);
    void actionSheetClickedButtonAtIndex(platform::ActionSheet *actionSheet,
                                         int buttonIndex) override;
    void imagePickerControllerDidFinishPickingMedia(platform::ImagePickerController *picker,
                                                    const platform::PickedMedia &media) override;
    void imagePickerControllerDidCancel(platform::ImagePickerController *picker) override;

public slots:
    void restartAltimeter();

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void paintEvent(QPaintEvent *event) override;

private:
    static bool sensorIsAvailable();
    void refreshOnSample();
    void startLocationAndWeather();
    void createButtons();
    void createRingTexts();
    void createLowerViews();
    void createRelativeAltitudeBlock();
    platform::Button *makeImageButton(const QRectF &frame, const char *image,
                                      void (ViewController::*action)());
    void updatePressures();
    bool needleMoves(const std::optional<float> &shown, float value) const;
    void updateAltitudes();
    void updateHighLow();
    void updateRelativeAltitude();
    void setGpsIndicatorsShown(bool shown);
    void showSeaLevelNeedle();
    static void showNumber(platform::CountingLabel *label, platform::Label *unitLabel,
                           const std::optional<float> &value, const QString &unitName);

    // Readings.
    std::optional<PressureItem> m_currentPressure;
    std::optional<AltitudeItem> m_currentRelativeAltitude;
    std::optional<AltitudeItem> m_currentGPSAltitude;
    std::optional<AltitudeItem> m_currentAirAltitude;
    bool m_seaLevelIsStandard = true;
    // The barometer's last delivery had no data: its last good sample is not recorded again.
    bool m_barometerFailing = false;
    // The GPS indicators (high/low line, accuracy grade) are allowed by the location status.
    bool m_gpsIndicatorsAllowed = true;
    std::optional<platform::Location> m_lastLocation;

    // Sources and timers.
    platform::LocationManager *m_locationManager = nullptr;
    bool m_sourcesStarted = false;
    platform::Altimeter *m_altimeter = nullptr;
    QPointer<QTimer> m_updateTimer;
    QElapsedTimer m_lastRefresh; // the sensor's last refresh, by a sample or the timer
    QPointer<QTimer> m_timerSavePressure;
    QPointer<QTimer> m_timerSaveAltitude;
    ForecastService *m_forecastService = nullptr;
    SeaLevelService *m_seaLevelService = nullptr;
    // The needle values last given to the gauge: an unchanged value sweeps nothing.
    std::optional<float> m_needleShown;
    std::optional<float> m_needleSeaShown;
    // The high/low arrow: pointing up for high pressure, upside down for low.
    QImage m_arrowHigh;
    QImage m_arrowLow;

    // Views.
    platform::Button *m_btnSettings = nullptr;
    platform::Button *m_btnGraph = nullptr;
    platform::Button *m_btnCamera = nullptr;
    platform::View *m_gaugeRing = nullptr;
    platform::Label *m_airPressureTitleLabel = nullptr;
    platform::CountingLabel *m_airPressureLabel = nullptr;
    platform::Label *m_airPressureUnitLabel = nullptr;
    platform::Label *m_airPressureSeaTitleLabel = nullptr;
    platform::CountingLabel *m_airPressureSeaLabel = nullptr;
    platform::Label *m_airPressureSeaUnitLabel = nullptr;
    platform::Label *m_pressureSourceLabel = nullptr;
    platform::Label *m_airPressureSeaSource = nullptr;
    ArcDialView *m_graphPressure = nullptr;
    DDScaleLines *m_graphAltitude = nullptr;
    platform::ImageView *m_imgHLPressure = nullptr;
    platform::Label *m_labelHlPressure = nullptr;
    platform::Label *m_labelNOGPS = nullptr;
    platform::Label *m_relativeAltitudeCaption = nullptr;
    platform::CountingLabel *m_valueRelativeAltitudeLabel = nullptr;
    platform::Label *m_unitRelativeAltitudeLabel = nullptr;
    platform::Button *m_btnResetRelativealtitude = nullptr;
    platform::Button *m_btnEditRelativealtitude = nullptr;
};
