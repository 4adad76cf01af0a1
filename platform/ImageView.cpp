/*
 * Keeps one image and paints it scaled over the view's bounds with smooth filtering, skipping
 * repaints for copies of the image already held.
 */
#include "ImageView.h"

#include <QPainter>

namespace platform {

ImageView::ImageView(const QRectF &frame, QWidget *parent) : View(frame, parent) {}

void ImageView::setImage(const QImage &image)
{
    if (image.cacheKey() == m_image.cacheKey())
        return;
    m_image = image;
    update();
}

void ImageView::draw(QPainter &painter)
{
    if (m_image.isNull())
        return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(bounds(), m_image);
}

} // namespace platform
