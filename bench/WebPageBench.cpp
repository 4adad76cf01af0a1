// Opening the encyclopedia page: the first time (loading the web page module, starting the
// web engine, loading and painting the article) and the second time, against an article
// on a local server. Run: QT_QPA_PLATFORM=offscreen ./WebPageBench [runs of the second open]
#include "LocalHttpServer.h"
#include "platform/NavigationController.h"
#include "platform/PreferredLanguages.h"
#include "platform/WebPage.h"
#include "platform/WebPageHost.h"
#include "screens/web/WebViewController.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>

using namespace platform;

namespace {

bool showsContent(QWidget *widget)
{
    const QImage image = widget->grab().toImage();
    for (int y = 0; y < image.height(); y += 4)
        for (int x = 0; x < image.width(); x += 4)
            if (image.pixelColor(x, y) != QColor(Qt::white))
                return true;
    return false;
}

// Pushes a page and waits for its article to be loaded and painted; milliseconds, or -1.
double openPage(NavigationController &navigation)
{
    QElapsedTimer clock;
    clock.start();
    auto *page = new WebViewController;
    // Waits in a real event loop, so that no polling adds to the figures.
    QEventLoop loop;
    bool ok = false;
    QObject::connect(page, &WebViewController::loadFinished, &loop, [&](bool loaded) {
        ok = loaded;
        loop.quit();
    });
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    navigation.pushViewController(page, false);
    if (!page->webView())
        return -1;
    loop.exec();
    if (!ok)
        return -1;
    const double loadedMs = clock.nsecsElapsed() / 1e6;
    while (!showsContent(page->webView()->widget()) && clock.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    std::printf("open: loaded %.1f ms, painted %.1f ms\n", loadedMs, clock.nsecsElapsed() / 1e6);
    const double ms = clock.nsecsElapsed() / 1e6;
    navigation.popViewController(false);
    QTest::qWait(50);
    return ms;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // Headless there is no GL: frames are drawn in software, as in the tests.
    if (qEnvironmentVariable("QT_QPA_PLATFORM") == QLatin1String("offscreen")) {
        qputenv("QT_QUICK_BACKEND", "software");
        if (!qEnvironmentVariableIsSet("QTWEBENGINE_CHROMIUM_FLAGS"))
            qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
    }
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 5;

    LocalHttpServer server;
    const QByteArray article =
        "<!DOCTYPE html><html><body style='font-family:sans-serif'><h1>Barometer</h1>" +
        QByteArray("<p>A barometer measures the pressure of the air.</p>").repeated(40) +
        "</body></html>";
    server.setReply("/wiki/en",
                    {200, article, LocalHttpServer::Mode::Answer, "text/html; charset=utf-8"});
    qputenv("VINDEMARK_WIKI_URL_EN",
            QStringLiteral("http://%1/wiki/en").arg(server.host()).toUtf8());
    PreferredLanguages::setOverride({QStringLiteral("en")});

    QWidget window;
    window.resize(375, 667);
    NavigationController navigation(new ScreenController, &window);
    navigation.setGeometry(window.rect());
    window.show();

    QElapsedTimer moduleClock;
    moduleClock.start();
    const bool loaded = WebPageHost::factory() != nullptr;
    const double moduleMs = moduleClock.nsecsElapsed() / 1e6;
    if (!loaded) {
        std::printf("web page module not loaded: %s\n", qPrintable(WebPageHost::loadError()));
        return 1;
    }
    const double first = openPage(navigation);
    QList<double> seconds;
    for (int i = 0; i < runs; ++i)
        seconds.append(openPage(navigation));
    std::sort(seconds.begin(), seconds.end());
    std::printf("second opens (ms):");
    for (double ms : seconds)
        std::printf(" %.1f", ms);
    std::printf("\nfirst open: module load %.1f ms + page (engine start, load, first paint) "
                "%.1f ms = %.1f ms; second open median %.1f ms\n",
                moduleMs, first, moduleMs + first, seconds.at(seconds.size() / 2));
    return first < 0 || seconds.first() < 0 ? 1 : 0;
}
