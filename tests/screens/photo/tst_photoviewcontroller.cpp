#include "FixturePhoto.h"
#include "TestHome.h"

#include "screens/main/NavigationStyle.h"
#include "screens/photo/ImageLabels.h"
#include "screens/photo/PhotoViewController.h"

#include "platform/ActionSheet.h"
#include "platform/AlertView.h"
#include "platform/BarButtonItem.h"
#include "platform/Localization.h"
#include "platform/NavigationBar.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/ScrollView.h"
#include "platform/ShareSheet.h"
#include "screens/photo/PhotoImageView.h"

#include <QPushButton>
#include <QToolButton>
#include <QtTest>

using platform::ScrollView;

namespace {

// The main screen's stand-in: counts how often it is about to appear.
class Presenter : public platform::ScreenController
{
public:
    int appearances = 0;

protected:
    void viewWillAppear(bool) override { ++appearances; }
};

QString outputPath(const QString &name)
{
    const QString out = qEnvironmentVariable("VINDEMARK_TEST_OUTPUT", QDir::tempPath());
    QDir().mkpath(out);
    return out + QLatin1Char('/') + name;
}

bool near(qreal a, qreal b, qreal within)
{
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
    void savingTwiceGivesTwoAlertsAndTwoFiles();
    void failedSaveShowsTheFailureAlert();
    void shareOffersNoSaving();
    void cancelClosesAndThePresenterAppearsAgain();

private:
    // A window whose content under the bar is the 320 x 504 view of a 320 x 568 phone
    // (the phone's 20-point status bar is not there on a desktop).
    void present();
    template <typename T> QList<T *> overlays() const { return m_window->findChildren<T *>(); }

    TestHome m_home;
    QImage m_picture;
    std::unique_ptr<QWidget> m_window;
    QPointer<Presenter> m_presenter;
    QPointer<PhotoViewController> m_photo;
};

void TestPhotoViewController::initTestCase()
{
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
    m_window->resize(320, 504 + platform::NavigationBar::kHeight);
    m_presenter = new Presenter;
    m_presenter->setParent(m_window.get());
    m_presenter->setGeometry(m_window->rect());
    m_window->show();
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
    QVERIFY(near(scroll->zoomScale(), 0.3286, 0.0001));
    QCOMPARE(scroll->minimumZoomScale(), scroll->zoomScale());
    QCOMPARE(scroll->maximumZoomScale(), 1.0);
    const QRectF frame = scroll->zoomingFrame();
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
    for (const qreal expected : {0.4929, 0.7393, 1.0, 1.0}) {
        m_photo->scrollViewDoubleTapped(QPointF(450, 700));
        QTRY_VERIFY(!scroll->isZooming());
        QVERIFY2(near(scroll->zoomScale(), expected, 0.0001),
                 qPrintable(QString::number(scroll->zoomScale())));
    }
    // At full size the tap point is in the middle of the view.
    QVERIFY(near(scroll->contentOffset().x(), 450 - 160, 0.5));
    QVERIFY(near(scroll->contentOffset().y(), 700 - 230, 0.5));
    QVERIFY(m_window->grab().save(outputPath("PhotoViewController-zoomed.png")));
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
    QVERIFY(near(scroll->zoomScale(), 0.4929, 0.0001));
}

void TestPhotoViewController::savingTwiceGivesTwoAlertsAndTwoFiles()
{
    auto *save = m_photo->btnSave()->customView()->findChild<QToolButton *>();
    if (!save)
        save = qobject_cast<QToolButton *>(m_photo->btnSave()->customView());
    QVERIFY(save);
    for (int press = 1; press <= 2; ++press) {
        save->click();
        QTRY_COMPARE(overlays<platform::AlertView>().size(), 1);
        platform::AlertView *alert = overlays<platform::AlertView>().first();
        QCOMPARE(alert->title(), QString("Saved"));
        QCOMPARE(alert->buttonTitleAtIndex(0), QString("OK"));
        if (press == 1)
            QVERIFY(m_window->grab().save(outputPath("PhotoViewController-saved.png")));
        QTest::mouseClick(alert->buttonAt(0), Qt::LeftButton);
        QTRY_COMPARE(overlays<platform::AlertView>().size(), 0);
    }
    QCOMPARE(QDir(m_home.path("pictures")).entryList(QDir::Files).size(), 2);
}

void TestPhotoViewController::failedSaveShowsTheFailureAlert()
{
    // Tests run as root, for whom a read-only folder is still writable: a Pictures folder
    // under a regular file is one that no one can make.
    QDir().mkpath(m_home.path("blocked"));
    QFile blocker(m_home.path("blocked") + "/file");
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    m_home.setPicturesFolder(blocker.fileName() + "/Pictures");
    m_photo->saveCameraRoll();
    QTRY_COMPARE(overlays<platform::AlertView>().size(), 1);
    platform::AlertView *alert = overlays<platform::AlertView>().first();
    QCOMPARE(alert->title(), QString("Not saved"));
    QCOMPARE(alert->numberOfButtons(), 1);
    QCOMPARE(alert->buttonTitleAtIndex(0), QString("Cancel"));
    QCOMPARE(QDir(m_home.path("blocked"))
                 .entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
             QStringList{"file"});
    // The screen stays as it was.
    QVERIFY(m_photo->isVisible());
}

void TestPhotoViewController::shareOffersNoSaving()
{
    m_photo->btnShare()->trigger();
    QTRY_COMPARE(overlays<platform::ActionSheet>().size(), 1);
    platform::ActionSheet *sheet = overlays<platform::ActionSheet>().first();
    QStringList titles;
    for (int i = 0; i < sheet->numberOfButtons(); ++i)
        if (i != sheet->cancelButtonIndex())
            titles << sheet->buttonTitleAtIndex(i);
    QStringList expected{"Copy", "Open with another app"};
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
    QTRY_VERIFY(!m_photo);
    QCOMPARE(m_presenter->appearances, before + 1);
    QVERIFY(m_presenter->isVisible());
}

QTEST_MAIN(TestPhotoViewController)
#include "tst_photoviewcontroller.moc"
