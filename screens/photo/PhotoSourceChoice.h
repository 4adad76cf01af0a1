#pragma once

#include "platform/ImagePickerController.h"

#include <optional>

// Where the camera button takes the user: a sheet to choose between camera and library when
// both are there, straight to the one that is, or nowhere.
class PhotoSourceChoice
{
public:
    using SourceType = platform::ImagePickerController::SourceType;
    enum class Step
    {
        AskWithSheet,
        OpenCamera,
        OpenLibrary,
        Nothing
    };
    static Step firstStep(bool cameraAvailable, bool libraryAvailable);
    // The source for the sheet's button `index`: the camera for "take", the first button
    // other than cancel, the library for any other; none for the cancel button.
    static std::optional<SourceType> sourceForSheetButton(int index, int cancelIndex);
};
