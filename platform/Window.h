#pragma once

#include "WindowFrame.h"

#include <QPointer>
#include <QRectF>
#include <QWidget>

namespace platform {

// The app's one window, sized to the main screen's bounds in points, showing its root
// view controller over the whole of it. On a real screen it stands in a frame that keeps
// its size and scrolls it where the screen is lower (WindowFrame). An Escape that no
// widget with the focus took goes to the screen presented on top.
class Window : public QWidget
{
    Q_OBJECT
public:
    explicit Window(const QRectF &bounds, QWidget *parent = nullptr);
    ~Window() override;

    void setRootViewController(QWidget *controller);
    QWidget *rootViewController() const { return m_root; }
    // Shows the window; on a real screen in its frame, placed on the screen's available area.
    void makeKeyAndVisible();
    // Puts the window in its frame, placed in `available` with the window manager's
    // decorations `margins`; `fillsScreen` as the main screen tells.
    void placeIn(const QRect &available, const QMargins &margins, bool fillsScreen);
    WindowFrame *frame() const { return m_frame; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QPointer<QWidget> m_root;
    QPointer<WindowFrame> m_frame;
};

} // namespace platform
