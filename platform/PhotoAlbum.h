#pragma once

#include <QDateTime>
#include <QImage>
#include <QObject>
#include <QString>
#include <functional>

namespace platform {

// The photo album: the user's Pictures folder. Each picture becomes a new JPEG at full
// quality with a dated name; an existing file is never replaced, and a picture is written
// to a hidden file first and renamed into place, so a failed write leaves nothing behind.
// New files get the mode that the user's umask gives any new file.
class PhotoAlbum
{
public:
    // Why a picture was not saved, in terms a user can act on.
    enum class SaveFailure
    {
        None,
        NoPicture,
        NoFolder, // the Pictures folder is missing and cannot be made
        ReadOnly, // no permission to write there, or a read-only file system
        DiskFull, // no space left, or the user's quota is used up
        Other
    };
    struct SaveResult
    {
        QString path;  // the file written, empty on failure
        QString error; // the system's account of the failure, empty on success
        SaveFailure failure = SaveFailure::None;
        bool ok() const { return failure == SaveFailure::None; }
    };

    static QString folder();
    // "Vindemark 2026-12-14 10.21.03.jpg", or with " (2)", " (3)" ... when taken.
    static QString fileNameFor(const QDateTime &when, int attempt);
    static SaveResult saveImage(const QImage &image, const QDateTime &when);
    // The failure that a system error number (errno) of a write stands for.
    static SaveFailure failureFor(int error);
    // Writes the picture now and reports on the main queue, as the album write of a phone
    // does; the completion is dropped when `context` is gone.
    static void writeImageToSavedPhotosAlbum(const QImage &image, QObject *context,
                                             std::function<void(const SaveResult &)> completion);
};

} // namespace platform
