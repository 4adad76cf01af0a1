// Opening the settings screen: building it inside its navigation controller and painting it
// the first time, the way the main screen opens it. Run: QT_QPA_PLATFORM=offscreen ./SettingsBench
#include "AppDelegate.h"
#include "screens/settings/SettingsViewController.h"

#include "TestHome.h"
#include "platform/Application.h"
#include "platform/Localization.h"
#include "platform/NavigationController.h"
#include "platform/Screen.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kRuns = 200;

// Milliseconds to build the screen and paint its first frame at the screen's scale.
double openOnce(QWidget &window, const QSize &size)
{
    QElapsedTimer timer;
    timer.start();
    auto *screen = new SettingsViewController;
    auto *navigation = new platform::NavigationController(screen, &window);
    navigation->setGeometry(QRect(QPoint(0, 0), size));
    navigation->show();
    const qreal scale = platform::Screen::main().scale();
    QImage frame(size * scale, QImage::Format_ARGB32_Premultiplied);
    frame.setDevicePixelRatio(scale);
    navigation->render(&frame);
    const double ms = timer.nsecsElapsed() / 1e6;
    delete navigation;
    return ms;
}

} // namespace

int main(int argc, char **argv)
{
    TestHome home;
    QApplication qapp(argc, argv);
    platform::Localization::install(QLocale(QStringLiteral("en_US")));
    platform::Application app(std::make_unique<AppDelegate>());
    static_cast<AppDelegate *>(app.delegate())->altimeterIsSupoorted = true;

    const QSize size = platform::Screen::main().bounds().size().toSize();
    QWidget window;
    window.resize(size);
    window.show();
    const double first = openOnce(window, size); // fonts, icons and styles loaded here
    std::vector<double> runs;
    for (int i = 0; i < kRuns; ++i)
        runs.push_back(openOnce(window, size));
    std::sort(runs.begin(), runs.end());
    std::printf("settings screen open (build + first paint, %dx%d @%gx): first %.2f ms, "
                "median %.2f ms, p90 %.2f ms over %d runs\n",
                size.width(), size.height(), platform::Screen::main().scale(), first,
                runs[runs.size() / 2], runs[runs.size() * 9 / 10], kRuns);
    return 0;
}
