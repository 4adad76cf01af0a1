/*
 * Puts a busy overlay on the screen and stamps the photo on the global thread pool. When the work
 * finishes, it removes the overlay and hands the result to `done`.
 */
#include "StampJob.h"

#include "ImageLabels.h"

#include "platform/BackgroundWork.h"
#include "platform/BusyOverlay.h"

#include <QPointer>
#include <QThreadPool>

void StampJob::start(QWidget *screen, const QImage &photo, const StampTexts &texts,
                     std::function<void(const std::optional<QImage> &)> done)
{
    QPointer<platform::BusyOverlay> busy = new platform::BusyOverlay(screen);
    platform::runInBackground(
        QThreadPool::globalInstance(), screen,
        [photo, texts] {
            return ImageLabels::createImagesLocation(photo, texts.place, texts.pressure,
                                                     texts.altitude);
        },
        [busy, done](const std::optional<QImage> &stamped) {
            // The QPointer is null if the overlay was already destroyed, and deleting null does
            // nothing.
            delete busy.data();
            done(stamped);
        });
}
