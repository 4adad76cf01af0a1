/*
 * Fills the platform's text bundles for the picker and the share sheet from localization keys, and
 * picks the message for a failed save. Each call builds a new bundle from the table and returns it
 * by value.
 */
#include "PhotoTexts.h"

#include "platform/Localization.h"

using platform::Localization;

platform::ImagePickerController::Texts PhotoTexts::picker()
{
    platform::ImagePickerController::Texts texts;
    texts.libraryTitle = Localization::localized("pickerTitle");
    texts.emptyLibrary = Localization::localized("pickerEmpty");
    texts.cancel = Localization::localized("alertCancel");
    texts.noCamera = Localization::localized("pickerNoCamera");
    // The read-failure texts: one shared title and button, then one message for each reason a
    // picked photo could not be read.
    texts.refusalTitle = Localization::localized("photoReadKOTit");
    // The refusal alert's button reuses the save alert's OK label.
    texts.refusalButton = Localization::localized("saveImgOKBtn");
    texts.missing = Localization::localized("photoReadKOMissing");
    texts.notRegular = Localization::localized("photoReadKONotFile");
    texts.empty = Localization::localized("photoReadKOEmpty");
    texts.noPermission = Localization::localized("photoReadKONoPermission");
    texts.notAnImage = Localization::localized("photoReadKONotImage");
    texts.unsupported = Localization::localized("photoReadKOUnsupported");
    texts.tooLarge = Localization::localized("photoReadKOTooLarge");
    texts.corrupt = Localization::localized("photoReadKOCorrupt");
    return texts;
}

platform::ShareSheet::Texts PhotoTexts::share()
{
    // Aggregate initialization: the four strings fill the Texts fields in their declaration order,
    // so reordering either list swaps the labels.
    return {Localization::localized("shareCopy"), Localization::localized("shareOpenWith"),
            Localization::localized("shareEmail"), Localization::localized("alertCancel")};
}

QString PhotoTexts::saveFailure(platform::PhotoAlbum::SaveFailure failure)
{
    using Failure = platform::PhotoAlbum::SaveFailure;
    // Every enumerator is listed and there is no default, so a compiler can warn when a new reason
    // goes unhandled.
    switch (failure) {
    case Failure::ReadOnly:
        return Localization::localized("saveImgKOReadOnly");
    case Failure::DiskFull:
        return Localization::localized("saveImgKODiskFull");
    case Failure::NoFolder:
        return Localization::localized("saveImgKONoFolder");
    case Failure::None:
    case Failure::NoPicture:
    case Failure::Other:
        break;
    }
    // The generic text, for reasons without a message of their own and for any value the switch
    // does not return on.
    return Localization::localized("saveImgKOTxt");
}
