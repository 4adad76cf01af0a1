#pragma once

#include <QAbstractButton>
#include <QColor>

class QVariantAnimation;

namespace platform {

// An on/off switch: a rounded track that fills with the on-colour and a knob that slides.
// valueChanged is sent only when the user flips it (a click or tap, Space or Return), never
// by setOn. It takes the focus from the keyboard only, so a click leaves the focus where it
// is; with the focus it shows the focus mark around the track. The arrow keys are left to
// the widget around it (a table moves between its rows).
class Switch : public QAbstractButton
{
    Q_OBJECT
public:
    explicit Switch(QWidget *parent = nullptr);

    // The track; the widget leaves room around it for the focus mark.
    static constexpr QSize kSize{51, 31};
    static constexpr int kRingRoom = 3;

    bool isOn() const { return isChecked(); }
    void setOn(bool on, bool animated);
    void setOnTintColor(const QColor &color);
    QColor onTintColor() const { return m_onTint; }

    QSize sizeHint() const override { return kSize + QSize(2 * kRingRoom, 2 * kRingRoom); }

signals:
    void valueChanged(bool on);

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool hitButton(const QPoint &pos) const override { return rect().contains(pos); }

private:
    void slideTo(bool on, bool animated);

    QColor m_onTint{52, 199, 89};
    qreal m_knobPosition = 0.0; // 0 off, 1 on
    QVariantAnimation *m_slide = nullptr;
};

} // namespace platform
