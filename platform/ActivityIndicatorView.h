#pragma once

#include <QColor>
#include <QWidget>

class QVariantAnimation;

namespace platform {

// A small turning wheel of spokes that shows work in progress; blank while stopped.
class ActivityIndicatorView : public QWidget
{
    Q_OBJECT
public:
    enum class Style
    {
        White,
        Gray
    };
    explicit ActivityIndicatorView(Style style = Style::White, QWidget *parent = nullptr);

    void startAnimating();
    void stopAnimating();
    bool isAnimating() const;
    QColor color() const { return m_color; }

    QSize sizeHint() const override { return QSize(kSize, kSize); }

    static constexpr int kSize = 20;
    static constexpr int kSpokes = 12;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_color;
    QVariantAnimation *m_turn;
    int m_step = 0;
};

} // namespace platform
