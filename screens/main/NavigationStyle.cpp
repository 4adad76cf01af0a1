/*
 * Creates a navigation controller around root and styles its bar before returning it, so screens
 * opened from the main screen share one look.
 */
#include "NavigationStyle.h"

#include "Theme.h"

#include "platform/NavigationBar.h"
#include "platform/NavigationController.h"

platform::NavigationController *NavigationStyle::wrap(platform::ScreenController *root)
{
    auto *navigation = new platform::NavigationController(root);
    platform::NavigationBar *bar = navigation->navigationBar();
    bar->setBarTintColor(Theme::themeColor());
    bar->setTintColor(Qt::white);
    bar->setTitleColor(Qt::white);
    bar->setTranslucent(false);
    return navigation;
}
