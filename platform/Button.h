#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QImage>
#include <QRectF>

namespace platform {

// Insets of a rectangle's edges; negative insets grow it.
struct EdgeInsets
{
    qreal top = 0;
    qreal left = 0;
    qreal bottom = 0;
    qreal right = 0;
    bool isZero() const { return top == 0 && left == 0 && bottom == 0 && right == 0; }
    bool operator==(const EdgeInsets &) const = default;
};

// A button placed by its frame, showing an image or a title, with an optional glow while
// pressed and a touch area that may reach beyond its frame (hit-test edge insets). The
// widget covers the frame grown by the insets, so touches there reach it; pointInside()
// decides which of them hit. It takes the focus (Tab, or a click), and Space, Return and
// Enter press it; with the focus from the keyboard it shows the focus ring around its frame.
class Button : public QAbstractButton
{
    Q_OBJECT
public:
    explicit Button(const QRectF &frame = {}, QWidget *parent = nullptr);

    QRectF frame() const { return m_frame; }
    void setFrame(const QRectF &frame);

    void setImage(const QImage &image);
    QImage image() const { return m_image; }
    void setTitleColor(const QColor &color);
    void setBackgroundColor(const QColor &color);
    void setBorder(qreal width, const QColor &color);
    void setShowsTouchWhenHighlighted(bool shows);

    EdgeInsets hitTestEdgeInsets() const { return m_insets; }
    void setHitTestEdgeInsets(const EdgeInsets &insets);
    // Whether a touch at `point` (in the frame's coordinates) hits the button: within the
    // frame, or within the frame grown by the insets while the button is enabled and shown.
    bool pointInside(const QPointF &point) const;

    // An image reflected left to right.
    static QImage mirrored(const QImage &image);

    // Return or keypad Enter without other modifiers, not repeated: a press for a button.
    static bool isReturnPress(const QKeyEvent *event);

    // How far the widget reaches beyond the frame on every side, at least: room for the ring.
    static constexpr qreal kRingMargin = 4;
    // The focus ring's outer edge, in the frame's coordinates.
    QRectF ringRect() const;

protected:
    bool hitButton(const QPoint &pos) const override;
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void place();
    QPointF frameOrigin() const;

    QRectF m_frame;
    EdgeInsets m_insets;
    QImage m_image;
    QColor m_titleColor{Qt::white};
    QColor m_background;
    QColor m_borderColor;
    qreal m_borderWidth = 0;
    bool m_glow = false;
};

} // namespace platform
