#pragma once

#include "StampTexts.h"

#include <QImage>
#include <functional>
#include <optional>

class QWidget;

// Stamps a photo off the UI thread while the screen shows that work is under way (a busy
// overlay that holds its buttons meanwhile); the screen keeps painting and answering.
class StampJob
{
public:
    // `done` gets the stamped picture (none when the photo cannot be stamped) on the main
    // thread, unless `screen` is gone by then.
    static void start(QWidget *screen, const QImage &photo, const StampTexts &texts,
                      std::function<void(const std::optional<QImage> &)> done);
};
