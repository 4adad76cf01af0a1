#include "TestHome.h"

#include "platform/AlertView.h"
#include "platform/CameraModule.h"
#include "platform/ImagePickerController.h"
#include "platform/Localization.h"
#include "platform/ShareSheet.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QFileDialog>
#include <QGuiApplication>
#include <QListView>
#include <QPainter>
#include <QPushButton>
#include <QtTest>

using platform::ImagePickerController;
using platform::PickedMedia;
using platform::ShareSheet;
using Source = ImagePickerController::SourceType;

namespace {

class RecordingDelegate : public QObject, public platform::ImagePickerControllerDelegate
{
public:
    void imagePickerControllerDidFinishPickingMedia(ImagePickerController *,
                                                    const PickedMedia &media) override
    {
        picked << media.originalImage;
    }
    void imagePickerControllerDidCancel(ImagePickerController *) override { ++cancels; }
    QList<QImage> picked;
    int cancels = 0;
};

QString outputPath(const QString &name)
{
    const QString out = qEnvironmentVariable("VINDEMARK_TEST_OUTPUT", QDir::tempPath());
    QDir().mkpath(out);
    return out + QLatin1Char('/') + name;
}

bool multimediaIsLoaded()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6Multimedia");
}

QImage markedPhoto()
{
    QImage photo(400, 300, QImage::Format_RGB32);
    photo.fill(Qt::darkGreen);
    QPainter(&photo).fillRect(0, 0, 40, 30, Qt::red);
    return photo;
}

} // namespace

// Catches what the desktop would be asked to open.
class OpenedUrls : public QObject
{
    Q_OBJECT
public slots:
    void open(const QUrl &url) { urls << url; }

public:
    QList<QUrl> urls;
};

class TestImagePicker : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void libraryIsAvailableWithAPicturesFolder();
    void libraryHandsTheChosenPhotoToTheDelegate();
    void unreadableFileIsRefused();
    void cameraPictureAndCancelReachTheDelegate();
    void goneDelegateIsNotCalled();
    void cameraModuleLoadsOnlyWhenAskedFor();
    void shareOffersWhatTheDesktopHas();
    void shareCopiesToTheClipboard();
    void shareOpensAndMailsATemporaryFile();

private:
    QString pictures() const { return m_home.path("pictures"); }
    TestHome m_home;
};

void TestImagePicker::initTestCase()
{
    platform::Localization::install(QLocale(QLocale::English));
}

void TestImagePicker::init()
{
    m_home.wipe();
    m_home.setPicturesFolder(pictures());
    QDir().mkpath(pictures());
}

void TestImagePicker::libraryIsAvailableWithAPicturesFolder()
{
    QVERIFY(ImagePickerController::isSourceTypeAvailable(Source::PhotoLibrary));
    QDir(pictures()).removeRecursively();
    QVERIFY(!ImagePickerController::isSourceTypeAvailable(Source::PhotoLibrary));
}

void TestImagePicker::libraryHandsTheChosenPhotoToTheDelegate()
{
    const QString path = pictures() + "/walk.jpg";
    QVERIFY(markedPhoto().save(path, "jpeg", 95));
    RecordingDelegate delegate;
    ImagePickerController picker;
    picker.setDelegate(&delegate);
    picker.setSourceType(Source::PhotoLibrary);
    picker.resize(375, 667);
    picker.show();
    QVERIFY(!picker.findChild<QFileDialog *>()->isWindow());
    // The chooser lists the Pictures folder once it has read it.
    auto *list = picker.findChild<QListView *>("listView");
    QVERIFY(list);
    QTRY_VERIFY(list->model()->rowCount(list->rootIndex()) > 0);
    QVERIFY(picker.grab().save(outputPath("ImagePickerController-library.png")));
    picker.chooseFile(path);
    QCOMPARE(delegate.picked.size(), 1);
    QCOMPARE(delegate.picked.first().size(), QSize(400, 300));
    QCOMPARE(delegate.cancels, 0);
}

void TestImagePicker::unreadableFileIsRefused()
{
    const QString path = pictures() + "/broken.jpg";
    QFile broken(path);
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    broken.close();
    RecordingDelegate delegate;
    ImagePickerController picker;
    picker.setDelegate(&delegate);
    picker.resize(375, 667);
    picker.show();
    picker.chooseFile(path);
    QVERIFY(delegate.picked.isEmpty());
    QCOMPARE(delegate.cancels, 0);
    // A clear alert over the chooser, which stays open for another choice.
    QVERIFY(picker.refusal());
    QCOMPARE(picker.refusal()->title(), QString("Cannot use this photo"));
    QCOMPARE(picker.refusal()->message(), QString("The file is not a picture."));
    QVERIFY(picker.grab().save(outputPath("ImagePickerController-refused.png")));
    QTest::mouseClick(picker.refusal()->buttonAt(0), Qt::LeftButton);
    QTRY_VERIFY(!picker.refusal());
    QVERIFY(picker.findChild<QFileDialog *>()->isVisible());
}

void TestImagePicker::cameraPictureAndCancelReachTheDelegate()
{
    RecordingDelegate delegate;
    ImagePickerController picker;
    picker.setDelegate(&delegate);
    picker.takePicture(markedPhoto());
    picker.cancel();
    QCOMPARE(delegate.picked.size(), 1);
    QCOMPARE(delegate.cancels, 1);
}

void TestImagePicker::goneDelegateIsNotCalled()
{
    ImagePickerController picker;
    {
        RecordingDelegate delegate;
        picker.setDelegate(&delegate);
    }
    picker.takePicture(markedPhoto());
    picker.cancel();
}

void TestImagePicker::cameraModuleLoadsOnlyWhenAskedFor()
{
    // Nothing so far has touched the camera: Qt Multimedia is not in the process.
    QVERIFY(!multimediaIsLoaded());
    QVERIFY(!ImagePickerController::cameraModulePath().isEmpty());
    const bool camera = ImagePickerController::isSourceTypeAvailable(Source::Camera);
    QVERIFY(ImagePickerController::cameraModule());
    QVERIFY(multimediaIsLoaded());
    QCOMPARE(camera, ImagePickerController::cameraModule()->hasVideoInput());
    if (camera)
        return; // a real camera would be opened below
    // Without a camera the view says so; its cancel reaches the delegate.
    RecordingDelegate delegate;
    ImagePickerController picker;
    picker.setDelegate(&delegate);
    picker.setSourceType(Source::Camera);
    picker.resize(375, 667);
    picker.show();
    QVERIFY(picker.grab().save(outputPath("ImagePickerController-camera.png")));
    QPushButton *cancel = nullptr;
    for (QPushButton *button : picker.findChildren<QPushButton *>())
        if (button->text() == u"Cancel")
            cancel = button;
    QVERIFY(cancel);
    cancel->click();
    QCOMPARE(delegate.cancels, 1);
}

void TestImagePicker::shareOffersWhatTheDesktopHas()
{
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", m_home.path("bin").toUtf8());
    QCOMPARE(ShareSheet::availableActions(),
             QList<ShareSheet::Action>({ShareSheet::Action::Copy, ShareSheet::Action::OpenWith}));
    qputenv("PATH", path);
}

void TestImagePicker::shareCopiesToTheClipboard()
{
    QVERIFY(ShareSheet::perform(ShareSheet::Action::Copy, markedPhoto()));
    QCOMPARE(QGuiApplication::clipboard()->image().size(), QSize(400, 300));
    QVERIFY(!ShareSheet::perform(ShareSheet::Action::Copy, QImage()));
}

void TestImagePicker::shareOpensAndMailsATemporaryFile()
{
    // A stand-in xdg-email that records its arguments.
    const QString bin = m_home.path("bin");
    QDir().mkpath(bin);
    const QString record = m_home.path("mail-args");
    QFile script(bin + "/xdg-email");
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + record.toUtf8() + "'\n");
    script.close();
    script.setPermissions(script.permissions() | QFile::ExeOwner);
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", bin.toUtf8() + ":" + path);
    QCOMPARE(ShareSheet::availableActions().size(), 3);
    QVERIFY(ShareSheet::perform(ShareSheet::Action::Email, markedPhoto()));
    qputenv("PATH", path);
    QTRY_VERIFY(QFileInfo(record).size() > 0);
    QFile args(record);
    QVERIFY(args.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(args.readAll()).trimmed().split('\n');
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines[0], QString("--attach"));
    QCOMPARE(QImage(lines[1]).size(), QSize(400, 300));
    QFile::remove(lines[1]);

    OpenedUrls opened;
    QDesktopServices::setUrlHandler("file", &opened, "open");
    QVERIFY(ShareSheet::perform(ShareSheet::Action::OpenWith, markedPhoto()));
    QDesktopServices::unsetUrlHandler("file");
    QCOMPARE(opened.urls.size(), 1);
    QCOMPARE(QImage(opened.urls.first().toLocalFile()).size(), QSize(400, 300));
    QFile::remove(opened.urls.first().toLocalFile());
}

QTEST_MAIN(TestImagePicker)
#include "tst_imagepicker.moc"
