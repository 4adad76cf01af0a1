/*
 * Holds one navigation bar item's title, optional icon, enabled flag, tint and action, and emits
 * changed() when the title, enabled flag or tint changes and on every setImage(). System items
 * take their title from Localization, and Refresh, Trash and Action also take an icon from
 * ImageLibrary. A custom-view item keeps only its widget, which the destructor deletes.
 */
#include "BarButtonItem.h"

#include "ImageLibrary.h"
#include "Localization.h"

namespace platform {

BarButtonItem::BarButtonItem(const QString &title, Action action, QObject *parent)
    : QObject(parent), m_title(title), m_action(std::move(action))
{
}

BarButtonItem::BarButtonItem(SystemItem item, Action action, QObject *parent)
    : QObject(parent), m_title(systemTitle(item)), m_system(item), m_action(std::move(action))
{
    // An empty icon name leaves m_image null, so Done, Cancel and Save are shown as text.
    const QString icon = systemIconName(item);
    if (!icon.isEmpty())
        m_image = ImageLibrary::imageNamed(icon);
}

BarButtonItem::BarButtonItem(QWidget *customView, QObject *parent)
    : QObject(parent), m_customView(customView)
{
}

BarButtonItem::~BarButtonItem()
{
    // m_customView is a QPointer: if the view was deleted elsewhere, data() is null and deleting
    // it does nothing.
    delete m_customView.data();
}

bool BarButtonItem::isProminent() const
{
    return m_system == SystemItem::Done || m_system == SystemItem::Save;
}

void BarButtonItem::setTitle(const QString &title)
{
    // Equal values return early so listeners see no changed() without a change; setImage() has no
    // such check and always emits.
    if (m_title == title)
        return;
    m_title = title;
    emit changed();
}

void BarButtonItem::setImage(const QImage &image)
{
    m_image = image;
    emit changed();
}

void BarButtonItem::setEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    emit changed();
}

void BarButtonItem::setTintColor(const QColor &color)
{
    if (m_tint == color)
        return;
    m_tint = color;
    emit changed();
}

void BarButtonItem::trigger()
{
    // Disabled items and items without an action ignore the trigger.
    if (m_enabled && m_action)
        m_action();
}

QString BarButtonItem::systemTitle(SystemItem item)
{
    switch (item) {
    case SystemItem::Done:
        return Localization::localized("navDone");
    case SystemItem::Cancel:
        return Localization::localized("navCancel");
    case SystemItem::Save:
        return Localization::localized("navSave");
    case SystemItem::Refresh:
        return Localization::localized("navRefresh");
    case SystemItem::Trash:
        return Localization::localized("navTrash");
    case SystemItem::Action:
        return Localization::localized("navAction");
    }
    // Reached only for a value outside the listed enumerators, which gets an empty title.
    return {};
}

QString BarButtonItem::systemIconName(SystemItem item)
{
    switch (item) {
    case SystemItem::Refresh:
        return QStringLiteral("ic_nav_refresh.png");
    case SystemItem::Trash:
        return QStringLiteral("ic_nav_trash.png");
    case SystemItem::Action:
        return QStringLiteral("ic_nav_action.png");
    default:
        return {};
    }
}

} // namespace platform
