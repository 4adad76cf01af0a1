#pragma once

#include <QMargins>
#include <QRect>
#include <QScrollArea>

namespace platform {

// The top-level frame around the app's window on a real screen. It shows the window at the
// window's own size (the device class the screens are laid out for) and scrolls it where
// the screen is lower than that. It is placed so that the window manager's decorations
// (title bar, borders) stay on the screen's available area as well, and placed again once
// their real size is known or when the area changes (a panel added, a phone turned).
class WindowFrame : public QScrollArea
{
    Q_OBJECT
public:
    // Where the frame's client area goes: inside `available` less the decorations
    // `margins`, centred; as large as the `content` (with a scroll bar of `scrollBarWidth`
    // beside it when the content is taller than the room) or, when the window `fills` the
    // screen, the whole room.
    struct Placement
    {
        QRect geometry;
        bool scrolls = false;
    };
    static Placement placement(const QRect &available, const QMargins &margins,
                               const QSize &content, bool fills, int scrollBarWidth);

    // Takes `content` in at its own size; `fills` as for placement().
    WindowFrame(QWidget *content, bool fills);
    ~WindowFrame() override;

    // Sizes the frame for `available` and `margins`, and moves it there unless it already
    // lies whole inside the area.
    void placeIn(const QRect &available, const QMargins &margins);
    // From now on places the frame again whenever the decorations the window manager tells
    // or the available area of the frame's screen differ from those it was placed for.
    void followScreen();
    bool scrolls() const { return m_scrolls; }
    // Scrolls the frame that `widget` stands in, if it stands in one, as little as needed to
    // show `area` of it (in the widget's coordinates): for a focus mark inside a control
    // taller than the frame's view, such as a table's row.
    static void bringIntoView(const QWidget *widget, const QRect &area);

protected:
    bool event(QEvent *event) override;

private:
    void watchScreen();
    void placeAgainIfChanged();

    bool m_fills;
    bool m_scrolls = false;
    bool m_placed = false;
    bool m_followsScreen = false;
    bool m_watchingScreen = false;
    QRect m_available;
    QMargins m_margins;
};

} // namespace platform
