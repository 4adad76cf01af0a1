#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QSize>
#include <QString>
#include <csetjmp>
#include <cstdio>
#include <png.h>
#include <vector>

// Photos that have hurt the picker, made at run time (the large ones are written row by row,
// so making them costs no more memory than reading them should).

// The colours of the large fixtures: a meadow green with a red mark in the top-left tenth.
inline QColor hostileMeadow()
{
    return QColor(60, 140, 70);
}

// An RGB PNG of `size` at `depth` (8 or 16) bits a sample, written row by row.
inline bool writeLargePng(const QString &path, const QSize &size, int depth)
{
    // The two kinds of row, made before the encoder's jump point so that an error skips no
    // destructor.
    const int bytes = depth / 8;
    std::vector<png_byte> mark(size_t(size.width()) * 3 * bytes), plain(mark.size());
    auto put = [bytes](png_byte *at, int value) {
        for (int b = 0; b < bytes; ++b)
            at[b] = png_byte(value); // 16 bits: the 8-bit value in both bytes
    };
    const QColor meadow = hostileMeadow();
    for (int x = 0; x < size.width(); ++x) {
        const bool red = x < size.width() / 10;
        png_byte *m = &mark[size_t(x) * 3 * bytes];
        png_byte *p = &plain[size_t(x) * 3 * bytes];
        put(m, red ? 255 : meadow.red());
        put(m + bytes, red ? 0 : meadow.green());
        put(m + 2 * bytes, red ? 0 : meadow.blue());
        put(p, meadow.red());
        put(p + bytes, meadow.green());
        put(p + 2 * bytes, meadow.blue());
    }
    FILE *out = std::fopen(QFile::encodeName(path).constData(), "wb");
    if (!out)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(out);
        return false;
    }
    png_init_io(png, out);
    png_set_compression_level(png, 1);
    png_set_IHDR(png, info, png_uint_32(size.width()), png_uint_32(size.height()), depth,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < size.height(); ++y)
        png_write_row(png, y < size.height() / 10 ? mark.data() : plain.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::fclose(out) == 0;
}

// A baseline JPEG of a few hundred bytes whose frame header announces `size` grey pixels,
// with a scan of four bytes: what the header of a decompression bomb looks like.
inline QByteArray jpegClaiming(const QSize &size)
{
    auto segment = [](quint8 marker, const QByteArray &body) {
        const int length = int(body.size()) + 2;
        return QByteArray("\xff", 1) + char(marker) + char(length >> 8) + char(length & 0xff) +
               body;
    };
    const QByteArray quantization = QByteArray(1, '\0') + QByteArray(64, '\1');
    const QByteArray frame = QByteArray("\x08", 1) + char(size.height() >> 8) +
                             char(size.height() & 0xff) + char(size.width() >> 8) +
                             char(size.width() & 0xff) + QByteArray("\x01\x01\x11\x00", 4);
    // One code of one bit in each table: a zero DC difference, and the end of a block.
    const QByteArray oneCode = QByteArray(1, '\1') + QByteArray(15, '\0') + QByteArray(1, '\0');
    const QByteArray scan("\x01\x01\x00\x00\x3f\x00", 6);
    return QByteArray("\xff\xd8", 2) + segment(0xdb, quantization) + segment(0xc0, frame) +
           segment(0xc4, QByteArray(1, '\0') + oneCode) +
           segment(0xc4, QByteArray(1, '\x10') + oneCode) + segment(0xda, scan) +
           QByteArray(4, '\0') + QByteArray("\xff\xd9", 2);
}

// A camera-like JPEG of `size` (grainy, so it is as dense as a real one), cut after a third
// of its bytes, as an interrupted copy leaves it.
inline QByteArray truncatedJpeg(const QSize &size)
{
    QImage photo(size, QImage::Format_RGB32);
    quint32 state = 7;
    for (int y = 0; y < size.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(photo.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            const int grain = int(state % 32u);
            line[x] = qRgb(90 + grain, 150 + grain / 2, 200 - grain);
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(92);
    writer.write(photo);
    return bytes.left(bytes.size() / 3);
}

// The start of a phone's HEIC photo (its file type box and a little more): enough for a
// reader to know the format.
inline QByteArray heicStart()
{
    return QByteArray("\0\0\0\x18"
                      "ftypheic\0\0\0\0mif1heic",
                      24) +
           QByteArray(256, '\0');
}
