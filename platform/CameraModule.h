#pragma once

#include <QImage>
#include <QObject>
#include <QWidget>
#include <functional>

namespace platform {

// What the camera module offers. The module links Qt Multimedia; the app does not, and loads
// the module (QPluginLoader) only when the user first turns to the camera.
class CameraModule
{
public:
    virtual ~CameraModule() = default;
    // At least one video input is present.
    virtual bool hasVideoInput() const = 0;
    // The view's texts, in the app's language.
    struct Texts
    {
        QString cancel;
        QString noCamera;
    };
    // A live viewfinder with a shutter and a cancel button. The camera device is opened
    // here, not before; `captured` gets the picture as taken, `cancelled` the cancel.
    virtual QWidget *createCameraView(QWidget *parent, const Texts &texts,
                                      std::function<void(const QImage &)> captured,
                                      std::function<void()> cancelled) = 0;
};

} // namespace platform

#define VindemarkCameraModule_iid "org.vindemark.CameraModule/1"
Q_DECLARE_INTERFACE(platform::CameraModule, VindemarkCameraModule_iid)
