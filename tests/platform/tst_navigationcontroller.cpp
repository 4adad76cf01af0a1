/*
 * Drives NavigationController inside real widgets and checks what its NavigationBar shows as
 * screens are pushed, popped, deleted, presented and dismissed. CountingScreen counts its
 * viewWillAppear and viewWillDisappear calls, so each test can assert how many appearance steps a
 * stack change ran. The bar is read through title(), backButton() and buttonFor(), and
 * NavigationItem::of attaches left and right BarButtonItems to a given screen. Expected texts are
 * English, which initTestCase installs before any test builds a bar; the last test also saves two
 * screenshots.
 */
#include "platform/BarButton.h"
#include "platform/BarButtonItem.h"
#include "platform/Localization.h"
#include "platform/NavigationBar.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"

#include <QtTest>

using namespace platform;

namespace {
// A screen that counts its appearance steps.
class CountingScreen : public ScreenController
{
public:
    explicit CountingScreen(const QString &title, QWidget *parent = nullptr)
        : ScreenController(parent)
    {
        setTitle(title);
    }
    // Number of viewWillAppear calls; the tests compare it after each push, pop or dismissal to
    // see whether this screen was made to appear again.
    int willAppear = 0;
    int willDisappear = 0;

protected:
    // The animated flag is ignored, so animated and instant transitions count the same.
    void viewWillAppear(bool) override { ++willAppear; }
    void viewWillDisappear(bool) override { ++willDisappear; }
};
} // namespace

class TestNavigationController : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void pushAndPopShowTitlesAndBackItem();
    void backItemPopsAnimated();
    void deletedControllerLeavesTheStack();
    void leftItemReplacesBackItem();
    void systemItemsAreLocalizedAndTriggerWhenEnabled();
    void dismissFromInsideRunsPresenterWillAppear();
    void screenshot();
};

void TestNavigationController::initTestCase()
{
    // The bar's fallback back text and the system item titles are compared with English strings,
    // so the locale is fixed before any bar exists.
    Localization::install(QLocale(QLocale::English));
}

void TestNavigationController::pushAndPopShowTitlesAndBackItem()
{
    QWidget window;
    window.resize(375, 667);
    auto *root = new CountingScreen(QStringLiteral("Settings"));
    NavigationController navigation(root, &window);
    navigation.setGeometry(window.rect());
    window.show();
    NavigationBar *bar = navigation.navigationBar();
    QCOMPARE(bar->title(), QStringLiteral("Settings"));
    QVERIFY(!bar->backButton());
    // The root appeared once, when the window was shown with it on top of the stack.
    QCOMPARE(root->willAppear, 1);

    auto *page = new CountingScreen(QStringLiteral("Barometer"));
    // Pushed without animation, so the old top's disappearance, the new top's appearance and its
    // layout at contentRect are all done when the call returns.
    navigation.pushViewController(page, false);
    QCOMPARE(NavigationController::of(page), &navigation);
    QCOMPARE(navigation.topViewController(), page);
    QCOMPARE(bar->title(), QStringLiteral("Barometer"));
    QVERIFY(bar->backButton());
    // The back item carries the title of the screen below, not a fixed word.
    QCOMPARE(bar->backButton()->text(), QStringLiteral("Settings"));
    QCOMPARE(page->willAppear, 1);
    QCOMPARE(root->willDisappear, 1);
    QCOMPARE(page->geometry(), navigation.contentRect());

    // The title follows the top controller.
    page->setTitle(QStringLiteral("Article"));
    QCOMPARE(bar->title(), QStringLiteral("Article"));

    // A controller without a title leaves the next one a plain back item.
    root->setTitle(QString());
    auto *third = new CountingScreen(QStringLiteral("Third"));
    navigation.pushViewController(third, false);
    QCOMPARE(bar->backButton()->text(), QStringLiteral("Article"));
    QCOMPARE(navigation.popViewController(false), third);
    QCOMPARE(bar->backButton()->text(), QStringLiteral("Back"));
    // Restored so the root's title can be checked again after the final pop.
    root->setTitle(QStringLiteral("Settings"));

    // A guarded pointer turns null once the popped page is destroyed, which happens after events
    // run, hence QTRY_VERIFY below instead of a plain check.
    QPointer<CountingScreen> popped = page;
    QCOMPARE(navigation.popViewController(false), page);
    // Popping the page brings the root back and runs its appearance step a second time.
    QCOMPARE(root->willAppear, 2);
    QCOMPARE(bar->title(), QStringLiteral("Settings"));
    QVERIFY(!bar->backButton());
    QTRY_VERIFY(!popped);
    // The root stays.
    QCOMPARE(navigation.popViewController(false), nullptr);
    // Popping at the root returns nullptr and leaves the single-entry stack untouched.
    QCOMPARE(navigation.viewControllers().size(), 1);
}

// A controller its owner deletes leaves the stack at once, and the bar shows the one under it.
void TestNavigationController::deletedControllerLeavesTheStack()
{
    QWidget window;
    window.resize(375, 667);
    NavigationController navigation(new CountingScreen(QStringLiteral("Settings")), &window);
    window.show();
    auto *page = new CountingScreen(QStringLiteral("Barometer"));
    navigation.pushViewController(page, false);
    QCOMPARE(navigation.navigationBar()->title(), QStringLiteral("Barometer"));
    // Deleted directly instead of popped: the stack must drop it synchronously, with no pop call
    // and no event loop turn.
    delete page;
    QCOMPARE(navigation.viewControllers().size(), 1);
    QCOMPARE(navigation.navigationBar()->title(), QStringLiteral("Settings"));
    QVERIFY(!navigation.navigationBar()->backButton());
}

void TestNavigationController::backItemPopsAnimated()
{
    QWidget window;
    window.resize(375, 667);
    auto *root = new CountingScreen(QStringLiteral("Root"));
    NavigationController navigation(root, &window);
    navigation.setGeometry(window.rect());
    window.show();
    QPointer<CountingScreen> page = new CountingScreen(QStringLiteral("Page"));
    // Animated push: the root hides only when the transition ends, so the test waits for that
    // instead of checking at once.
    navigation.pushViewController(page, true);
    QTRY_VERIFY(!root->isVisible());
    // After the slide the new top rests at the content area's top-left corner.
    QCOMPARE(page->pos(), navigation.contentRect().topLeft());

    // The click pops with animation; the stack and the root's appearance count change before it
    // returns, while the page is destroyed later.
    QTest::mouseClick(navigation.navigationBar()->backButton(), Qt::LeftButton);
    QCOMPARE(navigation.topViewController(), root);
    QCOMPARE(root->willAppear, 2);
    QTRY_VERIFY(!page);
    // Once the animation is over the root is back in place.
    QCOMPARE(root->pos(), navigation.contentRect().topLeft());
}

void TestNavigationController::leftItemReplacesBackItem()
{
    auto *root = new CountingScreen(QStringLiteral("Root"));
    // Never shown: the bar updates its buttons for an unshown controller too.
    NavigationController navigation(root);
    navigation.resize(375, 667);
    auto *page = new CountingScreen(QStringLiteral("Page"));
    navigation.pushViewController(page, false);
    auto *cancel = new BarButtonItem(BarButtonItem::SystemItem::Cancel);
    NavigationItem::of(page)->setLeftBarButtonItem(cancel);
    NavigationBar *bar = navigation.navigationBar();
    // A left item takes the back button's place rather than sitting beside it.
    QVERIFY(!bar->backButton());
    QVERIFY(bar->buttonFor(cancel));

    // Clearing the left item brings the back button back, and hidesBackButton then removes it with
    // no left item set.
    NavigationItem::of(page)->setLeftBarButtonItem(nullptr);
    QVERIFY(bar->backButton());
    NavigationItem::of(page)->setHidesBackButton(true);
    QVERIFY(!bar->backButton());
}

void TestNavigationController::systemItemsAreLocalizedAndTriggerWhenEnabled()
{
    using System = BarButtonItem::SystemItem;
    // Expected English titles for each system item; Trash is titled Delete and Action is titled
    // Share.
    const QList<std::pair<System, QString>> texts{
        {System::Done, "Done"},       {System::Cancel, "Cancel"}, {System::Save, "Save"},
        {System::Refresh, "Refresh"}, {System::Trash, "Delete"},  {System::Action, "Share"}};
    for (const auto &[system, text] : texts) {
        BarButtonItem item(system);
        QCOMPARE(item.title(), text);
        // Refresh, trash and share are drawn as icons.
        QCOMPARE(item.image().isNull(), BarButtonItem::systemIconName(system).isEmpty());
    }

    auto *root = new CountingScreen(QStringLiteral("History"));
    NavigationController navigation(root);
    navigation.resize(375, 667);
    int pressed = 0;
    // The handler counts presses through a reference to a local, and the item is then handed to
    // the root's navigation item.
    auto *trash = new BarButtonItem(System::Trash, [&pressed] { ++pressed; });
    NavigationItem::of(root)->setRightBarButtonItem(trash);
    navigation.show();
    // A click on an enabled item's button runs its handler once.
    QTest::mouseClick(navigation.navigationBar()->buttonFor(trash), Qt::LeftButton);
    QCOMPARE(pressed, 1);
    trash->setEnabled(false);
    // Looked up again after disabling; the click on the disabled button must not run the handler.
    BarButton *button = navigation.navigationBar()->buttonFor(trash);
    QVERIFY(!button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(pressed, 1);
}

void TestNavigationController::dismissFromInsideRunsPresenterWillAppear()
{
    QWidget window;
    window.resize(375, 667);
    // The presenter is a plain screen in the window, not inside a navigation controller, and
    // appears once when the window is shown.
    auto *presenter = new CountingScreen(QStringLiteral("Main"), &window);
    presenter->setGeometry(window.rect());
    window.show();
    QCOMPARE(presenter->willAppear, 1);

    auto *inside = new CountingScreen(QStringLiteral("Settings"));
    QPointer<NavigationController> navigation = new NavigationController(inside);
    bool presented = false;
    // Presented without animation, so the completion runs before the call returns; the navigation
    // controller then fills the window and hides the presenter.
    presenter->presentViewController(navigation, false, [&presented] { presented = true; });
    QVERIFY(presented);
    QCOMPARE(navigation->geometry(), window.rect());
    QCOMPARE(inside->willAppear, 1);
    QVERIFY(!presenter->isVisible());

    // A Done item inside the navigation controller closes the whole of it.
    bool dismissed = false;
    // Dismissal is asked of the screen inside the navigation controller, yet the whole presented
    // controller goes away and the presenter appears a second time.
    inside->dismissViewController(false, [&dismissed] { dismissed = true; });
    QVERIFY(dismissed);
    QCOMPARE(presenter->willAppear, 2);
    // The guarded pointer confirms the navigation controller is destroyed after events have run.
    QTRY_VERIFY(!navigation);
}

// Saves two PNGs to the folder named by the test output variable, or else the temp folder: the
// root screen with a tinted bar, a left Done item and three right icon items, then a pushed page
// with a Save item.
void TestNavigationController::screenshot()
{
    QWidget window;
    window.resize(375, 667);
    auto *root = new CountingScreen(QStringLiteral("History"));
    root->setStyleSheet(QStringLiteral("background: white;"));
    NavigationController navigation(root, &window);
    navigation.setGeometry(window.rect());
    NavigationBar *bar = navigation.navigationBar();
    bar->setBarTintColor(QColor::fromRgbF(0.2f, 0.431f, 0.482f));
    bar->setTintColor(Qt::white);
    bar->setTitleColor(Qt::white);
    NavigationItem *item = NavigationItem::of(root);
    item->setLeftBarButtonItem(new BarButtonItem(BarButtonItem::SystemItem::Done));
    item->setRightBarButtonItems({new BarButtonItem(BarButtonItem::SystemItem::Trash),
                                  new BarButtonItem(BarButtonItem::SystemItem::Action),
                                  new BarButtonItem(BarButtonItem::SystemItem::Refresh)});
    window.show();
    navigation.pushViewController(new CountingScreen(QStringLiteral("Barometer")), false);
    auto *page = navigation.topViewController();
    page->setStyleSheet(QStringLiteral("background: white;"));
    NavigationItem::of(page)->setRightBarButtonItem(
        new BarButtonItem(BarButtonItem::SystemItem::Save));

    const QString out = qEnvironmentVariable("VINDEMARK_TEST_OUTPUT", QDir::tempPath());
    QDir().mkpath(out);
    // The pop returns the page pushed above, so the first screenshot shows the root screen.
    QVERIFY(navigation.popViewController(false));
    QVERIFY(window.grab().save(out + QStringLiteral("/navigation-controller.png")));
    // A fresh page is pushed and given its Save item for the second screenshot.
    navigation.pushViewController(new CountingScreen(QStringLiteral("Barometer")), false);
    navigation.topViewController()->setStyleSheet(QStringLiteral("background: white;"));
    NavigationItem::of(navigation.topViewController())
        ->setRightBarButtonItem(new BarButtonItem(BarButtonItem::SystemItem::Save));
    QVERIFY(window.grab().save(out + QStringLiteral("/navigation-controller-pushed.png")));
}

// The tests build and show widgets, so the test main needs a widget application object.
QTEST_MAIN(TestNavigationController)
#include "tst_navigationcontroller.moc"
