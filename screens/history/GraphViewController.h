#pragma once

#include "AltitudeItem.h"
#include "PressureItem.h"

#include "platform/AlertViewDelegate.h"
#include "platform/ScreenController.h"

#include <QDateTime>
#include <QList>
#include <QPointer>
#include <optional>

class ChartLegendView;
#include "DDChartView.h"
class FittedLabel;
#include <QTimer>

// The history screen: the last twelve hours of absolute and sea-level pressure (upper half)
// and of barometric and GPS altitude (lower half). It polls the store every 7 seconds and
// redraws when new absolute-pressure rows have arrived; it can delete the whole history.
class GraphViewController : public platform::ScreenController, public platform::AlertViewDelegate
{
    Q_OBJECT
public:
    explicit GraphViewController(QWidget *parent = nullptr);
    ~GraphViewController() override;

    void createUI();
    void loadData();
    // Rows of `entity` dated after the window start, oldest first; empty when the fetch fails.
    QList<PressureItem> getPressureDataFromCoreData(const QString &entity) const;
    QList<AltitudeItem> getAltitudeDataFromCoreData(const QString &entity) const;
    // Rows of `entity` in the window; nullopt when the store cannot count them.
    std::optional<qint64> getDataCountFromCoreData(const QString &entity) const;

    void createTimer();
    void deleteTimer();
    void updateGrafico();
    void refresh();
    void clean();
    void alertViewClickedButtonAtIndex(platform::AlertView *alertView, int buttonIndex) override;
    void doClean();
    void closeNav();
    void createGraphsPressureWithAnimation(bool animated);
    void createGraphsAltitudeWithAnimation(bool animated);
    void reloadDataWithChartAnimation(bool animated);

    const QList<PressureItem> &arrayPressure() const { return m_arrayPressure; }
    const QList<PressureItem> &arraySeaPressure() const { return m_arraySeaPressure; }
    const QList<AltitudeItem> &arrayGPSAltitude() const { return m_arrayGPSAltitude; }
    const QList<AltitudeItem> &arrayAirAltitude() const { return m_arrayAirAltitude; }
    DDChartView *chartPressure() const { return m_chartPressure; }
    DDChartView *chartAltitude() const { return m_chartAltitude; }
    ChartLegendView *legendPressure() const { return m_legendPressure; }
    ChartLegendView *legendAltitude() const { return m_legendAltitude; }
    FittedLabel *noLabelPressure() const { return m_noLabelPressure; }
    FittedLabel *noLabelAltitude() const { return m_noLabelAltitude; }
    FittedLabel *infoLabel() const { return m_infoLabel; }
    QTimer *timerUpdate() const { return m_timerUpdate; }
    QDateTime startDate() const { return m_startDate; }
    QDateTime endDate() const { return m_endDate; }
    qreal heighViewNoInfo() const { return m_heighViewNoInfo; }
    qint32 dataCountPrecedente() const { return m_dataCountPrecedente; }

    static constexpr int kPollIntervalMs = 7000;
    static constexpr int kSaveDelayMs = 7000;
    static constexpr int kCleanAlertTag = 23;

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void createNavigationItems();
    template <class Item>
    void createChart(QPointer<DDChartView> &chart, const QList<Item> &first,
                     const QList<Item> &second, qreal top, ChartLegendView *legend,
                     FittedLabel *noLabel, bool animated);
    void createTitle(qreal y, qreal height, const char *key);
    FittedLabel *createNoDataLabel(qreal y);
    // The no-data texts promise a first reading only where some source can record one.
    void updateNoDataTexts();
    // Tab follows the reading order: the bar's buttons from the left, then the charts.
    void updateTabOrder();
    void reloadWhenCountGrew(bool animated);
    void scheduleHistoryWrites();

    qreal m_heighViewNoInfo = 0;
    qint32 m_dataCountPrecedente = 0;
    bool m_countFailureLogged = false;
    QList<PressureItem> m_arrayPressure;
    QList<PressureItem> m_arraySeaPressure;
    QList<AltitudeItem> m_arrayGPSAltitude;
    QList<AltitudeItem> m_arrayAirAltitude;
    QPointer<DDChartView> m_chartPressure;
    QPointer<DDChartView> m_chartAltitude;
    ChartLegendView *m_legendPressure = nullptr;
    ChartLegendView *m_legendAltitude = nullptr;
    FittedLabel *m_noLabelPressure = nullptr;
    FittedLabel *m_noLabelAltitude = nullptr;
    FittedLabel *m_infoLabel = nullptr;
    QPointer<QTimer> m_timerUpdate;
    QDateTime m_endDate;
    QDateTime m_startDate;
};
