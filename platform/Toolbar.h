#pragma once

#include <QColor>
#include <QList>
#include <QPointer>

#include "BarButtonItem.h"
#include <QWidget>

namespace platform {

class BarButton;

// A bar of items laid out from left to right; a flexible space (kFlexibleSpace in the list)
// takes what room is left. Tab reaches its buttons, but a click does not move the focus to
// them, so pressing one leaves a text field editing.
class Toolbar : public QWidget
{
    Q_OBJECT
public:
    static inline BarButtonItem *const kFlexibleSpace = nullptr;

    explicit Toolbar(QWidget *parent = nullptr);

    // Items without a parent become the toolbar's.
    void setItems(const QList<BarButtonItem *> &items);
    QList<BarButton *> buttons() const;
    void setBarTintColor(const QColor &color);
    // Colour of the items.
    void setTintColor(const QColor &color);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutItems();

    QList<QPointer<BarButton>> m_slots; // null: flexible space
    QColor m_barTint{247, 247, 247};
    QColor m_tint{0, 122, 255};
};

} // namespace platform
