#pragma once

#include "platform/ImagePickerController.h"
#include "platform/PhotoAlbum.h"
#include "platform/ShareSheet.h"

// The app's own words for the platform's photo picker, photo album and share sheet, from the app's
// localization table, handed to them by the screens that open them.
class PhotoTexts
{
public:
    static platform::ImagePickerController::Texts picker();
    static platform::ShareSheet::Texts share();
    // The failed save's message: its reason, where it is one the user can act on.
    static QString saveFailure(platform::PhotoAlbum::SaveFailure failure);
};
