/*
 * Turns which photo sources exist into the first step, and a sheet button index into a source.
 */
#include "PhotoSourceChoice.h"

PhotoSourceChoice::Step PhotoSourceChoice::firstStep(bool cameraAvailable, bool libraryAvailable)
{
    if (cameraAvailable && libraryAvailable)
        return Step::AskWithSheet;
    if (cameraAvailable)
        return Step::OpenCamera;
    if (libraryAvailable)
        return Step::OpenLibrary;
    return Step::Nothing;
}

std::optional<PhotoSourceChoice::SourceType>
PhotoSourceChoice::sourceForSheetButton(int index, int cancelIndex)
{
    if (index == cancelIndex)
        return std::nullopt;
    // "Take" is the first button other than cancel: with cancel at 2, index 0 is the camera and
    // index 1 the library.
    const int takeIndex = cancelIndex == 0 ? 1 : 0;
    return index == takeIndex ? SourceType::Camera : SourceType::PhotoLibrary;
}
