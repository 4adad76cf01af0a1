#pragma once

#include <QPointF>
#include <functional>

namespace platform {

class View;

// Animated changes of view positions. Inside animateWithSpring(), moves made through
// setCenter() glide to their new place along a damped spring; outside, they take effect
// at once (stopping any glide of that view). A glide's timer runs only until it arrives.
class ViewAnimation
{
public:
    struct Spring
    {
        double duration = 1.0; // seconds
        double dampingRatio = 1.0;
        double initialVelocity = 0; // in whole distances per second
    };

    static void animateWithSpring(const Spring &spring, const std::function<void()> &changes);
    static void setCenter(View *view, const QPointF &center);
    static bool isAnimating(const View *view);

    // Where a spring stands at `progress` (0 to 1) of its duration, as a fraction of the
    // distance: starts at 0, may overshoot, settles at 1 by the end.
    static double springProgress(double progress, const Spring &spring);
};

} // namespace platform
