#include "platform/AlertView.h"
#include "platform/Application.h"
#include "platform/ApplicationDelegate.h"
#include "platform/BarButton.h"
#include "platform/BarButtonItem.h"
#include "platform/Button.h"
#include "platform/FocusRing.h"
#include "platform/Localization.h"
#include "platform/NavigationBar.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/Toolbar.h"
#include "platform/Window.h"

#include <QLineEdit>
#include <QtTest>

using namespace platform;

namespace {
const QColor kDark(51, 110, 123);

// A screen that builds its controls when it loads, as the app's screens do: a row of titled
// buttons and, inside a navigation controller, a Cancel item on the left and Edit and Done
// on the right (Done at the edge). Pressing a control writes its name down.
class ControlsScreen : public ScreenController
{
public:
    explicit ControlsScreen(const QStringList &names) : m_names(names) {}
    QMap<QString, QWidget *> controls;
    QStringList pressed;

protected:
    void viewDidLoad() override
    {
        QPalette dark = palette();
        dark.setColor(QPalette::Window, kDark);
        setPalette(dark);
        setAutoFillBackground(true);
        for (int i = 0; i < m_names.size(); ++i) {
            const QString name = m_names.at(i);
            auto *button = new Button(QRectF(20 + 70 * i, 100, 50, 28), this);
            button->setText(name);
            button->setBorder(1, Qt::white);
            connect(button, &Button::clicked, this, [this, name] { pressed << name; });
            controls.insert(name, button);
        }
        NavigationItem *navigation = NavigationItem::of(this);
        navigation->setLeftBarButtonItem(
            new BarButtonItem(BarButtonItem::SystemItem::Cancel, [this] {
                pressed << "Cancel";
                dismissViewController(true);
            }));
        navigation->setRightBarButtonItems(
            {new BarButtonItem(BarButtonItem::SystemItem::Done, [this] { pressed << "Done"; }),
             new BarButtonItem("Edit", [this] { pressed << "Edit"; })});
    }

private:
    QStringList m_names;
};

// Takes every key and says yes to every shortcut override, as the web view does for many;
// the keys it gets go to `keys`.
class GreedyWidget : public QWidget
{
public:
    GreedyWidget(QWidget *parent, QList<int> *keys) : QWidget(parent), m_keys(keys)
    {
        setFocusPolicy(Qt::StrongFocus);
    }

protected:
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::ShortcutOverride) {
            event->accept();
            return true;
        }
        return QWidget::event(event);
    }
    void keyPressEvent(QKeyEvent *event) override { *m_keys << event->key(); }

private:
    QList<int> *m_keys;
};

// Wants Escape while it has an edit to cancel, as a text field does: the first Escape
// cancels, the next one it lets go.
class CancellingWidget : public QWidget
{
public:
    explicit CancellingWidget(QWidget *parent) : QWidget(parent)
    {
        setFocusPolicy(Qt::StrongFocus);
        Window::setWantsEscape(this, true);
    }
    bool editing = true;
    int cancels = 0;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() == Qt::Key_Escape && editing) {
            editing = false;
            ++cancels;
            return;
        }
        event->ignore();
    }
};

QWidget *focusOr(QWidget *window)
{
    QWidget *focus = QApplication::focusWidget();
    return focus ? focus : window;
}

// A key held down: its press, `repeats` presses repeated by the keyboard, its release.
void hold(QWidget *widget, Qt::Key key, int repeats)
{
    QTest::simulateEvent(widget, true, key, Qt::NoModifier, QString(), false);
    for (int i = 0; i < repeats; ++i)
        QTest::simulateEvent(widget, true, key, Qt::NoModifier, QString(), true);
    QTest::simulateEvent(widget, false, key, Qt::NoModifier, QString(), false);
}

QString nameOf(const QWidget *widget)
{
    if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
        return button->text().isEmpty() ? button->accessibleName() : button->text();
    return widget ? widget->objectName() : QStringLiteral("(none)");
}
} // namespace

// The keyboard through the real window: Tab order, Space, Return and Enter on every kind of
// control, the focus ring, and the window's keys that no child can keep.
class TestKeyboard : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void tabFollowsReadingOrder();
    void keysPressEachKindOfControl_data();
    void keysPressEachKindOfControl();
    void ringShowsForTheKeyboardOnly();
    void escapeWhateverHasTheFocus_data();
    void escapeWhateverHasTheFocus();
    void ctrlQQuitsWhateverHasTheFocus_data();
    void ctrlQQuitsWhateverHasTheFocus();
    void focusComesBackToTheOpener_data();
    void focusComesBackToTheOpener();
    void heldKeyActsOnce_data();
    void heldKeyActsOnce();

private:
    // A window whose root screen has the buttons A and B, with a navigation controller
    // presented over it whose screen has C and D, and a toolbar at the foot with T1 and T2.
    void build();
    NavigationController *navigation() const
    {
        return qobject_cast<NavigationController *>(m_root->presentedViewController());
    }
    ControlsScreen *presented() const
    {
        return static_cast<ControlsScreen *>(navigation()->topViewController());
    }
    QStringList tabbing(int presses, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

    std::unique_ptr<Application> m_app;
    std::unique_ptr<Window> m_window;
    ControlsScreen *m_root = nullptr;
    Toolbar *m_toolbar = nullptr;
    QStringList m_toolbarPresses;
};

void TestKeyboard::initTestCase()
{
    Localization::install(QLocale(QLocale::English));
    m_app = std::make_unique<Application>(nullptr);
}

void TestKeyboard::init()
{
    build();
}

void TestKeyboard::cleanup()
{
    m_app->setKeyWindow(nullptr);
    m_window.reset();
    m_toolbarPresses.clear();
}

void TestKeyboard::build()
{
    m_window = std::make_unique<Window>(QRectF(0, 0, 375, 667));
    m_root = new ControlsScreen({"A", "B"});
    m_window->setRootViewController(m_root);
    m_window->show();
    QApplication::setActiveWindow(m_window.get());
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    m_root->presentViewController(new NavigationController(new ControlsScreen({"C", "D"})), false);
    // Stands at the foot like a field's input accessory: added to the window last.
    m_toolbar = new Toolbar(m_window.get());
    m_toolbar->setGeometry(0, 667 - 44, 375, 44);
    m_toolbar->setBarTintColor(kDark);
    m_toolbar->setTintColor(Qt::white);
    m_toolbar->setItems({new BarButtonItem("T1", [this] { m_toolbarPresses << "T1"; }),
                         Toolbar::kFlexibleSpace,
                         new BarButtonItem("T2", [this] { m_toolbarPresses << "T2"; })});
    m_toolbar->show();
}

QStringList TestKeyboard::tabbing(int presses, Qt::KeyboardModifiers modifiers)
{
    QStringList order;
    for (int i = 0; i < presses; ++i) {
        QTest::keyClick(focusOr(m_window.get()), Qt::Key_Tab, modifiers);
        order << nameOf(QApplication::focusWidget());
    }
    return order;
}

void TestKeyboard::tabFollowsReadingOrder()
{
    // The bar's buttons were made after the screen's own: still they come first, left to
    // right, and the hidden screen underneath is skipped.
    QCOMPARE(tabbing(8), (QStringList{"Cancel", "Edit", "Done", "C", "D", "T1", "T2", "Cancel"}));
    QCOMPARE(tabbing(3, Qt::ShiftModifier), (QStringList{"T2", "T1", "D"}));
    // Every stop showed the ring.
    QVERIFY(FocusRing::shown(QApplication::focusWidget()));
    // A bar made anew (a new title) keeps the focus on the same item's new button.
    QCOMPARE(tabbing(3, Qt::ShiftModifier), (QStringList{"C", "Done", "Edit"}));
    QPointer<QWidget> old = QApplication::focusWidget();
    presented()->setTitle("Renamed");
    QTRY_VERIFY(!old);
    QCOMPARE(nameOf(QApplication::focusWidget()), QString("Edit"));
    QVERIFY(FocusRing::shown(QApplication::focusWidget()));
}

void TestKeyboard::keysPressEachKindOfControl_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    const QList<std::tuple<const char *, int, int>> keys{
        {"Space", Qt::Key_Space, Qt::NoModifier},
        {"Return", Qt::Key_Return, Qt::NoModifier},
        {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier}};
    for (const char *control : {"Done", "Edit", "C", "T2"})
        for (const auto &[name, key, modifiers] : keys)
            QTest::addRow("%s, %s", control, name) << QString(control) << key << modifiers;
}

void TestKeyboard::keysPressEachKindOfControl()
{
    QFETCH(QString, control);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    for (int i = 0; i < 10 && nameOf(QApplication::focusWidget()) != control; ++i)
        QTest::keyClick(focusOr(m_window.get()), Qt::Key_Tab);
    QCOMPARE(nameOf(QApplication::focusWidget()), control);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(presented()->pressed + m_toolbarPresses, QStringList{control});
}

void TestKeyboard::ringShowsForTheKeyboardOnly()
{
    auto *c = static_cast<Button *>(presented()->controls.value("C"));
    // The ring's stroke lies just outside the frame, where the dark ground is otherwise.
    const QRectF ring = c->ringRect().translated(c->frame().topLeft());
    const QPoint onRing = c->parentWidget()
                              ->mapTo(m_window.get(), QPointF(ring.left() + 1, ring.center().y()))
                              .toPoint();
    auto ringDrawn = [&] {
        const QColor pixel = m_window->grab().toImage().pixelColor(onRing);
        return pixel.lightness() > 200;
    };
    QVERIFY(!ringDrawn());
    tabbing(4);
    QCOMPARE(QApplication::focusWidget(), c);
    QVERIFY(FocusRing::shown(c));
    QVERIFY(ringDrawn());
    const QString out = qEnvironmentVariable("VINDEMARK_TEST_OUTPUT", QDir::tempPath());
    QVERIFY(m_window->grab().save(out + "/keyboard_focus_ring.png"));

    // A press of the mouse somewhere else takes the ring away; the focus stays.
    QTest::mouseClick(presented(), Qt::LeftButton, {}, QPoint(300, 400));
    QCOMPARE(QApplication::focusWidget(), c);
    QVERIFY(!FocusRing::shown(c));
    QVERIFY(!ringDrawn());
    // A click on a button gives it the focus without a ring; Tab brings the rings back.
    auto *d = static_cast<Button *>(presented()->controls.value("D"));
    QTest::mouseClick(d, Qt::LeftButton, {}, d->rect().center());
    QCOMPARE(presented()->pressed, QStringList{"D"});
    QCOMPARE(QApplication::focusWidget(), d);
    QVERIFY(!FocusRing::shown(d));
    QTest::keyClick(d, Qt::Key_Tab, Qt::ShiftModifier);
    QVERIFY(FocusRing::shown(c));
}

void TestKeyboard::escapeWhateverHasTheFocus_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("escapesToClose");
    QTest::newRow("nothing") << "nothing" << 1;
    QTest::newRow("a button") << "button" << 1;
    QTest::newRow("a line edit") << "line edit" << 1;
    QTest::newRow("a widget that keeps every key") << "greedy" << 1;
    // The first Escape cancels the edit, the second leaves.
    QTest::newRow("a widget wanting Escape while editing") << "cancelling" << 2;
    // The first Escape picks the alert's cancel button, the second leaves.
    QTest::newRow("an alert over the screen") << "alert" << 2;
}

void TestKeyboard::escapeWhateverHasTheFocus()
{
    QFETCH(QString, focus);
    QFETCH(int, escapesToClose);
    ControlsScreen *screen = presented();
    QList<int> greedyKeys;
    auto *greedy = new GreedyWidget(screen, &greedyKeys);
    auto *cancelling = new CancellingWidget(screen);
    auto *edit = new QLineEdit(screen);
    for (QWidget *w : {static_cast<QWidget *>(greedy), static_cast<QWidget *>(cancelling),
                       static_cast<QWidget *>(edit)}) {
        w->setGeometry(20, 200, 200, 30);
        w->show();
    }
    QPointer<AlertView> alert;
    if (focus == u"button")
        screen->controls.value("C")->setFocus(Qt::TabFocusReason);
    else if (focus == u"line edit")
        edit->setFocus(Qt::TabFocusReason);
    else if (focus == u"greedy")
        greedy->setFocus(Qt::TabFocusReason);
    else if (focus == u"cancelling")
        cancelling->setFocus(Qt::TabFocusReason);
    else if (focus == u"alert") {
        alert = new AlertView("Delete?", QString(), nullptr, "Cancel", {"Delete"});
        alert->showInView(screen);
        QVERIFY(alert->isAncestorOf(QApplication::focusWidget()));
    }
    QPointer<NavigationController> shown = navigation();
    for (int press = 1; press <= escapesToClose; ++press) {
        QTest::keyClick(focusOr(m_window.get()), Qt::Key_Escape);
        if (press < escapesToClose) {
            QTest::qWait(50);
            QCOMPARE(m_root->presentedViewController(), shown.data());
        }
    }
    if (focus == u"cancelling")
        QCOMPARE(cancelling->cancels, 1);
    if (focus == u"alert")
        QVERIFY(!alert);
    QTRY_VERIFY(!shown);
    QVERIFY(m_root->isVisible());
    // The widget that keeps every key got none of these.
    QCOMPARE(greedyKeys, QList<int>{});
}

void TestKeyboard::ctrlQQuitsWhateverHasTheFocus_data()
{
    QTest::addColumn<QString>("focus");
    QTest::newRow("a line edit") << "line edit";
    QTest::newRow("a widget that keeps every key") << "greedy";
}

void TestKeyboard::ctrlQQuitsWhateverHasTheFocus()
{
    QFETCH(QString, focus);
    m_app->setKeyWindow(m_window.get());
    QList<int> greedyKeys;
    QWidget *target = focus == u"greedy"
                          ? static_cast<QWidget *>(new GreedyWidget(presented(), &greedyKeys))
                          : new QLineEdit(presented());
    target->show();
    target->setFocus(Qt::TabFocusReason);
    QTimer::singleShot(0, this,
                       [target] { QTest::keyClick(target, Qt::Key_Q, Qt::ControlModifier); });
    // Without the shortcut the loop would end with 1 here.
    QTimer::singleShot(5000, this, [] { QCoreApplication::exit(1); });
    QCOMPARE(QCoreApplication::exec(), 0);
    QVERIFY(!greedyKeys.contains(Qt::Key_Q));
}

void TestKeyboard::focusComesBackToTheOpener_data()
{
    QTest::addColumn<bool>("framed");
    QTest::newRow("the window alone") << false;
    // On a real screen the window stands in a frame, which is then the top-level widget.
    QTest::newRow("the window in a frame") << true;
}

void TestKeyboard::focusComesBackToTheOpener()
{
    QFETCH(bool, framed);
    // Back to the root screen alone: the foot's toolbar belonged to the screen that closed.
    navigation()->dismissViewController(false);
    QTRY_VERIFY(!navigation());
    delete m_toolbar;
    if (framed) {
        m_window->placeIn(QRect(0, 0, 720, 1000), QMargins(), false);
        m_window->frame()->show();
        QApplication::setActiveWindow(m_window->frame());
        QVERIFY(QTest::qWaitForWindowActive(m_window->frame()));
    }
    // A opens a screen; Escape closes it and the focus is back on A, ring and all.
    QWidget *a = m_root->controls.value("A");
    connect(static_cast<Button *>(a), &Button::clicked, m_root, [this] {
        m_root->presentViewController(new NavigationController(new ControlsScreen({"E"})), false);
    });
    QCOMPARE(tabbing(1), QStringList{"A"});
    QTest::keyClick(a, Qt::Key_Return);
    QVERIFY(navigation());
    QVERIFY(!a->hasFocus());
    QCOMPARE(tabbing(1), QStringList{"Cancel"});
    QTest::keyClick(focusOr(m_window.get()), Qt::Key_Escape);
    QTRY_VERIFY(!navigation());
    QCOMPARE(QApplication::focusWidget(), a);
    QVERIFY(FocusRing::shown(a));
}

void TestKeyboard::heldKeyActsOnce_data()
{
    QTest::addColumn<int>("key");
    // Escape goes back one screen, not through all of them.
    QTest::newRow("Escape") << int(Qt::Key_Escape);
    QTest::newRow("Return on a button") << int(Qt::Key_Return);
}

void TestKeyboard::heldKeyActsOnce()
{
    QFETCH(int, key);
    ControlsScreen *screen = presented();
    auto *c = static_cast<Button *>(screen->controls.value("C"));
    if (key == Qt::Key_Escape) {
        QPointer<NavigationController> shown = navigation();
        shown->pushViewController(new ScreenController, false);
        QCOMPARE(shown->viewControllers().size(), 2);
        hold(focusOr(m_window.get()), Qt::Key_Escape, 3);
        QTest::qWait(NavigationController::kPushMs + 100);
        QVERIFY(shown);
        QCOMPARE(shown->viewControllers().size(), 1);
        return;
    }
    c->setFocus(Qt::TabFocusReason);
    hold(c, Qt::Key_Return, 3);
    QCOMPARE(screen->pressed, QStringList{"C"});
}

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
