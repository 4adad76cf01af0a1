#include "AppDelegate.h"

#include "Theme.h"

#include "platform/Application.h"
#include "platform/BuildSettings.h"
#include "platform/Calendar.h"
#include "platform/Clock.h"
#include "platform/Format.h"
#include "platform/ImageLibrary.h"
#include "platform/Log.h"
#include "platform/ManagedObjectContext.h"
#include "platform/Preferences.h"
#include "platform/Screen.h"
#include "platform/Window.h"

#include <QEvent>
#include <QPainter>
#include <QStandardPaths>
#include <QTimer>
#include <utility>

namespace {
const QStringList kHistoryEntities{QStringLiteral("AltitudeAir"), QStringLiteral("AltitudeGPS"),
                                   QStringLiteral("PressureAbsolute"),
                                   QStringLiteral("PressureSea")};
constexpr int kHistoryDaysKeptAtLaunch = 2;
// The launch purge runs at the latest this long after launch, should the window not be
// painted by then (a window shown minimised, say).
constexpr int kLaunchPurgeLatestMs = 1000;

// Runs `work` once, one event-loop turn after `watched` is first painted (or after
// kLaunchPurgeLatestMs, whichever comes first), then goes.
class AfterFirstPaint : public QObject
{
public:
    AfterFirstPaint(QWidget *watched, std::function<void()> work)
        : QObject(watched), m_work(std::move(work))
    {
        watched->installEventFilter(this);
        QTimer::singleShot(kLaunchPurgeLatestMs, this, [this] { run(); });
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] { run(); });
        }
        return false;
    }

private:
    void run()
    {
        if (m_work)
            std::exchange(m_work, nullptr)();
        deleteLater();
    }

    std::function<void()> m_work;
};
} // namespace

AppDelegate::AppDelegate(RootViewControllerFactory makeRootViewController)
    : m_makeRootViewController(std::move(makeRootViewController))
{
}

AppDelegate::~AppDelegate()
{
    delete m_window.data();
    // A purge still at work is let finish, and the rows that waited for it are saved.
    if (m_coordinator)
        m_coordinator->waitForBackgroundWork();
    saveWaitingRows();
}

AppDelegate *AppDelegate::shared()
{
    platform::Application *app = platform::Application::shared();
    return app ? dynamic_cast<AppDelegate *>(app->delegate()) : nullptr;
}

bool AppDelegate::didFinishLaunching(platform::Application *application)
{
    application->setStatusBarStyle(platform::Application::StatusBarStyle::LightContent, false);
    setAppTintColor();
    m_currentSettings = SettingsItem::initFromPreferences();
    m_currentSettings.ereseOldSeaPressureAndRelAltitude();
    // The first start, and the first of a new version, writes the settings out, so the
    // widget finds the pressure unit in the app group from the very start.
    if (platform::Preferences::standard().text(QStringLiteral("versionApp")) !=
        platform::BuildSettings::appVersion())
        m_currentSettings.saveToPreferences();

    m_window = new platform::Window(platform::Screen::main().bounds());
    if (m_makeRootViewController)
        m_window->setRootViewController(m_makeRootViewController());
    application->setKeyWindow(m_window);
    // The history is not on the first screen and the first reading is written seconds
    // later: the store is opened and purged once the screen is up, so the first paint does
    // not wait for it.
    QWidget *firstPainted = m_window->rootViewController();
    new AfterFirstPaint(firstPainted ? firstPainted : m_window.data(),
                        [this] { cleanAllDataWithDaysInBackground(kHistoryDaysKeptAtLaunch); });
    m_window->makeKeyAndVisible();
    return true;
}

void AppDelegate::didBecomeActive(platform::Application *)
{
    m_currentSettings.ereseOldSeaPressureAndRelAltitude();
}

void AppDelegate::setAppTintColor()
{
    platform::Application *app = platform::Application::shared();
    if (!app)
        return;
    app->setTintColor(Theme::themeColor());
    app->setTabBarTintColor(Qt::gray);
    app->setStatusBarStyle(platform::Application::StatusBarStyle::LightContent, false);
}

QImage AppDelegate::imageNamed(const QString &name, const QColor &color)
{
    QImage image = platform::ImageLibrary::imageNamed(name);
    if (image.isNull())
        return image;
    image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    painter.setCompositionMode(QPainter::CompositionMode_SourceAtop);
    painter.fillRect(QRectF(QPointF(0, 0), image.deviceIndependentSize()), color);
    return image;
}

QColor AppDelegate::alphaColorForColor(const QColor &color, float alpha)
{
    if (!color.isValid())
        return QColor();
    QColor result = color.toRgb();
    result.setAlphaF(alpha);
    return result;
}

platform::Window *AppDelegate::window() const
{
    return m_window;
}

std::shared_ptr<platform::ManagedObjectModel> AppDelegate::managedObjectModel()
{
    if (!m_model)
        m_model = platform::ManagedObjectModel::fromResource(QStringLiteral("Vindemark"));
    return m_model;
}

std::shared_ptr<platform::PersistentStoreCoordinator> AppDelegate::persistentStoreCoordinator()
{
    if (m_coordinator || m_storeOpenFailed)
        return m_coordinator;
    const QString storePath = applicationDocumentsDirectory() + QStringLiteral("/Vindemark.sqlite");
    platform::StoreError underlying;
    auto model = managedObjectModel();
    auto coordinator =
        model ? std::make_shared<platform::PersistentStoreCoordinator>(model) : nullptr;
    if (!model)
        underlying.localizedDescription = QStringLiteral("The model resource Vindemark is missing");
    if (coordinator && coordinator->addSQLiteStore(storePath, &underlying)) {
        m_coordinator = coordinator;
        return m_coordinator;
    }
    // A store that another program holds locked is tried again at the next use (the next
    // write); any other failure leaves it unopened for this run: history is neither written
    // nor read, and the file is left as it is so that nothing recorded is lost.
    m_storeOpenFailed = !underlying.isPassing();
    platform::StoreError error{QStringLiteral("com.velpora.vindemark.store"), 9999,
                               QStringLiteral("Failed to initialize the application's saved data"),
                               QStringLiteral("There was an error creating or loading the "
                                              "application's saved data."),
                               underlying.description()};
    // Logged once per cause, however often a locked store is tried again.
    if (error.underlying != m_lastStoreFailure) {
        m_lastStoreFailure = error.underlying;
        platform::Log::line(
            platform::Format::string(QStringLiteral("Unresolved error %@, %@"),
                                     {error.description(), error.userInfoDescription()}));
    }
    return nullptr;
}

platform::ManagedObjectContext *AppDelegate::managedObjectContext()
{
    if (!m_context) {
        if (auto coordinator = persistentStoreCoordinator())
            m_context = std::make_unique<platform::ManagedObjectContext>(coordinator);
    }
    return m_context.get();
}

QString AppDelegate::applicationDocumentsDirectory()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/vindemark");
}

void AppDelegate::deleteOldDataWithEntity(const QString &entity, int days)
{
    purge({entity}, days);
}

void AppDelegate::cleanAllDataWithDays(int days)
{
    // Deleting everything is all or nothing: a delete-all that fails or is cut short midway
    // leaves the whole history, never a part of it. Old rows go kind by kind, so one kind the
    // store refuses never keeps the others from being purged.
    if (days <= 0) {
        purge(kHistoryEntities, days);
        return;
    }
    for (const QString &entity : kHistoryEntities)
        deleteOldDataWithEntity(entity, days);
}

QList<platform::FetchRequest> AppDelegate::purgeRequests(const QStringList &entities, int days)
{
    const QDateTime cutoff = platform::Calendar::daysBefore(platform::Clock::now(), days);
    QList<platform::FetchRequest> requests;
    for (const QString &entity : entities)
        requests.append(platform::FetchRequest(entity).where(
            QStringLiteral("date"), platform::FetchRequest::Comparison::Less, cutoff));
    return requests;
}

void AppDelegate::logPurgeFailure(const QStringList &entities, const platform::StoreError &error)
{
    platform::Log::line(QStringLiteral("The history of %1 could not be purged: %2")
                            .arg(entities.join(QStringLiteral(", ")), error.localizedDescription));
}

void AppDelegate::purge(const QStringList &entities, int days)
{
    platform::ManagedObjectContext *context = managedObjectContext();
    if (!context)
        return;
    // One statement per entity: the rows are not read first, so a launch after days away
    // costs hardly more than one after minutes.
    platform::StoreError error;
    if (!context->deleteMatching(purgeRequests(entities, days), &error) && !error.repeated)
        logPurgeFailure(entities, error);
}

void AppDelegate::cleanAllDataWithDaysInBackground(int days)
{
    // The store is opened here, on the UI thread that goes on using it; only the deleting
    // moves to the worker. The cutoff is taken now.
    if (!managedObjectContext())
        return;
    QList<platform::FetchRequest> requests = purgeRequests(kHistoryEntities, days);
    m_coordinator->performBackgroundTask(
        [requests](platform::ManagedObjectContext &worker) {
            for (const platform::FetchRequest &request : requests) {
                platform::StoreError error;
                if (!worker.deleteMatching(request, &error))
                    logPurgeFailure({request.entityName}, error);
            }
        },
        m_purgeEnd.get(), [this] { saveWaitingRows(); });
}

bool AppDelegate::isPurgingHistory() const
{
    return m_coordinator && m_coordinator->hasBackgroundWork();
}

void AppDelegate::saveWaitingRows()
{
    if (!m_context || !m_context->hasChanges())
        return;
    platform::StoreError error;
    if (!m_context->save(&error) && !error.repeated)
        platform::Log::line(platform::Format::string(
            QStringLiteral("Errore durante il salvataggio: %@"), {error.localizedDescription}));
}
