// A camera module for tests, where no camera exists: present while VINDEMARK_FAKE_CAMERA is
// 1, and its view's one button "takes" the fixture picture named by VINDEMARK_FAKE_SHOT (a
// file), or cancels when there is none.
#include "platform/CameraModule.h"

#include <QImage>
#include <QPushButton>

class FakeCameraPlugin : public QObject, public platform::CameraModule
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID VindemarkCameraModule_iid)
    Q_INTERFACES(platform::CameraModule)
public:
    bool hasVideoInput() const override
    {
        return qEnvironmentVariableIntValue("VINDEMARK_FAKE_CAMERA") == 1;
    }
    QWidget *createCameraView(QWidget *parent, const Texts &texts,
                              std::function<void(const QImage &)> captured,
                              std::function<void()> cancelled) override
    {
        auto *shutter = new QPushButton(texts.cancel, parent);
        shutter->setObjectName(QStringLiteral("fakeShutter"));
        QObject::connect(shutter, &QPushButton::clicked, shutter, [captured, cancelled] {
            const QImage shot(qEnvironmentVariable("VINDEMARK_FAKE_SHOT"));
            if (shot.isNull())
                cancelled();
            else
                captured(shot);
        });
        return shutter;
    }
};

#include "FakeCameraPlugin.moc"
