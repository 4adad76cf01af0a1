#pragma once

#include "ApplicationDelegate.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

namespace platform {

// The running app: it reads the command line, hands the delegate its launch and
// life-cycle steps, owns the window, keeps one instance per user and settings folder (a
// second launch, e.g. through the app's URL scheme, brings the first one forward and
// exits) and quits cleanly on SIGTERM, SIGINT and SIGHUP.
class Application : public QObject
{
    Q_OBJECT
public:
    enum class StatusBarStyle
    {
        Default,
        LightContent
    };

    // Makes the Qt application, runs the launch, then the event loop; returns its result.
    static int main(int &argc, char **argv, const QString &name,
                    const std::function<std::unique_ptr<ApplicationDelegate>()> &makeDelegate);
    static Application *shared();

    // Without the event loop, for tests: the delegate is shared but nothing is launched.
    explicit Application(std::unique_ptr<ApplicationDelegate> delegate, QObject *parent = nullptr);
    ~Application() override;

    ApplicationDelegate *delegate() const { return m_delegate.get(); }

    // No status bar on a desktop: the style is kept for whoever asks.
    void setStatusBarStyle(StatusBarStyle style, bool animated);
    StatusBarStyle statusBarStyle() const { return m_statusBarStyle; }
    // The app-wide tint: highlight and link colours of the application palette.
    void setTintColor(const QColor &color);
    QColor tintColor() const { return m_tint; }
    void setTabBarTintColor(const QColor &color) { m_tabBarTint = color; }
    QColor tabBarTintColor() const { return m_tabBarTint; }

    // The window shown by the launch; brought forward by a second launch. Ctrl+Q in it quits.
    void setKeyWindow(QWidget *window);
    QWidget *keyWindow() const { return m_window; }
    void bringToFront();

private:
    void followStateChanges();

    std::unique_ptr<ApplicationDelegate> m_delegate;
    StatusBarStyle m_statusBarStyle = StatusBarStyle::Default;
    QColor m_tint;
    QColor m_tabBarTint;
    QPointer<QWidget> m_window;
    Qt::ApplicationState m_state = Qt::ApplicationInactive;
};

} // namespace platform
