#include "FilePermissions.h"
#include "FixturePhoto.h"
#include "HostilePhotos.h"
#include "screens/main/MainScreenFixture.h"
#include "screens/photo/PhotoViewController.h"

#include "platform/AlertView.h"
#include "platform/BusyOverlay.h"
#include "platform/Button.h"
#include "platform/ImagePickerController.h"
#include "platform/NavigationController.h"
#include "platform/PhotoLibraryModel.h"
#include "platform/PhotoLibraryView.h"

#include <QImageWriter>
#include <QListView>
#include <QTimer>

using platform::ImagePickerController;
using platform::PhotoLibraryModel;

namespace {

// Decoding a 62-megapixel PNG takes a second or two, more under the sanitizers.
constexpr int kDecodeMs = 60000;

// Notes when a busy overlay comes up on the watched screen.
class OverlayWatch : public QObject
{
public:
    bool seen = false;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Polished, not added: when added, the child is not yet more than a QWidget.
        if (event->type() == QEvent::ChildPolished &&
            qobject_cast<platform::BusyOverlay *>(static_cast<QChildEvent *>(event)->child()))
            seen = true;
        return false;
    }
};

// Root gives up its override of file permissions first, before the app starts any thread.
struct PermissionsApply
{
    PermissionsApply() { giveUpPermissionOverride(); }
};

} // namespace

// Photos chosen from the library the way a user reaches them, the camera button first, with
// the files that have hurt the picker: each ends in a stamped picture or an alert of its own,
// and the window keeps answering while a large photo is read and stamped.
class TestPhotoCapture : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void hostileFileEndsInAStampOrItsOwnAlert_data();
    void hostileFileEndsInAStampOrItsOwnAlert();
    void gridShowsTheHostileFiles();
    void windowKeepsAnsweringWhileALargePhotoIsReadAndStamped();

private:
    QString pictures() const { return m_app.homePath("pictures"); }
    QString fixture(const QString &name) const { return m_app.homePath("fixtures") + '/' + name; }
    // Puts the fixture `name` into the Pictures folder; false when this system cannot make it.
    bool putInPictures(const QString &name);
    ImagePickerController *openLibrary();
    PhotoViewController *presentedPhotoScreen() const;

    PermissionsApply m_permissionsFirst;
    MainScreenApp m_app;
    std::unique_ptr<ShownMainScreen> m_shown;
    bool m_permissionsEnforced = false;
};

void TestPhotoCapture::initTestCase()
{
    QDir().mkpath(m_app.homePath("fixtures"));
    QVERIFY(writeLargePng(fixture("deep-16bit-7900x7900.png"), {7900, 7900}, 16));
    QVERIFY(writeLargePng(fixture("wide-8bit-9100x6800.png"), {9100, 6800}, 8));
    QVERIFY(fixturePhoto(1200, 900).save(fixture("walk.jpg"), "jpeg", 92));
    {
        // Decoded whole at 4 bytes a pixel (80 MB): past the decode budget for a thumbnail.
        QImage meadow(5000, 4000, QImage::Format_RGB32);
        meadow.fill(hostileMeadow());
        QImageWriter tiff(fixture("scan-5000x4000.tif"), "tiff");
        tiff.setCompression(1); // LZW
        QVERIFY(tiff.write(meadow));
    }
    const QList<QPair<QString, QByteArray>> small{
        {"interrupted-copy.jpg", truncatedJpeg({3000, 2000})},
        {"bomb-60000x60000.jpg", jpegClaiming({60000, 60000})},
        {"IMG_0001.heic", heicStart()}};
    for (const auto &[name, bytes] : small) {
        QFile file(fixture(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QVERIFY(fixturePhoto(400, 300).save(fixture("private.jpg"), "jpeg"));
    m_permissionsEnforced = permissionsAreEnforced(m_app.homePath("fixtures"));
}

void TestPhotoCapture::init()
{
    m_app.reset();
    QFile dirs(m_app.homePath("config") + "/user-dirs.dirs");
    QDir().mkpath(m_app.homePath("config"));
    QVERIFY(dirs.open(QIODevice::WriteOnly | QIODevice::Truncate));
    dirs.write("XDG_PICTURES_DIR=\"" + pictures().toUtf8() + "\"\n");
    dirs.close();
    QDir().mkpath(pictures());
    // The library alone: the camera button opens it at once.
    qputenv("VINDEMARK_CAMERA_MODULE", m_app.homePath("no/vindemark_camera.so").toUtf8());
    m_shown = std::make_unique<ShownMainScreen>();
}

void TestPhotoCapture::cleanup()
{
    m_shown.reset();
    QDir(pictures()).removeRecursively();
}

bool TestPhotoCapture::putInPictures(const QString &name)
{
    const QString target = pictures() + '/' + name;
    if (!QFile::copy(fixture(name), target))
        return false;
    if (name == u"private.jpg")
        return m_permissionsEnforced && QFile::setPermissions(target, QFile::WriteOwner);
    return true;
}

ImagePickerController *TestPhotoCapture::openLibrary()
{
    m_shown->screen->btnCamera()->click();
    auto *picker =
        qobject_cast<ImagePickerController *>(m_shown->screen->presentedViewController());
    if (!picker || !picker->library())
        return nullptr;
    // In place once the main screen has gone under it; the folder is read off the UI thread.
    if (!QTest::qWaitFor([&] { return !m_shown->screen->isVisible(); }) ||
        !QTest::qWaitFor([&] { return picker->library()->model()->isListed(); }))
        return nullptr;
    return picker;
}

PhotoViewController *TestPhotoCapture::presentedPhotoScreen() const
{
    auto *navigation =
        qobject_cast<platform::NavigationController *>(m_shown->screen->presentedViewController());
    return navigation ? qobject_cast<PhotoViewController *>(navigation->topViewController())
                      : nullptr;
}

void TestPhotoCapture::hostileFileEndsInAStampOrItsOwnAlert_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("alert"); // empty: stamped
    QTest::newRow("16-bit PNG of 62 MP: stamped") << "deep-16bit-7900x7900.png"
                                                  << "";
    QTest::newRow("8-bit PNG of 62 MP: stamped") << "wide-8bit-9100x6800.png"
                                                 << "";
    QTest::newRow("TIFF of 20 MP, too large to preview: stamped") << "scan-5000x4000.tif"
                                                                  << "";
    QTest::newRow("no permission to read") << "private.jpg"
                                           << "You do not have permission to read this file.";
    QTest::newRow("JPEG cut short") << "interrupted-copy.jpg"
                                    << "The picture is damaged and cannot be read.";
    QTest::newRow("JPEG announcing 60000x60000 in 146 bytes")
        << "bomb-60000x60000.jpg"
        << "The picture is damaged and cannot be read.";
    QTest::newRow("HEIC") << "IMG_0001.heic"
                          << "This is a HEIC photo, which this app cannot read. Convert it to "
                             "JPEG to use it.";
}

void TestPhotoCapture::hostileFileEndsInAStampOrItsOwnAlert()
{
    QFETCH(QString, name);
    QFETCH(QString, alert);
    if (!putInPictures(name))
        QSKIP("running as root with the permission override kept: every file is readable");
    ImagePickerController *picker = openLibrary();
    QVERIFY(picker);
    QListView *grid = picker->library()->grid();
    QCOMPARE(grid->model()->rowCount(), 1);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualRect(grid->model()->index(0, 0)).center());
    if (!alert.isEmpty()) {
        QTRY_VERIFY_WITH_TIMEOUT(picker->refusal(), kDecodeMs);
        QCOMPARE(picker->refusal()->title(), QString("Cannot use this photo"));
        QCOMPARE(picker->refusal()->message(), alert);
        QVERIFY(!presentedPhotoScreen());
        return;
    }
    QTRY_VERIFY_WITH_TIMEOUT(presentedPhotoScreen(), kDecodeMs);
    const QImage stamped = presentedPhotoScreen()->imageBkgShare();
    QCOMPARE(stamped.size(), QSize(900, 1400));
    // The photo's own meadow at the top, above the stamp's darkening.
    const QColor top = stamped.pixelColor(450, 10);
    const QColor meadow = hostileMeadow();
    QVERIFY2(qAbs(top.red() - meadow.red()) <= 2 && qAbs(top.green() - meadow.green()) <= 2 &&
                 qAbs(top.blue() - meadow.blue()) <= 2,
             qPrintable(top.name()));
}

void TestPhotoCapture::gridShowsTheHostileFiles()
{
    const QStringList names{"deep-16bit-7900x7900.png",
                            "wide-8bit-9100x6800.png",
                            "walk.jpg",
                            "scan-5000x4000.tif",
                            "private.jpg",
                            "interrupted-copy.jpg",
                            "bomb-60000x60000.jpg",
                            "IMG_0001.heic"};
    for (const QString &name : names)
        putInPictures(name); // without a refused private file when root keeps its override
    ImagePickerController *picker = openLibrary();
    QVERIFY(picker);
    PhotoLibraryModel *model = picker->library()->model();
    QCOMPARE(model->rowCount(), m_permissionsEnforced ? names.size() : names.size() - 1);
    auto stateOf = [model](int row) {
        return PhotoLibraryModel::State(
            model->index(row).data(PhotoLibraryModel::StateRole).toInt());
    };
    auto allMade = [&] {
        for (int row = 0; row < model->rowCount(); ++row)
            if (stateOf(row) == PhotoLibraryModel::State::Loading)
                return false;
        return true;
    };
    QTRY_VERIFY_WITH_TIMEOUT(allMade(), kDecodeMs);
    for (int row = 0; row < model->rowCount(); ++row) {
        const QString name = QFileInfo(model->pathAt(row)).fileName();
        const bool readable = name.endsWith(".png") || name == u"walk.jpg";
        const auto expected = name.endsWith(".tif") ? PhotoLibraryModel::State::NoPreview
                              : readable            ? PhotoLibraryModel::State::Ready
                                                    : PhotoLibraryModel::State::Unreadable;
        QVERIFY2(stateOf(row) == expected, qPrintable(name));
    }
    QCoreApplication::processEvents();
    QVERIFY(m_shown->window.grab().save(
        qEnvironmentVariable("VINDEMARK_TEST_OUTPUT", QDir::tempPath()) +
        "/picker_hostile_files.png"));
}

void TestPhotoCapture::windowKeepsAnsweringWhileALargePhotoIsReadAndStamped()
{
    QVERIFY(putInPictures("deep-16bit-7900x7900.png"));
    ImagePickerController *picker = openLibrary();
    QVERIFY(picker);
    int ticks = 0;
    QTimer heartbeat;
    heartbeat.setInterval(10);
    connect(&heartbeat, &QTimer::timeout, this, [&ticks] { ++ticks; });
    heartbeat.start();
    OverlayWatch stamping;
    m_shown->screen->installEventFilter(&stamping);

    QListView *grid = picker->library()->grid();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualRect(grid->model()->index(0, 0)).center());
    // Read elsewhere: the picker shows that it is at work, and the window's own timers keep
    // coming meanwhile.
    QPointer<platform::BusyOverlay> reading = picker->busy();
    QVERIFY(reading && reading->isVisible());
    const int before = ticks;
    QTRY_VERIFY_WITH_TIMEOUT(ticks >= before + 5 || !reading, kDecodeMs);
    QVERIFY2(reading, "the 62-megapixel photo was read before five ticks of 10 ms came");
    QVERIFY(m_shown->window.grab().save(
        qEnvironmentVariable("VINDEMARK_TEST_OUTPUT", QDir::tempPath()) + "/picker_reading.png"));
    // Stamped elsewhere too, under an overlay on the main screen, then shown.
    QTRY_VERIFY_WITH_TIMEOUT(presentedPhotoScreen(), kDecodeMs);
    QVERIFY(stamping.seen);
    QVERIFY(m_shown->screen->findChildren<platform::BusyOverlay *>().isEmpty());
    QCOMPARE(presentedPhotoScreen()->imageBkgShare().size(), QSize(900, 1400));
}

QTEST_MAIN(TestPhotoCapture)
#include "tst_photocapture.moc"
