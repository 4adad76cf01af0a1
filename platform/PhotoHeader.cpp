/*
 * Works out a photo's kind from its first bytes and, for JPEG and PNG, the details that decide how
 * their decoders will work. A JPEG is walked marker by marker up to its frame header. For a
 * progressive file, the frame's size and each component's sampling factors give the bytes of
 * coefficients the decoder keeps. A PNG's IHDR fields are read at fixed offsets. An HEIF container
 * is recognised by its ftyp box. The device is rewound before and after, so a decoder can start
 * from byte zero.
 */
#include "PhotoHeader.h"

#include <QIODevice>
#include <QList>

namespace platform {

namespace {

// Caps the segments walked before the frame header, so a file of endless small segments ends the
// walk.
constexpr int kMaxJpegSegments = 256;

// Reads `length` bytes from `at` as an unsigned big-endian number, for example 0x01 0x2C as 300;
// the caller makes sure the bytes are there.
quint32 bigEndian(const QByteArray &bytes, int at, int length)
{
    quint32 value = 0;
    for (int i = 0; i < length; ++i)
        value = (value << 8) | quint8(bytes.at(at + i));
    return value;
}

bool isStartOfFrame(quint8 marker)
{
    // SOF0..SOF15, less DHT (C4), JPG (C8) and DAC (CC).
    return marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
}

// The frame header's fields that tell how much the decoder keeps.
void readFrame(const QByteArray &frame, quint8 marker, PhotoHeader *header)
{
    // The frame body holds precision (1 byte), height (2), width (2) and component count (1), then
    // three bytes per component: id, sampling factors (high nibble across, low nibble down) and
    // table.
    if (frame.size() < 6)
        return;
    const qint64 height = bigEndian(frame, 1, 2);
    const qint64 width = bigEndian(frame, 3, 2);
    const int components = quint8(frame.at(5));
    if (frame.size() < 6 + 3 * components)
        return;
    int maxH = 1, maxV = 1;
    QList<QPair<int, int>> sampling;
    for (int c = 0; c < components; ++c) {
        const quint8 factors = quint8(frame.at(6 + 3 * c + 1));
        // A zero factor counts as 1, so the later divisions by maxH and maxV never divide by zero.
        const int h = qMax(1, factors >> 4), v = qMax(1, factors & 0x0f);
        sampling.append({h, v});
        maxH = qMax(maxH, h);
        maxV = qMax(maxV, v);
    }
    // C2, C6, CA and CE are the progressive frame markers.
    header->progressive = marker == 0xc2 || marker == 0xc6 || marker == 0xca || marker == 0xce;
    if (!header->progressive)
        return;
    for (const auto &[h, v] : sampling) {
        // Each component's size is the frame's, scaled by its factor over the largest and rounded
        // up, then rounded up to whole 8x8 blocks. For 4000x3000 at 4:2:0, luma is 500x375 blocks
        // and each chroma component 250x188, so 36,032,000 bytes in all.
        const qint64 blocksAcross = ((width * h + maxH - 1) / maxH + 7) / 8;
        const qint64 blocksDown = ((height * v + maxV - 1) / maxV + 7) / 8;
        header->coefficientBytes += blocksAcross * blocksDown * 64 * 2;
    }
}

// Walks the segments from the start of the image to its frame header.
void readJpeg(QIODevice *device, PhotoHeader *header)
{
    // Skips the two-byte start-of-image marker that read() has already matched.
    device->seek(2);
    for (int segment = 0; segment < kMaxJpegSegments; ++segment) {
        char byte = 0;
        if (!device->getChar(&byte) || quint8(byte) != 0xff)
            return;
        while (quint8(byte) == 0xff) // fill bytes
            if (!device->getChar(&byte))
                return;
        const quint8 marker = quint8(byte);
        // TEM, RST0..RST7 and SOI stand alone, with no length field after them.
        if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd8))
            continue; // no length follows
        if (marker == 0xd9 || marker == 0xda)
            return; // the end, or the scan, before any frame header
        const QByteArray length = device->read(2);
        // The length counts its own two bytes, so a value below 2 ends the walk.
        if (length.size() < 2 || bigEndian(length, 0, 2) < 2)
            return;
        const qint64 body = bigEndian(length, 0, 2) - 2;
        if (isStartOfFrame(marker)) {
            readFrame(device->read(body), marker, header);
            return;
        }
        if (!device->seek(device->pos() + body))
            return;
    }
}

// A major brand starting "hei" or "hev", or mif1 or msf1, marks an HEIF container.
bool isHeifBrand(const QByteArray &brand)
{
    return brand.startsWith("hei") || brand.startsWith("hev") || brand == "mif1" || brand == "msf1";
}

} // namespace

PhotoHeader PhotoHeader::read(QIODevice *device)
{
    PhotoHeader header;
    device->seek(0);
    // 33 bytes cover the PNG signature, the IHDR length and type, its 13 data bytes and its CRC;
    // peek leaves the position unmoved.
    const QByteArray start = device->peek(33);
    if (start.startsWith("\xff\xd8")) {
        header.kind = Kind::Jpeg;
        readJpeg(device, &header);
    } else if (start.startsWith("\x89PNG\r\n\x1a\n") && start.size() >= 29 &&
               start.mid(12, 4) == "IHDR") {
        header.kind = Kind::Png;
        header.bitDepth = quint8(start.at(24));
        header.colorType = quint8(start.at(25));
        header.interlaced = quint8(start.at(28)) != 0;
    } else if (start.size() >= 12 && start.mid(4, 4) == "ftyp" && isHeifBrand(start.mid(8, 4))) {
        header.kind = Kind::Heif;
    }
    // readJpeg has moved the position, so it is rewound to the start again.
    device->seek(0);
    return header;
}

} // namespace platform
