#pragma once

namespace platform {

class ActionSheet;

// Told which choice of an action sheet was pressed (the cancel button's index when the
// sheet was dismissed without a choice).
class ActionSheetDelegate
{
public:
    virtual ~ActionSheetDelegate() = default;
    virtual void actionSheetClickedButtonAtIndex(ActionSheet *actionSheet, int buttonIndex) = 0;
};

} // namespace platform
