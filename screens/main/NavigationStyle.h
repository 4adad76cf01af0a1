#pragma once

namespace platform {
class NavigationController;
class ScreenController;
} // namespace platform

// The navigation controller every screen that the main screen opens comes in: a bar in the
// theme colour with white items and a white title, not translucent.
class NavigationStyle
{
public:
    // A new navigation controller, styled, with `root` as its only screen.
    static platform::NavigationController *wrap(platform::ScreenController *root);
};
