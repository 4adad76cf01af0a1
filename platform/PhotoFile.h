#pragma once

#include <QImage>
#include <QString>

namespace platform {

// Reads a photo chosen from the library: upright (its EXIF orientation applied), and only
// when it can be decoded within a sane size. A file that cannot be read gives a reason.
class PhotoFile
{
public:
    enum class Failure
    {
        None,
        Missing,
        Empty,
        NotAnImage,
        TooLarge,
        Corrupt
    };
    struct Result
    {
        QImage image;
        Failure failure = Failure::None;
        bool ok() const { return failure == Failure::None; }
    };

    // Larger photos are refused before decoding: 100 megapixels is beyond any phone camera's.
    static constexpr qint64 kMaxPixels = 100'000'000;

    static Result read(const QString &path);
    // File-chooser filter of the image formats this system can read, named `label`.
    static QString nameFilter(const QString &label);
};

} // namespace platform
