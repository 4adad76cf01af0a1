#pragma once

#include <QColor>
#include <QMarginsF>
#include <QPixmap>
#include <QRectF>
#include <QWidget>

namespace platform {

// A view placed by its frame in its parent's coordinates, as screens lay themselves out.
// Like the views the screens were designed for, a view may draw and hold subviews beyond
// its frame: its overflow margins say how far. The widget itself covers frame plus
// overflow; drawing and subviews use the frame's coordinates (0, 0 at the frame's corner).
// A view takes no touches unless it says so, so its overflow never steals them.
class View : public QWidget
{
    Q_OBJECT
public:
    explicit View(const QRectF &frame = {}, QWidget *parent = nullptr);

    QRectF frame() const { return m_frame; }
    void setFrame(const QRectF &frame);
    QRectF bounds() const { return QRectF(QPointF(0, 0), m_frame.size()); }
    QPointF center() const { return m_frame.center(); }
    void setCenter(const QPointF &center);

    QMarginsF overflow() const { return m_overflow; }
    void setOverflow(const QMarginsF &overflow);

    void setBackgroundColor(const QColor &color);
    QColor backgroundColor() const { return m_background; }
    void setAlpha(qreal alpha);
    qreal alpha() const { return m_alpha; }
    void setBorder(qreal width, const QColor &color, qreal cornerRadius = 0);
    void setUserInteractionEnabled(bool enabled);

    // Where a subview's frame (in this view's coordinates) lies in this widget.
    QPointF contentOffset() const { return {m_overflow.left(), m_overflow.top()}; }
    // The offset of a widget's content in its parent's coordinates: a View parent's
    // overflow, or none for a plain widget.
    static QPointF contentOffsetOf(const QWidget *parent);

protected:
    // Draws the content in frame coordinates (background and border are drawn before).
    virtual void draw(QPainter &painter) { Q_UNUSED(painter) }
    void paintEvent(QPaintEvent *event) override;
    // Called after the frame's size changed.
    virtual void layoutSubviews() {}

private:
    void place();
    void drawShape(QPainter &painter) const;
    void drawKeptShape(QPainter &painter);

    QRectF m_frame;
    QMarginsF m_overflow;
    QColor m_background;
    QColor m_borderColor;
    qreal m_borderWidth = 0;
    qreal m_cornerRadius = 0;
    qreal m_alpha = 1;
    QPixmap m_shape; // background and border, when they are rounded or bordered
    QSizeF m_shapeSize;
    QPointF m_shapeShift; // where the frame falls within the device pixel it starts in
};

} // namespace platform
