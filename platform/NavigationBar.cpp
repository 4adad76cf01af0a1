/*
 * Paints a fixed-height bar with a bold, elided, centred title and places item widgets along its
 * left and right edges. setContent tears down the previous side widgets through clearSides and
 * builds new ones through widgetFor. layoutSides then positions them and computes the title
 * rectangle that paintEvent draws into; resizeEvent reruns the layout. Focus held by one of the
 * old buttons is parked on the window's key holder and then handed to the matching new button.
 */
#include "NavigationBar.h"

#include "BarButton.h"
#include "BarButtonItem.h"
#include "Window.h"

#include <QApplication>
#include <QPainter>

namespace platform {

NavigationBar::NavigationBar(QWidget *parent)
    : QWidget(parent), m_barTint(QColor(247, 247, 247)), m_tint(QColor(0, 122, 255)),
      m_titleColor(Qt::black)
{
    setFixedHeight(kHeight);
}

void NavigationBar::setBarTintColor(const QColor &color)
{
    m_barTint = color;
    update();
}

void NavigationBar::setTintColor(const QColor &color)
{
    m_tint = color;
    // Only existing buttons are retinted; setContent passes m_tint to the buttons it makes later.
    for (auto *button : findChildren<BarButton *>())
        button->setBarTint(color);
}

void NavigationBar::setTitleColor(const QColor &color)
{
    m_titleColor = color;
    update();
}

void NavigationBar::setContent(const Content &content)
{
    // The buttons are made anew. One with the focus hands it to its successor (the button of
    // the same item, or the new back button), not to whatever control comes next in the
    // window; without a successor the window holds the keys.
    auto *focused = qobject_cast<BarButton *>(QApplication::focusWidget());
    // Only focus inside this bar is carried over to the new buttons.
    if (focused && !isAncestorOf(focused))
        focused = nullptr;
    // Held as a QPointer, so an item deleted while the bar is rebuilt reads as null.
    const QPointer<BarButtonItem> focusedItem = focused ? focused->item() : nullptr;
    const bool backFocused = focused && focused->isBackButton();
    if (focused)
        Window::keyHolder(this)->setFocus(Qt::OtherFocusReason);
    clearSides();
    m_title = content.title;
    // Left items take the place of the back button; it appears only when there are none.
    if (content.left.isEmpty() && content.showsBack) {
        m_back = new BarButton(content.backTitle, this);
        m_back->setBarTint(m_tint);
        connect(m_back, &QAbstractButton::clicked, this, &NavigationBar::backRequested);
        m_back->show();
        // The back button is the first left widget, so it sits at the left edge.
        m_leftWidgets.append(m_back.data());
    }
    for (BarButtonItem *item : content.left)
        m_leftWidgets.append(widgetFor(item));
    for (BarButtonItem *item : content.right)
        m_rightWidgets.append(widgetFor(item));
    layoutSides();
    update();
    // buttonFor returns null for a null item, and the focus then stays with the key holder.
    if (BarButton *successor = backFocused ? m_back.data() : buttonFor(focusedItem))
        successor->setFocus(Qt::OtherFocusReason);
}

QWidget *NavigationBar::widgetFor(BarButtonItem *item)
{
    // A custom view is reparented into the bar and recorded, so that clearSides hands it back
    // instead of deleting it.
    if (QWidget *view = item->customView()) {
        view->setParent(this);
        view->show();
        m_customViews.append(view);
        return view;
    }
    auto *button = new BarButton(item, this);
    button->setBarTint(m_tint);
    button->show();
    return button;
}

void NavigationBar::clearSides()
{
    // Buttons go later, since a button's own press may change the items. Custom views
    // belong to their items: they leave the bar but live on.
    for (const auto &list : {m_leftWidgets, m_rightWidgets}) {
        for (const auto &widget : list) {
            // QPointer entries turn null when their widget was deleted elsewhere.
            if (!widget)
                continue;
            widget->hide();
            if (m_customViews.contains(widget))
                widget->setParent(nullptr);
            else
                widget->deleteLater();
        }
    }
    m_customViews.clear();
    m_leftWidgets.clear();
    m_rightWidgets.clear();
    m_back = nullptr;
}

BarButton *NavigationBar::buttonFor(const BarButtonItem *item) const
{
    for (auto *button : findChildren<BarButton *>())
        if (item && button->item() == item && !button->isHidden())
            return button;
    return nullptr;
}

QList<QWidget *> NavigationBar::widgetsInReadingOrder() const
{
    QList<QWidget *> widgets;
    // Left widgets are placed in list order from the left edge. Right widgets are placed from the
    // right edge inwards, so right items [A, B] read as B, A.
    for (const auto &widget : m_leftWidgets)
        if (widget)
            widgets.append(widget);
    // The right side is laid out from the bar's edge inwards.
    for (auto it = m_rightWidgets.crbegin(); it != m_rightWidgets.crend(); ++it)
        if (*it)
            widgets.append(*it);
    return widgets;
}

void NavigationBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutSides();
}

void NavigationBar::layoutSides()
{
    int left = kSideMargin;
    for (const auto &widget : std::as_const(m_leftWidgets)) {
        if (!widget)
            continue;
        // Each widget is capped at a third of the bar's width and at the bar's height, then
        // centred vertically. At width 390 the cap is 130 pixels.
        const QSize size = widget->sizeHint().boundedTo(QSize(width() / 3, kHeight));
        widget->setGeometry(left, (kHeight - size.height()) / 2, size.width(), size.height());
        left += size.width();
    }
    int right = width() - kSideMargin;
    for (const auto &widget : std::as_const(m_rightWidgets)) {
        if (!widget)
            continue;
        const QSize size = widget->sizeHint().boundedTo(QSize(width() / 3, kHeight));
        right -= size.width();
        widget->setGeometry(right, (kHeight - size.height()) / 2, size.width(), size.height());
    }
    // The title stays centred on the bar while it fits between the two sides.
    const int side = qMax(left, width() - right) + kSideMargin;
    // The title box is symmetric about the bar's centre, using the wider side. At width 400, with
    // the left side ending at 60 and the right side starting at 330, side = max(60, 70) + 8 = 78,
    // giving x 78 and width 244. When the sides leave no room, the width clamps to 0.
    m_titleRect = QRect(side, 0, qMax(0, width() - 2 * side), kHeight);
}

void NavigationBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_barTint);
    // A one-pixel line along the bottom edge, in a darker shade of the bar colour.
    painter.fillRect(QRect(0, height() - 1, width(), 1), m_barTint.darker(125));
    QFont font = this->font();
    font.setPixelSize(kTitlePixels);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(m_titleColor);
    const QString shown =
        QFontMetrics(font).elidedText(m_title, Qt::ElideRight, m_titleRect.width());
    painter.drawText(m_titleRect, Qt::AlignCenter, shown);
}

} // namespace platform
