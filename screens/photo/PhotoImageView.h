#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

// Shows the picture scaled to fill the view, over a background colour: the view that the
// photo screen's scroll view zooms.
class PhotoImageView : public QWidget
{
    Q_OBJECT
public:
    explicit PhotoImageView(const QImage &image = {}, QWidget *parent = nullptr);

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
