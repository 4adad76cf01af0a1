// The history screen's data: reading the window from the store, the poll, and deleting.
#include "GraphViewController.h"

#include "AppDelegate.h"
#include "DateWithNoSecond.h"

#include "platform/AlertView.h"
#include "platform/Application.h"
#include "platform/Clock.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/ManagedObjectContext.h"
#include "platform/Timer.h"
#include "platform/Window.h"

#include <QTimer>

namespace {

constexpr qint64 kWindowSeconds = 12 * 3600;

platform::FetchRequest windowRequest(const QString &entity, const QDateTime &start)
{
    platform::FetchRequest request(entity);
    request.where(QStringLiteral("date"), platform::FetchRequest::Comparison::Greater, start);
    return request;
}

// Rows of the window, oldest first: the chart joins consecutive readings with lines.
std::optional<QList<platform::ManagedObject>> fetchWindow(const QString &entity,
                                                          const QDateTime &start)
{
    AppDelegate *delegate = AppDelegate::shared();
    platform::ManagedObjectContext *context = delegate ? delegate->managedObjectContext() : nullptr;
    if (!context)
        return std::nullopt;
    return context->execute(windowRequest(entity, start).sortedBy(QStringLiteral("date")));
}

template <class Item>
QList<Item> itemsOf(const QString &entity, const QDateTime &start, const QString &attribute)
{
    QList<Item> items;
    const auto rows = fetchWindow(entity, start);
    if (!rows)
        return items;
    items.reserve(rows->size());
    for (const platform::ManagedObject &row : *rows)
        items.append(
            Item(row.value(attribute).toDouble(), row.value(QStringLiteral("date")).toDateTime()));
    return items;
}

QObject *rootViewController()
{
    const platform::Application *app = platform::Application::shared();
    const auto *window = app ? qobject_cast<platform::Window *>(app->keyWindow()) : nullptr;
    return window ? window->rootViewController() : nullptr;
}

} // namespace

void GraphViewController::loadData()
{
    m_endDate = dateWithNoSecond(platform::Clock::now());
    m_startDate = m_endDate.addSecs(-kWindowSeconds);
    m_arrayPressure = getPressureDataFromCoreData(QStringLiteral("PressureAbsolute"));
    m_arraySeaPressure = getPressureDataFromCoreData(QStringLiteral("PressureSea"));
    m_arrayAirAltitude = getAltitudeDataFromCoreData(QStringLiteral("AltitudeAir"));
    m_arrayGPSAltitude = getAltitudeDataFromCoreData(QStringLiteral("AltitudeGPS"));
}

QList<PressureItem> GraphViewController::getPressureDataFromCoreData(const QString &entity) const
{
    return itemsOf<PressureItem>(entity, m_startDate, QStringLiteral("pressureInKPA"));
}

QList<AltitudeItem> GraphViewController::getAltitudeDataFromCoreData(const QString &entity) const
{
    return itemsOf<AltitudeItem>(entity, m_startDate, QStringLiteral("altitudeInMeter"));
}

std::optional<qint64> GraphViewController::getDataCountFromCoreData(const QString &entity) const
{
    AppDelegate *delegate = AppDelegate::shared();
    platform::ManagedObjectContext *context = delegate ? delegate->managedObjectContext() : nullptr;
    if (!context)
        return std::nullopt;
    return context->count(windowRequest(entity, m_startDate));
}

void GraphViewController::createTimer()
{
    m_dataCountPrecedente = 0;
    if (m_timerUpdate)
        return;
    // The timer belongs to the screen: it stops and goes away with it.
    m_timerUpdate =
        platform::Timer::scheduled(this, kPollIntervalMs, true, [this] { updateGrafico(); });
}

void GraphViewController::deleteTimer()
{
    if (!m_timerUpdate)
        return;
    m_timerUpdate->stop();
    delete m_timerUpdate.data();
    m_timerUpdate = nullptr;
}

void GraphViewController::updateGrafico()
{
    reloadWhenCountGrew(false);
}

void GraphViewController::refresh()
{
    reloadWhenCountGrew(true);
}

void GraphViewController::reloadWhenCountGrew(bool animated)
{
    // A source may have come or gone since the last look (a position service that
    // started, or fell silent).
    updateNoDataTexts();
    const auto count = getDataCountFromCoreData(QStringLiteral("PressureAbsolute"));
    if (!count) {
        // Taken as "nothing new"; said once until the store answers again.
        if (!m_countFailureLogged)
            platform::Log::line(QStringLiteral("History: the store could not count new rows"));
        m_countFailureLogged = true;
        return;
    }
    m_countFailureLogged = false;
    if (*count <= m_dataCountPrecedente)
        return;
    reloadDataWithChartAnimation(animated);
    m_dataCountPrecedente = qint32(*count);
}

void GraphViewController::clean()
{
    using platform::Localization;
    auto *alert = new platform::AlertView(
        Localization::localized("alertCleanTit"), Localization::localized("alertCleanTxt"), this,
        Localization::localized("alertCleanBtnN"), {Localization::localized("alertCleanBtnY")});
    alert->setTag(kCleanAlertTag);
    // Deleting cannot be undone: Cancel is the default, Enter never deletes.
    alert->setDestructiveButtonIndex(1);
    alert->showInView(this);
}

void GraphViewController::alertViewClickedButtonAtIndex(platform::AlertView *alertView,
                                                        int buttonIndex)
{
    // Only a confirmed answer deletes.
    if (alertView && alertView->tag() == kCleanAlertTag && buttonIndex == 1)
        doClean();
}

void GraphViewController::doClean()
{
    if (AppDelegate *delegate = AppDelegate::shared())
        delegate->cleanAllDataWithDays(0);
    m_dataCountPrecedente = 0;
    scheduleHistoryWrites();
    reloadDataWithChartAnimation(false);
}

void GraphViewController::scheduleHistoryWrites()
{
    // The main screen writes fresh rows a little later. The delayed call belongs to it, so
    // it still happens when this screen has closed in the meantime.
    QObject *root = rootViewController();
    if (!root)
        return;
    platform::Timer::scheduled(root, kSaveDelayMs, false, [root] {
        QMetaObject::invokeMethod(root, "saveAppPressureData");
        QMetaObject::invokeMethod(root, "saveAppAltitudeData");
    });
}
