/*
 * Runs the app's main screen through a Qt Test suite: each test presses a button or key and checks
 * which sheet, alert, picker or navigation-wrapped screen appears over it, and what closing that
 * screen restores. initTestCase sets process-wide environment once. init resets the app, points
 * the Pictures folder into the test home and builds a new ShownMainScreen, which cleanup destroys.
 * Helpers read the presented state back from the screen's presentedViewController or from the
 * window's children, and tabbing turns a run of Tab presses into button names so keyboard order
 * can be compared as plain lists.
 */
#include "MainScreenFixture.h"

#include "screens/history/GraphViewController.h"
#include "screens/photo/FixturePhoto.h"
#include "screens/photo/ImageLabels.h"
#include "screens/photo/PhotoViewController.h"
#include "screens/settings/SettingsViewController.h"

#include "Theme.h"

#include "platform/ActionSheet.h"
#include "platform/AlertView.h"
#include "platform/BarButton.h"
#include "platform/Button.h"
#include "platform/FocusRing.h"
#include "platform/ImagePickerController.h"
#include "platform/NavigationBar.h"
#include "platform/NavigationController.h"
#include "platform/PhotoLibraryModel.h"
#include "platform/PhotoLibraryView.h"
#include "platform/TableView.h"
#include "platform/TableViewCell.h"

#include <QListView>
#include <QPushButton>

using platform::ImagePickerController;
using Source = ImagePickerController::SourceType;

// The main screen's buttons and photo capture. The camera is a stand-in module whose presence
// the test switches; the library is the Pictures folder of the test's home.
class TestMainScreenNavigation : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    // Each _data slot adds rows, and QTest runs the slot of the same name once per row, which
    // reads its columns with QFETCH.
    void cameraButtonBySources_data();
    void cameraButtonBySources();
    void sheetAnswers_data();
    void sheetAnswers();
    void libraryPhotoIsStampedAndShown();
    void cameraPhotoIsStampedAndShown();
    void cancelledPickerPresentsNothing();
    void photoWithoutPixelsGivesAnAlert();
    void refusedFileKeepsTheWindowUsable();
    void historyButtonOpensAFreshHistoryScreen();
    void settingsButtons_data();
    void settingsButtons();
    void escapeClosesEachScreen_data();
    void escapeClosesEachScreen();
    void ctrlQQuits();
    void mainScreenTabOrder_data();
    void mainScreenTabOrder();
    void mainScreenKeysPressButtons_data();
    void mainScreenKeysPressButtons();
    void photoScreenKeys();

private:
    // A fresh main screen, with or without a barometer, in the active window.
    void showMainScreen(bool barometer);
    // The main screen's buttons by name.
    QMap<QString, QWidget *> mainButtons() const;
    // Presses Tab (with `modifiers`) on the focus `presses` times; the names of the stops.
    QStringList tabbing(int presses, const QMap<QString, QWidget *> &names,
                        Qt::KeyboardModifiers modifiers = Qt::NoModifier) const;

    // Camera presence goes through the environment; library presence is whether the Pictures
    // folder exists on disk.
    void setSources(bool camera, bool library);
    // Null when nothing is presented or when the presented controller is not a picker, such as a
    // navigation controller.
    ImagePickerController *presentedPicker() const;
    // Searches every descendant of the window; if there are several, the first found is used, and
    // null means none.
    platform::ActionSheet *sheet() const;
    // Null unless a navigation controller is presented with a photo screen on top of it.
    PhotoViewController *presentedPhotoScreen() const;
    void waitForPresentation() const;
    // Dereferences the presented picker without a check, so it may only be called while a picker
    // is shown.
    QListView *listedGrid() const;

    // Outlives single tests; its home path roots the config and pictures folders.
    MainScreenApp m_app;
    // Rebuilt by init and by tests that need another screen size or a barometer, and dropped in
    // cleanup.
    std::unique_ptr<ShownMainScreen> m_shown;
};

void TestMainScreenNavigation::initTestCase()
{
    // Set once, before any screen exists, so every test's screen loads this camera module;
    // setSources then switches its presence per test.
    qputenv("VINDEMARK_CAMERA_MODULE", VINDEMARK_FAKE_CAMERA_MODULE);
    // The encyclopedia page without a web engine: its fallback is enough here.
    qputenv("VINDEMARK_WEBPAGE_MODULE", m_app.homePath("no/vindemark_webpage.so").toUtf8());
    // init only opens the user-dirs file, so its folder must already exist.
    QDir().mkpath(m_app.homePath("config"));
}

void TestMainScreenNavigation::init()
{
    // Runs before the file and the screen below, so the screen is built on the reset app.
    m_app.reset();
    // The XDG user-dirs file maps the Pictures folder to the test home's pictures folder; Truncate
    // rewrites it for each test.
    QFile dirs(m_app.homePath("config") + "/user-dirs.dirs");
    QVERIFY(dirs.open(QIODevice::WriteOnly | QIODevice::Truncate));
    dirs.write("XDG_PICTURES_DIR=\"" + m_app.homePath("pictures").toUtf8() + "\"\n");
    dirs.close();
    // Every test starts with both sources; tests that need fewer call setSources again before
    // pressing the camera button.
    setSources(true, true);
    // cameraPhotoIsStampedAndShown sets this variable, and the process environment outlives the
    // test, so it is cleared here.
    qunsetenv("VINDEMARK_FAKE_SHOT");
    // Built last, once the environment and folders it reads are in place.
    m_shown = std::make_unique<ShownMainScreen>();
}

void TestMainScreenNavigation::cleanup()
{
    // Destroys the window and its children, so alerts or sheets from one test are never found by
    // the next test's findChildren.
    m_shown.reset();
}

void TestMainScreenNavigation::setSources(bool camera, bool library)
{
    qputenv("VINDEMARK_FAKE_CAMERA", camera ? "1" : "0");
    QDir pictures(m_app.homePath("pictures"));
    // Removing the folder recursively also deletes any photos that earlier steps saved into it.
    if (library)
        QDir().mkpath(pictures.path());
    else
        pictures.removeRecursively();
}

ImagePickerController *TestMainScreenNavigation::presentedPicker() const
{
    return qobject_cast<ImagePickerController *>(m_shown->screen->presentedViewController());
}

platform::ActionSheet *TestMainScreenNavigation::sheet() const
{
    const auto sheets = m_shown->window.findChildren<platform::ActionSheet *>();
    return sheets.isEmpty() ? nullptr : sheets.first();
}

PhotoViewController *TestMainScreenNavigation::presentedPhotoScreen() const
{
    // The photo screen is wrapped in a navigation controller, so the top controller is unwrapped
    // here.
    auto *navigation =
        qobject_cast<platform::NavigationController *>(m_shown->screen->presentedViewController());
    return navigation ? qobject_cast<PhotoViewController *>(navigation->topViewController())
                      : nullptr;
}

void TestMainScreenNavigation::waitForPresentation() const
{
    // The presenter hides once the presented screen is in place.
    QTRY_VERIFY(!m_shown->screen->isVisible());
}

QListView *TestMainScreenNavigation::listedGrid() const
{
    // The library view is null when the picker has no library, as with the camera source.
    platform::PhotoLibraryView *library = presentedPicker()->library();
    if (!library)
        return nullptr;
    // The folder is read off the UI thread.
    (void)QTest::qWaitFor([library] { return library->model()->isListed(); }, 5000);
    return library->model()->isListed() ? library->grid() : nullptr;
}

void TestMainScreenNavigation::cameraButtonBySources_data()
{
    QTest::addColumn<bool>("camera");
    QTest::addColumn<bool>("library");
    QTest::addColumn<QString>("shown");
    // Rows map the two sources to what one press shows: both give a choice, one goes straight to
    // it, and none gives an alert.
    QTest::newRow("both: the sheet") << true << true << "sheet";
    QTest::newRow("camera only: the camera") << true << false << "camera";
    QTest::newRow("library only: the library") << false << true << "library";
    QTest::newRow("none: an alert") << false << false << "alert";
}

void TestMainScreenNavigation::cameraButtonBySources()
{
    QFETCH(bool, camera);
    QFETCH(bool, library);
    QFETCH(QString, shown);
    setSources(camera, library);
    auto *app = platform::Application::shared();
    // Starts light and without animation, so the library row can see the status bar turn dark
    // while the camera row sees it stay light.
    app->setStatusBarStyle(platform::Application::StatusBarStyle::LightContent, false);
    m_shown->screen->btnCamera()->click();
    if (shown == u"sheet") {
        QVERIFY(sheet());
        // Cancel plus two choices; Cancel's index is looked up rather than assumed.
        QCOMPARE(sheet()->numberOfButtons(), 3);
        QCOMPARE(sheet()->buttonTitleAtIndex(sheet()->cancelButtonIndex()), QString("Cancel"));
        QStringList others;
        // The titles are gathered in index order without Cancel, so the comparison also checks
        // that the take button comes before the choose button.
        for (int i = 0; i < 3; ++i)
            if (i != sheet()->cancelButtonIndex())
                others << sheet()->buttonTitleAtIndex(i);
        QCOMPARE(others, QStringList({"Take photo", "Choose from library"}));
        // Saves a screenshot to the test output folder, or to the temp folder if none is set; the
        // check fails only if saving fails.
        QVERIFY(m_shown->window.grab().save(
            qEnvironmentVariable("VINDEMARK_TEST_OUTPUT", QDir::tempPath()) +
            "/ViewController-photo-sheet.png"));
        QVERIFY(!presentedPicker());
    } else if (shown == u"alert") {
        // Neither source: the button says so, and where the Pictures folder would be.
        QVERIFY(!sheet());
        // The alert is shown in the window itself; no controller is presented.
        QVERIFY(!m_shown->screen->presentedViewController());
        const auto alerts = m_shown->window.findChildren<platform::AlertView *>();
        QCOMPARE(alerts.size(), 1);
        QCOMPARE(alerts.first()->title(), QString("No camera or Pictures folder"));
        // The path comes from the user-dirs file that init wrote.
        QCOMPARE(alerts.first()->message(),
                 QString("Connect a camera, or create your Pictures folder (%1), to add a photo.")
                     .arg(m_app.homePath("pictures")));
    } else {
        QVERIFY(!sheet());
        QVERIFY(presentedPicker());
        // The camera row expects Source::Camera and the library row expects Source::PhotoLibrary.
        const Source source = shown == u"camera" ? Source::Camera : Source::PhotoLibrary;
        QCOMPARE(presentedPicker()->sourceType(), source);
        // The status bar style is compared only after the picker is fully in place.
        waitForPresentation();
        // The library's chooser turns the status bar dark; the camera keeps it light.
        QCOMPARE(app->statusBarStyle(), source == Source::Camera
                                            ? platform::Application::StatusBarStyle::LightContent
                                            : platform::Application::StatusBarStyle::Default);
    }
}

void TestMainScreenNavigation::sheetAnswers_data()
{
    QTest::addColumn<QString>("press");
    QTest::addColumn<QString>("opens");
    QTest::newRow("cancel does nothing") << "Cancel"
                                         << "nothing";
    QTest::newRow("take opens the camera") << "Take photo"
                                           << "camera";
    QTest::newRow("choose opens the library") << "Choose from library"
                                              << "library";
}

void TestMainScreenNavigation::sheetAnswers()
{
    QFETCH(QString, press);
    QFETCH(QString, opens);
    // Called directly, with init's two sources, so the sheet is what it brings up.
    m_shown->screen->takeOrChoosePhoto();
    QVERIFY(sheet());
    // Finds the button by title because Cancel's place is not fixed, and stops at the first match
    // since the click may remove the sheet.
    for (int i = 0; i < sheet()->numberOfButtons(); ++i)
        if (sheet()->buttonTitleAtIndex(i) == press) {
            QTest::mouseClick(sheet()->buttonAt(i), Qt::LeftButton);
            break;
        }
    // Every answer, Cancel included, removes the sheet, but not at once.
    QTRY_VERIFY(!sheet());
    if (opens == u"nothing") {
        QVERIFY(!m_shown->screen->presentedViewController());
        return;
    }
    QVERIFY(presentedPicker());
    QCOMPARE(presentedPicker()->sourceType(),
             opens == u"camera" ? Source::Camera : Source::PhotoLibrary);
}

void TestMainScreenNavigation::libraryPhotoIsStampedAndShown()
{
    const QString path = m_app.homePath("pictures") + "/walk.jpg";
    // The only file in Pictures, a 600x800 JPEG at quality 95, so the grid should list exactly one
    // row.
    QVERIFY(fixturePhoto(600, 800).save(path, "jpeg", 95));
    m_shown->screen->displayImagePickerWithSourceType(Source::PhotoLibrary);
    waitForPresentation();
    QListView *grid = listedGrid();
    QVERIFY(grid);
    QTRY_COMPARE(grid->model()->rowCount(), 1);
    // Clicks the centre of row 0's tile in viewport coordinates, as a user's click would.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualRect(grid->model()->index(0, 0)).center());
    QTRY_VERIFY(presentedPhotoScreen());
    PhotoViewController *photo = presentedPhotoScreen();
    // The stamped image is 900x1400 whatever the source: 600x800 here, 4000x3000 in the camera
    // test.
    QCOMPARE(photo->imageBkgShare().size(), QSize(900, 1400));
    // Picked before any reading or place name: the stamp says so, with no invented 0.00.
    const auto placeholders =
        ImageLabels::createImagesLocation(QImage(path), "---", "--.- -", "--.- -");
    QVERIFY(placeholders);
    QCOMPARE(photo->imageBkgShare(), *placeholders);
    // The photo screen comes in the app's styled navigation controller.
    auto *navigation = platform::NavigationController::of(photo);
    QCOMPARE(navigation->navigationBar()->barTintColor(), Theme::themeColor());
    QCOMPARE(navigation->navigationBar()->tintColor(), QColor(Qt::white));
    QCOMPARE(navigation->navigationBar()->titleColor(), QColor(Qt::white));
    QVERIFY(!navigation->navigationBar()->isTranslucent());
    // Closing it brings the main screen back.
    photo->closeNav();
    // Both conditions are polled, since the main screen can reappear before the presentation is
    // cleared.
    QTRY_VERIFY(m_shown->screen->isVisible());
    QTRY_VERIFY(!m_shown->screen->presentedViewController());
}

void TestMainScreenNavigation::cameraPhotoIsStampedAndShown()
{
    // A 4000x3000 image, larger than the stamp, whose path is read from the environment when the
    // shutter is pressed.
    const QString shot = m_app.homePath("shot.png");
    QVERIFY(fixturePhoto(4000, 3000).save(shot));
    qputenv("VINDEMARK_FAKE_SHOT", shot.toUtf8());
    m_shown->screen->displayImagePickerWithSourceType(Source::Camera);
    waitForPresentation();
    // Found by object name among the picker's descendants.
    auto *shutter = presentedPicker()->findChild<QPushButton *>("fakeShutter");
    QVERIFY(shutter);
    shutter->click();
    QTRY_VERIFY(presentedPhotoScreen());
    QCOMPARE(presentedPhotoScreen()->imageBkgShare().size(), QSize(900, 1400));
    // Each photo gets a screen of its own.
    QPointer<PhotoViewController> first = presentedPhotoScreen();
    first->closeNav();
    QTRY_VERIFY(!first);
    // The first screen is already deleted, so a photo screen found after this second shot must be
    // a new one.
    m_shown->screen->displayImagePickerWithSourceType(Source::Camera);
    waitForPresentation();
    presentedPicker()->findChild<QPushButton *>("fakeShutter")->click();
    QTRY_VERIFY(presentedPhotoScreen());
}

void TestMainScreenNavigation::cancelledPickerPresentsNothing()
{
    m_shown->screen->displayImagePickerWithSourceType(Source::PhotoLibrary);
    waitForPresentation();
    auto *app = platform::Application::shared();
    // The library chooser set the dark style when it appeared.
    QCOMPARE(app->statusBarStyle(), platform::Application::StatusBarStyle::Default);
    presentedPicker()->cancel();
    QTRY_VERIFY(m_shown->screen->isVisible());
    // The main screen's appearance brings the light status bar back.
    QCOMPARE(app->statusBarStyle(), platform::Application::StatusBarStyle::LightContent);
    QTRY_VERIFY(!m_shown->screen->presentedViewController());
    // No photo screen exists anywhere in the window, not only among presented ones.
    QVERIFY(m_shown->window.findChildren<PhotoViewController *>().isEmpty());
}

void TestMainScreenNavigation::photoWithoutPixelsGivesAnAlert()
{
    m_shown->screen->displayImagePickerWithSourceType(Source::Camera);
    waitForPresentation();
    // An empty QImage has no pixels; the result is an alert, not a photo screen.
    presentedPicker()->takePicture(QImage());
    QTRY_VERIFY(!m_shown->window.findChildren<platform::AlertView *>().isEmpty());
    QCOMPARE(m_shown->window.findChildren<platform::AlertView *>().first()->title(),
             QString("Cannot use this photo"));
    // The picker has gone, and nothing replaced it.
    QVERIFY(!m_shown->screen->presentedViewController());
}

void TestMainScreenNavigation::refusedFileKeepsTheWindowUsable()
{
    // A text file named like a photo, newer than the one real photo.
    const QString photo = m_app.homePath("pictures") + "/walk.jpg";
    QVERIFY(fixturePhoto(600, 800).save(photo, "jpeg", 95));
    QFile walk(photo);
    QVERIFY(walk.open(QIODevice::ReadWrite));
    // Backdating the photo by 3600 s makes the note, written now, the newer file, so it lists as
    // row 0, which the Enter below relies on.
    QVERIFY(walk.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                             QFileDevice::FileModificationTime));
    walk.close();
    QFile note(m_app.homePath("pictures") + "/note.jpg");
    QVERIFY(note.open(QIODevice::WriteOnly));
    // Text bytes under a .jpg name.
    note.write("not a picture\n");
    note.close();

    // With the camera off, the camera button goes straight to the library chooser.
    setSources(false, true);
    m_shown->screen->btnCamera()->click();
    waitForPresentation();
    QListView *grid = listedGrid();
    QVERIFY(grid);
    // Both files are listed; the unreadable one is refused only when chosen.
    QTRY_COMPARE(grid->model()->rowCount(), 2);
    // The user presses Enter on the first tile, the text file.
    QTest::keyClick(grid, Qt::Key_Return);
    // The refusal alert belongs to the picker and turns null once it is dismissed.
    QTRY_VERIFY(presentedPicker()->refusal());
    platform::AlertView *alert = presentedPicker()->refusal();
    QCOMPARE(alert->message(), QString("The file is not a picture."));
    // Its only button, at index 0.
    QTest::mouseClick(alert->buttonAt(0), Qt::LeftButton);
    QTRY_VERIFY(!presentedPicker()->refusal());
    // The chooser is still shown over the main screen and answers clicks.
    QVERIFY(grid->isVisible());
    QVERIFY(m_shown->window.grab().save(
        qEnvironmentVariable("VINDEMARK_TEST_OUTPUT", QDir::tempPath()) +
        "/ViewController-after-refused-file.png"));
    // Row 1 is the real photo, which must still open a photo screen after the refusal.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualRect(grid->model()->index(1, 0)).center());
    QTRY_VERIFY(presentedPhotoScreen());
    QCOMPARE(presentedPhotoScreen()->imageBkgShare().size(), QSize(900, 1400));
}

void TestMainScreenNavigation::historyButtonOpensAFreshHistoryScreen()
{
    QPointer<GraphViewController> previous;
    // Two rounds through the button; the first history screen is deleted before the second is
    // made.
    for (int press = 0; press < 2; ++press) {
        m_shown->screen->btnGraph()->click();
        auto *navigation = qobject_cast<platform::NavigationController *>(
            m_shown->screen->presentedViewController());
        QVERIFY(navigation);
        QCOMPARE(navigation->navigationBar()->barTintColor(), Theme::themeColor());
        QPointer<GraphViewController> graph =
            qobject_cast<GraphViewController *>(navigation->topViewController());
        QVERIFY(graph);
        QVERIFY(graph != previous);
        waitForPresentation();
        // Closing it brings the main screen back, whose appearance step runs again: it
        // takes up a changed unit.
        MainScreenApp::delegate().currentSettings().pressureUnitChanged = true;
        m_shown->screen->dismissViewController(false);
        QTRY_VERIFY(!graph);
        QVERIFY(m_shown->screen->isVisible());
        QVERIFY(!MainScreenApp::delegate().currentSettings().pressureUnitChanged);
        previous = graph;
    }
}

void TestMainScreenNavigation::settingsButtons_data()
{
    QTest::addColumn<bool>("edit");
    QTest::newRow("settings button") << false;
    QTest::newRow("edit button: scrolled to the relative altitude") << true;
}

void TestMainScreenNavigation::settingsButtons()
{
    QFETCH(bool, edit);
    // The edit button is there with a barometer only.
    m_shown.reset();
    // Rebuilt with a barometer at a 320x568 screen.
    m_app.reset(QStringLiteral("--screen=320x568"), true);
    m_shown = std::make_unique<ShownMainScreen>();
    if (edit)
        m_shown->screen->btnEditRelativealtitude()->click();
    else
        m_shown->screen->btnSettings()->click();
    auto *navigation =
        qobject_cast<platform::NavigationController *>(m_shown->screen->presentedViewController());
    QVERIFY(navigation);
    QCOMPARE(navigation->navigationBar()->barTintColor(), Theme::themeColor());
    QPointer<SettingsViewController> settings =
        qobject_cast<SettingsViewController *>(navigation->topViewController());
    QVERIFY(settings);
    // Not scrolled while it slides in; scrolled (or not) once it is in place.
    QCOMPARE(settings->tableSettings()->contentOffset(), 0.0);
    waitForPresentation();
    if (edit)
        QTRY_VERIFY(settings->tableSettings()->contentOffset() > 0);
    else
        QCOMPARE(settings->tableSettings()->contentOffset(), 0.0);
    MainScreenApp::delegate().currentSettings().pressureUnitChanged = true;
    // Here the settings screen dismisses itself, where the history test dismisses from the main
    // screen.
    settings->dismissViewController(false);
    QTRY_VERIFY(!settings);
    QVERIFY(m_shown->screen->isVisible());
    QVERIFY(!MainScreenApp::delegate().currentSettings().pressureUnitChanged);
}

void TestMainScreenNavigation::escapeClosesEachScreen_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<bool>("fieldEditing");
    QTest::newRow("settings") << "settings" << false;
    QTest::newRow("settings, a field editing") << "settings" << true;
    QTest::newRow("history") << "history" << false;
    QTest::newRow("photo") << "photo" << false;
    QTest::newRow("photo library") << "library" << false;
    // The encyclopedia page, with the real web view holding the focus: tst_webviewcontroller.
}

void TestMainScreenNavigation::escapeClosesEachScreen()
{
    QFETCH(QString, screen);
    QFETCH(bool, fieldEditing);
    // Made active so that keys and focus reach the window.
    QApplication::setActiveWindow(&m_shown->window);
    if (screen == u"history")
        m_shown->screen->btnGraph()->click();
    else if (screen == u"photo")
        m_shown->screen->openShareSavePhoto(fixturePhoto(600, 800));
    else if (screen == u"library") {
        // Library only, so the camera button opens the chooser directly.
        setSources(false, true);
        m_shown->screen->btnCamera()->click();
    } else
        m_shown->screen->btnSettings()->click();
    waitForPresentation();
    // The chooser is not wrapped in a navigation controller, so it gets Escape on its grid and its
    // own checks, then returns.
    if (screen == u"library") {
        QVERIFY(presentedPicker());
        QListView *grid = listedGrid();
        QVERIFY(grid);
        QTest::keyClick(grid, Qt::Key_Escape);
        QTRY_VERIFY(!m_shown->screen->presentedViewController());
        QVERIFY(m_shown->screen->isVisible());
        return;
    }
    auto *navigation =
        qobject_cast<platform::NavigationController *>(m_shown->screen->presentedViewController());
    QVERIFY(navigation);
    // Null for every screen but settings; it is only used in the field-editing row, which is a
    // settings row.
    auto *settings = qobject_cast<SettingsViewController *>(navigation->topViewController());
    if (fieldEditing) {
        // Scrolls the sea-level row to the top without animation, so its field is on screen before
        // it takes the focus.
        settings->tableSettings()->scrollToRow({settings->kIndexTextSeaLevel, 0},
                                               platform::TableView::ScrollPosition::Top, false);
        settings->textSeaLevelValue()->setFocus();
        QVERIFY(settings->textSeaLevelValue()->hasFocus());
    }

    // The key goes to the widget with the focus, or to the window when none has it.
    QWidget *focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : &m_shown->window, Qt::Key_Escape);
    if (fieldEditing) {
        // The first Escape cancels the editing; the screen stays for the second.
        QVERIFY(!settings->textSeaLevelValue()->isEditing());
        // The same navigation controller is still presented.
        QCOMPARE(m_shown->screen->presentedViewController(), navigation);
        focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : &m_shown->window, Qt::Key_Escape);
    }
    QTRY_VERIFY(!m_shown->screen->presentedViewController());
    QVERIFY(m_shown->screen->isVisible());
    // Once the main screen is back, Escape has nothing more to close.
    QTest::keyClick(&m_shown->window, Qt::Key_Escape);
    // An Escape with nothing presented leaves the window open.
    QVERIFY(m_shown->window.isVisible());
}

void TestMainScreenNavigation::ctrlQQuits()
{
    // Both the key window and the active window are set, so the shortcut can reach the window.
    platform::Application::shared()->setKeyWindow(&m_shown->window);
    QApplication::setActiveWindow(&m_shown->window);
    // A zero-delay timer sends the keys once exec's event loop is running, since exec blocks this
    // function.
    QTimer::singleShot(
        0, this, [this] { QTest::keyClick(&m_shown->window, Qt::Key_Q, Qt::ControlModifier); });
    // Without the shortcut the loop would end with 1 here.
    QTimer::singleShot(5000, this, [] { QCoreApplication::exit(1); });
    // Ctrl+Q must end the loop with 0 before the 5000 ms fallback.
    QCOMPARE(QCoreApplication::exec(), 0);
}

void TestMainScreenNavigation::showMainScreen(bool barometer)
{
    m_shown.reset();
    // The barometer flag decides whether the reset and edit buttons exist.
    m_app.reset(QStringLiteral("--screen=375x667"), barometer);
    m_shown = std::make_unique<ShownMainScreen>();
    QApplication::setActiveWindow(&m_shown->window);
    // Tab and focus checks need the window active, so this waits for activation.
    QVERIFY(QTest::qWaitForWindowActive(&m_shown->window));
}

QMap<QString, QWidget *> TestMainScreenNavigation::mainButtons() const
{
    ViewController *screen = m_shown->screen;
    // The keys are the names used in the expected tab orders; reset and edit are added only when
    // the reset button exists.
    QMap<QString, QWidget *> buttons{{"graph", screen->btnGraph()},
                                     {"settings", screen->btnSettings()},
                                     {"camera", screen->btnCamera()}};
    if (screen->btnResetRelativealtitude()) {
        buttons.insert("reset", screen->btnResetRelativealtitude());
        buttons.insert("edit", screen->btnEditRelativealtitude());
    }
    return buttons;
}

QStringList TestMainScreenNavigation::tabbing(int presses, const QMap<QString, QWidget *> &names,
                                              Qt::KeyboardModifiers modifiers) const
{
    QStringList stops;
    for (int i = 0; i < presses; ++i) {
        QWidget *focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : &m_shown->window, Qt::Key_Tab, modifiers);
        focus = QApplication::focusWidget();
        // QMap::key does a reverse lookup and returns an empty name for an unmapped widget; then
        // the accessible name is used, or "(none)" when nothing has focus.
        QString name = names.key(focus);
        if (name.isEmpty())
            name = focus ? focus->accessibleName() : QStringLiteral("(none)");
        // Every stop shows where it is.
        stops << (platform::FocusRing::shown(focus) ? name : name + " (no ring)");
    }
    return stops;
}

void TestMainScreenNavigation::mainScreenTabOrder_data()
{
    QTest::addColumn<bool>("barometer");
    QTest::addColumn<QStringList>("order");
    QTest::newRow("with a barometer")
        << true << QStringList{"graph", "settings", "camera", "reset", "edit"};
    QTest::newRow("without a barometer") << false << QStringList{"graph", "settings", "camera"};
}

void TestMainScreenNavigation::mainScreenTabOrder()
{
    QFETCH(bool, barometer);
    QFETCH(QStringList, order);
    showMainScreen(barometer);
    const auto names = mainButtons();
    // Reading order from the first Tab, round to the first again; Shift+Tab goes back.
    QCOMPARE(tabbing(int(order.size()) + 1, names), order + QStringList{order.first()});
    QCOMPARE(tabbing(1, names, Qt::ShiftModifier), QStringList{order.last()});
    if (!barometer)
        return;
    // The ring on the settings button, as a phone's screen shows it.
    QCOMPARE(tabbing(2, names), (QStringList{"graph", "settings"}));
    // Animations are finished so the image shows the ring at rest.
    m_shown->finishAnimations();
    const QString folder = qEnvironmentVariable("VINDEMARK_TEST_OUTPUT", QDir::tempPath());
    QDir().mkpath(folder);
    QVERIFY(m_shown->render().save(folder + "/mainscreen_focus_ring.png"));
}

void TestMainScreenNavigation::mainScreenKeysPressButtons_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("opens");
    // The three activation keys; keypad Enter carries KeypadModifier.
    const QList<std::tuple<const char *, int, int>> keys{
        {"Space", Qt::Key_Space, Qt::NoModifier},
        {"Return", Qt::Key_Return, Qt::NoModifier},
        {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier}};
    // Each button paired with what pressing it should open.
    const QList<std::pair<const char *, const char *>> buttons{{"graph", "history"},
                                                               {"settings", "settings"},
                                                               {"camera", "sheet"},
                                                               {"reset", "nothing"},
                                                               {"edit", "relative altitude"}};
    // 5 buttons by 3 keys give 15 rows, named like "graph, Space".
    for (const auto &[button, opens] : buttons)
        for (const auto &[name, key, modifiers] : keys)
            QTest::addRow("%s, %s", button, name) << button << key << modifiers << opens;
}

void TestMainScreenNavigation::mainScreenKeysPressButtons()
{
    QFETCH(QString, button);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, opens);
    showMainScreen(true);
    const auto names = mainButtons();
    auto *target = qobject_cast<platform::Button *>(names.value(button));
    QVERIFY(target);
    // At most one Tab per button (5 here), enough to reach any of them.
    for (int i = 0; i < names.size() && QApplication::focusWidget() != target; ++i)
        tabbing(1, names);
    QCOMPARE(QApplication::focusWidget(), target);
    QSignalSpy clicked(target, &platform::Button::clicked);
    QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    // Exactly one click per key press.
    QCOMPARE(clicked.count(), 1);

    if (opens == u"sheet") {
        QVERIFY(sheet());
        // The sheet holds the keys; Escape is its Cancel, and the focus comes back.
        QVERIFY(sheet()->isAncestorOf(QApplication::focusWidget()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!sheet());
        QCOMPARE(QApplication::focusWidget(), target);
        QVERIFY(!m_shown->screen->presentedViewController());
        return;
    }
    auto *navigation =
        qobject_cast<platform::NavigationController *>(m_shown->screen->presentedViewController());
    if (opens == u"nothing") {
        // The reset button presents nothing.
        QVERIFY(!navigation);
        return;
    }
    QVERIFY(navigation);
    if (opens == u"history") {
        QVERIFY(qobject_cast<GraphViewController *>(navigation->topViewController()));
    } else {
        auto *settings = qobject_cast<SettingsViewController *>(navigation->topViewController());
        QVERIFY(settings);
        waitForPresentation();
        if (opens == u"relative altitude")
            QTRY_VERIFY(settings->tableSettings()->contentOffset() > 0);
        else
            QCOMPARE(settings->tableSettings()->contentOffset(), 0.0);
    }
    // The next Tab starts on the presented screen's bar; Escape closes the screen and the
    // focus is back on the button that opened it.
    waitForPresentation();
    // Once the screen is presented, the focus is no longer inside the main screen.
    QVERIFY(!m_shown->screen->isAncestorOf(QApplication::focusWidget()));
    QWidget *first = nullptr;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    first = QApplication::focusWidget();
    // The first Tab lands in the presented screen's navigation bar.
    QVERIFY(navigation->navigationBar()->isAncestorOf(first));
    QTest::keyClick(first, Qt::Key_Escape);
    QTRY_VERIFY(!m_shown->screen->presentedViewController());
    QCOMPARE(QApplication::focusWidget(), target);
    // The returned focus also shows its ring.
    QVERIFY(platform::FocusRing::shown(target));
}

void TestMainScreenNavigation::photoScreenKeys()
{
    QApplication::setActiveWindow(&m_shown->window);
    QVERIFY(QTest::qWaitForWindowActive(&m_shown->window));
    m_shown->screen->openShareSavePhoto(fixturePhoto(600, 800));
    waitForPresentation();
    PhotoViewController *photo = presentedPhotoScreen();
    QVERIFY(photo);
    const QDir pictures(m_app.homePath("pictures"));
    // Counted before the save, to check that one file is added.
    const qsizetype files = pictures.entryList(QDir::Files).size();
    // The bar's Cancel, then the toolbar's Save and Share, left to right.
    QCOMPARE(tabbing(4, {}), (QStringList{"Cancel", "Save", "Share", "Cancel"}));
    // From Cancel, Shift+Tab twice gives Share and then Save, leaving the focus on Save.
    QCOMPARE(tabbing(2, {}, Qt::ShiftModifier), (QStringList{"Share", "Save"}));
    // Return on Save saves: the alert takes the keys, and its Escape leaves the screen.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_COMPARE(m_shown->window.findChildren<platform::AlertView *>().size(), 1);
    QPointer<platform::AlertView> alert =
        m_shown->window.findChildren<platform::AlertView *>().first();
    QCOMPARE(alert->title(), QString("Saved"));
    // Goes to the widget focused inside the alert.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY(!alert);
    QCOMPARE(presentedPhotoScreen(), photo);
    QCOMPARE(QApplication::focusWidget()->accessibleName(), QString("Save"));
    // Saving added exactly one file to Pictures.
    QCOMPARE(pictures.entryList(QDir::Files).size(), files + 1);
    // Space on Cancel closes the screen.
    QCOMPARE(tabbing(2, {}), (QStringList{"Share", "Cancel"}));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QTRY_VERIFY(!m_shown->screen->presentedViewController());
}

// QTEST_MAIN creates the application and runs every private slot; the moc include is needed
// because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestMainScreenNavigation)
#include "tst_mainscreennavigation.moc"
