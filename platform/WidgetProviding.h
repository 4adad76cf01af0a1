#pragma once

#include <QMargins>
#include <functional>

namespace platform {

// What a today view asks of the widget it hosts.
enum class WidgetUpdateResult
{
    NewData = 0,
    NoData = 1,
    Failed = 2
};

class WidgetProviding
{
public:
    virtual ~WidgetProviding() = default;
    // The widget brings its content up to date and calls `completionHandler` once.
    virtual void widgetPerformUpdateWithCompletionHandler(
        const std::function<void(WidgetUpdateResult)> &completionHandler) = 0;
    // The margins the widget wants around its content, given the view's proposal.
    virtual QMargins widgetMarginInsetsForProposedMarginInsets(const QMargins &proposed) = 0;
};

} // namespace platform
