// Stamping a camera photo as the app does it, the old way and the new way side by side:
//  - old: decode every pixel of the JPEG, scale the whole photo, crop to 900 x 1400;
//  - new: decode at the smallest scale that still covers the crop, scale only what it keeps.
// Both then draw the gradient and texts and encode the JPEG that is saved. Then a
// 96-megapixel JPEG is stamped once each way in a process of its own, whose peak memory is
// measured. Run: QT_QPA_PLATFORM=offscreen ./PhotoStampBench
#include "screens/photo/FixturePhoto.h"
#include "screens/photo/ImageLabels.h"

#include "platform/PhotoFile.h"

#include "PeakMemory.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kRounds = 7;
const QSize kPicture(ImageLabels::kPictureWidth, ImageLabels::kPictureHeight);

// A camera's picture has grain, which makes its JPEG as costly to decode as a real one.
QImage grainyPhoto(int width, int height)
{
    QImage photo = fixturePhoto(width, height);
    quint32 state = 42;
    for (int y = 0; y < photo.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(photo.scanLine(y));
        for (int x = 0; x < photo.width(); ++x) {
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            const int d = int(state % 17u) - 8;
            const QRgb c = line[x];
            line[x] = qRgb(qBound(0, qRed(c) + d, 255), qBound(0, qGreen(c) + d, 255),
                           qBound(0, qBlue(c) + d, 255));
        }
    }
    return photo;
}

bool writeCameraJpeg(const QString &path, int width, int height)
{
    QImageWriter writer(path, "jpeg");
    writer.setQuality(92);
    return writer.write(grainyPhoto(width, height));
}

// The old base picture: every pixel decoded, the whole photo scaled, then cropped.
QImage oldBasePicture(const QString &path)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    reader.setAllocationLimit(512); // MiB, the room the old reader gave every pixel
    const QImage photo = reader.read();
    if (photo.isNull())
        return {};
    const ImageLabels::ScaleAndCrop fit = ImageLabels::scaleAndCrop(photo.size(), kPicture);
    const QImage scaled =
        photo.scaled(fit.scaledSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QImage base(kPicture, QImage::Format_ARGB32_Premultiplied);
    base.fill(Qt::transparent);
    QPainter painter(&base);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(-fit.origin, scaled);
    return base;
}

// The new photo: decoded no larger than the stamp needs; the stamp scales only its crop.
QImage newPhoto(const QString &path)
{
    return platform::PhotoFile::read(path, kPicture).image;
}

// Stamps the file one way and encodes the result; its size in bytes, 0 on failure.
qint64 stampFile(const QString &path, bool oldWay)
{
    const QImage photo = oldWay ? oldBasePicture(path) : newPhoto(path);
    const auto stamped = ImageLabels::createImagesLocation(photo, QStringLiteral("Trento"),
                                                           QStringLiteral("1013.25 mBar"),
                                                           QStringLiteral("194.00 m"));
    if (!stamped)
        return 0;
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(100);
    return writer.write(*stamped) ? out.size() : 0;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Child mode: stamp one file one way, print "<ms> <peak MiB>".
int stampOnce(const QString &way, const QString &path)
{
    QElapsedTimer clock;
    clock.start();
    if (stampFile(path, way == u"old") == 0)
        return 1;
    std::printf("%.1f %.1f\n", clock.nsecsElapsed() / 1e6, peakMiB());
    return 0;
}

struct ChildFigures
{
    double ms = -1;
    double peak = -1;
};

ChildFigures stampInChild(const QString &way, const QString &path)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--once"), way, path});
    if (!child.waitForFinished(120000) || child.exitCode() != 0)
        return {};
    const QList<QByteArray> figures = child.readAllStandardOutput().trimmed().split(' ');
    return figures.size() == 2 ? ChildFigures{figures[0].toDouble(), figures[1].toDouble()}
                               : ChildFigures{};
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 4 && args[1] == u"--once")
        return stampOnce(args[2], args[3]);

    QTemporaryDir dir;
    const QString camera = dir.filePath(QStringLiteral("camera-4000x3000.jpg"));
    if (!writeCameraJpeg(camera, 4000, 3000))
        return 1;
    std::vector<double> oldTimes, newTimes;
    for (int round = 0; round < kRounds; ++round) {
        // The two ways take turns, so both meet the same machine.
        for (const bool oldWay : {true, false}) {
            QElapsedTimer clock;
            clock.start();
            if (stampFile(camera, oldWay) == 0)
                return 1;
            (oldWay ? oldTimes : newTimes).push_back(clock.nsecsElapsed() / 1e6);
        }
        std::printf("round %d: old %.1f ms, new %.1f ms\n", round + 1, oldTimes.back(),
                    newTimes.back());
    }

    const QString large = dir.filePath(QStringLiteral("camera-12000x8000.jpg"));
    if (!writeCameraJpeg(large, 12000, 8000))
        return 1;
    const ChildFigures oldLarge = stampInChild(QStringLiteral("old"), large);
    const ChildFigures newLarge = stampInChild(QStringLiteral("new"), large);
    std::printf("96 MP JPEG: old %.0f ms, peak %.0f MiB; new %.0f ms, peak %.0f MiB\n", oldLarge.ms,
                oldLarge.peak, newLarge.ms, newLarge.peak);

    const double oldMedian = median(oldTimes);
    const double newMedian = median(newTimes);
    std::printf("photo stamp 4000x3000 JPEG, median of %d: full decode %.1f ms, scaled decode "
                "%.1f ms, %.1fx faster (target 3x); 96 MP JPEG peak %.0f MiB (target under "
                "100 MB)\n",
                kRounds, oldMedian, newMedian, oldMedian / newMedian, newLarge.peak);
    return 0;
}
