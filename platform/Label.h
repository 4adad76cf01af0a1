#pragma once

#include "View.h"

#include <QCache>
#include <QFont>
#include <QString>
#include <QTextLayout>
#include <optional>

namespace platform {

// A text label: one font, one colour, aligned left, centred or right, the text block
// centred on the middle of the frame. With word wrapping the text breaks into lines (up to
// `numberOfLines`, 0 for any number). Text taller than the frame spills over it instead of
// being cut. When asked, the font shrinks until the text fits the frame's width (and, for
// wrapped text, its height).
class Label : public View
{
    Q_OBJECT
public:
    explicit Label(const QRectF &frame = {}, QWidget *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text);
    QFont font() const { return m_font; }
    void setFont(const QFont &font);
    QColor textColor() const { return m_color; }
    void setTextColor(const QColor &color);
    Qt::Alignment textAlignment() const { return m_alignment; }
    void setTextAlignment(Qt::Alignment alignment);
    void setNumberOfLines(int lines);
    void setWordWrap(bool wrap);
    void setAdjustsFontSizeToFitWidth(bool adjusts);

    // The font the text is drawn with now, after any shrinking.
    QFont fittedFont() const;
    // How many times the text has been drawn; tests check that nothing redraws in vain.
    int drawCount() const { return m_drawCount; }

protected:
    void draw(QPainter &painter) override;
    void layoutSubviews() override;
    // The part of the widget that a change of text repaints: all of it here.
    virtual QRect textChangeRect() const { return rect(); }

private:
    void changed();
    int textFlags() const;
    bool fits(const QFont &font) const;
    QFont fitFont() const;
    // Draws one line of text exactly as QPainter::drawText would, from a layout kept per
    // text: shaping the text is the dearest part of a repaint.
    void drawSingleLine(QPainter &painter, const QRectF &rect, int flags);
    // Where drawText puts the text in `rect`, worked out once per text, font and rectangle.
    QRectF drawnTextBounds(QPainter &painter, const QRectF &rect, int flags);

    QString m_text;
    QFont m_font;
    QColor m_color{Qt::black};
    Qt::Alignment m_alignment = Qt::AlignLeft;
    int m_numberOfLines = 1;
    bool m_wordWrap = false;
    bool m_adjustsFontSize = false;
    int m_drawCount = 0;
    mutable std::optional<QFont> m_fitted; // the font that fits the text, once worked out
    mutable QCache<QString, QFont> m_fittedByText{8};
    // Laid-out single lines by text, for the font they were laid out in. A counting label
    // shows a handful of texts again and again.
    struct Line
    {
        QTextLayout layout;
        qreal height = 0;
        qreal width = 0;
    };
    QCache<QString, Line> m_lines{8};
    QFont m_linesFont;
    Qt::LayoutDirection m_linesDirection = Qt::LeftToRight;
    struct DrawnText
    {
        QString text;
        QFont font;
        QRectF rect;
        int flags = 0;
        QRectF bounds;
    };
    std::optional<DrawnText> m_drawnText;
};

} // namespace platform
