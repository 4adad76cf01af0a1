#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

namespace platform {

// Shows an image scaled to fill the view's frame, over a background colour.
class ImageView : public QWidget
{
    Q_OBJECT
public:
    explicit ImageView(const QImage &image = {}, QWidget *parent = nullptr);

    QImage image() const { return m_image; }
    void setImage(const QImage &image);
    void setBackgroundColor(const QColor &color);
    // The image's own size in points.
    QSizeF imageSize() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_image;
    QColor m_background = Qt::transparent;
};

} // namespace platform
