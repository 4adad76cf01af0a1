/*
 * Tests how the settings screen makes room for the keyboard: the bar shown while a field has the
 * focus, the KeyboardOverlap arithmetic that sizes and times the table's resize, the screen's
 * answer to posted KeyboardNotices show and hide notices, and whether ending an edit restores or
 * keeps the field's text. English localisation is installed once for the run. Each test wipes
 * TestHome's stored data and builds a fresh SettingsFixture in init, and cleanup releases the
 * fixture, which closes its window. Timing checks use QTRY because the table's height changes over
 * the animation given in each notice.
 */
#include "SettingsFixture.h"

#include "screens/settings/KeyboardOverlap.h"

#include "platform/BarButton.h"
#include "platform/KeyboardNotices.h"
#include "platform/Toolbar.h"

using platform::TextField;

// The keyboard's bar, the room the table gives up for the keyboard, and the return key.
class TestSettingsKeyboard : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void keyboardBarFollowsTheFocus();
    void keyboardOverlapArithmetic_data();
    void keyboardOverlapArithmetic();
    void keyboardNoticesResizeTheTable();
    void keyboardThatMissesTheTableChangesNothing();
    void doneKeySavesAndClosesTheKeyboard();
    void storedTextShownAgainWhenEditingEnds_data();
    void storedTextShownAgainWhenEditingEnds();

private:
    void scrollTo(int section) { m_fixture->scrollTo(section); }
    static void type(TextField *field, const QString &text) { SettingsFixture::type(field, text); }
    // open() closes any earlier screen, then the relative-altitude section is scrolled to the top.
    SettingsViewController *openAtRelativeAltitude()
    {
        SettingsViewController *screen = m_fixture->open();
        scrollTo(screen->kIndexTextRelativeAltitude);
        return screen;
    }

    TestHome m_home;
    std::unique_ptr<SettingsFixture> m_fixture;
};

void TestSettingsKeyboard::initTestCase()
{
    platform::Localization::install(QLocale(QStringLiteral("en_US")));
}

void TestSettingsKeyboard::init()
{
    // Wiping before the fixture is built keeps one test's stored settings out of the next.
    m_home.wipe();
    m_fixture = std::make_unique<SettingsFixture>();
}

void TestSettingsKeyboard::cleanup()
{
    // Destroys the window and the application object before the next init builds new ones.
    m_fixture.reset();
}

void TestSettingsKeyboard::keyboardBarFollowsTheFocus()
{
    SettingsViewController *screen = m_fixture->open();
    scrollTo(screen->kIndexTextSeaLevel);
    QWidget *bar = screen->keyboardToolbar();
    QVERIFY(!bar->isVisible());
    // No keyboard notice is posted in this test; giving the field the focus by typing is what
    // brings the bar up.
    type(screen->textSeaLevelValue(), QStringLiteral("1010"));
    QVERIFY(bar->isVisible());
    // The bar spans the window's width and sits on its bottom edge.
    QCOMPARE(bar->geometry().bottom(), m_fixture->window()->rect().bottom());
    QCOMPARE(bar->width(), m_fixture->window()->width());

    // Its Save item stores the value and ends the editing.
    auto *toolbar = qobject_cast<platform::Toolbar *>(bar);
    QVERIFY(toolbar);
    QCOMPARE(toolbar->buttons().size(), 2);
    // Item 1 is Save; item 0 is Cancel.
    QTest::mouseClick(toolbar->buttons().at(1), Qt::LeftButton);
    QCOMPARE(m_fixture->settings().seaLevelPressure, QStringLiteral("1010"));
    QVERIFY(!screen->textSeaLevelValue()->hasFocus());
    QVERIFY(!bar->isVisible());
}

void TestSettingsKeyboard::keyboardOverlapArithmetic_data()
{
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QRectF>("table");
    QTest::addColumn<QRectF>("keyboard");
    QTest::addColumn<qreal>("overlapBefore");
    QTest::addColumn<qreal>("overlap");
    QTest::addColumn<qreal>("height");
    QTest::addColumn<double>("duration");
    QTest::addColumn<double>("delay");

    const QRectF table(0, 0, 375, 603);
    // Overlap is the table's bottom minus the keyboard's top: 603 - 343 = 260, leaving the table
    // 343 high, and the whole 0.25 s goes to the resize.
    QTest::newRow("covers the bottom")
        << true << table << QRectF(0, 343, 375, 260) << 0.0 << 260.0 << 343.0 << 0.25 << 0.0;
    // The keyboard's bottom, 703, is 100 below the table, so 200 of its 300 overlap: the resize
    // waits 0.25 × 100/300 s, then runs 0.25 × 200/300 s.
    QTest::newRow("reaches below the table")
        << true << table << QRectF(0, 403, 375, 300) << 0.0 << 200.0 << 403.0 << 0.25 * 200 / 300
        << 0.25 * 100 / 300;
    // A keyboard whose top is at or below the table's bottom overlaps nothing, so the frame stays
    // 603 high and both times are 0.
    QTest::newRow("misses the table")
        << true << table << QRectF(0, 650, 375, 260) << 0.0 << 0.0 << 603.0 << 0.0 << 0.0;
    QTest::newRow("touches the bottom")
        << true << table << QRectF(0, 603, 375, 260) << 0.0 << 0.0 << 603.0 << 0.0 << 0.0;
    // A zero-height keyboard at 503 still covers 603 - 503 = 100, and with no height to divide by,
    // the full 0.25 s is used.
    QTest::newRow("no height") << true << table << QRectF(0, 503, 375, 0) << 0.0 << 100.0 << 503.0
                               << 0.25 << 0.0;
    // The overlap is not limited to the keyboard's own height: 603 - 303 = 300, and the duration
    // scales to 0.25 × 300/100 = 0.75.
    QTest::newRow("covers more than its height")
        << true << table << QRectF(0, 303, 375, 100) << 0.0 << 300.0 << 303.0 << 0.75 << 0.0;
    // Hiding gives back the overlap recorded at the show, 343 + 260 = 603, and returns that same
    // 260 as the overlap.
    QTest::newRow("hidden") << false << QRectF(0, 0, 375, 343) << QRectF(0, 603, 375, 260) << 260.0
                            << 260.0 << 603.0 << 0.25 << 0.0;
    // Giving back 130 of a 260-high keyboard takes 0.25 × 130/260 = 0.125 s.
    QTest::newRow("hidden, part of its height")
        << false << QRectF(0, 0, 375, 473) << QRectF(0, 603, 375, 260) << 130.0 << 130.0 << 603.0
        << 0.125 << 0.0;
    // With a zero-height keyboard the hide takes the full 0.25 s.
    QTest::newRow("hidden without height")
        << false << QRectF(0, 0, 375, 343) << QRectF(0, 603, 375, 0) << 260.0 << 260.0 << 603.0
        << 0.25 << 0.0;
    // With nothing to give back, the frame is unchanged and no time is spent.
    QTest::newRow("hidden, nothing covered")
        << false << table << QRectF(0, 603, 375, 260) << 0.0 << 0.0 << 603.0 << 0.0 << 0.0;
}

void TestSettingsKeyboard::keyboardOverlapArithmetic()
{
    QFETCH(bool, shown);
    QFETCH(QRectF, table);
    QFETCH(QRectF, keyboard);
    QFETCH(qreal, overlapBefore);
    QFETCH(qreal, overlap);
    QFETCH(qreal, height);
    QFETCH(double, duration);
    QFETCH(double, delay);

    // Every row uses one total time, 0.25 s; whenShown works the overlap out from the rectangles,
    // and whenHidden takes the earlier overlap as given.
    const KeyboardOverlap::TableResize resize =
        shown ? KeyboardOverlap::whenShown(table, keyboard, 0.25)
              : KeyboardOverlap::whenHidden(table, overlapBefore, keyboard, 0.25);
    QCOMPARE(resize.overlap, overlap);
    // Only the height changes; the frame keeps the table's origin and width.
    QCOMPARE(resize.frame, QRectF(table.topLeft(), QSizeF(table.width(), height)));
    QVERIFY(qAbs(resize.duration - duration) < 1e-9);
    QVERIFY(qAbs(resize.delay - delay) < 1e-9);
    // When the keyboard is at least as tall as what it covers, delay and duration together fill
    // the whole 0.25 s; the zero-height and short-keyboard rows don't keep that sum, so they are
    // left out.
    if (shown && overlap > 0 && keyboard.height() >= overlap)
        QVERIFY(qAbs(resize.duration + resize.delay - 0.25) < 1e-9);
}

void TestSettingsKeyboard::keyboardNoticesResizeTheTable()
{
    m_fixture->settings().seaLevelPressure = QStringLiteral("1000");
    SettingsViewController *screen = m_fixture->open();
    platform::TableView *table = screen->tableSettings();
    const int fullHeight = table->height();
    const QSize window = SettingsFixture::kWindowSize;
    // A 260-high keyboard on the bottom edge of the 667-high window.
    const QRectF keyboard(0, window.height() - 260, window.width(), 260);
    scrollTo(screen->kIndexTextSeaLevel);

    // keyboardShown and the overlap are set as soon as the post returns, while the height animates
    // over the notice's 0.05 s.
    platform::KeyboardNotices::center().postWillShow({keyboard, 0.05});
    QVERIFY(screen->keyboardShown());
    QCOMPARE(screen->keyboardOverlap(), 260.0);
    QTRY_COMPARE(table->height(), fullHeight - 260);
    // A second show before a hide is not handled.
    platform::KeyboardNotices::center().postWillShow({keyboard.adjusted(0, -100, 0, 0), 0.05});
    // The second keyboard was 100 taller, yet the overlap is still the first 260.
    QCOMPARE(screen->keyboardOverlap(), 260.0);

    type(screen->textSeaLevelValue(), QStringLiteral("1100"));
    // The hiding keyboard is moved 260 down, fully below the window.
    platform::KeyboardNotices::center().postWillHide({keyboard.translated(0, 260), 0.05});
    QVERIFY(!screen->keyboardShown());
    // The overlap keeps its value through the hide, and the table gets its height back over the
    // animation.
    QCOMPARE(screen->keyboardOverlap(), 260.0);
    QTRY_COMPARE(table->height(), fullHeight);
    // The hide reloads the table: the typed text gives way to the stored one.
    QCOMPARE(screen->textSeaLevelValue()->text(), QStringLiteral("1000"));
}

void TestSettingsKeyboard::keyboardThatMissesTheTableChangesNothing()
{
    SettingsViewController *screen = m_fixture->open();
    platform::TableView *table = screen->tableSettings();
    const int fullHeight = table->height();
    // The keyboard's top, 700, is below the 667-high window.
    const QRectF keyboard(0, 700, 375, 260);
    scrollTo(screen->kIndexTextSeaLevel);
    platform::KeyboardNotices::center().postWillShow({keyboard, 0.05});
    QVERIFY(screen->keyboardShown());
    QCOMPARE(screen->keyboardOverlap(), 0.0);
    type(screen->textSeaLevelValue(), QStringLiteral("1100"));
    platform::KeyboardNotices::center().postWillHide({keyboard, 0.05});
    // Waits twice the notice's 0.05 s, long enough for any resize to have finished had one
    // started.
    QTest::qWait(100);
    QCOMPARE(table->height(), fullHeight);
    // No reload: the typed text stays.
    QCOMPARE(screen->textSeaLevelValue()->text(), QStringLiteral("1100"));
}

// The on-screen keyboard's Done key is its return key: it saves, as the bar's Save does.
void TestSettingsKeyboard::doneKeySavesAndClosesTheKeyboard()
{
    m_fixture->settings().altitudeRelativeBase = QStringLiteral("100");
    SettingsViewController *screen = openAtRelativeAltitude();
    const QSize window = SettingsFixture::kWindowSize;
    const QRectF keyboard(0, window.height() - 260, window.width(), 260);
    TextField *field = screen->textRelativeAltitudeValue();
    // The field asks the input method for a Done return key.
    QCOMPARE(field->inputMethodQuery(Qt::ImEnterKeyType).toInt(), int(Qt::EnterKeyDone));
    // Zero-length animation, so any resize happens at once.
    platform::KeyboardNotices::center().postWillShow({keyboard, 0.0});
    type(field, QStringLiteral("250"));
    // Return ends the edit and stores the value before any hide notice arrives.
    QTest::keyClick(field, Qt::Key_Return);
    QVERIFY(!field->isEditing());
    QCOMPARE(m_fixture->settings().altitudeRelativeBase, QStringLiteral("250"));
    platform::KeyboardNotices::center().postWillHide({keyboard.translated(0, 260), 0.0});
    // The hide reloads the table as in the notices test, but the stored value now matches the
    // typed one, so the field still shows 250.
    QCOMPARE(field->text(), QStringLiteral("250"));
}

void TestSettingsKeyboard::storedTextShownAgainWhenEditingEnds_data()
{
    // Three ways of ending an edit without saving: Escape in the field, a drag of the table, and
    // the focus moving to the other field and then away.
    QTest::addColumn<QString>("how");
    QTest::newRow("escape key") << "escape";
    QTest::newRow("table dragged") << "drag";
    QTest::newRow("focus to another field") << "other field";
}

// No on-screen keyboard: the focus alone tells the keyboard's coming and going.
void TestSettingsKeyboard::storedTextShownAgainWhenEditingEnds()
{
    QFETCH(QString, how);
    m_fixture->settings().seaLevelPressure = QStringLiteral("1005.75");
    m_fixture->settings().altitudeRelativeBase = QStringLiteral("100");
    SettingsViewController *screen = openAtRelativeAltitude();
    scrollTo(screen->kIndexTextSeaLevel);
    TextField *field = screen->textSeaLevelValue();
    platform::TableView *table = screen->tableSettings();
    const int fullHeight = table->height();
    type(field, QStringLiteral("1010"));
    // No notice has been posted; the focus on the field is enough to set keyboardShown.
    QVERIFY(screen->keyboardShown());
    // The keyboard's bar covers the bottom of the table, which makes room for it.
    QTRY_COMPARE(table->height(), fullHeight - screen->keyboardToolbar()->height());

    if (how == u"escape") {
        QTest::keyClick(field, Qt::Key_Escape);
    } else if (how == u"drag") {
        const QPoint from = table->viewport()->rect().center();
        QTest::mousePress(table->viewport(), Qt::LeftButton, {}, from);
        // A 40-pixel upward drag on the table's viewport.
        QTest::mouseMove(table->viewport(), from - QPoint(0, 40));
        QTest::mouseRelease(table->viewport(), Qt::LeftButton, {}, from - QPoint(0, 40));
    } else {
        // Going from one field to the other keeps the keyboard: nothing is reloaded yet.
        screen->textRelativeAltitudeValue()->setFocus(Qt::TabFocusReason);
        // The short wait lets focus handling run through the event loop before checking that the
        // keyboard was kept.
        QTest::qWait(10);
        QVERIFY(screen->keyboardShown());
        QCOMPARE(field->text(), QStringLiteral("1010"));
        // With the focus cleared from the second field no field has it any more, and that is what
        // ends the keyboard.
        screen->textRelativeAltitudeValue()->clearFocus();
    }
    QVERIFY(!field->hasFocus());
    // The keyboard's end comes through the event loop, so it is polled.
    QTRY_VERIFY(!screen->keyboardShown());
    // The typed 1010 was never saved: the field shows the stored 1005.75 again, and the stored
    // value is unchanged.
    QCOMPARE(field->text(), QStringLiteral("1005.75"));
    QCOMPARE(m_fixture->settings().seaLevelPressure, QStringLiteral("1005.75"));
    // The table grows back by the bar's height.
    QTRY_COMPARE(table->height(), fullHeight);
}

QTEST_MAIN(TestSettingsKeyboard)
#include "tst_settingskeyboard.moc"
