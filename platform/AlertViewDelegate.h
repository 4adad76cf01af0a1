#pragma once

namespace platform {

class AlertView;

// Told which button of an alert was pressed.
class AlertViewDelegate
{
public:
    virtual ~AlertViewDelegate() = default;
    virtual void alertViewClickedButtonAtIndex(AlertView *alertView, int buttonIndex) = 0;
};

} // namespace platform
