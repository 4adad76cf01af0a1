/*
 * Reports whether the system lists any video input, and builds a CameraView from the given texts
 * and callbacks, parented to the caller's widget.
 */
#include "CameraPlugin.h"

#include "CameraView.h"

#include <QCameraDevice>
#include <QMediaDevices>

bool CameraPlugin::hasVideoInput() const
{
    return !QMediaDevices::videoInputs().isEmpty();
}

QWidget *CameraPlugin::createCameraView(QWidget *parent, const Texts &texts,
                                        std::function<void(const QImage &)> captured,
                                        std::function<void()> cancelled)
{
    return new CameraView(texts.cancel, texts.noCamera, std::move(captured), std::move(cancelled),
                          parent);
}
