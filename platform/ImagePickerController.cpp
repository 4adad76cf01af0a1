/*
 * Presents either the photo library grid or a camera view from the loaded camera module, chosen by
 * the source type when the view loads. A library choice is read in the background under a busy
 * overlay, then either handed to the delegate or refused with an alert over the grid; a camera
 * picture goes straight to takePicture. m_finished makes the delegate hear at most one outcome, a
 * photo or a cancel, and later choices are dropped.
 */
#include "ImagePickerController.h"

#include "AlertView.h"
#include "BackgroundWork.h"
#include "BusyOverlay.h"
#include "CameraModule.h"
#include "ModuleFolders.h"
#include "PhotoAlbum.h"
#include "PhotoFile.h"
#include "PhotoLibraryView.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QListView>
#include <QPluginLoader>
#include <QThreadPool>

namespace platform {

ImagePickerController::ImagePickerController(QWidget *parent) : ScreenController(parent)
{
    // Qt style sheets write the namespace separator :: as -- in a type selector.
    setStyleSheet(QStringLiteral("platform--ImagePickerController { background: white; }"));
}

bool ImagePickerController::isSourceTypeAvailable(SourceType type)
{
    if (type == SourceType::PhotoLibrary) {
        const QString folder = PhotoAlbum::folder();
        return !folder.isEmpty() && QFileInfo(folder).isDir();
    }
    // Asking about the camera loads the module as a side effect.
    const CameraModule *camera = cameraModule();
    return camera && camera->hasVideoInput();
}

QString ImagePickerController::cameraModulePath()
{
    return ModuleFolders::find(QStringLiteral("vindemark_camera.so"), "VINDEMARK_CAMERA_MODULE");
}

CameraModule *ImagePickerController::cameraModule()
{
    // The loader is created once per process and parented to the application; qobject_cast below
    // gives null when nothing loaded or the module's root object is no CameraModule.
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

BusyOverlay *ImagePickerController::busy() const
{
    return m_busy;
}

void ImagePickerController::setDelegate(ImagePickerControllerDelegate *delegate)
{
    m_delegate = delegate;
    // A QObject delegate is tracked through a QPointer; the flag tells a delegate that never was a
    // QObject from one that has since been destroyed, since the pointer is null in both cases.
    m_delegateObject = dynamic_cast<QObject *>(delegate);
    m_delegateIsObject = m_delegateObject != nullptr;
}

ImagePickerControllerDelegate *ImagePickerController::delegate() const
{
    // A destroyed QObject delegate yields null rather than a dangling pointer, so the outcome
    // calls below are then skipped.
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

PhotoLibraryView *ImagePickerController::library() const
{
    return m_library;
}

void ImagePickerController::showLibrary()
{
    auto *library = new PhotoLibraryView(
        PhotoAlbum::folder(), {m_texts.libraryTitle, m_texts.cancel, m_texts.emptyLibrary}, this);
    connect(library, &PhotoLibraryView::photoChosen, this, &ImagePickerController::chooseFile);
    connect(library, &PhotoLibraryView::cancelled, this, &ImagePickerController::cancel);
    m_library = library;
    m_content = library;
    library->setGeometry(rect());
    library->show();
}

void ImagePickerController::showCamera()
{
    CameraModule *camera = cameraModule();
    // With no camera module the picker cancels at once, and the delegate hears the cancel.
    if (!camera) {
        cancel();
        return;
    }
    // The camera view's callbacks may outlive the picker; through this guard they do nothing once
    // it is gone.
    QPointer<ImagePickerController> self(this);
    m_content = camera->createCameraView(
        this, {m_texts.cancel, m_texts.noCamera},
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
    // A choice is ignored once the picker has finished, while a refusal alert is up, or while
    // another file is being read.
    if (m_finished || m_alert || m_busy)
        return;
    // The grid waits under the overlay; the bar's Cancel stays free.
    if (m_library)
        m_busy = new BusyOverlay(m_library->grid());
    // The cover size and path are copied into the background work so it touches no member of the
    // picker.
    const QSize cover = m_photoCoverSize;
    runInBackground(
        QThreadPool::globalInstance(), this, [path, cover] { return PhotoFile::read(path, cover); },
        [this](const PhotoFile::Result &read) { fileRead(read); });
}

void ImagePickerController::fileRead(const PhotoFile::Result &read)
{
    // The overlay is removed whichever way the read ended; deleting a guard that is already null
    // does nothing.
    delete m_busy;
    if (m_finished)
        return; // cancelled meanwhile
    if (!read.ok()) {
        refuseFile(read.failure);
        return;
    }
    takePicture(read.image);
}

void ImagePickerController::takePicture(const QImage &picture)
{
    if (m_finished)
        return;
    // Marked finished before the delegate is called, so calls the delegate makes back into the
    // picker are ignored.
    m_finished = true;
    if (auto *d = delegate())
        d->imagePickerControllerDidFinishPickingMedia(this, PickedMedia{picture});
}

void ImagePickerController::cancel()
{
    if (m_finished)
        return;
    m_finished = true;
    if (auto *d = delegate())
        d->imagePickerControllerDidCancel(this);
}

bool ImagePickerController::performEscape()
{
    cancel();
    // Escape is always consumed, even when the picker has already finished and cancel() does
    // nothing.
    return true;
}

QString ImagePickerController::refusalMessage(PhotoFile::Failure failure) const
{
    switch (failure) {
    case PhotoFile::Failure::Missing:
        return m_texts.missing;
    case PhotoFile::Failure::NotRegular:
        return m_texts.notRegular;
    case PhotoFile::Failure::Empty:
        return m_texts.empty;
    case PhotoFile::Failure::NoPermission:
        return m_texts.noPermission;
    case PhotoFile::Failure::NotAnImage:
        return m_texts.notAnImage;
    case PhotoFile::Failure::Unsupported:
        return m_texts.unsupported;
    case PhotoFile::Failure::TooLarge:
        return m_texts.tooLarge;
    // These reasons, and any other, fall through to the corrupt-file text.
    case PhotoFile::Failure::None:
    case PhotoFile::Failure::Corrupt:
    case PhotoFile::Failure::NoPreview:
        break;
    }
    return m_texts.corrupt;
}

void ImagePickerController::refuseFile(PhotoFile::Failure failure)
{
    // The grid stays as it is under the alert, so the user may pick another photo or
    // cancel; the alert gives the focus back to the grid when it goes.
    auto *alert = new AlertView(m_texts.refusalTitle, refusalMessage(failure), nullptr,
                                m_texts.refusalButton);
    // While this guard holds the alert, chooseFile ignores choices; it turns null when the alert
    // is destroyed.
    m_alert = alert;
    alert->showInView(this);
}

} // namespace platform
