#pragma once

#include "BarButtonItem.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

namespace platform {

class ScreenController;

// What a navigation bar shows while a controller is on top: its title (the controller's
// own unless set here) and its left and right items. Items without a parent become
// children of this object; replacing an item does not delete it.
class NavigationItem : public QObject
{
    Q_OBJECT
public:
    // The controller's item, made on first use.
    static NavigationItem *of(ScreenController *controller);

    QString title() const;
    void setTitle(const QString &title);

    BarButtonItem *leftBarButtonItem() const;
    void setLeftBarButtonItem(BarButtonItem *item);
    BarButtonItem *rightBarButtonItem() const;
    void setRightBarButtonItem(BarButtonItem *item);
    // Right items from the bar's edge inwards.
    QList<BarButtonItem *> rightBarButtonItems() const;
    void setRightBarButtonItems(const QList<BarButtonItem *> &items);

    // A left item replaces the back item; this hides it also without one.
    bool hidesBackButton() const { return m_hidesBackButton; }
    void setHidesBackButton(bool hides);

signals:
    void changed();

private:
    explicit NavigationItem(ScreenController *controller);
    void adopt(BarButtonItem *item);

    QPointer<ScreenController> m_controller;
    QString m_title;
    QPointer<BarButtonItem> m_left;
    QList<QPointer<BarButtonItem>> m_right;
    bool m_hidesBackButton = false;
};

} // namespace platform
