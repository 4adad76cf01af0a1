/*
 * Builds and paints a legend row of two entries, each a round swatch followed by its label. The
 * constructor uses FittedText::place to give the widget whole-point geometry that covers labels
 * starting above the row and running 30 points past its end, and it keeps the offset at which the
 * frame's origin lands. It also shrinks each label's font once, to fit half the row's width plus
 * 15 points. paintEvent then draws at that offset from the stored entries and fonts.
 */
#include "ChartLegendView.h"

#include "FittedText.h"
#include "HistoryStyle.h"

#include "platform/Fonts.h"

#include <QPainter>

namespace {
constexpr qreal kSwatch = 10;
constexpr qreal kSwatchTop = -0.625;
constexpr qreal kLabelTop = -5.625;
constexpr qreal kLabelHeight = 20;
constexpr qreal kFontSize = 10;
constexpr int kLabelFlags = Qt::AlignLeft | Qt::AlignVCenter;
} // namespace

ChartLegendView::ChartLegendView(const QRectF &frame, const Entry &first, const Entry &second,
                                 QWidget *parent)
    : QWidget(parent), m_frame(frame), m_entries{first, second}
{
    const qreal L = frame.width();
    // The labels start a little above the row and the second one runs past its end.
    const QRectF ink(0, kLabelTop, L + 30, frame.height() - kLabelTop);
    const auto placement = FittedText::place(frame, ink);
    setGeometry(placement.geometry);
    m_origin = placement.origin;
    const QFont font = platform::Fonts::system(kFontSize);
    for (int i = 0; i < 2; ++i)
        m_fonts[i] =
            FittedText::fit(font, m_entries[i].text, QSizeF(L / 2 + 15, kLabelHeight), kLabelFlags);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ChartLegendView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(m_origin);
    const qreal L = m_frame.width();
    const QColor gray = HistoryStyle::darkGray();
    for (int i = 0; i < 2; ++i) {
        // The first entry starts at the row's left edge and the second at its middle; e.g. a
        // 200-point row puts the second swatch at x = 100 and its label at x = 115.
        const qreal x = i == 0 ? 0 : L / 2;
        // A round swatch with a 1-point border inside its bounds.
        const QRectF swatch(x, kSwatchTop, kSwatch, kSwatch);
        painter.setPen(Qt::NoPen);
        painter.setBrush(gray);
        painter.drawEllipse(swatch);
        painter.setBrush(m_entries[i].color);
        painter.drawEllipse(swatch.adjusted(1, 1, -1, -1));
        painter.setPen(gray);
        painter.setFont(m_fonts[i]);
        painter.drawText(QRectF(x + 15, kLabelTop, L / 2 + 15, kLabelHeight), kLabelFlags,
                         m_entries[i].text);
    }
}
