#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>
#include <functional>

class QToolButton;

namespace platform {

// A bar of buttons laid out from left to right; a flexible space takes what room is left.
// Its buttons never take the focus, so pressing one leaves a text field editing.
class Toolbar : public QWidget
{
    Q_OBJECT
public:
    enum class SystemItem
    {
        Cancel,
        Save,
        Done
    };
    struct Item
    {
        QString title;
        std::function<void()> action;
        bool flexible = false;

        static Item system(SystemItem item, std::function<void()> action);
        static Item flexibleSpace() { return {{}, {}, true}; }
    };

    explicit Toolbar(QWidget *parent = nullptr);

    void setItems(const QList<Item> &items);
    QList<QToolButton *> buttons() const { return m_buttons; }
    void setBarTintColor(const QColor &color);
    // Colour of the buttons' titles.
    void setTintColor(const QColor &color);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutItems();
    void styleButtons();

    QList<Item> m_items;
    QList<QToolButton *> m_buttons;
    QColor m_barTint{247, 247, 247};
    QColor m_tint{0, 122, 255};
};

} // namespace platform
