/*
 * Tests PhotoAlbum, which writes pictures into the pictures folder, and PhotoFile, which reads
 * pictures back for display at a requested cover size. Each test starts from a wiped TestHome
 * whose pictures folder is set in init, with the clock fixed so saved file names are predictable,
 * and cleanup releases the clock. The save tests check name collisions, failures that leave
 * nothing behind, the deferred completion, file modes and the mapping of system errors. The read
 * tests feed valid, damaged, oversized and non-regular files, some built by the included helpers,
 * to PhotoFile::read and check the failure it reports, the size it decodes to and its orientation
 * and logging.
 */
#include "FilePermissions.h"
#include "HostilePhotos.h"
#include "HugePng.h"
#include "LogCapture.h"
#include "TestHome.h"

#include "platform/Clock.h"
#include "platform/PhotoAlbum.h"
#include "platform/PhotoFile.h"

#include <QBuffer>
#include <QImageWriter>
#include <QPainter>
#include <QtTest>

#include <sys/stat.h>

using platform::PhotoAlbum;
using platform::PhotoFile;

class TestPhotoAlbum : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void savingTwiceGivesTwoFiles();
    void existingFileIsNeverReplaced();
    void failedWriteLeavesNoFile();
    void completionComesLaterOnTheMainQueue();
    void savedFileModeFollowsTheUmask_data();
    void savedFileModeFollowsTheUmask();
    void failureForSystemErrors_data();
    void failureForSystemErrors();
    void readingPhotos_data();
    void readingPhotos();
    void photoIsTurnedUpright();
    void reductionCoversTheCrop_data();
    void reductionCoversTheCrop();
    void decodedNoLargerThanTheCoverNeeds_data();
    void decodedNoLargerThanTheCoverNeeds();
    void decodedPixelsAreBoundedNotTheNominalSize();
    void sixteenBitPhotosAreRead_data();
    void sixteenBitPhotosAreRead();
    void decoderWarningsAreLoggedOncePerFile();

private:
    // Folder inside the test home that init sets as the pictures folder; every save and read here
    // uses it.
    QString pictures() const { return m_home.path("pictures"); }
    // Files, hidden ones included, sorted by name, so a leftover temporary file would show up in
    // the comparison.
    QStringList picturesFiles() const
    {
        return QDir(pictures()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
    // Wiped before every test, so no file survives from one test to the next.
    TestHome m_home;
};

// 400 x 300 picture whose red mark covers the 40 x 30 pixels at the top-left.
static QImage markedPhoto()
{
    // A red mark in the top-left corner shows which way up the picture is.
    QImage photo(400, 300, QImage::Format_RGB32);
    photo.fill(Qt::darkGreen);
    QPainter(&photo).fillRect(0, 0, 40, 30, Qt::red);
    return photo;
}

void TestPhotoAlbum::initTestCase()
{
    // Before any worker thread exists, so that none reads past a file's permissions.
    giveUpPermissionOverride();
}

void TestPhotoAlbum::init()
{
    // Wipe first, then point the pictures folder at the fresh path and fix the clock, so saves
    // give the same name each time.
    m_home.wipe();
    m_home.setPicturesFolder(pictures());
    platform::Clock::setNow(QDateTime(QDate(2026, 12, 14), QTime(10, 21, 3)));
}

void TestPhotoAlbum::cleanup()
{
    // Undoes setNow so the fixed time does not outlast the test.
    platform::Clock::reset();
}

void TestPhotoAlbum::savingTwiceGivesTwoFiles()
{
    // The folder set in init is the one PhotoAlbum saves into.
    QCOMPARE(PhotoAlbum::folder(), pictures());
    const QImage picture = markedPhoto();
    // Both saves use the same time and so the same base name; the second gets the (2) suffix
    // instead of replacing the first.
    const auto first = PhotoAlbum::saveImage(picture, platform::Clock::now());
    const auto second = PhotoAlbum::saveImage(picture, platform::Clock::now());
    QVERIFY2(first.ok(), qPrintable(first.error));
    QVERIFY2(second.ok(), qPrintable(second.error));
    // The suffixed name sorts first because a space comes before a point.
    QCOMPARE(picturesFiles(), QStringList({"Vindemark 2026-12-14 10.21.03 (2).jpg",
                                           "Vindemark 2026-12-14 10.21.03.jpg"}));
    for (const auto &saved : {first, second}) {
        const QImage back(saved.path);
        QCOMPARE(back.size(), picture.size());
        // Full quality: the colours come back almost exactly.
        QVERIFY(qAbs(qRed(back.pixel(20, 15)) - 255) <= 2);
    }
}

void TestPhotoAlbum::existingFileIsNeverReplaced()
{
    QDir().mkpath(pictures());
    // A file already holding the name the save would use, with content that must survive it.
    QFile taken(pictures() + "/Vindemark 2026-12-14 10.21.03.jpg");
    QVERIFY(taken.open(QIODevice::WriteOnly));
    taken.write("someone else's");
    taken.close();
    // The save picks the next free name rather than overwriting, leaving two files.
    const auto saved = PhotoAlbum::saveImage(markedPhoto(), platform::Clock::now());
    QVERIFY(saved.ok());
    QVERIFY(saved.path.endsWith(" (2).jpg"));
    QVERIFY(taken.open(QIODevice::ReadOnly));
    QCOMPARE(taken.readAll(), QByteArray("someone else's"));
    QCOMPARE(picturesFiles().size(), 2);
}

void TestPhotoAlbum::failedWriteLeavesNoFile()
{
    // Tests run as root, for whom a read-only folder is still writable; a Pictures folder
    // under a regular file can be made by no one.
    QDir().mkpath(m_home.path("blocked"));
    // A regular file, so no folder can ever be created beneath it.
    QFile blocker(m_home.path("blocked") + "/file");
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    m_home.setPicturesFolder(blocker.fileName() + "/Pictures");
    const auto saved = PhotoAlbum::saveImage(markedPhoto(), platform::Clock::now());
    QVERIFY(!saved.ok());
    // Creating the folder fails, reported as NoFolder with an empty path, and nothing new appears
    // next to the blocking file.
    QCOMPARE(saved.failure, PhotoAlbum::SaveFailure::NoFolder);
    QVERIFY(saved.path.isEmpty());
    QCOMPARE(QDir(m_home.path("blocked"))
                 .entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
             QStringList{"file"});
    // A null image is refused as NoPicture.
    QCOMPARE(PhotoAlbum::saveImage(QImage(), platform::Clock::now()).failure,
             PhotoAlbum::SaveFailure::NoPicture);
}

void TestPhotoAlbum::completionComesLaterOnTheMainQueue()
{
    // Context object of the completion; it stays alive through the whole wait.
    QObject context;
    int calls = 0;
    PhotoAlbum::SaveResult result;
    PhotoAlbum::writeImageToSavedPhotosAlbum(markedPhoto(), &context,
                                             [&](const PhotoAlbum::SaveResult &r) {
                                                 ++calls;
                                                 result = r;
                                             });
    // Zero right after the call: the completion has not run before the call returns, and
    // QTRY_COMPARE then spins the event loop until it has run once.
    QCOMPARE(calls, 0);
    QTRY_COMPARE(calls, 1);
    QVERIFY(result.ok());
    QVERIFY(QFile::exists(result.path));
}

void TestPhotoAlbum::savedFileModeFollowsTheUmask_data()
{
    QTest::addColumn<int>("mask");
    QTest::addColumn<int>("mode");
    // Each expected mode is 0666 with the mask's bits cleared: 0666 & ~022 = 0644 and 0666 & ~077
    // = 0600.
    QTest::newRow("022: readable by all") << 022 << 0644;
    QTest::newRow("077: private") << 077 << 0600;
}

void TestPhotoAlbum::savedFileModeFollowsTheUmask()
{
    QFETCH(int, mask);
    QFETCH(int, mode);
    // The umask is process-wide, so it is restored right after the save, before any check that
    // could end the test early.
    const mode_t previous = ::umask(mode_t(mask));
    const auto saved = PhotoAlbum::saveImage(markedPhoto(), platform::Clock::now());
    ::umask(previous);
    QVERIFY2(saved.ok(), qPrintable(saved.error));
    struct stat info
    {
    };
    QCOMPARE(::stat(QFile::encodeName(saved.path).constData(), &info), 0);
    // Only the permission bits are compared; the file type bits are masked off.
    QCOMPARE(int(info.st_mode & 0777), mode);
    // Nothing but the photo is left in the folder.
    QCOMPARE(picturesFiles(), QStringList{"Vindemark 2026-12-14 10.21.03.jpg"});
}

void TestPhotoAlbum::failureForSystemErrors_data()
{
    QTest::addColumn<int>("error");
    QTest::addColumn<PhotoAlbum::SaveFailure>("failure");
    // Permission and read-only file system errors both map to ReadOnly, no space and used-up quota
    // to DiskFull, and an input/output error to Other.
    QTest::newRow("no permission") << EACCES << PhotoAlbum::SaveFailure::ReadOnly;
    QTest::newRow("read-only file system") << EROFS << PhotoAlbum::SaveFailure::ReadOnly;
    QTest::newRow("no space left") << ENOSPC << PhotoAlbum::SaveFailure::DiskFull;
    QTest::newRow("quota used up") << EDQUOT << PhotoAlbum::SaveFailure::DiskFull;
    QTest::newRow("input/output error") << EIO << PhotoAlbum::SaveFailure::Other;
}

void TestPhotoAlbum::failureForSystemErrors()
{
    QFETCH(int, error);
    QFETCH(PhotoAlbum::SaveFailure, failure);
    QCOMPARE(PhotoAlbum::failureFor(error), failure);
}

// Encodes an image in memory in the named format, for rows that need the bytes of a real file.
static QByteArray encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, format).write(image);
    return bytes;
}

void TestPhotoAlbum::readingPhotos_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    // The failure is kept as an int in the table and compared as one.
    QTest::addColumn<int>("failure");
    const QByteArray png = encoded(markedPhoto(), "png");
    QTest::newRow("png") << "a.png" << png << int(PhotoFile::Failure::None);
    QTest::newRow("jpeg") << "a.jpg" << encoded(markedPhoto(), "jpeg")
                          << int(PhotoFile::Failure::None);
    // A zero-length file is told apart from one whose content is not a picture.
    QTest::newRow("empty") << "empty.jpg" << QByteArray() << int(PhotoFile::Failure::Empty);
    QTest::newRow("text named jpg") << "note.jpg" << QByteArray("not a picture at all\n")
                                    << int(PhotoFile::Failure::NotAnImage);
    // Written normally, then made write-only for its owner before it is read.
    QTest::newRow("no permission to read")
        << "private.jpg" << encoded(markedPhoto(), "jpeg") << int(PhotoFile::Failure::NoPermission);
    QTest::newRow("HEIC, no reader for it")
        << "IMG_0001.heic" << heicStart() << int(PhotoFile::Failure::Unsupported);
    // Half of a valid PNG's bytes.
    QTest::newRow("truncated png")
        << "cut.png" << png.left(png.size() / 2) << int(PhotoFile::Failure::Corrupt);
    // The JPEG library fills in what is missing and only warns: still damaged.
    QTest::newRow("truncated jpeg")
        << "cut.jpg" << truncatedJpeg({1200, 900}) << int(PhotoFile::Failure::Corrupt);
    // At an eighth it would be 7500 x 7500 (56 megapixels), within the bound; its bytes
    // cannot hold a thousandth of what it announces.
    QTest::newRow("jpeg announcing 60000x60000 in 146 bytes")
        << "bomb.jpg" << jpegClaiming({60000, 60000}) << int(PhotoFile::Failure::Corrupt);
    QTest::newRow("too large to decode")
        << "huge.png" << hugePngHeader() << int(PhotoFile::Failure::TooLarge);
    // An empty name stands for a path that is never created.
    QTest::newRow("missing") << "" << QByteArray() << int(PhotoFile::Failure::Missing);
    // A FIFO would block a reader until something writes to it: it is never opened.
    QTest::newRow("fifo") << "pipe.jpg" << QByteArray("fifo")
                          << int(PhotoFile::Failure::NotRegular);
    QTest::newRow("folder") << "album.jpg" << QByteArray("folder")
                            << int(PhotoFile::Failure::NotRegular);
}

void TestPhotoAlbum::readingPhotos()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(int, failure);
    QDir().mkpath(pictures());
    // The missing row reads absent.jpg, which nothing creates.
    const QString path = pictures() + "/" + (name.isEmpty() ? QString("absent.jpg") : name);
    const bool unreadable = failure == int(PhotoFile::Failure::NoPermission);
    // Where permission bits are not enforced the file would read fine, so the row is skipped
    // rather than failed.
    if (unreadable && !permissionsAreEnforced(pictures()))
        QSKIP("running as root with the permission override kept: every file is readable");
    if (failure == int(PhotoFile::Failure::NotRegular) && content == "fifo") {
        // The content column only says which kind of non-regular entry to create: here a FIFO.
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0644), 0);
    } else if (failure == int(PhotoFile::Failure::NotRegular)) {
        // A folder with a .jpg name.
        QVERIFY(QDir().mkpath(path));
    } else if (!name.isEmpty()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        if (unreadable)
            QVERIFY(file.setPermissions(QFile::WriteOwner));
    }
    // As the stamp reads it.
    const PhotoFile::Result read = PhotoFile::read(path, QSize(900, 1400));
    QCOMPARE(int(read.failure), failure);
    // The image is null exactly when the read failed.
    QCOMPARE(read.image.isNull(), !read.ok());
    // Valid files come back at 400 x 300 although the cover is 900 x 1400: a picture smaller than
    // the cover is not enlarged on reading.
    if (read.ok())
        QCOMPARE(read.image.size(), QSize(400, 300));
}

void TestPhotoAlbum::photoIsTurnedUpright()
{
    // A camera held on its side stores the pixels as they came and an EXIF orientation.
    QDir().mkpath(pictures());
    const QString path = pictures() + "/sideways.jpg";
    QImageWriter writer(path, "jpeg");
    writer.setTransformation(QImageIOHandler::TransformationRotate90);
    QVERIFY(writer.write(markedPhoto()));
    // Read with no cover size, so the whole picture comes back, turned upright.
    const PhotoFile::Result read = PhotoFile::read(path);
    QVERIFY(read.ok());
    // Turned a quarter clockwise the picture is 300 x 400 and the mark moves from the top-left to
    // x 270 to 299, y 0 to 39, so (290, 10) is red and (10, 10) is not.
    QCOMPARE(read.image.size(), QSize(300, 400));
    QVERIFY(qRed(read.image.pixel(290, 10)) > 200);
    QVERIFY(qRed(read.image.pixel(10, 10)) < 100);
}

void TestPhotoAlbum::reductionCoversTheCrop_data()
{
    QTest::addColumn<QSize>("upright");
    QTest::addColumn<int>("reduction");
    const QSize stamp(900, 1400);
    // 4000 x 3000 is scaled to 1867 x 1400: half (2000 x 1500) still covers it.
    QTest::newRow("4000x3000: half") << QSize(4000, 3000) << 2;
    // Scaled by 0.35 to 1050 x 1400; half, 1500 x 2000, still covers it.
    QTest::newRow("3000x4000: half") << QSize(3000, 4000) << 2;
    // Scale 0.175 gives 2100 x 1400; a quarter (3000 x 2000) covers it, while an eighth (1500 x
    // 1000) is 400 rows short.
    QTest::newRow("12000x8000 (96 MP): quarter") << QSize(12000, 8000) << 4;
    // Scaled to 1867 x 1400; an eighth, 2040 x 1530, still covers it.
    QTest::newRow("16320x12240 (200 MP): eighth") << QSize(16320, 12240) << 8;
    QTest::newRow("1867x1400: exactly covers, whole") << QSize(1867, 1400) << 1;
    // Scaled by 1400/2798 to about 1868 x 1400; half is 1866 x 1399, one row short, so the whole
    // picture is read.
    QTest::newRow("3733x2798: half is a pixel short") << QSize(3733, 2798) << 1;
    QTest::newRow("600x800: enlarged, whole") << QSize(600, 800) << 1;
    // Covering 1400 rows would mean enlarging 1400 times, and a picture is never reduced below the
    // cover, so the reduction stays 1.
    QTest::newRow("30000x1: whole") << QSize(30000, 1) << 1;
}

void TestPhotoAlbum::reductionCoversTheCrop()
{
    QFETCH(QSize, upright);
    QFETCH(int, reduction);
    QCOMPARE(PhotoFile::reductionFor(upright, QSize(900, 1400)), reduction);
    // An empty cover size asks for every pixel, reduction 1.
    QCOMPARE(PhotoFile::reductionFor(upright, QSize()), 1);
}

void TestPhotoAlbum::decodedNoLargerThanTheCoverNeeds_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<QSize>("stored");
    QTest::addColumn<bool>("turned");
    QTest::addColumn<QSize>("decoded");
    const int rgb = QImage::Format_RGB32;
    QTest::newRow("jpeg 4000x3000: half")
        << "jpeg" << rgb << QSize(4000, 3000) << false << QSize(2000, 1500);
    // Turned upright it is 2000 x 4000, which half still covers; read as stored (4000 x 2000)
    // it would need every pixel.
    QTest::newRow("jpeg turned a quarter: half of the upright")
        << "jpeg" << rgb << QSize(4000, 2000) << true << QSize(1000, 2000);
    // Other formats are read straight to the size the stamp scales them to: 8-bit colour
    // PNGs by Qt, 16-bit, grey and palette ones row by row.
    QTest::newRow("png: the scaled size")
        << "png" << rgb << QSize(4000, 3000) << false << QSize(1867, 1400);
    QTest::newRow("16-bit png: the scaled size")
        << "png" << int(QImage::Format_RGBX64) << QSize(4000, 3000) << false << QSize(1867, 1400);
    // 3000 x 4000 scaled by 0.35 is 1050 x 1400.
    QTest::newRow("16-bit grey png: the scaled size")
        << "png" << int(QImage::Format_Grayscale16) << QSize(3000, 4000) << false
        << QSize(1050, 1400);
    QTest::newRow("palette png: the scaled size")
        << "png" << int(QImage::Format_Indexed8) << QSize(4000, 3000) << false << QSize(1867, 1400);
    QTest::newRow("tiff: the scaled size")
        << "tiff" << rgb << QSize(4000, 3000) << false << QSize(1867, 1400);
}

void TestPhotoAlbum::decodedNoLargerThanTheCoverNeeds()
{
    QFETCH(QString, format);
    QFETCH(int, pixels);
    QFETCH(QSize, stored);
    QFETCH(bool, turned);
    QFETCH(QSize, decoded);
    QDir().mkpath(pictures());
    const QString path = pictures() + "/photo." + format;
    // The green channel is 160 in both colours, so the middle pixel is checked the same way for
    // the grey file.
    const QColor colour =
        pixels == QImage::Format_Grayscale16 ? QColor(160, 160, 160) : QColor(30, 160, 90);
    QImage photo(stored, QImage::Format_RGB32);
    photo.fill(colour);
    // A one-entry palette, so the palette PNG holds the single colour exactly.
    if (pixels == QImage::Format_Indexed8)
        photo = photo.convertToFormat(QImage::Format_Indexed8, QList<QRgb>{colour.rgb()});
    else
        photo = photo.convertToFormat(QImage::Format(pixels));
    QImageWriter writer(path, format.toLatin1());
    if (turned)
        writer.setTransformation(QImageIOHandler::TransformationRotate90);
    QVERIFY(writer.write(photo));
    const PhotoFile::Result read = PhotoFile::read(path, QSize(900, 1400));
    QVERIFY(read.ok());
    QCOMPARE(read.image.size(), decoded);
    // A tolerance of 4 allows for lossy JPEG and the format conversions.
    QVERIFY(qAbs(read.image.pixelColor(decoded.width() / 2, decoded.height() / 2).green() - 160) <=
            4);
}

// A small JPEG whose frame header announces `size`: what a decompression bomb looks like.
static QByteArray jpegAnnouncing(const QSize &size)
{
    QImage small(16, 16, QImage::Format_RGB32);
    small.fill(Qt::gray);
    QByteArray bytes = encoded(small, "jpeg");
    // Locates the frame header marker in the encoded bytes; an encoding without one yields an
    // empty array.
    const int frame = bytes.indexOf("\xff\xc0");
    if (frame < 0)
        return {};
    // Height then width, each as two bytes with the high byte first, overwrite the announced size
    // while the 16 x 16 data stays, so each side can be at most 65535.
    bytes[frame + 5] = char(size.height() >> 8);
    bytes[frame + 6] = char(size.height());
    bytes[frame + 7] = char(size.width() >> 8);
    bytes[frame + 8] = char(size.width());
    return bytes;
}

void TestPhotoAlbum::decodedPixelsAreBoundedNotTheNominalSize()
{
    QDir().mkpath(pictures());
    // 108 megapixels, as a phone sensor takes them: a quarter of it (6.75 megapixels) still
    // covers the stamp's crop.
    const QString phone = pictures() + "/phone.jpg";
    QFile file(phone);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(jpegAnnouncing(QSize(12000, 9000)));
    file.close();
    // With the cover size it must not be refused as too large: 12000 x 9000 scales to about 1867 x
    // 1400, which a quarter (3000 x 2250) covers and an eighth (1500 x 1125) does not.
    const PhotoFile::Result reduced = PhotoFile::read(phone, QSize(900, 1400));
    QVERIFY(reduced.failure != PhotoFile::Failure::TooLarge);
    // The bytes hold only a 16 x 16 picture, so the read may fail as damaged; the size is checked
    // only when it succeeds.
    if (reduced.ok())
        QCOMPARE(reduced.image.size(), QSize(3000, 2250));
    // Every pixel of it would be beyond the bound.
    QCOMPARE(int(PhotoFile::read(phone).failure), int(PhotoFile::Failure::TooLarge));
    // 65000 x 65000 stays beyond the bound even at an eighth.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // 65000 still fits the two header bytes; an eighth of it, 8125 x 8125, is about 66 megapixels.
    file.write(jpegAnnouncing(QSize(65000, 65000)));
    file.close();
    QCOMPARE(int(PhotoFile::read(phone, QSize(900, 1400)).failure),
             int(PhotoFile::Failure::TooLarge));
}

// In the second row, 7900 x 7900 scaled by 1400/7900 to cover 900 x 1400 gives 1400 x 1400; the
// first row's empty cover asks for every pixel.
void TestPhotoAlbum::sixteenBitPhotosAreRead_data()
{
    QTest::addColumn<QSize>("stored");
    QTest::addColumn<QSize>("cover");
    QTest::addColumn<QSize>("decoded");
    // Qt decodes 16-bit PNGs and TIFFs at 8 bytes a pixel: 290 MB for 36 megapixels, past a
    // limit worked out at 4 bytes a pixel.
    QTest::newRow("36 MP, every pixel") << QSize(7360, 4912) << QSize() << QSize(7360, 4912);
    // Read row by row straight to the stamp's size: never held whole.
    QTest::newRow("62 MP, at the stamp's size")
        << QSize(7900, 7900) << QSize(900, 1400) << QSize(1400, 1400);
}

void TestPhotoAlbum::sixteenBitPhotosAreRead()
{
    QFETCH(QSize, stored);
    QFETCH(QSize, cover);
    QFETCH(QSize, decoded);
    QDir().mkpath(pictures());
    const QString path = pictures() + "/deep.png";
    // writeLargePng writes the file at 16 bits per channel; the colour checks below rely on what
    // it draws.
    QVERIFY(writeLargePng(path, stored, 16));
    const PhotoFile::Result read = PhotoFile::read(path, cover);
    // The failure is compared before the size, so a refusal shows as a failure mismatch.
    QCOMPARE(int(read.failure), int(PhotoFile::Failure::None));
    QCOMPARE(read.image.size(), decoded);
    // The red mark in the top-left tenth, the meadow elsewhere.
    QCOMPARE(read.image.pixelColor(5, 5), QColor(255, 0, 0));
    QCOMPARE(read.image.pixelColor(decoded.width() / 2, decoded.height() / 2), hostileMeadow());
}

void TestPhotoAlbum::decoderWarningsAreLoggedOncePerFile()
{
    QDir().mkpath(pictures());
    // A file of its own: a file's warnings are logged once in the whole run.
    const QString path = pictures() + "/interrupted-copy.jpg";
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(truncatedJpeg({1200, 900}));
    file.close();
    // Captures log lines from here on, so only the reads below count.
    LogCapture log;
    // The thumbnail and two choices of the same file: the decoder warns at each decode.
    QCOMPARE(PhotoFile::read(path, {240, 240}, PhotoFile::Purpose::Preview).failure,
             PhotoFile::Failure::Corrupt);
    for (int choice = 0; choice < 2; ++choice)
        QCOMPARE(PhotoFile::read(path, {900, 1400}).failure, PhotoFile::Failure::Corrupt);
    // Three decodes of one file give exactly one line, prefixed with the path and carrying the
    // decoder's own message.
    QCOMPARE(LogCapture::lines().size(), 1);
    QVERIFY(LogCapture::lines().first().startsWith("Photo " + path + ": "));
    QVERIFY(LogCapture::lines().first().contains("Corrupt JPEG data"));
}

// The completion test relies on the application's event loop, which the test main creates.
QTEST_MAIN(TestPhotoAlbum)
#include "tst_photoalbum.moc"
