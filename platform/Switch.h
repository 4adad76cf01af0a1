#pragma once

#include <QAbstractButton>
#include <QColor>

class QVariantAnimation;

namespace platform {

// An on/off switch: a rounded track that fills with the on-colour and a knob that slides.
// valueChanged is sent only when the user flips it, never by setOn.
class Switch : public QAbstractButton
{
    Q_OBJECT
public:
    explicit Switch(QWidget *parent = nullptr);

    static constexpr QSize kSize{51, 31};

    bool isOn() const { return isChecked(); }
    void setOn(bool on, bool animated);
    void setOnTintColor(const QColor &color);
    QColor onTintColor() const { return m_onTint; }

    QSize sizeHint() const override { return kSize; }

signals:
    void valueChanged(bool on);

protected:
    void paintEvent(QPaintEvent *event) override;
    bool hitButton(const QPoint &pos) const override { return rect().contains(pos); }

private:
    void slideTo(bool on, bool animated);

    QColor m_onTint{52, 199, 89};
    qreal m_knobPosition = 0.0; // 0 off, 1 on
    QVariantAnimation *m_slide = nullptr;
};

} // namespace platform
