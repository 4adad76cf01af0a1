// The app as its entry point starts it, for the start-up benchmark: it prints the moment the
// main screen is first painted and exits.
#include "AppDelegate.h"

#include "platform/Application.h"
#include "screens/main/ViewController.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {
class FirstPaintWatch : public QObject
{
protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && qobject_cast<ViewController *>(watched)) {
            // Reported once the paint is done.
            QTimer::singleShot(0, [] {
                timespec now{};
                clock_gettime(CLOCK_REALTIME, &now);
                std::printf("FIRSTPAINT %lld\n",
                            (long long)now.tv_sec * 1000000000LL + now.tv_nsec);
                std::fflush(stdout);
                std::_Exit(0);
            });
        }
        return false;
    }
};
} // namespace

int main(int argc, char **argv)
{
    return platform::Application::main(argc, argv, QStringLiteral("Vindemark"), [] {
        QCoreApplication::instance()->installEventFilter(new FirstPaintWatch);
        return std::make_unique<AppDelegate>([] { return new ViewController; });
    });
}
