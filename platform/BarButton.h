#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QImage>
#include <QPointer>

namespace platform {

class BarButtonItem;

// The button a bar draws for an item (or for going back): its text or tinted icon, dimmed
// while pressed or disabled. Space, Return and Enter press it; with the focus from the
// keyboard it shows the focus ring in its tint.
class BarButton : public QAbstractButton
{
    Q_OBJECT
public:
    // A button for `item`; pressing it triggers the item.
    explicit BarButton(BarButtonItem *item, QWidget *parent = nullptr);
    // The back button: a chevron and `title`.
    explicit BarButton(const QString &title, QWidget *parent = nullptr);

    BarButtonItem *item() const { return m_item; }
    bool isBackButton() const { return m_back; }
    // The bar's tint, used unless the item has its own.
    void setBarTint(const QColor &color);
    QColor effectiveTint() const;
    // Takes the item's text, icon and state again.
    void refresh();

    QSize sizeHint() const override;

    static constexpr int kFontPixels = 17;
    static constexpr int kPadding = 6;
    static constexpr int kChevronWidth = 13;
    static constexpr qreal kRingHeight = 32;
    // Where the focus ring is drawn.
    QRectF ringRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QFont textFont() const;

    QPointer<BarButtonItem> m_item;
    bool m_back = false;
    QImage m_image;
    QColor m_barTint;
};

} // namespace platform
