/*
 * Builds the marker box and its arrow. The constructor widens the view's overflow so drawing
 * outside the box still shows, then places a white arrow just outside the box, mirrored when it
 * stands on the right.
 */
#include "DDArrowView.h"

#include "AppDelegate.h"

#include "platform/Button.h"
#include "platform/ImageView.h"

namespace {
constexpr qreal kArrowSide = 10;
// Room outside the box for the arrow, the accuracy line above and the caption below.
const QMarginsF kBoxOverflow(kArrowSide + 2, 16, kArrowSide + 2, 18);
} // namespace

DDArrowView::DDArrowView(const QRectF &frame, bool arrowLeft, QWidget *parent)
    : platform::View(frame, parent)
{
    setOverflow(kBoxOverflow);
    m_arrow = new platform::ImageView(arrowFrame(frame.size(), arrowLeft), this);
    const QImage arrow = AppDelegate::imageNamed(QStringLiteral("ic_arrow.png"), Qt::white);
    m_arrow->setImage(arrowLeft ? arrow : platform::Button::mirrored(arrow));
}

QRectF DDArrowView::arrowFrame(const QSizeF &box, bool arrowLeft)
{
    const qreal y = box.height() / 2 - kArrowSide / 2;
    // For a 110×40 box the arrow's y is 20 − 5 = 15, and it spans x −10..0 on the left or 110..120
    // on the right.
    return QRectF(arrowLeft ? -kArrowSide : box.width(), y, kArrowSide, kArrowSide);
}
