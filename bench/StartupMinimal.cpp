// The yardstick of the start-up benchmark: the smallest Qt Widgets program that shows one
// window of the main screen's size. It prints the moment of its first paint and exits.
#include <QApplication>
#include <QPainter>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {
void reportFirstPaint()
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    std::printf("FIRSTPAINT %lld\n", (long long)now.tv_sec * 1000000000LL + now.tv_nsec);
    std::fflush(stdout);
    std::_Exit(0);
}

class Window : public QWidget
{
protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter(this).fillRect(rect(), QColor(51, 110, 123));
        reportFirstPaint();
    }
};
} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    Window window;
    window.setFixedSize(375, 667);
    window.show();
    return application.exec();
}
