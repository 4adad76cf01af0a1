#include "Toolbar.h"

#include "Fonts.h"
#include "Localization.h"

#include <QPainter>
#include <QToolButton>

namespace platform {

namespace {
constexpr int kSideMargin = 8;
constexpr int kSpacing = 8;
} // namespace

Toolbar::Item Toolbar::Item::system(SystemItem item, std::function<void()> action)
{
    const char *key = item == SystemItem::Cancel ? "systemItemCancel"
                      : item == SystemItem::Save ? "systemItemSave"
                                                 : "systemItemDone";
    return {Localization::localized(key), std::move(action), false};
}

Toolbar::Toolbar(QWidget *parent) : QWidget(parent) {}

void Toolbar::setItems(const QList<Item> &items)
{
    qDeleteAll(m_buttons);
    m_buttons.clear();
    m_items = items;
    for (const Item &item : items) {
        if (item.flexible) {
            m_buttons << nullptr;
            continue;
        }
        auto *button = new QToolButton(this);
        button->setText(item.title);
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoRaise(true);
        button->setFont(Fonts::system(17));
        if (item.action)
            connect(button, &QToolButton::clicked, this, item.action);
        m_buttons << button;
    }
    m_buttons.removeAll(nullptr);
    styleButtons();
    layoutItems();
}

void Toolbar::setBarTintColor(const QColor &color)
{
    m_barTint = color;
    update();
}

void Toolbar::setTintColor(const QColor &color)
{
    m_tint = color;
    styleButtons();
}

void Toolbar::styleButtons()
{
    for (QToolButton *button : std::as_const(m_buttons))
        button->setStyleSheet(QStringLiteral("QToolButton { color: %1; border: none; }")
                                  .arg(m_tint.name(QColor::HexArgb)));
}

void Toolbar::layoutItems()
{
    int fixedWidth = 0;
    int flexibleCount = 0;
    for (const Item &item : std::as_const(m_items))
        flexibleCount += item.flexible ? 1 : 0;
    for (QToolButton *button : std::as_const(m_buttons))
        fixedWidth += button->sizeHint().width();
    const int gaps = qMax(0, int(m_items.size()) - 1) * kSpacing;
    const int room = qMax(0, width() - 2 * kSideMargin - fixedWidth - gaps);
    const int flexibleWidth = flexibleCount ? room / flexibleCount : 0;
    int x = kSideMargin;
    int buttonIndex = 0;
    for (const Item &item : std::as_const(m_items)) {
        if (item.flexible) {
            x += flexibleWidth + kSpacing;
            continue;
        }
        QToolButton *button = m_buttons.at(buttonIndex++);
        const int w = button->sizeHint().width();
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
