#pragma once

#include "BarButton.h"
#include "BarButtonItem.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QWidget>

namespace platform {

// The bar at the top of a navigation controller: the top controller's title in the middle,
// its left items (or a back button) on the left and its right items on the right. The bar is
// opaque; translucency is kept for whoever asks.
class NavigationBar : public QWidget
{
    Q_OBJECT
public:
    explicit NavigationBar(QWidget *parent = nullptr);

    static constexpr int kHeight = 44;
    static constexpr int kSideMargin = 8;
    static constexpr int kTitlePixels = 17;

    // Background of the bar.
    QColor barTintColor() const { return m_barTint; }
    void setBarTintColor(const QColor &color);
    // Colour of the items and the back button.
    QColor tintColor() const { return m_tint; }
    void setTintColor(const QColor &color);
    QColor titleColor() const { return m_titleColor; }
    void setTitleColor(const QColor &color);
    bool isTranslucent() const { return m_translucent; }
    void setTranslucent(bool translucent) { m_translucent = translucent; }

    // What the bar shows; an empty `backTitle` with no left items shows no back button.
    struct Content
    {
        QString title;
        bool showsBack = false;
        QString backTitle;
        QList<BarButtonItem *> left;
        QList<BarButtonItem *> right;
    };
    void setContent(const Content &content);

    QString title() const { return m_title; }
    // Null when the bar shows no back button.
    BarButton *backButton() const { return m_back; }
    // The button drawn for `item`; null for custom views and items not shown.
    BarButton *buttonFor(const BarButtonItem *item) const;
    // The buttons and views of both sides from left to right, as they are read.
    QList<QWidget *> widgetsInReadingOrder() const;
    // Where the title is drawn, between the side groups.
    QRect titleRect() const { return m_titleRect; }

signals:
    void backRequested();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *widgetFor(BarButtonItem *item);
    void clearSides();
    void layoutSides();

    QColor m_barTint;
    QColor m_tint;
    QColor m_titleColor;
    bool m_translucent = false;
    QString m_title;
    QPointer<BarButton> m_back;
    QList<QPointer<QWidget>> m_leftWidgets;
    QList<QPointer<QWidget>> m_rightWidgets;
    QList<QPointer<QWidget>> m_customViews;
    QRect m_titleRect;
};

} // namespace platform
