/*
 * Tests Screen, which decides the logical screen size, scale and idiom either from a --screen
 * option or from a screen's available area and physical size. It also tests Window and
 * WindowFrame, which place a fixed-size window on a real screen area and scroll its content when
 * the area is too low. The option tests reset the shared Screen::main() before each configure()
 * call. The placement tests hand fitFor's bounds and fillsScreen to Window::placeIn together with
 * the window manager's decorations, then check the WindowFrame's geometry, scrolling, focus and
 * key routing once it is shown. The last test checks that deleting either the window or its frame
 * removes both.
 */
#include "platform/Screen.h"
#include "platform/ScreenController.h"
#include "platform/TextField.h"
#include "platform/Window.h"

#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

using platform::Screen;

class TestScreen : public QObject
{
    Q_OBJECT
private slots:
    void screenOption_data();
    void screenOption();
    void nativeScale_data();
    void nativeScale();
    void fitToTheAvailableArea_data();
    void fitToTheAvailableArea();
    void windowPlacedWholeOnTheScreen_data();
    void windowPlacedWholeOnTheScreen();
    void placedAgainForTheRealDecorations();
    void followsTheScreenItIsShownOn();
    void keysWithNothingFocusedReachTheWindow();
    void firstTabInAFrameLandsOnTheFirstControl();
    void windowAndFrameGoTogether();
};

void TestScreen::screenOption_data()
{
    // The option format exercised is WxH, then optionally @scale and :idiom; an unparsable option
    // leaves the defaults of the first row.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<bool>("pad");
    QTest::addColumn<qreal>("scale");

    QTest::newRow("desktop default: phone window")
        << QStringList{"app"} << QSizeF(375, 667) << false << 2.0;
    QTest::newRow("pad by width") << QStringList{"app", "--screen=768x1024"} << QSizeF(768, 1024)
                                  << true << 2.0;
    QTest::newRow("scale and idiom")
        << QStringList{"app", "--screen=414x736@3:phone"} << QSizeF(414, 736) << false << 3.0;
    QTest::newRow("malformed ignored")
        << QStringList{"app", "--screen=big"} << QSizeF(375, 667) << false << 2.0;
}

void TestScreen::screenOption()
{
    QFETCH(QStringList, arguments);
    QFETCH(QSizeF, size);
    QFETCH(bool, pad);
    QFETCH(qreal, scale);

    // Resets the shared screen so a row does not inherit the previous row's configuration.
    Screen::main() = Screen();
    Screen::configure(arguments);
    QCOMPARE(Screen::main().bounds().size(), size);
    QCOMPARE(Screen::main().idiom() == Screen::Idiom::Pad, pad);
    QCOMPARE(Screen::main().scale(), scale);
}

void TestScreen::nativeScale_data()
{
    // A value after the slash gives the native scale, which may lie below or above the scale;
    // without one the native scale equals the scale.
    QTest::addColumn<QString>("argument");
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<qreal>("nativeScale");
    QTest::newRow("none given: the scale") << "--screen=375x667@3" << 3.0 << 3.0;
    QTest::newRow("zoomed: below the scale") << "--screen=375x667@3/2.88:phone" << 3.0 << 2.88;
    QTest::newRow("zoomed small phone: above") << "--screen=320x568@2/2.34" << 2.0 << 2.34;
}

void TestScreen::nativeScale()
{
    QFETCH(QString, argument);
    QFETCH(qreal, scale);
    QFETCH(qreal, nativeScale);
    Screen::main() = Screen();
    Screen::configure({"app", argument});
    QCOMPARE(Screen::main().scale(), scale);
    QCOMPARE(Screen::main().nativeScale(), nativeScale);
}

void TestScreen::fitToTheAvailableArea_data()
{
    // The bounds column is one of the layout classes 375x667, 320x568 and 320x480, unless the fit
    // fills the screen.
    QTest::addColumn<QSizeF>("available");
    QTest::addColumn<QSizeF>("physicalMm");
    QTest::addColumn<QSizeF>("bounds");
    QTest::addColumn<bool>("fills");
    QTest::addColumn<bool>("pad");

    // Desktops leave room for an assumed title bar and borders (40 points high in all).
    const QSizeF desktopMm(600, 340);
    QTest::newRow("full HD desktop: the largest class")
        << QSizeF(1920, 1050) << desktopMm << QSizeF(375, 667) << false << false;
    // The largest class needs 667 + 40 = 707 points of height with the assumed frame, exactly what
    // this row has.
    QTest::newRow("exactly the largest class and its frame")
        << QSizeF(1280, 707) << desktopMm << QSizeF(375, 667) << false << false;
    // 680 is below 707 but holds 568 + 40 = 608, so the middle class is chosen.
    QTest::newRow("1280x720 with a 40-pixel panel: the middle class")
        << QSizeF(1280, 680) << desktopMm << QSizeF(320, 568) << false << false;
    // 550 is below 608 but holds 480 + 40 = 520, so the smallest class is chosen.
    QTest::newRow("1280x550 logical: the smallest class")
        << QSizeF(1280, 550) << desktopMm << QSizeF(320, 480) << false << false;
    QTest::newRow("1440x720 at scale 2: the smallest class, scrolled")
        << QSizeF(720, 360) << QSizeF(310, 174) << QSizeF(320, 480) << false << false;
    // 400 holds no class, even 520, so the smallest is used and its content scrolls.
    QTest::newRow("lower than every class: the smallest, scrolled")
        << QSizeF(1280, 400) << desktopMm << QSizeF(320, 480) << false << false;
    QTest::newRow("360x720 phone reported desktop-sized: fills it")
        << QSizeF(360, 720) << QSizeF(190, 381) << QSizeF(360, 720) << true << false;
    QTest::newRow("narrower than 375, however tall: fills it")
        << QSizeF(360, 1000) << desktopMm << QSizeF(360, 1000) << true << false;
    QTest::newRow("portrait under 800: fills it")
        << QSizeF(412, 780) << desktopMm << QSizeF(412, 780) << true << false;
    // Here the bounds are taller than the 560 available, so the content scrolls, as the placement
    // test below checks.
    QTest::newRow("short portrait phone: fills it, laid out as tall as a phone class")
        << QSizeF(360, 560) << QSizeF(65, 120) << QSizeF(360, 641) << true << false;
    QTest::newRow("phone in landscape: fills it with the class that fits, else the smallest")
        << QSizeF(720, 360) << QSizeF(150, 75) << QSizeF(320, 480) << true << false;
    QTest::newRow("small tablet in landscape: a phone class fits")
        << QSizeF(1024, 700) << QSizeF(150, 100) << QSizeF(375, 667) << true << false;
    QTest::newRow("small tablet in portrait: its own screen, a pad")
        << QSizeF(800, 1200) << QSizeF(120, 190) << QSizeF(800, 1200) << true << true;
    QTest::newRow("portrait of 800 and more: a desktop's window")
        << QSizeF(600, 900) << desktopMm << QSizeF(375, 667) << false << false;
    // An empty physical size still gives the desktop result of the full HD row.
    QTest::newRow("no physical size reported")
        << QSizeF(1920, 1050) << QSizeF() << QSizeF(375, 667) << false << false;
}

void TestScreen::fitToTheAvailableArea()
{
    QFETCH(QSizeF, available);
    QFETCH(QSizeF, physicalMm);
    QFETCH(QSizeF, bounds);
    QFETCH(bool, fills);
    QFETCH(bool, pad);
    const Screen::Fit fit = Screen::fitFor(available, physicalMm, Screen::kAssumedFrame);
    QCOMPARE(fit.bounds, bounds);
    QCOMPARE(fit.fillsScreen, fills);
    QCOMPARE(fit.idiom == Screen::Idiom::Pad, pad);
}

void TestScreen::windowPlacedWholeOnTheScreen_data()
{
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QSizeF>("physicalMm");
    // A title bar of 30 and borders of 1 add 31 to the height, less than the 40 the fit assumed.
    QTest::addColumn<QMargins>("frame"); // the window manager's title bar and borders
    QTest::addColumn<QSize>("bounds");
    QTest::addColumn<bool>("scrolls");

    const QSizeF desktopMm(600, 340);
    const QMargins titleBar(1, 30, 1, 1);
    QTest::newRow("1280x720, 40-pixel panel below")
        << QRect(0, 0, 1280, 680) << desktopMm << titleBar << QSize(320, 568) << false;
    QTest::newRow("1280x720, 40-pixel panel above")
        << QRect(0, 40, 1280, 680) << desktopMm << titleBar << QSize(320, 568) << false;
    // 568 + 120 + 4 = 692 exceeds 680, so real decorations taller than assumed make the same class
    // scroll.
    QTest::newRow("1280x720, 40-pixel panel, a title bar taller than assumed")
        << QRect(0, 0, 1280, 680) << desktopMm << QMargins(4, 120, 4, 4) << QSize(320, 568) << true;
    // 1080 holds 667 + 31, so the largest class fits without scrolling.
    QTest::newRow("full HD, 40-pixel panel on the left")
        << QRect(40, 0, 1880, 1080) << desktopMm << titleBar << QSize(375, 667) << false;
    QTest::newRow("1440x720 at scale 2")
        << QRect(0, 0, 720, 360) << QSizeF(310, 174) << titleBar << QSize(320, 480) << true;
    QTest::newRow("1440x720 at scale 2, 40-pixel panel above")
        << QRect(0, 20, 720, 340) << QSizeF(310, 174) << titleBar << QSize(320, 480) << true;
    QTest::newRow("phone in landscape, no decorations")
        << QRect(0, 0, 720, 360) << QSizeF(150, 75) << QMargins() << QSize(320, 480) << true;
    QTest::newRow("short portrait phone")
        << QRect(0, 32, 360, 560) << QSizeF(65, 120) << QMargins() << QSize(360, 641) << true;
    // 688 high is filled exactly, so nothing scrolls; the short phone above needs 641 in 560 and
    // scrolls.
    QTest::newRow("portrait phone, content fits")
        << QRect(0, 32, 360, 688) << QSizeF(65, 140) << QMargins() << QSize(360, 688) << false;
}

// The window keeps the size its screens are laid out for; its frame and decorations lie
// whole on the screen's available area, and where the area is too low the content scrolls
// down to its foot.
void TestScreen::windowPlacedWholeOnTheScreen()
{
    QFETCH(QRect, available);
    QFETCH(QSizeF, physicalMm);
    QFETCH(QMargins, frame);
    QFETCH(QSize, bounds);
    QFETCH(bool, scrolls);
    const Screen::Fit fit =
        Screen::fitFor(QSizeF(available.size()), physicalMm, Screen::kAssumedFrame);
    QCOMPARE(fit.bounds.toSize(), bounds);

    // Head and foot mark the top and bottom 10 points of the content, and the field's 44-point
    // accessory is checked against the visible area later.
    platform::Window window(QRectF(QPointF(0, 0), fit.bounds));
    auto *root = new QWidget;
    window.setRootViewController(root);
    auto *head = new QWidget(root);
    head->setGeometry(0, 0, bounds.width(), 10);
    auto *foot = new QWidget(root);
    foot->setGeometry(0, bounds.height() - 10, bounds.width(), 10);
    auto *field = new platform::TextField(root);
    field->setGeometry(0, 20, bounds.width(), 30);
    auto *accessory = new QWidget;
    accessory->resize(bounds.width(), 44);
    field->setInputAccessoryView(accessory);
    window.placeIn(available, frame, fit.fillsScreen);
    platform::WindowFrame *shown = window.frame();
    QVERIFY(shown);
    // Where it was put (the test platform then adds decorations of its own).
    const QRect placed = shown->geometry();
    // The frame plus the decorations must lie inside the available area; on failure the placed
    // geometry is printed.
    QVERIFY2(available.contains(placed.marginsAdded(frame)),
             qPrintable(QStringLiteral("%1,%2 %3x%4")
                            .arg(placed.x())
                            .arg(placed.y())
                            .arg(placed.width())
                            .arg(placed.height())));
    // A window that fills the screen takes all the area that the decorations leave.
    if (fit.fillsScreen)
        QCOMPARE(placed, available.marginsRemoved(frame));
    QCOMPARE(shown->scrolls(), scrolls);
    shown->show();
    QVERIFY(QTest::qWaitForWindowExposed(shown));
    // The frame may be smaller, but the window keeps the size its screens are laid out for.
    QCOMPARE(window.size(), bounds);
    // Top and foot, each in view in its turn; never cut at the side.
    const QRect view = shown->viewport()->rect();
    auto inView = [&](QWidget *part) {
        // Both positions are mapped into frame coordinates; subtracting the viewport's offset
        // gives the part's place within the viewport.
        const QPoint at = part->mapTo(shown, QPoint()) - shown->viewport()->mapTo(shown, QPoint());
        return view.contains(QRect(at, part->size()));
    };
    QVERIFY(inView(head));
    // Without scrolling the foot is already in view; when the frame scrolls it is hidden until the
    // bar reaches its end.
    QCOMPARE(inView(foot), !scrolls);
    shown->verticalScrollBar()->setValue(shown->verticalScrollBar()->maximum());
    QVERIFY(inView(foot));
    QVERIFY(!shown->horizontalScrollBar()->isVisible());
    // A field's input accessory stands at the foot of what is in view, beside the bar.
    shown->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(shown));
    field->setFocus(Qt::MouseFocusReason);
    QVERIFY(accessory->isVisible());
    QVERIFY(inView(accessory));
    // The accessory's bottom edge lies at the viewport's height, the foot of what is in view.
    QCOMPARE(accessory->mapTo(shown, QPoint(0, accessory->height())).y(), view.height());
}

// Decorations told after the window was placed for the assumed ones: the frame takes the
// room they leave and moves only where it would reach beyond the area.
void TestScreen::placedAgainForTheRealDecorations()
{
    const QRect available(0, 0, 720, 360);
    platform::Window window(QRectF(0, 0, 320, 480));
    // With the assumed frame the 360-high area leaves 360 − 40 = 320 for the frame.
    window.placeIn(available, Screen::kAssumedFrame, false);
    platform::WindowFrame *frame = window.frame();
    QCOMPARE(frame->height(), 320);
    const QMargins told(1, 30, 1, 1);
    window.placeIn(available, told, false);
    // The told decorations take 30 + 1 = 31, leaving 360 − 31 = 329.
    QCOMPARE(frame->height(), 329);
    QVERIFY(available.contains(frame->geometry().marginsAdded(told)));
    // Still whole on the area: it stays where it is.
    frame->move(frame->pos() + QPoint(100, 0));
    const QPoint kept = frame->pos();
    window.placeIn(available, QMargins(2, 30, 2, 1), false);
    QCOMPARE(frame->pos(), kept);
}

// Shown, the frame takes the decorations and the available area of the screen it is on.
void TestScreen::followsTheScreenItIsShownOn()
{
    platform::Window window(QRectF(0, 0, 320, 480));
    // Placed first in a small area, so it starts out scrolling.
    window.placeIn(QRect(0, 0, 720, 360), Screen::kAssumedFrame, false);
    platform::WindowFrame *frame = window.frame();
    QVERIFY(frame->scrolls());
    frame->followScreen();
    frame->show();
    QVERIFY(QTest::qWaitForWindowExposed(frame));
    const QRect area = frame->screen()->availableGeometry();
    // The real screen leaves more than 480 plus 40 of height, so once the frame follows it the
    // content no longer needs to scroll.
    QVERIFY(area.height() > 480 + 40); // the test platform's screen
    QTRY_VERIFY(!frame->scrolls());
    QCOMPARE(frame->size(), QSize(320, 480));
    QVERIFY(area.contains(frame->frameGeometry()));
}

namespace {
// A presented screen that Escape closes.
class ClosingScreen : public platform::ScreenController
{
public:
    int escapes = 0;
    // Counts each call and returns true, since the count is at least one once incremented.
    bool performEscape() override { return ++escapes; }
};
} // namespace

// In a frame that scrolls it, the window still hears the keys nothing focused took (Escape
// closes the screen on top), and the frame scrolls with the others.
void TestScreen::keysWithNothingFocusedReachTheWindow()
{
    platform::Window window(QRectF(0, 0, 320, 480));
    auto *root = new platform::ScreenController;
    window.setRootViewController(root);
    window.placeIn(QRect(0, 0, 720, 360), QMargins(1, 30, 1, 1), false);
    platform::WindowFrame *frame = window.frame();
    frame->show();
    frame->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(frame));
    auto *top = new ClosingScreen;
    root->presentViewController(top, false);
    // Nothing inside the window holds focus, so the keys go to the frame or the window.
    QVERIFY(!QApplication::focusWidget() || QApplication::focusWidget() == frame ||
            QApplication::focusWidget() == &window);

    QTest::keyClick(frame, Qt::Key_Escape);
    // Escape reaches the screen presented on top exactly once.
    QCOMPARE(top->escapes, 1);
    QTest::keyClick(frame, Qt::Key_PageDown);
    QVERIFY(frame->verticalScrollBar()->value() > 0);
    // Page Down scrolls the frame and is not counted as an Escape.
    QCOMPARE(top->escapes, 1);
}

// Placed in its frame, the window still holds the keys until the user picks a control, so
// the first Tab lands on the first control instead of the one after it.
void TestScreen::firstTabInAFrameLandsOnTheFirstControl()
{
    platform::Window window(QRectF(0, 0, 320, 480));
    auto *root = new platform::ScreenController;
    window.setRootViewController(root);
    auto *first = new QPushButton(QStringLiteral("first"), root);
    auto *second = new QPushButton(QStringLiteral("second"), root);
    second->move(0, 100);
    window.placeIn(QRect(0, 0, 720, 360), QMargins(1, 30, 1, 1), false);
    platform::WindowFrame *frame = window.frame();
    frame->show();
    frame->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(frame));
    // After activation the window itself holds focus, not any button.
    QCOMPARE(QApplication::focusWidget(), &window);
    QTest::keyClick(&window, Qt::Key_Tab);
    // The first Tab then moves to the first button, not past it to the second.
    QCOMPARE(QApplication::focusWidget(), first);
}

void TestScreen::windowAndFrameGoTogether()
{
    // Both orders are tried: deleting the frame first, then deleting the window first.
    for (const bool frameFirst : {false, true}) {
        auto *window = new platform::Window(QRectF(0, 0, 320, 480));
        window->placeIn(QRect(0, 0, 720, 360), QMargins(), false);
        // QPointer becomes null when its object is destroyed, which shows that both objects are
        // gone whichever one was deleted.
        QPointer<platform::Window> heldWindow(window);
        QPointer<platform::WindowFrame> heldFrame(window->frame());
        if (frameFirst)
            delete window->frame();
        else
            delete window;
        QVERIFY(!heldWindow);
        QVERIFY(!heldFrame);
    }
}

// The widgets need a full QApplication, so the GUI main is used here.
QTEST_MAIN(TestScreen)
#include "tst_screen.moc"
