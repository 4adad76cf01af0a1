/*
 * Draws and drives one bar button, either for a BarButtonItem or as a back button with a chevron
 * before its title. The item constructor routes clicks to the item's trigger() and copies the
 * item's image, title and enabled state through refresh(). Nothing here watches the item, so the
 * button shows the item as of the last refresh(). Colour comes from effectiveTint(): the item's
 * own tint, then the bar's, then the palette's button text. sizeHint() and paintEvent() share one
 * layout: padding, an optional chevron width, then either the text or a centred tinted icon.
 */
#include "BarButton.h"

#include "BarButtonItem.h"
#include "Button.h"
#include "FocusRing.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace platform {

namespace {
// Tints the opaque parts of an icon with one colour, keeping its shape.
QImage tinted(const QImage &image, const QColor &color)
{
    // SourceIn keeps each pixel's alpha and replaces its colour, so transparent pixels stay
    // transparent and the shape survives; converting to premultiplied ARGB first gives the painter
    // an alpha channel to work with.
    QImage out = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&out);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(out.rect(), color);
    return out;
}
} // namespace

// m_item is a QPointer, so once the item is destroyed the check in the lambda fails and clicks do
// nothing.
BarButton::BarButton(BarButtonItem *item, QWidget *parent) : QAbstractButton(parent), m_item(item)
{
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (m_item)
            m_item->trigger();
    });
    refresh();
}

// A back button has no item: refresh() returns at once for it, and m_back adds the chevron's width
// to the size and layout.
BarButton::BarButton(const QString &title, QWidget *parent) : QAbstractButton(parent), m_back(true)
{
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setText(title);
    setAccessibleName(title);
}

void BarButton::setBarTint(const QColor &color)
{
    m_barTint = color;
    update();
}

QColor BarButton::effectiveTint() const
{
    if (m_item && m_item->tintColor().isValid())
        return m_item->tintColor();
    // Without an item tint or a valid bar tint, the style's button text colour is used.
    return m_barTint.isValid() ? m_barTint : palette().color(QPalette::ButtonText);
}

void BarButton::refresh()
{
    if (!m_item)
        return;
    // A non-null image puts the button in icon mode: the text is cleared so sizeHint() and
    // paintEvent() take the icon path, and the title moves to the tooltip, while the accessible
    // name stays the title.
    m_image = m_item->image();
    setText(m_image.isNull() ? m_item->title() : QString());
    setAccessibleName(m_item->title());
    setToolTip(m_image.isNull() ? QString() : m_item->title());
    setEnabled(m_item->isEnabled());
    updateGeometry();
    update();
}

QFont BarButton::textFont() const
{
    QFont font = this->font();
    font.setPixelSize(kFontPixels);
    // Only prominent items are bold; a back button has no item, so its text never is.
    font.setBold(m_item && m_item->isProminent());
    return font;
}

QSize BarButton::sizeHint() const
{
    // The style may change the font when it first polishes the button.
    ensurePolished();
    // The icon's width in device-independent pixels plus padding, e.g. a 48 px image at ratio 2
    // gives 24 + 2 * 6 = 36 wide; the height is fixed at 44.
    if (!m_image.isNull())
        return QSize(qRound(m_image.width() / m_image.devicePixelRatio()) + 2 * kPadding, 44);
    // Advances are fractional; eliding compares the exact width.
    const int textWidth = qCeil(QFontMetricsF(textFont()).horizontalAdvance(text())) + 1;
    return QSize(textWidth + 2 * kPadding + (m_back ? kChevronWidth : 0), 44);
}

QRectF BarButton::ringRect() const
{
    // As tall as a text button's touch, centred in the bar.
    const qreal inset = qMax(1.0, (height() - kRingHeight) / 2.0);
    return QRectF(rect()).adjusted(1, inset, -1, -inset);
}

void BarButton::keyPressEvent(QKeyEvent *event)
{
    // Space reaches the base class, which presses the button; Return and Enter click it here.
    if (Button::isReturnPress(event)) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void BarButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The ring is painted before the icon or text, so they lie over it.
    if (FocusRing::shown(this))
        FocusRing::paint(painter, ringRect(), effectiveTint(), 6);
    QColor color = effectiveTint();
    // Disabled wins over pressed: a disabled button stays at 35% alpha.
    if (!isEnabled())
        color.setAlphaF(0.35f);
    else if (isDown())
        color.setAlphaF(0.5f);

    if (!m_image.isNull()) {
        const QImage icon = tinted(m_image, color);
        // The icon is drawn at its device-independent size, centred in the whole button.
        const QSizeF size = QSizeF(icon.size()) / icon.devicePixelRatio();
        const QPointF at((width() - size.width()) / 2, (height() - size.height()) / 2);
        painter.drawImage(QRectF(at, size), icon);
        return;
    }
    int left = kPadding;
    if (m_back) {
        // A chevron pointing back, as tall as the text's capitals.
        const qreal mid = height() / 2.0;
        QPainterPath chevron;
        // The chevron spans 9 px across and 20 px down from the left padding; kChevronWidth of 13
        // leaves 4 px before the text.
        chevron.moveTo(left + 9, mid - 10);
        chevron.lineTo(left, mid);
        chevron.lineTo(left + 9, mid + 10);
        painter.setPen(QPen(color, 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPath(chevron);
        left += kChevronWidth;
    }
    painter.setFont(textFont());
    painter.setPen(color);
    // The text gets what is left after the chevron and the right padding, and is elided on the
    // right if wider.
    const QRect textRect(left, 0, width() - left - kPadding, height());
    painter.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft,
                     QFontMetrics(textFont()).elidedText(text(), Qt::ElideRight, textRect.width()));
}

} // namespace platform
