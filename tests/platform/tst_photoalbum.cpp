#include "TestHome.h"

#include "platform/Clock.h"
#include "platform/PhotoAlbum.h"
#include "platform/PhotoFile.h"

#include <QBuffer>
#include <QImageWriter>
#include <QPainter>
#include <QtTest>

using platform::PhotoAlbum;
using platform::PhotoFile;

class TestPhotoAlbum : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void savingTwiceGivesTwoFiles();
    void existingFileIsNeverReplaced();
    void failedWriteLeavesNoFile();
    void completionComesLaterOnTheMainQueue();
    void readingPhotos_data();
    void readingPhotos();
    void photoIsTurnedUpright();

private:
    QString pictures() const { return m_home.path("pictures"); }
    QStringList picturesFiles() const
    {
        return QDir(pictures()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
    TestHome m_home;
};

static QImage markedPhoto()
{
    // A red mark in the top-left corner shows which way up the picture is.
    QImage photo(400, 300, QImage::Format_RGB32);
    photo.fill(Qt::darkGreen);
    QPainter(&photo).fillRect(0, 0, 40, 30, Qt::red);
    return photo;
}

void TestPhotoAlbum::init()
{
    m_home.wipe();
    m_home.setPicturesFolder(pictures());
    platform::Clock::setNow(QDateTime(QDate(2026, 12, 14), QTime(10, 21, 3)));
}

void TestPhotoAlbum::cleanup()
{
    platform::Clock::reset();
}

void TestPhotoAlbum::savingTwiceGivesTwoFiles()
{
    QCOMPARE(PhotoAlbum::folder(), pictures());
    const QImage picture = markedPhoto();
    const auto first = PhotoAlbum::saveImage(picture, platform::Clock::now());
    const auto second = PhotoAlbum::saveImage(picture, platform::Clock::now());
    QVERIFY2(first.ok(), qPrintable(first.error));
    QVERIFY2(second.ok(), qPrintable(second.error));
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
    QFile taken(pictures() + "/Vindemark 2026-12-14 10.21.03.jpg");
    QVERIFY(taken.open(QIODevice::WriteOnly));
    taken.write("someone else's");
    taken.close();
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
    QFile blocker(m_home.path("blocked") + "/file");
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    m_home.setPicturesFolder(blocker.fileName() + "/Pictures");
    const auto saved = PhotoAlbum::saveImage(markedPhoto(), platform::Clock::now());
    QVERIFY(!saved.ok());
    QVERIFY(saved.path.isEmpty());
    QCOMPARE(QDir(m_home.path("blocked"))
                 .entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
             QStringList{"file"});
    QVERIFY(!PhotoAlbum::saveImage(QImage(), platform::Clock::now()).ok());
}

void TestPhotoAlbum::completionComesLaterOnTheMainQueue()
{
    QObject context;
    int calls = 0;
    PhotoAlbum::SaveResult result;
    PhotoAlbum::writeImageToSavedPhotosAlbum(markedPhoto(), &context,
                                             [&](const PhotoAlbum::SaveResult &r) {
                                                 ++calls;
                                                 result = r;
                                             });
    QCOMPARE(calls, 0);
    QTRY_COMPARE(calls, 1);
    QVERIFY(result.ok());
    QVERIFY(QFile::exists(result.path));
}

static QByteArray encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, format).write(image);
    return bytes;
}

static quint32 crc32(const QByteArray &bytes)
{
    quint32 crc = 0xffffffffu;
    for (const char byte : bytes) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// The start of a PNG announcing 20000 x 20000 pixels, with no pixels behind it.
static QByteArray hugePngHeader()
{
    auto be32 = [](quint32 v) {
        const char bytes[4]{char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
        return QByteArray(bytes, 4);
    };
    auto chunk = [&](const char *type, const QByteArray &data) {
        const QByteArray typed = QByteArray(type) + data;
        return be32(quint32(data.size())) + typed + be32(crc32(typed));
    };
    const QByteArray header = be32(20000) + be32(20000) + QByteArray("\x08\x02\x00\x00\x00", 5);
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + chunk("IDAT", {}) +
           chunk("IEND", {});
}

void TestPhotoAlbum::readingPhotos_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("failure");
    const QByteArray png = encoded(markedPhoto(), "png");
    QTest::newRow("png") << "a.png" << png << int(PhotoFile::Failure::None);
    QTest::newRow("jpeg") << "a.jpg" << encoded(markedPhoto(), "jpeg")
                          << int(PhotoFile::Failure::None);
    QTest::newRow("empty") << "empty.jpg" << QByteArray() << int(PhotoFile::Failure::Empty);
    QTest::newRow("text named jpg") << "note.jpg" << QByteArray("not a picture at all\n")
                                    << int(PhotoFile::Failure::NotAnImage);
    QTest::newRow("truncated png")
        << "cut.png" << png.left(png.size() / 2) << int(PhotoFile::Failure::Corrupt);
    QTest::newRow("too large to decode")
        << "huge.png" << hugePngHeader() << int(PhotoFile::Failure::TooLarge);
    QTest::newRow("missing") << "" << QByteArray() << int(PhotoFile::Failure::Missing);
}

void TestPhotoAlbum::readingPhotos()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(int, failure);
    QDir().mkpath(pictures());
    const QString path = pictures() + "/" + (name.isEmpty() ? QString("absent.jpg") : name);
    if (!name.isEmpty()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    const PhotoFile::Result read = PhotoFile::read(path);
    QCOMPARE(int(read.failure), failure);
    QCOMPARE(read.image.isNull(), !read.ok());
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
    const PhotoFile::Result read = PhotoFile::read(path);
    QVERIFY(read.ok());
    QCOMPARE(read.image.size(), QSize(300, 400));
    QVERIFY(qRed(read.image.pixel(290, 10)) > 200);
    QVERIFY(qRed(read.image.pixel(10, 10)) < 100);
}

QTEST_MAIN(TestPhotoAlbum)
#include "tst_photoalbum.moc"
