#include "ActivityIndicatorView.h"

#include <QPainter>
#include <QVariantAnimation>

namespace platform {

ActivityIndicatorView::ActivityIndicatorView(Style style, QWidget *parent)
    : QWidget(parent), m_color(style == Style::White ? QColor(Qt::white) : QColor(Qt::gray)),
      m_turn(new QVariantAnimation(this))
{
    setFixedSize(kSize, kSize);
    setAttribute(Qt::WA_TranslucentBackground);
    m_turn->setStartValue(0);
    m_turn->setEndValue(kSpokes);
    m_turn->setDuration(1000);
    m_turn->setLoopCount(-1);
    connect(m_turn, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        const int step = value.toInt() % kSpokes;
        if (step != m_step) {
            m_step = step;
            update();
        }
    });
}

// Stopped, the wheel draws nothing rather than hiding: whoever holds it (a navigation bar)
// decides when it is shown, and a wheel without a parent never becomes a window of its own.
void ActivityIndicatorView::startAnimating()
{
    if (m_turn->state() != QAbstractAnimation::Running)
        m_turn->start();
    update();
}

void ActivityIndicatorView::stopAnimating()
{
    m_turn->stop();
    update();
}

bool ActivityIndicatorView::isAnimating() const
{
    return m_turn->state() == QAbstractAnimation::Running;
}

void ActivityIndicatorView::paintEvent(QPaintEvent *)
{
    if (!isAnimating())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(width() / 2.0, height() / 2.0);
    const qreal outer = kSize / 2.0 - 1;
    for (int i = 0; i < kSpokes; ++i) {
        // The leading spoke is the brightest, the ones behind it fade.
        QColor spoke = m_color;
        spoke.setAlphaF(float(0.25 + 0.75 * ((i - m_step + kSpokes) % kSpokes) / (kSpokes - 1)));
        painter.save();
        painter.rotate(i * 360.0 / kSpokes);
        painter.setPen(QPen(spoke, 2.0, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(0, -outer * 0.5), QPointF(0, -outer));
        painter.restore();
    }
}

} // namespace platform
