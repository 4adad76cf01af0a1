#include "FilePermissions.h"
#include "HostilePhotos.h"
#include "HugePng.h"
#include "TestHome.h"
#include "screens/photo/FixturePhoto.h"

#include "platform/ActionSheet.h"
#include "platform/AlertView.h"
#include "platform/BusyOverlay.h"
#include "platform/CameraModule.h"
#include "platform/ImagePickerController.h"
#include "platform/Localization.h"
#include "platform/PhotoLibraryModel.h"
#include "platform/PhotoLibraryView.h"
#include "platform/ShareSheet.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QPushButton>
#include <QThreadPool>
#include <QtTest>
#include <optional>

#include <sys/stat.h>

using platform::ImagePickerController;
using platform::PhotoLibraryModel;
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

QImage markedPhoto(const QSize &size = {400, 300}, const QColor &ground = Qt::darkGreen)
{
    QImage photo(size, QImage::Format_RGB32);
    photo.fill(ground);
    QPainter(&photo).fillRect(0, 0, size.width() / 10, size.height() / 10, Qt::red);
    return photo;
}

// The texts a screen hands in; the platform looks up none of its own.
ImagePickerController::Texts pickerTexts()
{
    ImagePickerController::Texts texts;
    texts.libraryTitle = "Photos";
    texts.emptyLibrary = "No photos yet.";
    texts.cancel = "Cancel";
    texts.noCamera = "No camera is connected.";
    texts.refusalTitle = "Cannot use this photo";
    texts.refusalButton = "OK";
    texts.missing = "gone";
    texts.notRegular = "not a regular file";
    texts.empty = "empty";
    texts.noPermission = "no permission";
    texts.notAnImage = "not a picture";
    texts.unsupported = "HEIC";
    texts.tooLarge = "too large";
    texts.corrupt = "damaged";
    return texts;
}

const ShareSheet::Texts kShareTexts{"Copy", "Open with another app", "Send by e-mail", "Cancel"};

// Sets a file's modification time, which orders the library (newest first).
void setAge(const QString &path, int minutesAgo)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-60 * minutesAgo),
                             QFileDevice::FileModificationTime));
}

void writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// Clicks the grid's tile of `path`, as a finger or the mouse would.
bool tapTile(QListView *grid, const QString &path)
{
    for (int row = 0; row < grid->model()->rowCount(); ++row) {
        const QModelIndex index = grid->model()->index(row, 0);
        if (index.data(PhotoLibraryModel::PathRole).toString() == path) {
            grid->scrollTo(index);
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                              grid->visualRect(index).center());
            return true;
        }
    }
    return false;
}

// Shows the picker's library at a phone's size, with the screen's texts and `delegate`.
void showLibrary(ImagePickerController &picker, RecordingDelegate *delegate = nullptr)
{
    if (delegate)
        picker.setDelegate(delegate);
    picker.setTexts(pickerTexts());
    picker.resize(375, 667);
    picker.show();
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
    void refusedFileLeavesTheGridUsable_data();
    void refusedFileLeavesTheGridUsable();
    void chosenPhotoIsReadOffTheUiThread();
    void closedPickerHearsNothingFromItsWork();
    void gridShowsTheLibraryNewestFirst();
    void emptyLibrarySaysSo();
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
    // Before any worker thread exists, so that none reads past a file's permissions.
    giveUpPermissionOverride();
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
    // A camera photo: decoded only as large as the cover size needs (half of it here).
    const QString path = pictures() + "/walk.jpg";
    QVERIFY(markedPhoto({4000, 3000}).save(path, "jpeg", 95));
    RecordingDelegate delegate;
    ImagePickerController picker;
    picker.setDelegate(&delegate);
    picker.setTexts(pickerTexts());
    picker.setPhotoCoverSize({900, 1400});
    picker.setSourceType(Source::PhotoLibrary);
    picker.resize(375, 667);
    picker.show();
    QVERIFY(picker.library());
    QTRY_VERIFY(picker.library()->model()->isListed());
    QVERIFY(tapTile(picker.library()->grid(), path));
    QTRY_COMPARE(delegate.picked.size(), 1);
    QCOMPARE(delegate.picked.first().size(), QSize(2000, 1500));
    QVERIFY(qRed(delegate.picked.first().pixel(20, 20)) > 200); // upright, mark top left
    QCOMPARE(delegate.cancels, 0);
    // A second tap (the rest of a double click) hands nothing more over.
    QVERIFY(tapTile(picker.library()->grid(), path));
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    QCOMPARE(delegate.picked.size(), 1);
}

void TestImagePicker::refusedFileLeavesTheGridUsable_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("byKeyboard");
    QTest::newRow("text named .jpg, Enter")
        << "note.jpg" << QByteArray("not a picture\n") << "not a picture" << true;
    QTest::newRow("text named .jpg, tap")
        << "note.jpg" << QByteArray("not a picture\n") << "not a picture" << false;
    QTest::newRow("empty file") << "empty.jpg" << QByteArray() << "empty" << true;
    QTest::newRow("no permission to read")
        << "private.jpg" << QByteArray("private") << "no permission" << true;
    QTest::newRow("HEIC") << "IMG_0001.heic" << heicStart() << "HEIC" << false;
    QTest::newRow("decompression bomb") << "bomb.png" << hugePngHeader() << "too large" << true;
    QTest::newRow("fifo") << "pipe.jpg" << QByteArray("fifo") << "not a regular file" << true;
}

void TestImagePicker::refusedFileLeavesTheGridUsable()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    QFETCH(bool, byKeyboard);
    // The refused file is the newest, so it is the grid's first and current tile.
    const QString good = pictures() + "/good.jpg";
    QVERIFY(markedPhoto().save(good, "jpeg", 95));
    setAge(good, 60);
    const QString refused = pictures() + "/" + name;
    if (content == "fifo") {
        QCOMPARE(::mkfifo(QFile::encodeName(refused).constData(), 0644), 0);
    } else if (content == "private") {
        if (!permissionsAreEnforced(pictures()))
            QSKIP("running as root with the permission override kept: every file is readable");
        QVERIFY(markedPhoto().save(refused, "jpeg"));
        QVERIFY(QFile::setPermissions(refused, QFile::WriteOwner));
    } else {
        writeFile(refused, content);
    }

    RecordingDelegate delegate;
    ImagePickerController picker;
    showLibrary(picker, &delegate);
    QVERIFY(QTest::qWaitForWindowExposed(&picker));
    QListView *grid = picker.library()->grid();
    QTRY_COMPARE(grid->model()->rowCount(), 2);
    QCOMPARE(grid->currentIndex().data(PhotoLibraryModel::PathRole).toString(), refused);
    if (byKeyboard)
        QTest::keyClick(grid, Qt::Key_Return);
    else
        QVERIFY(tapTile(grid, refused));
    QTRY_VERIFY(picker.refusal());
    QVERIFY(delegate.picked.isEmpty());
    QCOMPARE(delegate.cancels, 0);
    QCOMPARE(picker.refusal()->title(), QString("Cannot use this photo"));
    QCOMPARE(picker.refusal()->message(), message);
    if (QTest::currentDataTag() == QByteArray("text named .jpg, Enter"))
        QVERIFY(picker.grab().save(outputPath("ImagePickerController-refused.png")));
    QTest::mouseClick(picker.refusal()->buttonAt(0), Qt::LeftButton);
    QTRY_VERIFY(!picker.refusal());
    // The grid is where it was and answers the keys: the next photo is chosen with them.
    QVERIFY(grid->isVisible());
    QVERIFY(grid->hasFocus());
    QTest::keyClick(grid, Qt::Key_Right);
    QTest::keyClick(grid, Qt::Key_Return);
    QTRY_COMPARE(delegate.picked.size(), 1);
    QCOMPARE(delegate.picked.first().size(), QSize(400, 300));
}

void TestImagePicker::chosenPhotoIsReadOffTheUiThread()
{
    const QString first = pictures() + "/first.jpg";
    const QString second = pictures() + "/second.jpg";
    QVERIFY(markedPhoto().save(first, "jpeg"));
    QVERIFY(markedPhoto({200, 100}).save(second, "jpeg"));
    setAge(second, 60);
    RecordingDelegate delegate;
    ImagePickerController picker;
    showLibrary(picker, &delegate);
    QListView *grid = picker.library()->grid();
    QTRY_COMPARE(grid->model()->rowCount(), 2);
    // The choice returns at once: the photo is being read elsewhere while the grid shows it
    // and takes no other choice, by tap or by key.
    QVERIFY(tapTile(grid, first));
    QVERIFY(picker.busy() && picker.busy()->isVisible());
    QVERIFY(picker.busy()->hasFocus());
    QVERIFY(delegate.picked.isEmpty());
    QTest::mouseClick(
        picker.busy(), Qt::LeftButton, {},
        picker.busy()->mapFrom(grid, grid->visualRect(grid->model()->index(1, 0)).center()));
    QTest::keyClick(picker.busy(), Qt::Key_Return);
    QTRY_VERIFY(!picker.busy());
    QCOMPARE(delegate.picked.size(), 1);
    QCOMPARE(delegate.picked.first().size(), QSize(400, 300));

    // Cancelled while a photo is being read: the photo, once read, is dropped.
    RecordingDelegate cancelling;
    ImagePickerController again;
    again.setDelegate(&cancelling);
    again.setTexts(pickerTexts());
    again.resize(375, 667);
    again.show();
    QTRY_COMPARE(again.library()->grid()->model()->rowCount(), 2);
    QVERIFY(tapTile(again.library()->grid(), first));
    QVERIFY(again.busy());
    again.library()->cancelButton()->click();
    QThreadPool::globalInstance()->waitForDone();
    QTRY_VERIFY(!again.busy());
    QCOMPARE(cancelling.cancels, 1);
    QVERIFY(cancelling.picked.isEmpty());
}

// The picker closes (is deleted) while a chosen photo is being read and thumbnails are being
// made: what the workers bring back afterwards is dropped, and nothing of it reaches the
// deleted picker, its grid or the delegate.
void TestImagePicker::closedPickerHearsNothingFromItsWork()
{
    // Photos whose thumbnails take a while to make, so that some are under way at the close.
    QStringList paths;
    for (int i = 0; i < 6; ++i) {
        paths << pictures() + QStringLiteral("/photo-%1.png").arg(i);
        QVERIFY(markedPhoto({3000, 3000}).save(paths.last(), "png"));
        setAge(paths.last(), i);
    }
    RecordingDelegate delegate;
    auto *picker = new ImagePickerController;
    picker->setDelegate(&delegate);
    picker->setTexts(pickerTexts());
    picker->resize(375, 667);
    picker->show();
    QListView *grid = picker->library()->grid();
    QTRY_COMPARE(grid->model()->rowCount(), paths.size());
    QCoreApplication::processEvents(); // the grid paints and asks for its thumbnails
    QVERIFY(tapTile(grid, paths.first()));
    QVERIFY(picker->busy());
    delete picker;

    // Every worker done, and every result it sent delivered.
    QThreadPool::globalInstance()->waitForDone();
    for (QThreadPool *pool : QCoreApplication::instance()->findChildren<QThreadPool *>())
        pool->waitForDone();
    QCoreApplication::processEvents();
    QVERIFY(delegate.picked.isEmpty());
    QCOMPARE(delegate.cancels, 0);
}

void TestImagePicker::gridShowsTheLibraryNewestFirst()
{
    // Photos in the folder and a subfolder, a broken file and a FIFO among them, and a file
    // that is no picture by its name.
    QDir().mkpath(pictures() + "/2026/trip");
    const QString lake = pictures() + "/lake.jpg";
    const QString ridge = pictures() + "/2026/trip/ridge.png";
    const QString wide = pictures() + "/2026/wide.jpg";
    const QString broken = pictures() + "/broken.jpg";
    const QString pipe = pictures() + "/pipe.png";
    QVERIFY(fixturePhoto(1200, 900).save(lake, "jpeg", 92));
    QVERIFY(fixturePhoto(300, 500).save(ridge, "png"));
    QVERIFY(markedPhoto({30000, 1}, QColor(200, 120, 60)).save(wide, "jpeg", 92));
    writeFile(broken, "not a picture");
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0644), 0);
    writeFile(pictures() + "/notes.txt", "a list");
    setAge(lake, 10);
    setAge(ridge, 5);
    setAge(wide, 20);
    setAge(broken, 30);

    ImagePickerController picker;
    showLibrary(picker);
    QListView *grid = picker.library()->grid();
    PhotoLibraryModel *model = picker.library()->model();
    QTRY_VERIFY(model->isListed());
    // Newest first; the FIFO keeps the time it was made (now).
    QStringList order;
    for (int row = 0; row < model->rowCount(); ++row)
        order << model->pathAt(row);
    QCOMPARE(order, QStringList({pipe, ridge, lake, wide, broken}));
    auto state = [&](int row) {
        return PhotoLibraryModel::State(
            model->index(row).data(PhotoLibraryModel::StateRole).toInt());
    };
    QTRY_VERIFY(state(1) == PhotoLibraryModel::State::Ready &&
                state(2) == PhotoLibraryModel::State::Ready &&
                state(3) == PhotoLibraryModel::State::Ready &&
                state(4) == PhotoLibraryModel::State::Unreadable);
    QCOMPARE(state(0), PhotoLibraryModel::State::Unreadable);
    const QImage thumbnail = model->index(2).data(Qt::DecorationRole).value<QImage>();
    QCOMPARE(thumbnail.size(), QSize(240, 240));
    // The centre square of the photo: sky at the top, meadow at the foot.
    const QColor sky = thumbnail.pixelColor(120, 5);
    const QColor meadow = thumbnail.pixelColor(60, 235);
    QVERIFY(sky.blue() > 150 && sky.red() < 100);
    QVERIFY(meadow.green() > meadow.red() + 40 && meadow.green() > meadow.blue() + 40);
    QCOMPARE(picker.library()->findChild<QLabel *>("photoLibraryTitle")->text(), QString("Photos"));
    QCOMPARE(picker.library()->cancelButton()->text(), QString("Cancel"));
    grid->setCurrentIndex(model->index(2));
    QVERIFY(picker.grab().save(outputPath("picker_thumbnails.png")));

    // Kept for the session: a picker opened again has its thumbnails at once, as soon as
    // its folder is listed and before anything could make them again.
    ImagePickerController again;
    again.resize(375, 667);
    again.show();
    PhotoLibraryModel *listing = again.library()->model();
    std::optional<PhotoLibraryModel::State> stateWhenListed;
    auto takeState = [&] {
        stateWhenListed =
            PhotoLibraryModel::State(listing->index(2).data(PhotoLibraryModel::StateRole).toInt());
    };
    // A listing may already be in (nothing has painted yet, the event loop has not run).
    if (listing->isListed())
        takeState();
    else
        connect(listing, &PhotoLibraryModel::listed, listing, takeState);
    QTRY_VERIFY(stateWhenListed.has_value());
    QCOMPARE(*stateWhenListed, PhotoLibraryModel::State::Ready);

    // Cancel in the bar reaches the delegate.
    RecordingDelegate delegate;
    again.setDelegate(&delegate);
    again.library()->cancelButton()->click();
    QCOMPARE(delegate.cancels, 1);
}

void TestImagePicker::emptyLibrarySaysSo()
{
    ImagePickerController picker;
    showLibrary(picker);
    QTRY_VERIFY(picker.library()->model()->isListed());
    QVERIFY(!picker.library()->grid()->isVisible());
    bool said = false;
    for (QLabel *label : picker.library()->findChildren<QLabel *>())
        said = said || (label->isVisible() && label->text() == u"No photos yet.");
    QVERIFY(said);
}

void TestImagePicker::cameraPictureAndCancelReachTheDelegate()
{
    RecordingDelegate delegate;
    ImagePickerController picker;
    picker.setDelegate(&delegate);
    picker.takePicture(markedPhoto());
    // Once the photo is handed over the picker has finished: nothing more is reported.
    picker.cancel();
    picker.takePicture(markedPhoto());
    QCOMPARE(delegate.picked.size(), 1);
    QCOMPARE(delegate.cancels, 0);
    ImagePickerController cancelled;
    cancelled.setDelegate(&delegate);
    cancelled.cancel();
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
    picker.setTexts(pickerTexts());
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
    // The sheet's buttons say what the app handed in.
    QWidget over;
    over.resize(375, 667);
    over.show();
    platform::ActionSheet *sheet = ShareSheet::present(&over, markedPhoto(), kShareTexts);
    qputenv("PATH", path);
    QStringList titles;
    for (int index = 0; index < sheet->numberOfButtons(); ++index)
        titles << sheet->buttonTitleAtIndex(index);
    titles.sort();
    QCOMPARE(titles, QStringList({"Cancel", "Copy", "Open with another app"}));
    sheet->dismissWithClickedButtonIndex(sheet->cancelButtonIndex());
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
