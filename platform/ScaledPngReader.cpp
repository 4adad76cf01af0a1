#include "ScaledPngReader.h"

#include <QIODevice>
#include <QtEndian>
#include <csetjmp>
#include <memory>
#include <png.h>
#include <vector>

namespace platform {

namespace {

// Everything one read needs, on the heap: a decoder error jumps back into decodeRows, and
// only memory reached through this pointer is used after the jump.
struct Decode
{
    QIODevice *device = nullptr;
    QStringList *warnings = nullptr;
    QString error;
    QSize size;
    bool transparent = false;
    QImage out;
    std::vector<quint16> row;       // one source row, 16-bit RGBA in host order
    std::vector<quint64> sums;      // the target row being gathered, 4 sums a pixel
    std::vector<quint32> columns;   // the target column of each source column
    std::vector<quint32> perColumn; // how many source columns each target column takes
};

void readData(png_structp png, png_bytep data, size_t length)
{
    auto *d = static_cast<Decode *>(png_get_io_ptr(png));
    size_t got = 0;
    while (got < length) {
        const qint64 n =
            d->device->read(reinterpret_cast<char *>(data) + got, qint64(length - got));
        if (n <= 0)
            png_error(png, "Read Error: the file ends before its picture");
        got += size_t(n);
    }
}

void onError(png_structp png, png_const_charp message)
{
    static_cast<Decode *>(png_get_error_ptr(png))->error = QString::fromUtf8(message);
    png_longjmp(png, 1);
}

void onWarning(png_structp png, png_const_charp message)
{
    auto *d = static_cast<Decode *>(png_get_error_ptr(png));
    if (d->warnings)
        d->warnings->append(QStringLiteral("libpng warning: ") + QString::fromUtf8(message));
}

// Writes the gathered target row `y` (of `rows` source rows) into the picture.
void flushRow(Decode *d, int y, quint32 rows)
{
    auto *line = reinterpret_cast<QRgb *>(d->out.scanLine(y));
    for (int x = 0; x < d->size.width(); ++x) {
        const quint64 n = quint64(d->perColumn[size_t(x)]) * rows;
        const quint64 *sum = &d->sums[size_t(x) * 4];
        // Colour sums are of colour times alpha (16 bits each): back to premultiplied 8 bits.
        const quint64 colourScale = n * 65535u * 257u;
        auto colour = [&](int c) { return int((sum[c] + colourScale / 2) / colourScale); };
        const int alpha = d->transparent ? int((sum[3] + n * 257u / 2) / (n * 257u)) : 255;
        line[x] = qRgba(colour(0), colour(1), colour(2), alpha);
    }
    std::fill(d->sums.begin(), d->sums.end(), 0);
}

void gatherRow(Decode *d)
{
    const quint16 *pixel = d->row.data();
    for (const quint32 x : d->columns) {
        quint64 *sum = &d->sums[size_t(x) * 4];
        const quint64 alpha = pixel[3];
        sum[0] += pixel[0] * alpha;
        sum[1] += pixel[1] * alpha;
        sum[2] += pixel[2] * alpha;
        sum[3] += alpha;
        pixel += 4;
    }
}

// Every libpng call is made here, below the jump point of its errors; nothing in this
// frame needs destroying, so a jump back skips no destructor.
bool decodeRows(png_structp png, png_infop info, Decode *d)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_read_fn(png, d, readData);
    png_read_info(png, info);
    png_uint_32 width = 0, height = 0;
    int depth = 0, colorType = 0, interlace = 0;
    png_get_IHDR(png, info, &width, &height, &depth, &colorType, &interlace, nullptr, nullptr);
    if (interlace != PNG_INTERLACE_NONE)
        png_error(png, "interlaced PNGs are not read row by row");
    d->transparent =
        (colorType & PNG_COLOR_MASK_ALPHA) || png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    // Every kind of PNG is read as 16-bit RGBA.
    png_set_expand(png);
    png_set_expand_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xffff, PNG_FILLER_AFTER);
    if constexpr (QSysInfo::ByteOrder == QSysInfo::LittleEndian)
        png_set_swap(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != size_t(width) * 8)
        png_error(png, "unexpected row layout");

    d->size = d->size.boundedTo(QSize(int(width), int(height)));
    d->out = QImage(d->size,
                    d->transparent ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    if (d->out.isNull())
        png_error(png, "no memory for the picture");
    d->row.resize(size_t(width) * 4);
    d->sums.assign(size_t(d->size.width()) * 4, 0);
    d->columns.resize(width);
    d->perColumn.assign(size_t(d->size.width()), 0);
    for (png_uint_32 x = 0; x < width; ++x) {
        d->columns[x] = quint32(quint64(x) * quint64(d->size.width()) / width);
        ++d->perColumn[d->columns[x]];
    }
    int target = 0;
    quint32 rows = 0;
    for (png_uint_32 y = 0; y < height; ++y) {
        const int into = int(quint64(y) * quint64(d->size.height()) / height);
        if (into != target) {
            flushRow(d, target, rows);
            target = into;
            rows = 0;
        }
        png_read_row(png, reinterpret_cast<png_bytep>(d->row.data()), nullptr);
        gatherRow(d);
        ++rows;
    }
    flushRow(d, target, rows);
    png_read_end(png, nullptr);
    return true;
}

} // namespace

QImage ScaledPngReader::read(QIODevice *device, const QSize &size, QString *error,
                             QStringList *warnings)
{
    auto d = std::make_unique<Decode>();
    d->device = device;
    d->warnings = warnings;
    d->size = size;
    if (size.isEmpty()) {
        if (error)
            *error = QStringLiteral("nothing to read into");
        return {};
    }
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, d.get(), onError, onWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    const bool read = info && decodeRows(png, info, d.get());
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    if (!read) {
        if (error)
            *error = d->error;
        return {};
    }
    return std::move(d->out);
}

} // namespace platform
