/*
 * Lays out one button per item in a row, with null items as flexible spaces sharing the width left
 * over, and paints the bar colour behind them. setItems rebuilds the buttons and lays them out;
 * each resize lays them out again.
 */
#include "Toolbar.h"

#include "BarButton.h"
#include "BarButtonItem.h"

#include <QPainter>

namespace platform {

namespace {
constexpr int kSideMargin = 8;
constexpr int kSpacing = 8;
} // namespace

Toolbar::Toolbar(QWidget *parent) : QWidget(parent) {}

void Toolbar::setItems(const QList<BarButtonItem *> &items)
{
    // Buttons already destroyed elsewhere read as null through QPointer and are skipped.
    for (const QPointer<BarButton> &button : std::as_const(m_slots))
        delete button.data();
    m_slots.clear();
    for (BarButtonItem *item : items) {
        if (!item) {
            m_slots << nullptr;
            continue;
        }
        // Adopting parentless items keeps them alive as long as the toolbar.
        if (!item->parent())
            item->setParent(this);
        auto *button = new BarButton(item, this);
        // Tab reaches the buttons; a click leaves the focus where it is.
        button->setFocusPolicy(Qt::TabFocus);
        button->setBarTint(m_tint);
        button->show();
        m_slots << button;
    }
    layoutItems();
}

QList<BarButton *> Toolbar::buttons() const
{
    QList<BarButton *> shown;
    for (const QPointer<BarButton> &button : m_slots) {
        if (button)
            shown << button;
    }
    return shown;
}

void Toolbar::setBarTintColor(const QColor &color)
{
    m_barTint = color;
    update();
}

void Toolbar::setTintColor(const QColor &color)
{
    m_tint = color;
    for (BarButton *button : buttons())
        button->setBarTint(color);
}

void Toolbar::layoutItems()
{
    int fixedWidth = 0;
    int flexibleCount = 0;
    for (const QPointer<BarButton> &button : std::as_const(m_slots)) {
        if (button)
            fixedWidth += button->sizeHint().width();
        else
            ++flexibleCount;
    }
    const int gaps = qMax(0, int(m_slots.size()) - 1) * kSpacing;
    // With width 400, buttons 60 and 80 wide and one flexible space (3 slots): gaps 16, room = 400
    // - 16 - 140 - 16 = 228. Two flexible spaces would get 114 each; integer division drops any
    // remainder.
    const int room = qMax(0, width() - 2 * kSideMargin - fixedWidth - gaps);
    const int flexibleWidth = flexibleCount ? room / flexibleCount : 0;
    int x = kSideMargin;
    for (const QPointer<BarButton> &button : std::as_const(m_slots)) {
        if (!button) {
            x += flexibleWidth + kSpacing;
            continue;
        }
        const int w = button->sizeHint().width();
        // Each button spans the full bar height at its hinted width.
        button->setGeometry(x, 0, w, height());
        x += w + kSpacing;
    }
}

void Toolbar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_barTint);
}

void Toolbar::resizeEvent(QResizeEvent *)
{
    layoutItems();
}

} // namespace platform
