#pragma once

#include "PhotoFile.h"
#include "ScreenController.h"

#include <QImage>
#include <QPointer>
#include <QSize>

namespace platform {

class AlertView;
class BusyOverlay;
class CameraModule;
class ImagePickerController;
class PhotoLibraryView;

// What a picker hands back: the photo as taken or chosen, upright (a library photo decoded
// no larger than the picker's photo cover size needs).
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
// folder and its subfolders, as a grid of thumbnails), presented over the screen that asked
// for it. A library photo is read off the UI thread; a file that cannot be used gets an alert
// over the grid, which stays. The camera view lives in a module loaded when the camera is
// first asked for, so Qt Multimedia stays out of the app's start.
class ImagePickerController : public ScreenController
{
    Q_OBJECT
public:
    enum class SourceType
    {
        PhotoLibrary = 0,
        Camera = 1
    };

    // What the picker shows, in the app's own words; the screen that opens it hands them in.
    struct Texts
    {
        QString libraryTitle;
        QString emptyLibrary;
        QString cancel;
        QString noCamera;
        QString refusalTitle;
        QString refusalButton;
        // The refusal's message for each reason a file cannot be used.
        QString missing;
        QString notRegular;
        QString empty;
        QString noPermission;
        QString notAnImage;
        QString unsupported;
        QString tooLarge;
        QString corrupt;
    };

    explicit ImagePickerController(QWidget *parent = nullptr);

    // The camera: at least one video input (this loads the camera module). The library:
    // the Pictures folder exists.
    static bool isSourceTypeAvailable(SourceType type);

    SourceType sourceType() const { return m_sourceType; }
    void setSourceType(SourceType type) { m_sourceType = type; }
    // Held weakly when the delegate is a QObject.
    void setDelegate(ImagePickerControllerDelegate *delegate);
    void setTexts(const Texts &texts) { m_texts = texts; }
    // The size the app will scale a picked photo to cover: a library photo is decoded at the
    // smallest scale that still fills it at full quality. Empty: every pixel.
    void setPhotoCoverSize(const QSize &size) { m_photoCoverSize = size; }
    QSize photoCoverSize() const { return m_photoCoverSize; }
    // The library's grid while it is shown.
    PhotoLibraryView *library() const;

    // The alert shown for a file that cannot be used, while it is up.
    AlertView *refusal() const;
    // Shown over the grid while a chosen photo is being read.
    BusyOverlay *busy() const;

    // The user's choices, as the views report them. A chosen file is read off the UI thread
    // while the grid shows that work is under way and takes no other choice; Cancel still
    // works. Once a photo has been handed over or the picker cancelled, further choices are
    // ignored.
    void chooseFile(const QString &path);
    void takePicture(const QImage &picture);
    void cancel();

    // The camera module, loaded on first use; null when it cannot be loaded.
    static CameraModule *cameraModule();
    static QString cameraModulePath();

protected:
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent *event) override;
    // Escape is the Cancel of the library's bar and of the camera view.
    bool performEscape() override;

private:
    void showLibrary();
    void showCamera();
    void fileRead(const PhotoFile::Result &read);
    void refuseFile(PhotoFile::Failure failure);
    QString refusalMessage(PhotoFile::Failure failure) const;
    ImagePickerControllerDelegate *delegate() const;

    SourceType m_sourceType = SourceType::PhotoLibrary;
    ImagePickerControllerDelegate *m_delegate = nullptr;
    QPointer<QObject> m_delegateObject;
    bool m_delegateIsObject = false;
    Texts m_texts;
    QSize m_photoCoverSize;
    QPointer<QWidget> m_content;
    QPointer<PhotoLibraryView> m_library;
    QPointer<AlertView> m_alert;
    QPointer<BusyOverlay> m_busy;
    bool m_finished = false;
};

} // namespace platform
