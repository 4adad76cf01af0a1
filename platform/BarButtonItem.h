#pragma once

#include <QColor>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

namespace platform {

// One item of a navigation bar: a titled button, a system item drawn with our own texts and
// icons, or a custom view (an activity indicator, say). Pressing it runs its action.
class BarButtonItem : public QObject
{
    Q_OBJECT
public:
    enum class SystemItem
    {
        Done,
        Cancel,
        Save,
        Refresh,
        Trash,
        Action
    };
    using Action = std::function<void()>;

    explicit BarButtonItem(const QString &title, Action action = {}, QObject *parent = nullptr);
    explicit BarButtonItem(SystemItem item, Action action = {}, QObject *parent = nullptr);
    // The bar shows `view` in place of a button; the item owns it.
    explicit BarButtonItem(QWidget *customView, QObject *parent = nullptr);
    ~BarButtonItem() override;

    QString title() const { return m_title; }
    void setTitle(const QString &title);
    // The item's icon; null for text items.
    QImage image() const { return m_image; }
    // Shows an icon in place of the title, which stays the button's accessible name.
    void setImage(const QImage &image);
    std::optional<SystemItem> systemItem() const { return m_system; }
    QWidget *customView() const { return m_customView; }
    // Done and Save confirm: their text is bold.
    bool isProminent() const;

    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    // An invalid colour (the default) takes the bar's tint.
    QColor tintColor() const { return m_tint; }
    void setTintColor(const QColor &color);

    void setAction(Action action) { m_action = std::move(action); }
    // Runs the action when the item is enabled.
    void trigger();

    // The localized text of a system item (also the accessible name of icon items).
    static QString systemTitle(SystemItem item);
    // The icon name of a system item, empty for the items shown as text.
    static QString systemIconName(SystemItem item);

signals:
    void changed();

private:
    QString m_title;
    QImage m_image;
    std::optional<SystemItem> m_system;
    QPointer<QWidget> m_customView;
    bool m_enabled = true;
    QColor m_tint;
    Action m_action;
};

} // namespace platform
