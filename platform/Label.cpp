#include "Label.h"

#include "Fonts.h"

#include <QFontMetricsF>
#include <QPaintEngine>
#include <QPainter>
#include <QRegularExpression>

namespace platform {

namespace {
// The smallest a shrinking font gets, as a fraction of its size.
constexpr qreal kMinimumScale = 0.3;
constexpr qreal kShrinkStep = 0.95;

// The part of the device this paint may change, in the painter's coordinates; null when it
// may change all of it (a painter of one's own on an image, say).
QRectF paintedArea(const QPainter &painter)
{
    const QPaintEngine *engine = painter.paintEngine();
    const QRegion system = engine ? engine->systemClip() : QRegion();
    if (system.isEmpty())
        return {};
    return painter.deviceTransform().inverted().mapRect(QRectF(system.boundingRect()));
}
} // namespace

Label::Label(const QRectF &frame, QWidget *parent) : View(frame, parent), m_font(Fonts::system(17))
{
    changed();
}

void Label::setText(const QString &text)
{
    if (text == m_text)
        return;
    const QRect before = textChangeRect();
    m_text = text;
    m_fitted.reset();
    update(before | textChangeRect());
}

void Label::setFont(const QFont &font)
{
    m_font = font;
    changed();
}

void Label::setTextColor(const QColor &color)
{
    if (color == m_color)
        return;
    m_color = color;
    update();
}

void Label::setTextAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    update();
}

void Label::setNumberOfLines(int lines)
{
    m_numberOfLines = lines;
    changed();
}

void Label::setWordWrap(bool wrap)
{
    m_wordWrap = wrap;
    changed();
}

void Label::setAdjustsFontSizeToFitWidth(bool adjusts)
{
    m_adjustsFontSize = adjusts;
    changed();
}

void Label::layoutSubviews()
{
    changed();
}

void Label::changed()
{
    m_fitted.reset();
    m_fittedByText.clear();
    // Room for text that spills over the frame: a few lines above and below.
    const qreal lines = m_numberOfLines == 1 ? 1 : qMax(2, m_numberOfLines);
    const qreal spill = QFontMetricsF(m_font).height() * lines / 2 + 2;
    setOverflow(QMarginsF(2, spill, 2, spill));
    update();
}

int Label::textFlags() const
{
    const bool wraps = m_wordWrap && m_numberOfLines != 1;
    return int(m_alignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter |
           (wraps ? Qt::TextWordWrap : Qt::TextSingleLine);
}

bool Label::fits(const QFont &font) const
{
    const QFontMetricsF metrics(font);
    const QRectF frame = bounds();
    if (!(textFlags() & Qt::TextWordWrap))
        return metrics.horizontalAdvance(m_text) <= frame.width();
    const QRectF needed = metrics.boundingRect(QRectF(0, 0, frame.width(), 1e6),
                                               textFlags() & ~Qt::AlignVCenter, m_text);
    return needed.width() <= frame.width() && needed.height() <= frame.height();
}

QFont Label::fittedFont() const
{
    if (m_fitted)
        return *m_fitted;
    // Fitting measures the text: the fonts found for the last few texts are kept.
    if (const QFont *known = m_fittedByText.object(m_text)) {
        m_fitted = *known;
    } else {
        m_fitted = fitFont();
        if (m_adjustsFontSize)
            m_fittedByText.insert(m_text, new QFont(*m_fitted));
    }
    return *m_fitted;
}

QFont Label::fitFont() const
{
    if (!m_adjustsFontSize || m_text.isEmpty() || fits(m_font))
        return m_font;
    const qreal size =
        m_font.pixelSize() > 0 ? m_font.pixelSize() : m_font.pointSizeF() * logicalDpiY() / 72.0;
    QFont font = m_font;
    for (qreal scale = kShrinkStep; scale > kMinimumScale; scale *= kShrinkStep) {
        Fonts::setSize(font, size * scale);
        if (fits(font))
            return font;
    }
    return font;
}

void Label::draw(QPainter &painter)
{
    ++m_drawCount;
    if (m_text.isEmpty())
        return;
    const QFont font = fittedFont();
    painter.setFont(font);
    painter.setPen(m_color);
    const QRectF frame = bounds();
    int flags = textFlags();
    if (m_numberOfLines > 1 && (flags & Qt::TextWordWrap)) {
        // Keep to the given number of lines around the middle.
        const qreal maxHeight = QFontMetricsF(font).lineSpacing() * m_numberOfLines;
        const QRectF limit(frame.left(), frame.center().y() - maxHeight / 2, frame.width(),
                           maxHeight);
        painter.setClipRect(limit.united(frame), Qt::IntersectClip);
    }
    // A text block taller than the frame is centred on it and spills over both edges.
    const QRectF rect = frame.adjusted(0, -overflow().top(), 0, overflow().bottom());
    static const QRegularExpression laidOutApart(QStringLiteral("[\\n\\t&\\x{2028}]"));
    if (!(flags & Qt::TextWordWrap) && !m_text.contains(laidOutApart)) {
        drawSingleLine(painter, rect, flags);
        return;
    }
    // Laying out wrapped text is dear: a paint that reaches only the room kept around the
    // text (a neighbour's change, say) draws nothing.
    const QRectF asked = paintedArea(painter);
    if (asked.isNull() || asked.intersects(drawnTextBounds(painter, rect, flags)))
        painter.drawText(rect, flags, m_text);
}

QRectF Label::drawnTextBounds(QPainter &painter, const QRectF &rect, int flags)
{
    const QFont font = painter.font();
    if (!m_drawnText || m_drawnText->text != m_text || !(m_drawnText->font == font) ||
        m_drawnText->rect != rect || m_drawnText->flags != flags) {
        // A pixel around it for antialiasing.
        const QRectF bounds = painter.boundingRect(rect, flags, m_text).adjusted(-1, -1, 1, 1);
        m_drawnText = DrawnText{m_text, font, rect, flags, bounds};
    }
    return m_drawnText->bounds;
}

void Label::drawSingleLine(QPainter &painter, const QRectF &rect, int flags)
{
    const QFont font = painter.font(); // as resolved for the device painted on
    if (!(font == m_linesFont) || font.resolveMask() != m_linesFont.resolveMask() ||
        painter.layoutDirection() != m_linesDirection) {
        m_lines.clear();
        m_linesFont = font;
        m_linesDirection = painter.layoutDirection();
    }
    Line *line = m_lines.object(m_text);
    if (!line) {
        line = new Line;
        line->layout.setText(m_text);
        line->layout.setFont(font);
        line->layout.setCacheEnabled(true);
        QTextOption option = line->layout.textOption();
        option.setTextDirection(painter.layoutDirection());
        option.setFlags(option.flags() | QTextOption::IncludeTrailingSpaces);
        line->layout.setTextOption(option);
        line->layout.beginLayout();
        QTextLine text = line->layout.createLine();
        text.setLineWidth(0x01000000);
        text.setPosition(QPointF(0, 0));
        line->height = text.ascent() + text.descent();
        line->width = text.naturalTextWidth();
        line->layout.endLayout();
        m_lines.insert(m_text, line);
    }
    const QTextLine text = line->layout.lineAt(0);
    const qreal yoff = (rect.height() - line->height) / 2;
    qreal xoff = 0;
    if (flags & Qt::AlignRight)
        xoff = rect.width() - line->width;
    else if (flags & Qt::AlignHCenter)
        xoff = (rect.width() - line->width) / 2;
    const QRectF bounds(rect.x() + xoff, rect.y() + yoff, line->width, line->height);
    // The line itself is placed by its advance, as drawText places it.
    if (flags & Qt::AlignRight)
        xoff = rect.width() - text.horizontalAdvance();
    else if (flags & Qt::AlignHCenter)
        xoff = (rect.width() - text.horizontalAdvance()) / 2;
    const bool clips = !rect.contains(bounds);
    if (clips) {
        painter.save();
        painter.setClipRect(rect, Qt::IntersectClip);
    }
    text.draw(&painter, QPointF(rect.x() + xoff, rect.y() + yoff));
    if (clips)
        painter.restore();
}

} // namespace platform
