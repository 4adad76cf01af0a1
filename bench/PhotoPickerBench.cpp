// The photo picker with the files that have hurt it, in a process of its own whose peak
// memory is measured: the grid makes every thumbnail, then each file is chosen in turn and,
// when it can be used, stamped as the main screen does. The files: a 16-bit PNG of 62 MP, an
// 8-bit PNG of 62 MP, a 24 MP camera JPEG cut to a third (an interrupted copy), three JPEGs
// of 146 bytes announcing 60000 x 60000, a HEIC photo, a photo without read permission, and
// one ordinary camera JPEG. A 10 ms heartbeat on the UI thread gives its longest stall.
// Run: QT_QPA_PLATFORM=offscreen ./PhotoPickerBench
#include "BenchProcess.h"
#include "FilePermissions.h"
#include "HostilePhotos.h"
#include "PeakMemory.h"
#include "screens/photo/FixturePhoto.h"
#include "screens/photo/ImageLabels.h"

#include "platform/AlertView.h"
#include "platform/BackgroundWork.h"
#include "platform/ImagePickerController.h"
#include "platform/PhotoLibraryModel.h"
#include "platform/PhotoLibraryView.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QTimer>
#include <cstdio>

using platform::ImagePickerController;
using platform::PhotoLibraryModel;

namespace {

// The budget this benchmark holds the picker to, in MiB of peak resident memory: the app's
// own 40 MiB, the decode budget's 64 MiB, and room for the stamp and the thumbnails.
constexpr double kTargetPeakMiB = 150;

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

bool makeHostileFolder(const QString &folder)
{
    QDir().mkpath(folder);
    bool made = writeLargePng(folder + "/deep-16bit-7900x7900.png", {7900, 7900}, 16) &&
                writeLargePng(folder + "/wide-8bit-9100x6800.png", {9100, 6800}, 8) &&
                writeFile(folder + "/interrupted-copy.jpg", truncatedJpeg({6000, 4000})) &&
                writeFile(folder + "/IMG_0001.heic", heicStart()) &&
                fixturePhoto(4000, 3000).save(folder + "/camera.jpg", "jpeg", 92) &&
                fixturePhoto(400, 300).save(folder + "/private.jpg", "jpeg");
    for (int copy = 1; copy <= 3; ++copy)
        made = made && writeFile(folder + QStringLiteral("/bomb-%1.jpg").arg(copy),
                                 jpegClaiming({60000, 60000}));
    return made && QFile::setPermissions(folder + "/private.jpg", QFile::WriteOwner);
}

// Answers the picker: the photo handed over, or nothing when it was refused.
class Chooser : public QObject, public platform::ImagePickerControllerDelegate
{
public:
    void imagePickerControllerDidFinishPickingMedia(ImagePickerController *,
                                                    const platform::PickedMedia &media) override
    {
        picked = media.originalImage;
        answered = true;
    }
    void imagePickerControllerDidCancel(ImagePickerController *) override { answered = true; }
    QImage picked;
    bool answered = false;
};

template <typename Condition> bool waitFor(Condition condition, int timeoutMs = 120000)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

struct Figures
{
    double thumbnailsMs = -1;
    double choicesMs = -1;
    double stallMs = -1;
    double peak = -1;
    int stamped = 0;
    int refused = 0;
    bool permissionsEnforced = false;
};

// Child mode: the picker over the Pictures folder of its home, as the app opens it; prints
// its figures on one line.
int runPicker()
{
    QElapsedTimer sinceBeat;
    sinceBeat.start();
    double stallMs = 0;
    QTimer heartbeat;
    heartbeat.setInterval(10);
    QObject::connect(&heartbeat, &QTimer::timeout, [&] {
        stallMs = qMax(stallMs, sinceBeat.nsecsElapsed() / 1e6 - 10);
        sinceBeat.restart();
    });
    heartbeat.start();

    QElapsedTimer clock;
    clock.start();
    Figures figures;
    QStringList paths;
    {
        ImagePickerController picker;
        picker.resize(375, 667);
        picker.show();
        PhotoLibraryModel *model = picker.library()->model();
        if (!waitFor([model] { return model->isListed(); }))
            return 1;
        auto allMade = [model] {
            for (int row = 0; row < model->rowCount(); ++row)
                if (model->index(row).data(PhotoLibraryModel::StateRole).toInt() ==
                    int(PhotoLibraryModel::State::Loading))
                    return false;
            return true;
        };
        if (!waitFor(allMade))
            return 1;
        for (int row = 0; row < model->rowCount(); ++row)
            paths << model->pathAt(row);
    }
    figures.thumbnailsMs = clock.nsecsElapsed() / 1e6;

    // Each file chosen in a picker opened again, as the user would after a refusal or a
    // stamp; a photo handed over is stamped off the UI thread, as the main screen does.
    clock.restart();
    QObject screen;
    for (const QString &path : paths) {
        Chooser chooser;
        ImagePickerController picker;
        picker.setDelegate(&chooser);
        picker.setPhotoCoverSize({ImageLabels::kPictureWidth, ImageLabels::kPictureHeight});
        picker.resize(375, 667);
        picker.show();
        if (!waitFor([&] { return picker.library()->model()->isListed(); }))
            return 1;
        picker.chooseFile(path);
        if (!waitFor([&] { return chooser.answered || picker.refusal(); }))
            return 1;
        if (picker.refusal()) {
            ++figures.refused;
            continue;
        }
        bool done = false;
        platform::runInBackground(
            QThreadPool::globalInstance(), &screen,
            [photo = chooser.picked] {
                return ImageLabels::createImagesLocation(photo, QStringLiteral("Trento"),
                                                         QStringLiteral("1013.25 mBar"),
                                                         QStringLiteral("194.00 m"));
            },
            [&](const std::optional<QImage> &stamped) {
                figures.stamped += stamped ? 1 : 0;
                done = true;
            });
        if (!waitFor([&] { return done; }))
            return 1;
    }
    figures.choicesMs = clock.nsecsElapsed() / 1e6;
    figures.stallMs = stallMs;
    figures.peak = peakMiB();
    const bool enforced = permissionsAreEnforced(QDir::tempPath());
    std::printf("%.0f %.0f %.0f %.1f %d %d %d\n", figures.thumbnailsMs, figures.choicesMs,
                figures.stallMs, figures.peak, figures.stamped, figures.refused, int(enforced));
    return 0;
}

Figures pickerInChild(const QTemporaryDir &home)
{
    QProcess child;
    QProcessEnvironment env = cleanHomeEnvironment(home);
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--picker")});
    if (!child.waitForFinished(600000) || child.exitCode() != 0)
        return {};
    const QList<QByteArray> values = child.readAllStandardOutput().trimmed().split(' ');
    if (values.size() != 7)
        return {};
    return {values[0].toDouble(), values[1].toDouble(), values[2].toDouble(), values[3].toDouble(),
            values[4].toInt(),    values[5].toInt(),    values[6] == "1"};
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 2 && QByteArray(argv[1]) == "--picker") {
        // Before any thread exists: root reads past no file's permissions either.
        giveUpPermissionOverride();
        QApplication app(argc, argv);
        return runPicker();
    }
    QApplication app(argc, argv);
    QTemporaryDir home;
    const QString pictures = home.filePath(QStringLiteral("Pictures"));
    QDir().mkpath(home.filePath(QStringLiteral("config")));
    if (!makeHostileFolder(pictures) ||
        !writeFile(home.filePath(QStringLiteral("config/user-dirs.dirs")),
                   "XDG_PICTURES_DIR=\"" + pictures.toUtf8() + "\"\n"))
        return 1;
    const Figures figures = pickerInChild(home);
    QFile::setPermissions(pictures + "/private.jpg", QFile::ReadOwner | QFile::WriteOwner);
    if (figures.peak < 0)
        return 1;
    std::printf("thumbnails of %d files in %.0f ms; each chosen in turn in %.0f ms: %d stamped, "
                "%d refused%s\n",
                figures.stamped + figures.refused, figures.thumbnailsMs, figures.choicesMs,
                figures.stamped, figures.refused,
                figures.permissionsEnforced ? "" : " (the unreadable file read as root)");
    std::printf("photo picker with hostile files (16-bit and 8-bit PNGs of 62 MP, a cut JPEG, "
                "three 60000x60000 JPEG headers, HEIC, unreadable, a camera JPEG): peak %.0f MiB "
                "(target under %.0f MiB), %.1f s in all, longest UI stall %.0f ms\n",
                figures.peak, kTargetPeakMiB, (figures.thumbnailsMs + figures.choicesMs) / 1000,
                figures.stallMs);
    return 0;
}
