/*
 * Makes the camera code loadable as a Qt plugin: the metadata and interface macros let the loader
 * find it and cast it to CameraModule.
 */
#pragma once

#include "platform/CameraModule.h"

#include <QObject>

// The camera module's entry: Qt Multimedia behind the CameraModule interface.
class CameraPlugin : public QObject, public platform::CameraModule
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID VindemarkCameraModule_iid)
    Q_INTERFACES(platform::CameraModule)
public:
    bool hasVideoInput() const override;
    // The view belongs to `parent`; either callback may be left empty.
    QWidget *createCameraView(QWidget *parent, const Texts &texts,
                              std::function<void(const QImage &)> captured,
                              std::function<void()> cancelled) override;
};
