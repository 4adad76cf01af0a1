#pragma once

#include "PhotoFile.h"
#include "ScreenController.h"

#include <QImage>
#include <QPointer>

class QFileDialog;

namespace platform {

class AlertView;
class CameraModule;
class ImagePickerController;

// What a picker hands back: the photo as taken or chosen, upright.
struct PickedMedia
{
    QImage originalImage;
};

// Told of the picked photo or of the cancel; the picker does not close itself.
class ImagePickerControllerDelegate
{
public:
    virtual ~ImagePickerControllerDelegate() = default;
    virtual void imagePickerControllerDidFinishPickingMedia(ImagePickerController *picker,
                                                            const PickedMedia &media) = 0;
    virtual void imagePickerControllerDidCancel(ImagePickerController *picker) = 0;
};

// Takes a photo with the camera or chooses one from the photo library (the Pictures
// folder), presented over the screen that asked for it. The camera view lives in a module
// loaded when the camera is first asked for, so Qt Multimedia stays out of the app's start.
class ImagePickerController : public ScreenController
{
    Q_OBJECT
public:
    enum class SourceType
    {
        PhotoLibrary = 0,
        Camera = 1
    };

    explicit ImagePickerController(QWidget *parent = nullptr);

    // The camera: at least one video input (this loads the camera module). The library:
    // the Pictures folder exists.
    static bool isSourceTypeAvailable(SourceType type);

    SourceType sourceType() const { return m_sourceType; }
    void setSourceType(SourceType type) { m_sourceType = type; }
    // Held weakly when the delegate is a QObject.
    void setDelegate(ImagePickerControllerDelegate *delegate);

    // The alert shown for a file that cannot be used, while it is up.
    AlertView *refusal() const;

    // The user's choices, as the views report them.
    void chooseFile(const QString &path);
    void takePicture(const QImage &picture);
    void cancel();

    // The camera module, loaded on first use; null when it cannot be loaded.
    static CameraModule *cameraModule();
    static QString cameraModulePath();

protected:
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void showLibrary();
    void showCamera();
    void refuseFile(PhotoFile::Failure failure);
    ImagePickerControllerDelegate *delegate() const;

    SourceType m_sourceType = SourceType::PhotoLibrary;
    ImagePickerControllerDelegate *m_delegate = nullptr;
    QPointer<QObject> m_delegateObject;
    bool m_delegateIsObject = false;
    QPointer<QWidget> m_content;
    QPointer<QFileDialog> m_fileDialog;
    QPointer<AlertView> m_alert;
};

} // namespace platform
