#include "Application.h"

#include "BuildSettings.h"
#include "CommandLine.h"
#include "Localization.h"
#include "Log.h"
#include "Screen.h"
#include "SingleInstance.h"
#include "TerminationSignals.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QPalette>
#include <QShortcut>
#include <QStandardPaths>

#include <csignal>
#include <cstdio>
#include <vector>

namespace platform {

namespace {
Application *s_shared = nullptr;

// Holds signals that end the process until they can be turned into a quit (or, with
// `block` false, lets them through again).
void holdTerminationSignals(bool block)
{
    sigset_t set;
    sigemptyset(&set);
    for (const int signalNumber : {SIGTERM, SIGINT, SIGHUP})
        sigaddset(&set, signalNumber);
    sigprocmask(block ? SIG_BLOCK : SIG_UNBLOCK, &set, nullptr);
}

// The arguments as QApplication takes them; kept for the life of the process.
char **argumentVector(const QStringList &arguments, int &count)
{
    static std::vector<QByteArray> storage;
    static std::vector<char *> pointers;
    storage.clear();
    for (const QString &argument : arguments)
        storage.push_back(argument.toLocal8Bit());
    pointers.clear();
    for (QByteArray &argument : storage)
        pointers.push_back(argument.data());
    pointers.push_back(nullptr);
    count = int(storage.size());
    return pointers.data();
}

// Instances are told apart by the settings folder they use, so two homes run two.
QString instanceKey(const QString &name)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                           u'/' + name.toLower();
    const QString canonical = QDir(folder).canonicalPath();
    return canonical.isEmpty() ? QDir::cleanPath(folder) : canonical;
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
    QStringList rawArguments;
    for (int i = 0; i < argc; ++i)
        rawArguments << QString::fromLocal8Bit(argv[i]);
    // Help, version and mistakes need no display: answer them before Qt starts one.
    const CommandLine::Result commandLine =
        CommandLine::parse(name, BuildSettings::appVersion(), rawArguments);
    if (commandLine.exitStatus >= 0) {
        std::fputs(commandLine.output.toLocal8Bit().constData(), stdout);
        std::fputs(commandLine.error.toLocal8Bit().constData(), stderr);
        return commandLine.exitStatus;
    }

    holdTerminationSignals(true);
    int count = 0;
    char **arguments = argumentVector(commandLine.arguments, count);
    QApplication qtApp(count, arguments);
    QApplication::setApplicationName(name);
    QApplication::setApplicationVersion(BuildSettings::appVersion());
    QApplication::setDesktopFileName(name);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/vindemark.svg")));
    // A logout, Ctrl-C or a closed terminal ends the event loop like closing the window,
    // so the shutdown below runs (the history store is closed cleanly).
    TerminationSignals termination;
    QObject::connect(&termination, &TerminationSignals::received, &qtApp, &QCoreApplication::quit);
    holdTerminationSignals(false);

    Application app(nullptr);
    SingleInstance instance(name, instanceKey(name));
    switch (instance.claim()) {
    case SingleInstance::Claim::First:
        break;
    case SingleInstance::Claim::OtherAnswered:
        std::printf("%s is already running; brought it to the front\n", qPrintable(name));
        return 0;
    case SingleInstance::Claim::OtherSilent:
        std::fprintf(stderr, "%s is already running but does not answer\n", qPrintable(name));
        return 1;
    case SingleInstance::Claim::NoPrivateFolder:
        Log::line(QStringLiteral("Single-instance guard off: %1").arg(instance.errorString()));
        break;
    }
    QObject::connect(&instance, &SingleInstance::activationRequested, &app,
                     &Application::bringToFront);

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
    // Ctrl+Q ends the event loop like closing the window, so the normal shutdown runs. A
    // shortcut on the window: no widget with the focus (a field, the web view) keeps it.
    if (window)
        new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), window, qApp, &QCoreApplication::quit,
                      Qt::ApplicationShortcut);
}

void Application::bringToFront()
{
    if (!m_window)
        return;
    // The key window may stand in a frame: that is what the desktop shows.
    QWidget *top = m_window->window();
    top->show();
    top->setWindowState((top->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    top->raise();
    top->activateWindow();
}

} // namespace platform
