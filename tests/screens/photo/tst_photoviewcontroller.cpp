#include "FilePermissions.h"
#include "FixturePhoto.h"
#include "TestHome.h"

#include "screens/main/NavigationStyle.h"
#include "screens/photo/ImageLabels.h"
#include "screens/photo/PhotoViewController.h"

#include "platform/ActionSheet.h"
#include "platform/AlertView.h"
#include "platform/BarButton.h"
#include "platform/BarButtonItem.h"
#include "platform/Localization.h"
#include "platform/NavigationBar.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/ScrollView.h"
#include "platform/ShareSheet.h"
#include "screens/photo/PhotoImageView.h"

#include <QNativeGestureEvent>
#include <QPointingDevice>
#include <QPushButton>
#include <QtTest>
#include <memory>

using platform::ScrollView;

namespace {

// The main screen's stand-in: counts how often it is about to appear.
class Presenter : public platform::ScreenController
{
public:
    // Raised by each viewWillAppear, so a test can tell the presenter was told it comes back.
    int appearances = 0;

protected:
    void viewWillAppear(bool) override { ++appearances; }
};

QString outputPath(const QString &name)
{
    // Falls back to the temporary folder when VINDEMARK_TEST_OUTPUT is unset; the folder is made
    // if missing.
    const QString out = qEnvironmentVariable("VINDEMARK_TEST_OUTPUT", QDir::tempPath());
    QDir().mkpath(out);
    return out + QLatin1Char('/') + name;
}

bool near(qreal a, qreal b, qreal within)
{
    // Inclusive absolute tolerance, used for zoom scales and frame positions that are computed in
    // floating point.
    return qAbs(a - b) <= within;
}

} // namespace

class TestPhotoViewController : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void showsThePictureAtTheFit();
    void doubleAndTwoFingerTaps();
    void zoomInAndOutByDesktopHabits_data();
    void zoomInAndOutByDesktopHabits();
    void savingTwiceGivesTwoAlertsAndTwoFiles();
    void failedSaveSaysWhy_data();
    void failedSaveSaysWhy();
    void shareOffersNoSaving();
    void cancelClosesAndThePresenterAppearsAgain();

private:
    // A window whose content under the bar is the 320 x 504 view of a 320 x 568 phone
    // (the phone's 20-point status bar is not there on a desktop).
    void present();
    // Every descendant of the window of type T, so alerts and sheets are counted wherever they are
    // placed under it.
    template <typename T> QList<T *> overlays() const { return m_window->findChildren<T *>(); }
    // The toolbar's button that shows the Save item.
    platform::BarButton *saveButton() const
    {
        // Finds the button by its item rather than by position; null when no toolbar button
        // carries btnSave.
        for (auto *button : m_photo->toolbar()->findChildren<platform::BarButton *>())
            if (button->item() == m_photo->btnSave())
                return button;
        return nullptr;
    }

    TestHome m_home;
    QImage m_picture;
    std::unique_ptr<QWidget> m_window;
    // QPointers become null when their objects are deleted, which the cancel test waits on.
    QPointer<Presenter> m_presenter;
    QPointer<PhotoViewController> m_photo;
};

void TestPhotoViewController::initTestCase()
{
    // Before any worker thread exists, so that none writes past a folder's permissions.
    giveUpPermissionOverride();
    // English, so that titles and messages can be compared against English strings.
    platform::Localization::install(QLocale(QLocale::English));
    m_picture = *ImageLabels::createImagesLocation(fixturePhoto(4000, 3000), "Trento",
                                                   "1013.25 mBar", "194.00 m");
}

void TestPhotoViewController::init()
{
    m_home.wipe();
    m_home.setPicturesFolder(m_home.path("pictures"));
    present();
}

void TestPhotoViewController::cleanup()
{
    m_window.reset();
}

void TestPhotoViewController::present()
{
    m_window = std::make_unique<QWidget>();
    // The extra height is the navigation bar, leaving the controller 320 x 504 below it.
    m_window->resize(320, 504 + platform::NavigationBar::kHeight);
    m_presenter = new Presenter;
    m_presenter->setParent(m_window.get());
    m_presenter->setGeometry(m_window->rect());
    m_window->show();
    // Presentation waits until the window is exposed, so sizes and visibility checked afterwards
    // are real.
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    m_photo = new PhotoViewController(m_picture);
    m_presenter->presentViewController(NavigationStyle::wrap(m_photo), false);
    QVERIFY(m_photo->isVisible());
}

void TestPhotoViewController::showsThePictureAtTheFit()
{
    QCOMPARE(m_photo->size(), QSize(320, 504));
    QCOMPARE(m_photo->title(), QString("Picture"));
    auto *cancel = platform::NavigationItem::of(m_photo)->leftBarButtonItem();
    QVERIFY(cancel && cancel->systemItem() == platform::BarButtonItem::SystemItem::Cancel);
    QCOMPARE(m_photo->toolbar()->geometry(), QRect(0, 460, 320, 44));
    ScrollView *scroll = m_photo->scrollView();
    QCOMPARE(scroll->geometry(), QRect(0, 0, 320, 460));
    // Fit is the smaller of 320 / 900 = 0.3556 and 460 / 1400 = 0.3286, so the 900 x 1400 picture
    // fills the height.
    QVERIFY(near(scroll->zoomScale(), 0.3286, 0.0001));
    QCOMPARE(scroll->minimumZoomScale(), scroll->zoomScale());
    QCOMPARE(scroll->maximumZoomScale(), 1.0);
    const QRectF frame = scroll->zoomingFrame();
    // 900 x 0.3286 = 295.7 wide; the spare 24.3 points are split evenly, giving x = 12.1.
    QVERIFY(near(frame.width(), 295.7, 0.05));
    QCOMPARE(frame.height(), 460.0);
    QVERIFY(near(frame.x(), 12.1, 0.05));
    QCOMPARE(m_photo->imgPhoto()->image().size(), QSize(900, 1400));
    QVERIFY(m_window->grab().save(outputPath("PhotoViewController.png")));
}

void TestPhotoViewController::doubleAndTwoFingerTaps()
{
    ScrollView *scroll = m_photo->scrollView();
    const qreal fit = scroll->zoomScale();
    // Each double tap multiplies the scale by 1.5: 0.3286, 0.4929, 0.7393, then 1.109 is held at
    // the maximum 1.0, and a further tap stays there.
    for (const qreal expected : {0.4929, 0.7393, 1.0, 1.0}) {
        m_photo->scrollViewDoubleTapped(QPointF(450, 700));
        // Zooming is animated; the scale is read only after the animation ends.
        QTRY_VERIFY(!scroll->isZooming());
        QVERIFY2(near(scroll->zoomScale(), expected, 0.0001),
                 qPrintable(QString::number(scroll->zoomScale())));
    }
    // At full size the tap point is in the middle of the view.
    QVERIFY(near(scroll->contentOffset().x(), 450 - 160, 0.5));
    // 230 is half the scroll view's 460 height, as 160 is half its 320 width.
    QVERIFY(near(scroll->contentOffset().y(), 700 - 230, 0.5));
    QVERIFY(m_window->grab().save(outputPath("PhotoViewController-zoomed.png")));
    // Each two-finger tap divides by 1.5: 0.6667, 0.4444, then 0.2963 is held at the fit, and a
    // further tap stays there.
    for (const qreal expected : {0.6667, 0.4444, fit, fit}) {
        m_photo->scrollViewTwoFingerTapped(QPointF(450, 700));
        QTRY_VERIFY(!scroll->isZooming());
        QVERIFY2(near(scroll->zoomScale(), expected, 0.0001),
                 qPrintable(QString::number(scroll->zoomScale())));
    }
    QVERIFY(near(scroll->zoomingFrame().x(), 12.1, 0.05));
    // A double click is a double tap.
    QTest::mouseDClick(scroll->viewport(), Qt::LeftButton, {}, QPoint(160, 230));
    QTRY_VERIFY(!scroll->isZooming());
    // One step in from the fit, as a double tap gives.
    QVERIFY(near(scroll->zoomScale(), 0.4929, 0.0001));
}

void TestPhotoViewController::zoomInAndOutByDesktopHabits_data()
{
    QTest::addColumn<QString>("habit");
    // Those that map onto the double and two-finger taps step as the taps do.
    QTest::addColumn<bool>("tapSteps");
    QTest::newRow("Ctrl+wheel") << "wheel" << true;
    QTest::newRow("right click (a touchpad's two-finger tap)") << "right click" << true;
    QTest::newRow("touchpad pinch") << "touchpad pinch" << false;
    QTest::newRow("touch-screen pinch") << "touch pinch" << false;
}

void TestPhotoViewController::zoomInAndOutByDesktopHabits()
{
    QFETCH(QString, habit);
    QFETCH(bool, tapSteps);
    ScrollView *scroll = m_photo->scrollView();
    QWidget *viewport = scroll->viewport();
    const QPoint middle = viewport->rect().center();
    const qreal fit = scroll->minimumZoomScale();
    // A device of the test's own: it leaves the window system's list when deleted.
    const std::unique_ptr<QPointingDevice> touchDevice(QTest::createTouchDevice());
    QPointingDevice *touchScreen = touchDevice.get();
    auto wheel = [&](int notches) {
        // 120 is one wheel notch; Ctrl turns the wheel into a zoom.
        QWheelEvent event(middle, viewport->mapToGlobal(middle), QPoint(), QPoint(0, 120 * notches),
                          Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &event);
    };
    // One step in (+1) or out (-1) by the habit under test.
    auto step = [&](int direction) {
        if (habit == u"wheel") {
            wheel(direction);
        } else if (habit == u"right click") {
            if (direction > 0)
                QTest::mouseDClick(viewport, Qt::LeftButton, {}, middle);
            else
                QTest::mouseClick(viewport, Qt::RightButton, {}, middle);
        } else if (habit == u"touchpad pinch") {
            // A zoom gesture of 0.4 per step, positive to zoom in and negative to zoom out.
            QNativeGestureEvent event(Qt::ZoomNativeGesture,
                                      QPointingDevice::primaryPointingDevice(), 2, middle, middle,
                                      viewport->mapToGlobal(middle), 0.4 * direction, QPointF());
            QApplication::sendEvent(viewport, &event);
        } else {
            // Two fingers moving apart or together about the middle.
            QWidget *window = m_window.get();
            const QPoint centre = viewport->mapTo(window, middle);
            // Each finger starts and ends this far from the centre, so zooming in spreads them
            // from 40 to 120 points each side.
            const int from = direction > 0 ? 40 : 120;
            const int to = direction > 0 ? 120 : 40;
            QTest::touchEvent(window, touchScreen)
                .press(0, centre - QPoint(from, 0), window)
                .press(1, centre + QPoint(from, 0), window);
            for (int i = 1; i <= 8; ++i) {
                // Eight moves in even steps: zooming in, i = 1 gives 40 + 80 / 8 = 50.
                const int gap = from + (to - from) * i / 8;
                QTest::touchEvent(window, touchScreen)
                    .move(0, centre - QPoint(gap, 0), window)
                    .move(1, centre + QPoint(gap, 0), window);
            }
            QTest::touchEvent(window, touchScreen)
                .release(0, centre - QPoint(to, 0), window)
                .release(1, centre + QPoint(to, 0), window);
        }
        // Each step waits for any zoom animation to end before the next step reads the scale.
        QTRY_VERIFY(!scroll->isZooming());
    };

    // In, up to full size and no further.
    qreal last = scroll->zoomScale();
    // The limit of eight steps stops the loop if a habit never reaches full size; the QCOMPARE
    // after it then fails.
    for (int i = 0; i < 8 && scroll->zoomScale() < 1.0; ++i) {
        step(+1);
        QVERIFY2(scroll->zoomScale() > last, qPrintable(QString::number(scroll->zoomScale())));
        last = scroll->zoomScale();
    }
    QCOMPARE(scroll->zoomScale(), 1.0);
    step(+1);
    QCOMPARE(scroll->zoomScale(), 1.0);

    // Out, down to the fit and no further.
    const QList<qreal> tapScales{0.6667, 0.4444, fit};
    for (int i = 0; i < 8 && scroll->zoomScale() > fit; ++i) {
        step(-1);
        // Only wheel and right click must land on the tap scales; pinches need only shrink the
        // scale.
        if (tapSteps)
            QVERIFY2(near(scroll->zoomScale(), tapScales.at(i), 0.0001),
                     qPrintable(QString::number(scroll->zoomScale())));
        QVERIFY(scroll->zoomScale() < last);
        last = scroll->zoomScale();
    }
    QCOMPARE(scroll->zoomScale(), fit);
    step(-1);
    QCOMPARE(scroll->zoomScale(), fit);
    // Back at the fit, the picture sits in the middle again.
    QVERIFY(near(scroll->zoomingFrame().x(), 12.1, 0.05));
    if (habit == u"wheel")
        QVERIFY(m_window->grab().save(outputPath("PhotoViewController-zoomed-out.png")));
}

void TestPhotoViewController::savingTwiceGivesTwoAlertsAndTwoFiles()
{
    platform::BarButton *save = saveButton();
    QVERIFY(save);
    for (int press = 1; press <= 2; ++press) {
        save->click();
        // The next press comes only after the alert is dismissed, so exactly one alert is counted
        // each time.
        QTRY_COMPARE(overlays<platform::AlertView>().size(), 1);
        platform::AlertView *alert = overlays<platform::AlertView>().first();
        QCOMPARE(alert->title(), QString("Saved"));
        QCOMPARE(alert->buttonTitleAtIndex(0), QString("OK"));
        if (press == 1)
            QVERIFY(m_window->grab().save(outputPath("PhotoViewController-saved.png")));
        QTest::mouseClick(alert->buttonAt(0), Qt::LeftButton);
        QTRY_COMPARE(overlays<platform::AlertView>().size(), 0);
    }
    // Two distinct files show that the second save does not overwrite the first.
    QCOMPARE(QDir(m_home.path("pictures")).entryList(QDir::Files).size(), 2);
}

void TestPhotoViewController::failedSaveSaysWhy_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("message");
    QTest::newRow("read-only Pictures folder")
        << "read-only"
        << "Your Pictures folder is read-only, so the picture could not be saved there.";
    // A Pictures folder under a regular file can be made by no one.
    QTest::newRow("Pictures folder cannot be made")
        << "under a file"
        << "Your Pictures folder is missing and could not be created.";
}

void TestPhotoViewController::failedSaveSaysWhy()
{
    QFETCH(QString, folder);
    QFETCH(QString, message);
    const QString blocked = m_home.path("blocked");
    QDir().mkpath(blocked);
    if (folder == u"read-only") {
        // Skipped when the process can write regardless of permissions, as the folder could not be
        // read-only then.
        if (!permissionsAreEnforced(blocked))
            QSKIP("running as root with the permission override kept: every folder is writable");
        // Read and search but no write, so the folder can still be listed afterwards.
        QVERIFY(QFile::setPermissions(blocked, QFile::ReadOwner | QFile::ExeOwner));
        m_home.setPicturesFolder(blocked);
    } else {
        QFile blocker(blocked + "/file");
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        // The path goes through a regular file, so the Pictures folder can never be made.
        m_home.setPicturesFolder(blocker.fileName() + "/Pictures");
    }
    platform::BarButton *save = saveButton();
    QVERIFY(save);
    save->click();
    QTRY_COMPARE(overlays<platform::AlertView>().size(), 1);
    platform::AlertView *alert = overlays<platform::AlertView>().first();
    QCOMPARE(alert->title(), QString("Not saved"));
    QCOMPARE(alert->message(), message);
    QCOMPARE(alert->numberOfButtons(), 1);
    QCOMPARE(alert->buttonTitleAtIndex(0), QString("Cancel"));
    if (folder == u"read-only")
        QVERIFY(m_window->grab().save(outputPath("photo_save_failed.png")));
    // Nothing is left behind, and the screen stays as it was.
    const QStringList left =
        QDir(blocked).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden);
    // Write permission is given back before the comparison, so a failing QCOMPARE, which returns
    // at once, cannot leave the folder read-only.
    QFile::setPermissions(blocked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Under a file, the only entry is the blocker itself.
    QCOMPARE(left, folder == u"read-only" ? QStringList() : QStringList{"file"});
    QVERIFY(m_photo->isVisible());
}

void TestPhotoViewController::shareOffersNoSaving()
{
    m_photo->btnShare()->trigger();
    QTRY_COMPARE(overlays<platform::ActionSheet>().size(), 1);
    platform::ActionSheet *sheet = overlays<platform::ActionSheet>().first();
    QStringList titles;
    // The cancel button is left out wherever the sheet numbers it.
    for (int i = 0; i < sheet->numberOfButtons(); ++i)
        if (i != sheet->cancelButtonIndex())
            titles << sheet->buttonTitleAtIndex(i);
    QStringList expected{"Copy", "Open with another app"};
    // E-mail is expected only where ShareSheet reports it available.
    if (platform::ShareSheet::availableActions().contains(platform::ShareSheet::Action::Email))
        expected << "Send by e-mail";
    QCOMPARE(titles, expected);
    QVERIFY(m_window->grab().save(outputPath("PhotoViewController-share.png")));
    QTest::mouseClick(sheet->buttonAt(sheet->cancelButtonIndex()), Qt::LeftButton);
    QTRY_COMPARE(overlays<platform::ActionSheet>().size(), 0);
}

void TestPhotoViewController::cancelClosesAndThePresenterAppearsAgain()
{
    const int before = m_presenter->appearances;
    m_photo->closeNav();
    // The QPointer turns null once the controller is deleted, so this waits until the screen is
    // really gone.
    QTRY_VERIFY(!m_photo);
    // Exactly one more appearance: the presenter is told once that it comes back.
    QCOMPARE(m_presenter->appearances, before + 1);
    QVERIFY(m_presenter->isVisible());
}

QTEST_MAIN(TestPhotoViewController)
#include "tst_photoviewcontroller.moc"
