// Stamping a 4000 x 3000 photo as the app does it: decode the camera's JPEG (orientation
// applied), scale and crop to 900 x 1400, draw gradient and texts, encode the JPEG that is
// saved. Run: QT_QPA_PLATFORM=offscreen ./PhotoStampBench
#include "screens/photo/FixturePhoto.h"
#include "screens/photo/ImageLabels.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QImageReader>
#include <QImageWriter>
#include <QRandomGenerator>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kRounds = 7;

// A camera's picture has grain, which makes its JPEG as costly to decode as a real one.
QImage grainyPhoto()
{
    QImage photo = fixturePhoto(4000, 3000);
    QRandomGenerator grain(42);
    for (int y = 0; y < photo.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(photo.scanLine(y));
        for (int x = 0; x < photo.width(); ++x) {
            const int d = int(grain.bounded(17u)) - 8;
            const QRgb c = line[x];
            line[x] = qRgb(qBound(0, qRed(c) + d, 255), qBound(0, qGreen(c) + d, 255),
                           qBound(0, qBlue(c) + d, 255));
        }
    }
    return photo;
}

QByteArray cameraJpeg()
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(92);
    writer.write(grainyPhoto());
    return bytes;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QByteArray jpeg = cameraJpeg();
    std::vector<double> decode, stamp, encode, total;
    for (int round = 0; round < kRounds; ++round) {
        QElapsedTimer clock;
        clock.start();
        QBuffer in(const_cast<QByteArray *>(&jpeg));
        in.open(QIODevice::ReadOnly);
        QImageReader reader(&in, "jpeg");
        reader.setAutoTransform(true);
        const QImage photo = reader.read();
        const qint64 decoded = clock.nsecsElapsed();
        const auto stamped = ImageLabels::createImagesLocation(photo, QStringLiteral("Trento"),
                                                               QStringLiteral("1013.25 mBar"),
                                                               QStringLiteral("194.00 m"));
        const qint64 drawn = clock.nsecsElapsed();
        QByteArray out;
        QBuffer buffer(&out);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "jpeg");
        writer.setQuality(100);
        if (!stamped || !writer.write(*stamped))
            return 1;
        const qint64 encoded = clock.nsecsElapsed();
        decode.push_back(decoded / 1e6);
        stamp.push_back((drawn - decoded) / 1e6);
        encode.push_back((encoded - drawn) / 1e6);
        total.push_back(encoded / 1e6);
        std::printf("round %d: decode %.1f ms, stamp %.1f ms, encode %.1f ms (%lld bytes)\n",
                    round + 1, decode.back(), stamp.back(), encode.back(),
                    static_cast<long long>(out.size()));
    }
    std::printf("photo stamp 4000x3000, median of %d: decode %.1f ms, scale+crop+draw %.1f ms, "
                "encode %.1f ms, total %.1f ms\n",
                kRounds, median(decode), median(stamp), median(encode), median(total));
    return 0;
}
