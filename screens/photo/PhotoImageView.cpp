/*
 * Paints a stored image stretched over the whole widget, above an optional background fill;
 * changing either the image or the colour schedules a repaint.
 */
#include "PhotoImageView.h"

#include <QPainter>

PhotoImageView::PhotoImageView(const QImage &image, QWidget *parent)
    : QWidget(parent), m_image(image)
{
    // The widget does not promise to cover every pixel: with a transparent background and a null
    // image it draws nothing.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void PhotoImageView::setImage(const QImage &image)
{
    m_image = image;
    update();
}

void PhotoImageView::setBackgroundColor(const QColor &color)
{
    m_background = color;
    update();
}

QSizeF PhotoImageView::imageSize() const
{
    // For example, 1800 x 2800 pixels at ratio 2 is 900 x 1400 points.
    return QSizeF(m_image.size()) / m_image.devicePixelRatio();
}

void PhotoImageView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (m_background.alpha() > 0)
        painter.fillRect(rect(), m_background);
    if (m_image.isNull())
        return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The image is stretched to the rectangle, so it keeps its proportions only while the widget
    // keeps the image's aspect.
    painter.drawImage(QRectF(rect()), m_image);
}
