// The screens the main screen opens, each in a styled navigation controller of its own, and
// photo capture: the source, the picker, and the stamped picture for the photo screen.
#include "AppDelegate.h"
#include "NavigationStyle.h"
#include "ViewController.h"

#include "screens/history/GraphViewController.h"
#include "screens/photo/ImageLabels.h"
#include "screens/photo/PhotoSourceChoice.h"
#include "screens/photo/PhotoTexts.h"
#include "screens/photo/PhotoViewController.h"
#include "screens/photo/StampJob.h"
#include "screens/photo/StampTexts.h"
#include "screens/settings/SettingsViewController.h"

#include "platform/ActionSheet.h"
#include "platform/AlertView.h"
#include "platform/Application.h"
#include "platform/Localization.h"
#include "platform/NavigationController.h"
#include "platform/PhotoAlbum.h"

using platform::ImagePickerController;
using platform::Localization;
using Source = ImagePickerController::SourceType;

void ViewController::openSettings()
{
    presentViewController(NavigationStyle::wrap(new SettingsViewController), true);
}

void ViewController::openGraph()
{
    presentViewController(NavigationStyle::wrap(new GraphViewController), true);
}

void ViewController::openSettingsEditRelAltitude()
{
    // The table scrolls to the relative-altitude row once the screen is in place.
    auto *settings = new SettingsViewController;
    QPointer<SettingsViewController> held(settings);
    presentViewController(NavigationStyle::wrap(settings), true, [held] {
        if (held)
            held->positioningOnRelAltitude();
    });
}

void ViewController::openShareSavePhoto(const QImage &picture)
{
    presentViewController(NavigationStyle::wrap(new PhotoViewController(picture)), true);
}

void ViewController::takeOrChoosePhoto()
{
    using Step = PhotoSourceChoice::Step;
    switch (PhotoSourceChoice::firstStep(
        ImagePickerController::isSourceTypeAvailable(Source::Camera),
        ImagePickerController::isSourceTypeAvailable(Source::PhotoLibrary))) {
    case Step::AskWithSheet: {
        auto *sheet =
            new platform::ActionSheet({}, this, Localization::localized("alertCancel"), {},
                                      {Localization::localized("alertPhotoTake"),
                                       Localization::localized("alertPhotoChoose")});
        sheet->showInView(this);
        break;
    }
    case Step::OpenCamera:
        displayImagePickerWithSourceType(Source::Camera);
        break;
    case Step::OpenLibrary:
        displayImagePickerWithSourceType(Source::PhotoLibrary);
        break;
    case Step::Nothing: {
        // Neither a camera nor a Pictures folder: say so, and where the folder would be.
        auto *alert = new platform::AlertView(
            Localization::localized("photoNoSourceTit"),
            Localization::localized("photoNoSourceTxt").arg(platform::PhotoAlbum::folder()),
            nullptr, Localization::localized("saveImgOKBtn"));
        alert->showInView(this);
        break;
    }
    }
}

void ViewController::actionSheetClickedButtonAtIndex(platform::ActionSheet *actionSheet,
                                                     int buttonIndex)
{
    if (const auto source =
            PhotoSourceChoice::sourceForSheetButton(buttonIndex, actionSheet->cancelButtonIndex()))
        displayImagePickerWithSourceType(*source);
}

void ViewController::displayImagePickerWithSourceType(Source source)
{
    auto *picker = new ImagePickerController;
    picker->setDelegate(this);
    picker->setSourceType(source);
    picker->setTexts(PhotoTexts::picker());
    // The stamp fills its picture with the photo: a library photo need not be decoded larger.
    picker->setPhotoCoverSize({ImageLabels::kPictureWidth, ImageLabels::kPictureHeight});
    presentViewController(picker, true, [source] {
        // The library's light chooser wants the dark status bar; the camera keeps the light
        // one. The light style returns when this screen or the photo screen appears.
        if (source != Source::Camera && platform::Application::shared())
            platform::Application::shared()->setStatusBarStyle(
                platform::Application::StatusBarStyle::Default, false);
    });
}

void ViewController::imagePickerControllerDidCancel(ImagePickerController *)
{
    dismissViewController(true);
}

void ViewController::imagePickerControllerDidFinishPickingMedia(ImagePickerController *,
                                                                const platform::PickedMedia &media)
{
    const QImage photo = media.originalImage;
    QPointer<ViewController> self(this);
    dismissViewController(true, [self, photo] {
        if (!self)
            return;
        // The readings of this moment: the place, the absolute pressure, the GPS altitude.
        AppDelegate *app = AppDelegate::shared();
        const SettingsItem &settings = app->currentSettings();
        const StampTexts texts =
            StampTexts::make(app->currentCity, self->currentPressure(), self->currentGPSAltitude(),
                             settings.pressureUnit, settings.altitudeUnit);
        // Stamped off the UI thread; the screen shows that it is at work meanwhile.
        StampJob::start(self, photo, texts, [self](const std::optional<QImage> &stamped) {
            if (!stamped) {
                // A photo without pixels, or one too extreme in shape to fill the picture:
                // say so instead of opening an empty photo screen.
                auto *alert =
                    new platform::AlertView(Localization::localized("photoReadKOTit"),
                                            Localization::localized("photoStampKOTxt"), nullptr,
                                            Localization::localized("saveImgOKBtn"));
                alert->showInView(self);
                return;
            }
            self->openShareSavePhoto(*stamped);
        });
    });
}
