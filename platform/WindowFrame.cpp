#include "WindowFrame.h"

#include "KineticScrolling.h"

#include <QEvent>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QWindow>

namespace platform {

namespace {
// Some window managers tell the decorations' size a little after the window is shown.
constexpr int kLateDecorationsMs = 500;
} // namespace

WindowFrame::Placement WindowFrame::placement(const QRect &available, const QMargins &margins,
                                              const QSize &content, bool fills, int scrollBarWidth)
{
    const QRect room = available.marginsRemoved(margins);
    Placement result;
    result.scrolls = content.height() > room.height();
    QSize size = room.size();
    if (!fills) {
        const int bar = result.scrolls ? scrollBarWidth : 0;
        size = QSize(content.width() + bar, content.height()).boundedTo(room.size());
    }
    const QPoint offset((room.width() - size.width()) / 2, (room.height() - size.height()) / 2);
    result.geometry = QRect(room.topLeft() + offset, size);
    return result;
}

WindowFrame::WindowFrame(QWidget *content, bool fills) : m_fills(fills)
{
    setWindowTitle(content->windowTitle());
    setFrameShape(QFrame::NoFrame);
    // The content has a size of its own; on a screen wider than it, it stands in the middle.
    setWidgetResizable(false);
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // The frame itself is no stop of the Tab chain; Tab to a control below the fold still
    // scrolls it into view.
    setFocusPolicy(Qt::NoFocus);
    QPalette palette = viewport()->palette();
    palette.setColor(QPalette::Window, Qt::black);
    viewport()->setPalette(palette);
    viewport()->setAutoFillBackground(true);
    // A filled screen is a phone's: flicks scroll it, no bar takes its width.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setWidget(content);
}

WindowFrame::~WindowFrame()
{
    // The content goes first, while the frame is still whole: it looks for the frame on
    // its way out.
    delete takeWidget();
}

void WindowFrame::placeIn(const QRect &available, const QMargins &margins)
{
    const Placement place = placement(available, margins, widget() ? widget()->size() : QSize(),
                                      m_fills, verticalScrollBar()->sizeHint().width());
    m_available = available;
    m_margins = margins;
    m_scrolls = place.scrolls;
    if (!m_fills)
        setVerticalScrollBarPolicy(place.scrolls ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    if (place.scrolls)
        KineticScrolling::enable(viewport(), QScroller::TouchGesture);
    // Where it stands now, at its new size.
    const QRect kept(geometry().topLeft(), place.geometry.size());
    setFixedSize(place.geometry.size());
    if (!m_placed || !available.contains(kept.marginsAdded(margins)))
        setGeometry(place.geometry);
    m_placed = true;
}

void WindowFrame::bringIntoView(const QWidget *widget, const QRect &area)
{
    auto *frame = widget ? qobject_cast<WindowFrame *>(widget->window()) : nullptr;
    QWidget *content = frame ? frame->widget() : nullptr;
    if (!content || !content->isAncestorOf(widget))
        return;
    const QPoint topLeft = widget->mapTo(content, area.topLeft());
    // The far edges first, then the near ones, which win where the area is larger than the
    // view. A point on the view's far edge counts as shown: the edges just past the area.
    frame->ensureVisible(topLeft.x() + area.width(), topLeft.y() + area.height(), 0, 0);
    frame->ensureVisible(topLeft.x(), topLeft.y(), 0, 0);
}

void WindowFrame::followScreen()
{
    m_followsScreen = true;
    if (isVisible())
        watchScreen();
}

bool WindowFrame::event(QEvent *event)
{
    const bool handled = QScrollArea::event(event);
    if (!m_followsScreen)
        return handled;
    switch (event->type()) {
    case QEvent::Show:
        watchScreen();
        QTimer::singleShot(kLateDecorationsMs, this, &WindowFrame::placeAgainIfChanged);
        placeAgainIfChanged();
        break;
    case QEvent::Move:
    case QEvent::Resize:
        placeAgainIfChanged();
        break;
    default:
        break;
    }
    return handled;
}

void WindowFrame::watchScreen()
{
    QWindow *handle = windowHandle();
    if (m_watchingScreen || !handle)
        return;
    m_watchingScreen = true;
    auto followArea = [this](QScreen *screen) {
        if (screen)
            connect(screen, &QScreen::availableGeometryChanged, this,
                    &WindowFrame::placeAgainIfChanged, Qt::UniqueConnection);
        placeAgainIfChanged();
    };
    connect(handle, &QWindow::screenChanged, this, followArea);
    followArea(handle->screen());
}

void WindowFrame::placeAgainIfChanged()
{
    const QWindow *handle = windowHandle();
    if (!m_placed || !handle || !handle->screen())
        return;
    // No decorations told yet: keep the ones assumed.
    const QMargins told = handle->frameMargins();
    const QMargins margins = told.isNull() ? m_margins : told;
    const QRect available = handle->screen()->availableGeometry();
    if (margins != m_margins || available != m_available)
        placeIn(available, margins);
}

} // namespace platform
