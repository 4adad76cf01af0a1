// What the first press of the camera button costs: loading the camera module (and with it
// Qt Multimedia) and asking for the video inputs. Later presses find it loaded.
// Run: QT_QPA_PLATFORM=offscreen ./CameraModuleBench
#include "platform/CameraModule.h"
#include "platform/ImagePickerController.h"

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    using platform::ImagePickerController;
    QElapsedTimer clock;
    clock.start();
    platform::CameraModule *module = ImagePickerController::cameraModule();
    const double loaded = clock.nsecsElapsed() / 1e6;
    if (!module)
        return 1;
    const bool camera = module->hasVideoInput();
    const double asked = clock.nsecsElapsed() / 1e6;
    clock.restart();
    module->hasVideoInput();
    const double again = clock.nsecsElapsed() / 1e6;
    std::printf("camera module: load %.1f ms, first video-input query %.1f ms (camera %s), "
                "next query %.1f ms\n",
                loaded, asked - loaded, camera ? "present" : "absent", again);
    return 0;
}
