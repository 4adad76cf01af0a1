#pragma once

#include "platform/View.h"

namespace platform {
class ImageView;
}

// A marker box of the altitude scale: a bordered box with a small arrow outside one side,
// pointing at the scale's tick column. What it shows inside is added by the scale.
class DDArrowView : public platform::View
{
    Q_OBJECT
public:
    // The arrow stands left of the box when `arrowLeft`, else right of it, mirrored.
    DDArrowView(const QRectF &frame, bool arrowLeft, QWidget *parent = nullptr);

    platform::ImageView *arrow() const { return m_arrow; }
    // The arrow's frame in the box's coordinates.
    static QRectF arrowFrame(const QSizeF &box, bool arrowLeft);

private:
    platform::ImageView *m_arrow;
};
