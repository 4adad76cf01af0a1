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
    // Buttons of the sheet, before its cancel button.
    static constexpr int kTakeIndex = 0;
    static constexpr int kChooseIndex = 1;

    static Step firstStep(bool cameraAvailable, bool libraryAvailable);
    // The source for the sheet's button `index`; none for its cancel button.
    static std::optional<SourceType> sourceForSheetButton(int index, int cancelIndex);
};
