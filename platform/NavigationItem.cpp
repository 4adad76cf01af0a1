/*
 * Keeps what the bar shows for one controller: a title override, one left item, an ordered list of
 * right items and the back-button flag. It lives as a child object of that controller, and `of`
 * finds it there again rather than the controller storing it. Every setter, every adopted item's
 * own change and the controller's title change all end in the one `changed` signal, so a bar
 * listening to it redraws on any edit.
 */
#include "NavigationItem.h"

#include "BarButtonItem.h"
#include "ScreenController.h"

namespace platform {

NavigationItem::NavigationItem(ScreenController *controller)
    : QObject(controller), m_controller(controller)
{
    connect(controller, &ScreenController::titleChanged, this, &NavigationItem::changed);
}

NavigationItem *NavigationItem::of(ScreenController *controller)
{
    if (!controller)
        return nullptr;
    // Only a direct child counts. A new item is parented to the controller, so the next call finds
    // it.
    auto *item = controller->findChild<NavigationItem *>(QString(), Qt::FindDirectChildrenOnly);
    return item ? item : new NavigationItem(controller);
}

QString NavigationItem::title() const
{
    // A null m_title means no override. An empty title set through setTitle is not null and still
    // overrides the controller's title.
    if (!m_title.isNull() || !m_controller)
        return m_title;
    return m_controller->title();
}

void NavigationItem::setTitle(const QString &title)
{
    m_title = title;
    emit changed();
}

BarButtonItem *NavigationItem::leftBarButtonItem() const
{
    return m_left;
}

void NavigationItem::setLeftBarButtonItem(BarButtonItem *item)
{
    adopt(item);
    m_left = item;
    emit changed();
}

BarButtonItem *NavigationItem::rightBarButtonItem() const
{
    // Entries are guarded pointers, so an item deleted elsewhere reads as null here.
    return m_right.isEmpty() ? nullptr : m_right.first().data();
}

void NavigationItem::setRightBarButtonItem(BarButtonItem *item)
{
    setRightBarButtonItems(item ? QList<BarButtonItem *>{item} : QList<BarButtonItem *>{});
}

QList<BarButtonItem *> NavigationItem::rightBarButtonItems() const
{
    QList<BarButtonItem *> items;
    // Items deleted since they were set are skipped, so the list can be shorter than the one
    // passed in.
    for (const auto &item : m_right)
        if (item)
            items.append(item);
    return items;
}

void NavigationItem::setRightBarButtonItems(const QList<BarButtonItem *> &items)
{
    m_right.clear();
    for (BarButtonItem *item : items) {
        adopt(item);
        m_right.append(item);
    }
    emit changed();
}

void NavigationItem::setHidesBackButton(bool hides)
{
    m_hidesBackButton = hides;
    emit changed();
}

void NavigationItem::adopt(BarButtonItem *item)
{
    if (!item)
        return;
    // An item that already has a parent keeps it, and the item is not deleted when replaced.
    if (!item->parent())
        item->setParent(this);
    // A changed text or state redraws the bar; connecting twice is harmless with UniqueConnection.
    connect(item, &BarButtonItem::changed, this, &NavigationItem::changed, Qt::UniqueConnection);
}

} // namespace platform
