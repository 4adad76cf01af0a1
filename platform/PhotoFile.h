#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

namespace platform {

// Reads a photo chosen from the library: upright (its EXIF orientation applied), and only
// when it can be decoded within a sane number of pixels and bytes. A file that cannot be
// read gives a reason. Only regular files are opened, and never in a way that can wait on a
// writer. Every decode holds its share of the DecodeBudget while it runs, and the decoder's
// warnings go to the app's log once per file instead of the terminal.
class PhotoFile
{
public:
    enum class Failure
    {
        None,
        Missing,
        NotRegular,
        Empty,
        NoPermission,
        NotAnImage,
        Unsupported, // a photo format this system has no reader for (HEIC)
        TooLarge,
        Corrupt,
        NoPreview // a preview only: the decode would not fit the decode budget
    };
    struct Result
    {
        QImage image;
        Failure failure = Failure::None;
        bool ok() const { return failure == Failure::None; }
    };
    // What the photo is read for: a photo may wait until the decode budget is free for it,
    // a preview (a thumbnail) is not made when its decode would not fit in the budget.
    enum class Purpose
    {
        Photo,
        Preview
    };

    // The most pixels a photo is decoded to. A JPEG is decoded at a reduced scale when the
    // caller needs less, so the bound is on what is decoded, not on the photo's own size:
    // a 200-megapixel camera photo read for a screen-sized picture decodes to a few
    // megapixels, while a file announcing billions of pixels is refused before decoding.
    static constexpr qint64 kMaxDecodedPixels = 64'000'000;
    // The most bytes a decode may take, at the widest pixels Qt decodes to (16-bit RGBA).
    static constexpr qint64 kMaxDecodedBytes = kMaxDecodedPixels * 8;
    // A JPEG holds at least one byte for every this many pixels it announces (the most that
    // a real one packs is a few hundred); one that holds less is cut short or forged.
    static constexpr qint64 kMaxJpegPixelsPerByte = 4096;

    // `cover`: the size the caller will scale the upright photo to cover (scaled by one
    // factor until both sides reach it). The photo is then decoded no larger than that
    // scaling keeps: a JPEG at the smallest scale its decoder offers that still gives every
    // kept pixel, other formats straight to the scaled size. An empty `cover` decodes every
    // pixel.
    static Result read(const QString &path, const QSize &cover = {},
                       Purpose purpose = Purpose::Photo);
    // The decoder's reduction (1, 2, 4 or 8) for a photo of `upright` pixels that is to
    // cover `cover`: the largest whose decoded size is still no smaller than the scaled one.
    static int reductionFor(const QSize &upright, const QSize &cover);
    // `upright` scaled by one factor until it just covers `cover`, when that is smaller;
    // else `upright` itself.
    static QSize coverSize(const QSize &upright, const QSize &cover);
    // "*.jpg", "*.png" ...: the names of the files the library shows. Photo formats this
    // system cannot read (HEIC) are among them, so that the user is told why.
    static QStringList namePatterns();
};

} // namespace platform
