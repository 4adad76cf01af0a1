#pragma once

#include <QColor>
#include <QMargins>
#include <QPoint>
#include <QPointer>
#include <QWidget>
#include <functional>

namespace platform {

class WidgetProviding;

// The desktop's today view: a small frameless window that stays on the desktop, under other
// windows, hosts one widget controller with the margins it asks for, and can be placed by
// dragging it anywhere (a short press without moving still reaches the widget's controls).
class TodayView : public QWidget
{
    Q_OBJECT
public:
    // The widget's process: makes the Qt application, the view and the controller, asks the
    // controller for an update once, then runs the event loop and returns its result.
    static int main(int &argc, char **argv, const QString &name,
                    const std::function<QWidget *()> &makeController);

    explicit TodayView(QWidget *parent = nullptr);

    // Takes over `controller`, which must also be a WidgetProviding: applies its margins,
    // sizes the view around it and asks it for one update.
    void setWidgetController(QWidget *controller);
    QWidget *widgetController() const { return m_controller; }

    // The margins the view proposes to its widget.
    static QMargins proposedMarginInsets() { return {16, 8, 16, 8}; }
    static QColor backgroundColor();

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watchForPlacing(QWidget *widget);
    bool placeBy(QWidget *watched, const QPoint &globalPosition);

    QPointer<QWidget> m_controller;
    QPoint m_pressAt;       // global position of the press, while a button is held
    QPoint m_windowAtPress; // where the view was then
    bool m_pressed = false;
    bool m_placing = false;
};

} // namespace platform
