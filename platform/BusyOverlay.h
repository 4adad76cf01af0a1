#pragma once

#include <QPointer>
#include <QWidget>

namespace platform {

class ActivityIndicatorView;

// Shows that work is under way over a widget: a dark rounded square with a turning wheel in
// its middle, over a clear layer that takes the clicks, taps and keys meant for what is
// under it, so that nothing is started twice while the work runs. Escape passes through to
// the screen. It covers its parent, follows its size, and gives the keyboard focus back
// when it goes.
class BusyOverlay : public QWidget
{
    Q_OBJECT
public:
    explicit BusyOverlay(QWidget *over);
    ~BusyOverlay() override;

    ActivityIndicatorView *indicator() const { return m_indicator; }

    static constexpr int kSide = 64;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    // Tab stays here too: the controls under the overlay wait.
    bool focusNextPrevChild(bool) override { return true; }
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fitParent();

    ActivityIndicatorView *m_indicator;
    QPointer<QWidget> m_focusBefore;
};

} // namespace platform
