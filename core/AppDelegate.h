#pragma once

#include "PressureItem.h"
#include "SettingsItem.h"

#include "platform/ApplicationDelegate.h"

#include <QColor>
#include <QImage>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

namespace platform {
struct FetchRequest;
struct StoreError;
class ManagedObjectContext;
class ManagedObjectModel;
class PersistentStoreCoordinator;
class Window;
} // namespace platform

// The app's delegate: runs the launch, holds the state every screen shares for the life
// of the process, and owns the history store.
class AppDelegate : public platform::ApplicationDelegate
{
public:
    using RootViewControllerFactory = std::function<QWidget *()>;

    explicit AppDelegate(RootViewControllerFactory makeRootViewController = {});
    ~AppDelegate() override;

    // The running application's delegate; null before the application exists.
    static AppDelegate *shared();

    bool didFinishLaunching(platform::Application *application) override;
    void didBecomeActive(platform::Application *application) override;

    void setAppTintColor();
    // The named image as a silhouette in `color` (source-atop), at the screen's scale; null
    // when no such image exists.
    static QImage imageNamed(const QString &name, const QColor &color);
    // The colour's red, green and blue with `alpha`; invalid when the colour is.
    static QColor alphaColorForColor(const QColor &color, float alpha);

    // Shared state.
    platform::Window *window() const;
    SettingsItem &currentSettings() { return m_currentSettings; }
    bool altimeterIsSupoorted = false;
    // The sea-level reference in use: the typed value, else the web's, else the standard.
    std::optional<PressureItem> currentPressureSeaLevel;
    // The last sea-level value received from the web; absent until one has been.
    std::optional<PressureItem> currentPressureSeaLevelFromWeb;
    std::optional<QString> currentCity;

    // History store, opened on first use; the context is null when it could not be opened.
    std::shared_ptr<platform::ManagedObjectModel> managedObjectModel();
    std::shared_ptr<platform::PersistentStoreCoordinator> persistentStoreCoordinator();
    platform::ManagedObjectContext *managedObjectContext();
    static QString applicationDocumentsDirectory();
    void deleteOldDataWithEntity(const QString &entity, int days);
    void cleanAllDataWithDays(int days);
    // The launch purge: the rows older than `days` go kind by kind, as cleanAllDataWithDays
    // does, but on a worker thread with a connection of its own, so that the window keeps
    // answering however much history has built up. Rows written meanwhile wait and are
    // saved when it ends.
    void cleanAllDataWithDaysInBackground(int days);
    bool isPurgingHistory() const;

private:
    // Deletes the rows of `entities` older than `days`, all in one transaction.
    void purge(const QStringList &entities, int days);
    static QList<platform::FetchRequest> purgeRequests(const QStringList &entities, int days);
    static void logPurgeFailure(const QStringList &entities, const platform::StoreError &error);
    // Saves the rows that waited for the background purge.
    void saveWaitingRows();

    RootViewControllerFactory m_makeRootViewController;
    SettingsItem m_currentSettings;
    QPointer<platform::Window> m_window;
    std::shared_ptr<platform::ManagedObjectModel> m_model;
    std::shared_ptr<platform::PersistentStoreCoordinator> m_coordinator;
    std::unique_ptr<platform::ManagedObjectContext> m_context;
    bool m_storeOpenFailed = false;
    QString m_lastStoreFailure; // the reason last logged for a store that did not open
    // Receives the end of the background purge; gone with the delegate.
    std::unique_ptr<QObject> m_purgeEnd = std::make_unique<QObject>();
};
