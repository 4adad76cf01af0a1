#pragma once

#include <QPointer>
#include <QRectF>
#include <QWidget>

namespace platform {

// The app's one top-level window, sized to the main screen's bounds in points, showing
// its root view controller over the whole of it. An Escape that no widget with the focus
// took goes to the screen presented on top.
class Window : public QWidget
{
    Q_OBJECT
public:
    explicit Window(const QRectF &bounds, QWidget *parent = nullptr);

    void setRootViewController(QWidget *controller);
    QWidget *rootViewController() const { return m_root; }
    void makeKeyAndVisible();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QPointer<QWidget> m_root;
};

} // namespace platform
