#include "ImagePickerController.h"

#include "AlertView.h"
#include "CameraModule.h"
#include "Localization.h"
#include "ModuleFolders.h"
#include "PhotoAlbum.h"
#include "PhotoFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPluginLoader>

namespace platform {

ImagePickerController::ImagePickerController(QWidget *parent) : ScreenController(parent)
{
    setStyleSheet(QStringLiteral("platform--ImagePickerController { background: white; }"));
}

bool ImagePickerController::isSourceTypeAvailable(SourceType type)
{
    if (type == SourceType::PhotoLibrary) {
        const QString folder = PhotoAlbum::folder();
        return !folder.isEmpty() && QFileInfo(folder).isDir();
    }
    const CameraModule *camera = cameraModule();
    return camera && camera->hasVideoInput();
}

QString ImagePickerController::cameraModulePath()
{
    return ModuleFolders::find(QStringLiteral("vindemark_camera.so"), "VINDEMARK_CAMERA_MODULE");
}

CameraModule *ImagePickerController::cameraModule()
{
    static QPluginLoader *loader = nullptr;
    if (!loader) {
        // A module that cannot be loaded leaves the camera unavailable.
        loader = new QPluginLoader(cameraModulePath(), qApp);
        loader->load();
    }
    return qobject_cast<CameraModule *>(loader->instance());
}

AlertView *ImagePickerController::refusal() const
{
    return m_alert;
}

void ImagePickerController::setDelegate(ImagePickerControllerDelegate *delegate)
{
    m_delegate = delegate;
    m_delegateObject = dynamic_cast<QObject *>(delegate);
    m_delegateIsObject = m_delegateObject != nullptr;
}

ImagePickerControllerDelegate *ImagePickerController::delegate() const
{
    if (m_delegateIsObject && !m_delegateObject)
        return nullptr;
    return m_delegate;
}

void ImagePickerController::viewDidLoad()
{
    if (m_sourceType == SourceType::Camera)
        showCamera();
    else
        showLibrary();
}

void ImagePickerController::showLibrary()
{
    auto *dialog = new QFileDialog(this);
    // Shown inside the picker, not as a window of its own.
    dialog->setWindowFlags(Qt::Widget);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setViewMode(QFileDialog::List);
    dialog->setNameFilter(PhotoFile::nameFilter(Localization::localized("pickerImages")));
    dialog->setDirectory(PhotoAlbum::folder());
    // The library is the Pictures folder alone: no room is given to a list of places.
    if (auto *places = dialog->findChild<QWidget *>(QStringLiteral("sidebar")))
        places->hide();
    connect(dialog, &QFileDialog::fileSelected, this, &ImagePickerController::chooseFile);
    connect(dialog, &QFileDialog::rejected, this, &ImagePickerController::cancel);
    m_fileDialog = dialog;
    m_content = dialog;
    dialog->setGeometry(rect());
    dialog->show();
}

void ImagePickerController::showCamera()
{
    CameraModule *camera = cameraModule();
    if (!camera) {
        cancel();
        return;
    }
    QPointer<ImagePickerController> self(this);
    m_content = camera->createCameraView(
        this, {Localization::localized("alertCancel"), Localization::localized("pickerNoCamera")},
        [self](const QImage &picture) {
            if (self)
                self->takePicture(picture);
        },
        [self] {
            if (self)
                self->cancel();
        });
    m_content->setGeometry(rect());
    m_content->show();
}

void ImagePickerController::resizeEvent(QResizeEvent *event)
{
    ScreenController::resizeEvent(event);
    if (m_content)
        m_content->setGeometry(rect());
}

void ImagePickerController::chooseFile(const QString &path)
{
    const PhotoFile::Result read = PhotoFile::read(path);
    if (!read.ok()) {
        refuseFile(read.failure);
        return;
    }
    takePicture(read.image);
}

void ImagePickerController::takePicture(const QImage &picture)
{
    if (auto *d = delegate())
        d->imagePickerControllerDidFinishPickingMedia(this, PickedMedia{picture});
}

void ImagePickerController::cancel()
{
    if (auto *d = delegate())
        d->imagePickerControllerDidCancel(this);
}

void ImagePickerController::refuseFile(PhotoFile::Failure failure)
{
    const char *message = "photoReadKOCorrupt";
    switch (failure) {
    case PhotoFile::Failure::Missing:
        message = "photoReadKOMissing";
        break;
    case PhotoFile::Failure::Empty:
        message = "photoReadKOEmpty";
        break;
    case PhotoFile::Failure::NotAnImage:
        message = "photoReadKONotImage";
        break;
    case PhotoFile::Failure::TooLarge:
        message = "photoReadKOTooLarge";
        break;
    case PhotoFile::Failure::None:
    case PhotoFile::Failure::Corrupt:
        break;
    }
    // The chooser stays open, so the user may pick another photo or cancel.
    if (m_fileDialog)
        m_fileDialog->show();
    auto *alert =
        new AlertView(Localization::localized("photoReadKOTit"), Localization::localized(message),
                      nullptr, Localization::localized("saveImgOKBtn"));
    m_alert = alert;
    alert->showInView(this);
}

} // namespace platform
