#include "Application.h"

#include "Localization.h"
#include "Log.h"
#include "Screen.h"

#include <QApplication>
#include <QIcon>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPalette>

namespace platform {

namespace {
Application *s_shared = nullptr;

QString instanceServerName(const QString &name)
{
    return QStringLiteral("%1-%2").arg(name, qEnvironmentVariable("USER", QStringLiteral("user")));
}
} // namespace

Application *Application::shared()
{
    return s_shared;
}

Application::Application(std::unique_ptr<ApplicationDelegate> delegate, QObject *parent)
    : QObject(parent), m_delegate(std::move(delegate))
{
    s_shared = this;
}

Application::~Application()
{
    if (s_shared == this)
        s_shared = nullptr;
    if (m_window)
        delete m_window.data();
}

int Application::main(int &argc, char **argv, const QString &name,
                      const std::function<std::unique_ptr<ApplicationDelegate>()> &makeDelegate)
{
    // The system log: plain lines on standard error, nothing added.
    qSetMessagePattern(QStringLiteral("%{message}"));
    QApplication qtApp(argc, argv);
    QApplication::setApplicationName(name);
    QApplication::setDesktopFileName(name);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/vindemark.svg")));

    Application app(nullptr);
    if (!app.becomeSingleInstance(name))
        return 0;

    Localization::install();
    Screen::configure(QApplication::arguments());
    app.m_delegate = makeDelegate();
    app.followStateChanges();
    if (!app.m_delegate->didFinishLaunching(&app))
        return 1;
    // Qt may already be active by now; the delegate hears of it all the same.
    if (QGuiApplication::applicationState() == Qt::ApplicationActive &&
        app.m_state != Qt::ApplicationActive) {
        app.m_state = Qt::ApplicationActive;
        app.m_delegate->didBecomeActive(&app);
    }
    const int result = QApplication::exec();
    app.m_delegate->willTerminate(&app);
    return result;
}

bool Application::becomeSingleInstance(const QString &name)
{
    const QString serverName = instanceServerName(name);
    QLocalSocket probe;
    probe.connectToServer(serverName);
    if (probe.waitForConnected(500)) {
        // Another instance runs: ask it to come forward, whatever URL we were given.
        probe.write("activate\n");
        probe.waitForBytesWritten(500);
        probe.disconnectFromServer();
        return false;
    }
    QLocalServer::removeServer(serverName);
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(serverName))
        Log::line(
            QStringLiteral("Single-instance server not started: %1").arg(m_server->errorString()));
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = m_server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            bringToFront();
        }
    });
    return true;
}

void Application::followStateChanges()
{
    auto *guiApp = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    if (!guiApp)
        return;
    connect(guiApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) {
                if (!m_delegate || state == m_state)
                    return;
                const Qt::ApplicationState previous = m_state;
                m_state = state;
                const bool wasHidden =
                    previous == Qt::ApplicationHidden || previous == Qt::ApplicationSuspended;
                if (previous == Qt::ApplicationActive)
                    m_delegate->willResignActive(this);
                if (state == Qt::ApplicationHidden || state == Qt::ApplicationSuspended)
                    m_delegate->didEnterBackground(this);
                else if (wasHidden)
                    m_delegate->willEnterForeground(this);
                if (state == Qt::ApplicationActive)
                    m_delegate->didBecomeActive(this);
            });
}

void Application::setStatusBarStyle(StatusBarStyle style, bool)
{
    m_statusBarStyle = style;
}

void Application::setTintColor(const QColor &color)
{
    m_tint = color;
    if (qobject_cast<QApplication *>(QCoreApplication::instance())) {
        QPalette palette = QApplication::palette();
        palette.setColor(QPalette::Highlight, color);
        palette.setColor(QPalette::Link, color);
        QApplication::setPalette(palette);
    }
}

void Application::setKeyWindow(QWidget *window)
{
    m_window = window;
}

void Application::bringToFront()
{
    if (!m_window)
        return;
    m_window->show();
    m_window->setWindowState((m_window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    m_window->raise();
    m_window->activateWindow();
}

} // namespace platform
