#include "ShadowBlur.h"

#include <QVector>
#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// sum / window for every sum a window of 8-bit samples can reach, so the passes divide by
// looking up.
QVector<uchar> divisionTable(int window)
{
    QVector<uchar> table(255 * window + 1);
    for (int sum = 0; sum < table.size(); ++sum)
        table[sum] = uchar(sum / window);
    return table;
}

// One running-sum box pass along every row: each row's samples are copied aside first,
// since the output overwrites them as the window moves on.
void boxRows(QImage &mask, int radius, const uchar *divide)
{
    const int w = mask.width();
    QVector<uchar> copy(w);
    uchar *line = copy.data();
    for (int y = 0; y < mask.height(); ++y) {
        uchar *row = mask.scanLine(y);
        std::copy_n(row, w, line);
        int sum = 0;
        for (int x = 0; x <= radius && x < w; ++x)
            sum += line[x];
        for (int x = 0; x < w; ++x) {
            row[x] = divide[sum];
            if (x - radius >= 0)
                sum -= line[x - radius];
            if (x + radius + 1 < w)
                sum += line[x + radius + 1];
        }
    }
}

// The same along every column, a whole row at a time (running sums per column), which
// reads memory in order. `source` is scratch room of the mask's size for its samples.
void boxColumns(QImage &mask, int radius, const uchar *divide, QImage &source)
{
    const int w = mask.width();
    const int h = mask.height();
    for (int y = 0; y < h; ++y)
        std::copy_n(mask.constScanLine(y), w, source.scanLine(y));
    QVector<int> columnSums(w, 0);
    int *sums = columnSums.data();
    for (int y = 0; y <= radius && y < h; ++y) {
        const uchar *row = source.constScanLine(y);
        for (int x = 0; x < w; ++x)
            sums[x] += row[x];
    }
    for (int y = 0; y < h; ++y) {
        uchar *out = mask.scanLine(y);
        for (int x = 0; x < w; ++x)
            out[x] = divide[sums[x]];
        if (y - radius >= 0) {
            const uchar *leaving = source.constScanLine(y - radius);
            for (int x = 0; x < w; ++x)
                sums[x] -= leaving[x];
        }
        if (y + radius + 1 < h) {
            const uchar *entering = source.constScanLine(y + radius + 1);
            for (int x = 0; x < w; ++x)
                sums[x] += entering[x];
        }
    }
}

} // namespace

void ShadowBlur::blurAlpha(QImage &mask, qreal radiusInPixels)
{
    // The platform's blur radius is about two standard deviations; three box passes of
    // this width give a close gaussian.
    const qreal sigma = radiusInPixels / 2.0;
    const int box = int(std::floor(std::sqrt(4.0 * sigma * sigma + 1.0) / 2.0));
    if (box < 1 || mask.isNull())
        return;
    const QVector<uchar> divide = divisionTable(2 * box + 1);
    QImage scratch(mask.size(), QImage::Format_Alpha8);
    for (int pass = 0; pass < 3; ++pass) {
        boxRows(mask, box, divide.constData());
        boxColumns(mask, box, divide.constData(), scratch);
    }
}

void ShadowBlur::dropShadow(QImage &image, const QColor &color, const QPointF &offset, qreal radius,
                            qreal scale)
{
    if (image.format() != QImage::Format_ARGB32_Premultiplied)
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int w = image.width();
    const int h = image.height();

    // The image's coverage: its alpha channel, as an 8-bit mask.
    QImage mask(w, h, QImage::Format_Alpha8);
    for (int y = 0; y < h; ++y) {
        const auto *from = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        uchar *to = mask.scanLine(y);
        for (int x = 0; x < w; ++x)
            to[x] = uchar(qAlpha(from[x]));
    }
    blurAlpha(mask, radius * scale);

    // Beneath the image: each pixel gets the shadow colour, weighted by the blurred
    // coverage of the pixel the offset brings there, under what the pixel already holds
    // (premultiplied "destination over").
    const QRgb tint = qPremultiply(color.rgba());
    const int dx = qRound(offset.x() * scale);
    const int dy = qRound(offset.y() * scale);
    for (int y = qMax(0, dy); y < qMin(h, h + dy); ++y) {
        const uchar *shade = mask.constScanLine(y - dy);
        auto *pixel = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = qMax(0, dx); x < qMin(w, w + dx); ++x) {
            const uint coverage = shade[x - dx];
            if (coverage == 0)
                continue;
            const uint room = 255 - qAlpha(pixel[x]);
            if (room == 0)
                continue;
            const uint weight = coverage * room; // up to 255 * 255
            auto add = [&](uint own, uint shadow) {
                return own + (shadow * weight + 32512) / 65025;
            };
            pixel[x] = qRgba(
                int(add(qRed(pixel[x]), qRed(tint))), int(add(qGreen(pixel[x]), qGreen(tint))),
                int(add(qBlue(pixel[x]), qBlue(tint))), int(add(qAlpha(pixel[x]), qAlpha(tint))));
        }
    }
}

} // namespace platform
