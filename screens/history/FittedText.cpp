/*
 * Shrinks fonts to fit boxes, prepares static text for repeated drawing, and maps frames in
 * fractional points onto whole-point widget geometry. fit starts from the font's pixel size, or
 * from its point size converted at 96/72, and steps down by half a point until the text's bounding
 * box fits. place rounds the drawn area outward to whole points and returns where the frame's
 * origin falls inside that area. FittedLabel is placed this way once in its constructor and refits
 * its font on every setText.
 */
#include "FittedText.h"

#include "platform/Fonts.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

namespace FittedText {

namespace {
constexpr qreal kSmallestSize = 4;
constexpr qreal kStep = 0.5;

qreal sizeOf(const QFont &font)
{
    // E.g. a 9-point font gives 9 * 96 / 72 = 12.
    return font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * 96.0 / 72.0;
}
} // namespace

QFont fit(const QFont &font, const QString &text, const QSizeF &size, int flags)
{
    QFont fitted = font;
    const QRectF box(QPointF(0, 0), size);
    // E.g. starting from 12, the sizes tried are 12, 11.5 and so on down to 4.5; if none of them
    // fits, the font ends at 4.
    for (qreal pointSize = sizeOf(font); pointSize > kSmallestSize; pointSize -= kStep) {
        platform::Fonts::setSize(fitted, pointSize);
        // One line shrinks to fit its width; wrapped text shrinks until its lines fit the
        // height too.
        const QRectF needed = QFontMetricsF(fitted).boundingRect(box, flags, text);
        const bool wraps = flags & Qt::TextWordWrap;
        // A 0.01 allowance on each side of the comparison.
        if (needed.width() <= size.width() + 0.01 &&
            (!wraps || needed.height() <= size.height() + 0.01))
            return fitted;
    }
    platform::Fonts::setSize(fitted, kSmallestSize);
    return fitted;
}

QStaticText laidOut(const QString &text, const QFont &font, qreal wrapWidth)
{
    QStaticText laid(text);
    if (wrapWidth > 0)
        laid.setTextWidth(wrapWidth);
    laid.setPerformanceHint(QStaticText::AggressiveCaching);
    laid.prepare(QTransform(), font);
    return laid;
}

void draw(QPainter &painter, const QRectF &frame, int flags, const QStaticText &text)
{
    const QSizeF size = text.size();
    qreal x = frame.left();
    if (flags & Qt::AlignRight)
        x = frame.right() - size.width();
    else if (flags & Qt::AlignHCenter)
        x = frame.left() + (frame.width() - size.width()) / 2;
    // The text is centred vertically whatever the flags say.
    const qreal y = frame.top() + (frame.height() - size.height()) / 2;
    painter.drawStaticText(QPointF(x, y), text);
}

Placement place(const QRectF &frame, const QRectF &ink)
{
    const QRectF covered = ink.translated(frame.topLeft());
    // E.g. a frame at (10.4, 20.7) with ink starting at (-3, 0) covers from (7.4, 20.7); the
    // geometry then starts at (7, 20) and the origin is (3.4, 0.7).
    const QPoint topLeft(int(std::floor(covered.left())), int(std::floor(covered.top())));
    const QPoint bottomRight(int(std::ceil(covered.right())), int(std::ceil(covered.bottom())));
    return {QRect(topLeft, QSize(bottomRight.x() - topLeft.x(), bottomRight.y() - topLeft.y())),
            frame.topLeft() - QPointF(topLeft)};
}

} // namespace FittedText

FittedLabel::FittedLabel(const QRectF &frame, qreal fontSize, const QColor &color, int flags,
                         QWidget *parent)
    : QWidget(parent), m_frame(frame), m_font(platform::Fonts::system(fontSize)), m_fitted(m_font),
      m_color(color), m_flags(flags)
{
    const auto placement = FittedText::place(frame, QRectF(QPointF(0, 0), frame.size()));
    setGeometry(placement.geometry);
    m_origin = placement.origin;
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void FittedLabel::setText(const QString &text)
{
    m_text = text;
    m_fitted = FittedText::fit(m_font, text, m_frame.size(), m_flags);
    update();
}

void FittedLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setFont(m_fitted);
    painter.setPen(m_color);
    painter.drawText(QRectF(m_origin, m_frame.size()), m_flags, m_text);
}
