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
    texts.refusalTitle = Localization::localized("photoReadKOTit");
    texts.refusalButton = Localization::localized("saveImgOKBtn");
    texts.missing = Localization::localized("photoReadKOMissing");
    texts.notRegular = Localization::localized("photoReadKONotFile");
    texts.empty = Localization::localized("photoReadKOEmpty");
    texts.notAnImage = Localization::localized("photoReadKONotImage");
    texts.tooLarge = Localization::localized("photoReadKOTooLarge");
    texts.corrupt = Localization::localized("photoReadKOCorrupt");
    return texts;
}

platform::ShareSheet::Texts PhotoTexts::share()
{
    return {Localization::localized("shareCopy"), Localization::localized("shareOpenWith"),
            Localization::localized("shareEmail"), Localization::localized("alertCancel")};
}
