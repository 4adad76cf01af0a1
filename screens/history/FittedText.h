#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QRectF>
#include <QStaticText>
#include <QString>
#include <QWidget>

class QPainter;

// Text that shrinks its font until it fits its frame, and widgets placed by frames in
// fractional points whose drawing may reach beyond the frame.
namespace FittedText {

// `font` made smaller, in half-point steps, until `text` fits `size` under `flags`.
QFont fit(const QFont &font, const QString &text, const QSizeF &size, int flags);

// `text` laid out once in `font` (wrapped at `wrapWidth` when given), for drawing many times.
QStaticText laidOut(const QString &text, const QFont &font, qreal wrapWidth = 0);
// Draws laid-out text in `frame` with the alignment of `flags`.
void draw(QPainter &painter, const QRectF &frame, int flags, const QStaticText &text);

// Widget geometry for drawing that covers `ink` (in the frame's own coordinates), and the
// offset at which the frame's origin lies inside that geometry.
struct Placement
{
    QRect geometry;
    QPointF origin;
};
Placement place(const QRectF &frame, const QRectF &ink);

} // namespace FittedText

// A text label at a frame in fractional points: one colour, the system font at a size, its
// alignment, optionally wrapped over several lines, shrunk to fit.
class FittedLabel : public QWidget
{
    Q_OBJECT
public:
    FittedLabel(const QRectF &frame, qreal fontSize, const QColor &color, int flags,
                QWidget *parent = nullptr);

    void setText(const QString &text);
    QString text() const { return m_text; }
    QRectF frame() const { return m_frame; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QRectF m_frame;
    QPointF m_origin;
    QFont m_font;
    QFont m_fitted;
    QColor m_color;
    int m_flags;
    QString m_text;
};
