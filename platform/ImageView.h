#pragma once

#include "View.h"

#include <QImage>

namespace platform {

// Shows one image stretched over its frame.
class ImageView : public View
{
    Q_OBJECT
public:
    explicit ImageView(const QRectF &frame = {}, QWidget *parent = nullptr);

    QImage image() const { return m_image; }
    // Redraws only when the image differs from the one shown.
    void setImage(const QImage &image);

protected:
    void draw(QPainter &painter) override;

private:
    QImage m_image;
};

} // namespace platform
