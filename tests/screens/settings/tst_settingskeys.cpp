/*
 * Drives the settings screen with real key events sent to whichever widget has the focus, and
 * checks each outcome through stop(), which names the focused widget, and focusStop(), which
 * places the focus on a named stop and then checks that stop() agrees. The tests cover Tab and
 * Backtab order, arrows between rows, Space and Return on rows and the switch, the page keys, the
 * keys that save or reject a typed value, Escape, and the focus mark drawn on a row. Choices are
 * checked in a SettingsItem read back from preferences as well as in the live one, so a change
 * that is only held in memory fails. Each test starts in init from wiped storage, the en_US
 * default locale and an open screen; cleanup releases the fixture and sets the default locale back
 * to C.
 */
#include "SettingsFixture.h"

#include "Theme.h"

#include "platform/Preferences.h"
#include "platform/Switch.h"

using platform::IndexPath;
using platform::TextField;

// The settings screen from the keyboard alone: real key presses on the widget with the focus.
class TestSettingsKeys : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void tabReachesEveryRowInReadingOrder();
    void arrowsMoveBetweenRows_data();
    void arrowsMoveBetweenRows();
    void spaceAndReturnActivate_data();
    void spaceAndReturnActivate();
    void pageKeysScrollTheTable();
    void keysSaveATypedValue_data();
    void keysSaveATypedValue();
    void escapeCancelsTheEditThenLeaves_data();
    void escapeCancelsTheEditThenLeaves();
    void focusMarkOnARow();

private:
    SettingsViewController *screen() const { return m_fixture->screen(); }
    // Where the focus is, by name: "row s.r" (the table's own row), "switch", "sea-level
    // field", "base field", "bar" (the keyboard's bar), "outside" or "none".
    QString stop() const;
    // Puts the focus on a stop named as above, as the keyboard would.
    void focusStop(const QString &name) const;
    // Sends the key to the widget that has the focus, as a real keyboard does, so each press goes
    // wherever the previous key moved the focus.
    static void press(int key, int modifiers = Qt::NoModifier)
    {
        QWidget *focus = QApplication::focusWidget();
        QVERIFY(focus);
        QTest::keyClick(focus, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    }

    TestHome m_home;
    std::unique_ptr<SettingsFixture> m_fixture;
};

void TestSettingsKeys::initTestCase()
{
    platform::Localization::install(QLocale(QStringLiteral("en_US")));
}

void TestSettingsKeys::init()
{
    m_home.wipe();
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    m_fixture = std::make_unique<SettingsFixture>();
    m_fixture->open();
}

void TestSettingsKeys::cleanup()
{
    m_fixture.reset();
    QLocale::setDefault(QLocale::c());
}

QString TestSettingsKeys::stop() const
{
    QWidget *focus = QApplication::focusWidget();
    // "none" when no widget of the application has the focus.
    if (!focus)
        return QStringLiteral("none");
    if (focus == screen()->textSeaLevelValue())
        return QStringLiteral("sea-level field");
    if (focus == screen()->textRelativeAltitudeValue())
        return QStringLiteral("base field");
    if (focus == screen()->switchShowSeaLevel())
        return QStringLiteral("switch");
    // The table itself holds the focus while one of its rows is focused; focusedRow tells which
    // row, and with no row the stop is "table".
    if (focus == screen()->tableSettings()) {
        const std::optional<IndexPath> row = screen()->tableSettings()->focusedRow();
        return row ? QStringLiteral("row %1.%2").arg(row->section).arg(row->row)
                   : QStringLiteral("table");
    }
    // Any button inside the keyboard's bar counts as "bar".
    if (screen()->keyboardToolbar()->isAncestorOf(focus))
        return QStringLiteral("bar");
    return QStringLiteral("outside");
}

void TestSettingsKeys::focusStop(const QString &name) const
{
    SettingsViewController *s = screen();
    // Scrolls the control's section to the top before focusing it, so the control is in view.
    const auto field = [&](int section, QWidget *widget) {
        m_fixture->scrollTo(section);
        widget->setFocus(Qt::TabFocusReason);
    };
    if (name == u"sea-level field")
        field(s->kIndexTextSeaLevel, s->textSeaLevelValue());
    else if (name == u"base field")
        field(s->kIndexTextRelativeAltitude, s->textRelativeAltitudeValue());
    else if (name == u"switch")
        field(s->kIndexBoolSeaLevel, s->switchShowSeaLevel());
    else {
        // Strips "row " and splits the rest at the dot: "row 4.1" gives section 4, row 1. Every
        // name other than the three controls is read this way.
        const QStringList parts = name.mid(4).split(u'.');
        s->tableSettings()->focusRow({parts[0].toInt(), parts[1].toInt()}, Qt::TabFocusReason);
    }
    // Fails at once if the focus did not land where it was asked to go.
    QCOMPARE(stop(), name);
}

void TestSettingsKeys::tabReachesEveryRowInReadingOrder()
{
    // The controls that Tab reaches on the keyboard's bar follow the field being edited.
    auto *toolbar = qobject_cast<platform::Toolbar *>(screen()->keyboardToolbar());
    const QList<platform::BarButton *> buttons = toolbar->buttons();
    // Counts the bar buttons that accept Tab; the expected order visits each of them after a field
    // that is being edited.
    const auto barStops = std::count_if(buttons.begin(), buttons.end(), [](const QWidget *button) {
        return bool(button->focusPolicy() & Qt::TabFocus);
    });
    QStringList forward;
    QStringList backward;
    const auto rows = [&](int section, int count) {
        for (int row = 0; row < count; ++row)
            forward << QStringLiteral("row %1.%2").arg(section).arg(row);
    };
    const auto control = [&](const QString &name, bool editing) {
        forward << name;
        for (qsizetype i = 0; editing && i < barStops; ++i)
            forward << QStringLiteral("bar");
    };
    // Expected order: 7 rows of section 0, 2 rows of section 1, the switch, the sea-level field
    // with its bar stops, 3 rows of section 4, the base field with its bar stops, then 5 rows of
    // section 6.
    rows(0, 7);
    rows(1, 2);
    control(QStringLiteral("switch"), false);
    control(QStringLiteral("sea-level field"), true);
    rows(4, 3);
    control(QStringLiteral("base field"), true);
    rows(6, 5);
    // Backtab is expected to skip the bar, so the backward list is the forward one reversed,
    // without its "bar" entries.
    for (const QString &name : std::as_const(forward))
        if (name != u"bar")
            backward.prepend(name);

    // Into the table from the window, wherever the window's order starts.
    QTest::keyClick(m_fixture->window(), Qt::Key_Tab);
    // Up to five more Tabs, stopping as soon as the first expected stop has the focus.
    for (int i = 0; i < 5 && stop() != forward.first(); ++i)
        press(Qt::Key_Tab);
    QStringList seen{stop()};
    // One Tab for each remaining stop, recording where it lands; the lists must match entry for
    // entry.
    for (qsizetype i = 1; i < forward.size(); ++i) {
        press(Qt::Key_Tab);
        seen << stop();
    }
    QCOMPARE(seen, forward);
    // After the last row the focus leaves the table (for the bar's Done), and comes back.
    press(Qt::Key_Tab);
    QCOMPARE(stop(), QStringLiteral("outside"));
    seen.clear();
    // From outside, the first Backtab is expected on row 6.4 and the last on row 0.0.
    for (qsizetype i = 0; i < backward.size(); ++i) {
        press(Qt::Key_Backtab);
        seen << stop();
    }
    QCOMPARE(seen, backward);
    // Back at the first row, the table is back at its top.
    QCOMPARE(screen()->tableSettings()->contentOffset(), 0.0);
}

void TestSettingsKeys::arrowsMoveBetweenRows_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("to");
    QTest::newRow("down in a section") << "row 0.2" << int(Qt::Key_Down) << "row 0.3";
    QTest::newRow("down to the next section") << "row 0.6" << int(Qt::Key_Down) << "row 1.0";
    QTest::newRow("up to the section before") << "row 1.0" << int(Qt::Key_Up) << "row 0.6";
    // The switch is the only stop between row 1.1 and the sea-level field, so Down from row 1.1
    // lands on it; a field's row is likewise reached as the field itself.
    QTest::newRow("down onto the switch") << "row 1.1" << int(Qt::Key_Down) << "switch";
    QTest::newRow("down from the switch") << "switch" << int(Qt::Key_Down) << "sea-level field";
    QTest::newRow("down from a field") << "sea-level field" << int(Qt::Key_Down) << "row 4.0";
    QTest::newRow("up from a field") << "base field" << int(Qt::Key_Up) << "row 4.2";
    QTest::newRow("up onto a field") << "row 6.0" << int(Qt::Key_Up) << "base field";
    // At the first and last rows, the arrows leave the focus where it is.
    QTest::newRow("up at the top") << "row 0.0" << int(Qt::Key_Up) << "row 0.0";
    QTest::newRow("down at the end") << "row 6.4" << int(Qt::Key_Down) << "row 6.4";
}

void TestSettingsKeys::arrowsMoveBetweenRows()
{
    QFETCH(QString, from);
    QFETCH(int, key);
    QFETCH(QString, to);
    focusStop(from);
    press(key);
    QCOMPARE(stop(), to);
    // The row with the focus is in view.
    platform::TableView *table = screen()->tableSettings();
    // focusedRow is read for every target, the switch and the fields included, so the table is
    // expected to track the row of a focused control as well.
    const IndexPath row = *table->focusedRow();
    // Row rectangles are in content coordinates; subtracting the offset gives viewport
    // coordinates, which must lie within the viewport's height.
    const QRectF rect = table->rectForRow(row).translated(0, -table->contentOffset());
    QVERIFY(rect.top() >= 0 && rect.bottom() <= table->viewport()->height());
}

void TestSettingsKeys::spaceAndReturnActivate_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("effect");
    const int none = Qt::NoModifier;
    // The chosen value is the row's index in its section: row 0.3 gives pressure unit 3, row 1.1
    // altitude unit 1, and row 4.2 service 2.
    QTest::newRow("Space chooses a pressure unit")
        << "row 0.3" << int(Qt::Key_Space) << none << "pressure unit 3";
    QTest::newRow("Return chooses an altitude unit")
        << "row 1.1" << int(Qt::Key_Return) << none << "altitude unit 1";
    // Keypad Enter carries the keypad modifier, as it does from a real keypad.
    QTest::newRow("keypad Enter chooses a service")
        << "row 4.2" << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << "service 2";
    // After the wipe the switch is on, so one flip turns it off.
    QTest::newRow("Space flips the switch") << "switch" << int(Qt::Key_Space) << none << "switch";
    QTest::newRow("Return flips the switch") << "switch" << int(Qt::Key_Return) << none << "switch";
    QTest::newRow("Return opens the encyclopedia")
        << "row 6.0" << int(Qt::Key_Return) << none << "encyclopedia";
    // Row 3.0 holds the sea-level field, so Space there moves the focus into the field and starts
    // editing.
    QTest::newRow("Space on a field's row edits the field")
        << "row 3.0" << int(Qt::Key_Space) << none << "editing";
}

void TestSettingsKeys::spaceAndReturnActivate()
{
    QFETCH(QString, row);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, effect);
    focusStop(row);
    press(key, modifiers);

    // Read back from preferences after the key, so the choice must already be stored.
    const SettingsItem stored = SettingsItem::initFromPreferences();
    const SettingsItem &s = m_fixture->settings();
    if (effect == u"pressure unit 3") {
        QCOMPARE(s.pressureUnit, 3);
        // Besides storing the value, the live settings mark the pressure unit as changed.
        QVERIFY(s.pressureUnitChanged);
        QCOMPARE(stored.pressureUnit, 3);
    } else if (effect == u"altitude unit 1") {
        QCOMPARE(stored.altitudeUnit, 1);
    } else if (effect == u"service 2") {
        QCOMPARE(stored.seaServiceType, 2);
    } else if (effect == u"switch") {
        QVERIFY(!screen()->switchShowSeaLevel()->isOn());
        QVERIFY(!stored.showSeaLevel);
    } else if (effect == u"encyclopedia") {
        // Return on the row pushes a second screen onto the navigation stack; the focus is not
        // checked in this case.
        QCOMPARE(m_fixture->navigation()->viewControllers().size(), 2);
        return;
    } else if (effect == u"editing") {
        QCOMPARE(stop(), QStringLiteral("sea-level field"));
        QVERIFY(screen()->textSeaLevelValue()->isEditing());
        return;
    }
    // A choice keeps the focus on its row.
    QCOMPARE(stop(), row);
}

void TestSettingsKeys::pageKeysScrollTheTable()
{
    platform::TableView *table = screen()->tableSettings();
    // One page is the viewport's height.
    const qreal page = table->viewport()->height();
    const qreal end = table->maximumContentOffset();
    QVERIFY(end > page); // more than two screens of rows
    const auto focusInView = [table] {
        const QRectF rect =
            table->rectForRow(*table->focusedRow()).translated(0, -table->contentOffset());
        return rect.top() >= 0 && rect.bottom() <= table->viewport()->height();
    };
    // As the screen opens, before a control has the focus.
    QWidget *opening = QApplication::focusWidget();
    // At open no control in the screen has the focus; the page keys go to whatever widget does, or
    // to the window when none does, and still scroll the table.
    QVERIFY(!opening || !screen()->isAncestorOf(opening));
    opening = opening ? opening : m_fixture->window();
    QTest::keyClick(opening, Qt::Key_PageDown);
    // PageDown scrolls by exactly one page, End to the maximum offset, and Home back to 0.
    QCOMPARE(table->contentOffset(), page);
    QTest::keyClick(opening, Qt::Key_End);
    QCOMPARE(table->contentOffset(), end);
    QTest::keyClick(opening, Qt::Key_Home);
    QCOMPARE(table->contentOffset(), 0.0);

    focusStop(QStringLiteral("row 0.1"));
    // With a row focused, the page keys also move the focus so that the focused row stays in view;
    // End and Home focus the last and first rows.
    press(Qt::Key_PageDown);
    QCOMPARE(table->contentOffset(), page);
    QVERIFY(focusInView());
    press(Qt::Key_End);
    QCOMPARE(table->contentOffset(), end);
    QCOMPARE(stop(), QStringLiteral("row 6.4"));
    press(Qt::Key_PageUp);
    // PageUp from the end leaves the offset at end - page.
    QCOMPARE(table->contentOffset(), end - page);
    QVERIFY(focusInView());
    press(Qt::Key_Home);
    QCOMPARE(table->contentOffset(), 0.0);
    QCOMPARE(stop(), QStringLiteral("row 0.0"));
    // From a field as well, which keeps Home and End for its text.
    focusStop(QStringLiteral("sea-level field"));
    const qreal before = table->contentOffset();
    // Two typed characters give Home somewhere to move the cursor from.
    QTest::keyClicks(screen()->textSeaLevelValue(), QStringLiteral("10"));
    press(Qt::Key_Home);
    QCOMPARE(screen()->textSeaLevelValue()->cursorPosition(), 0);
    // The field takes Home: the cursor goes to 0 and the table does not scroll.
    QCOMPARE(table->contentOffset(), before);
    press(Qt::Key_PageDown);
    // The field does not take PageDown, which still scrolls the table and keeps the field's row in
    // view.
    QVERIFY(table->contentOffset() > before);
    QVERIFY(focusInView());
}

void TestSettingsKeys::keysSaveATypedValue_data()
{
    QTest::addColumn<bool>("seaLevel");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("accepted");
    const int none = Qt::NoModifier;
    const int ctrl = Qt::ControlModifier;
    QTest::newRow("Return") << true << "1010" << int(Qt::Key_Return) << none << true;
    // The save keys work in both fields; the keypad variants carry the keypad modifier.
    QTest::newRow("keypad Enter") << false << "250" << int(Qt::Key_Enter) << int(Qt::KeypadModifier)
                                  << true;
    // The comma text is accepted and stored exactly as typed.
    QTest::newRow("Ctrl+S") << true << "1020,5" << int(Qt::Key_S) << ctrl << true;
    QTest::newRow("Ctrl+Return") << false << "-20" << int(Qt::Key_Return) << ctrl << true;
    QTest::newRow("Ctrl+keypad Enter")
        << true << "990" << int(Qt::Key_Enter) << int(ctrl | Qt::KeypadModifier) << true;
    // Rejected inputs: a value outside the accepted range and texts with no number.
    QTest::newRow("Return, out of range") << true << "2000" << int(Qt::Key_Return) << none << false;
    QTest::newRow("Ctrl+S, no number") << false << "--" << int(Qt::Key_S) << ctrl << false;
    QTest::newRow("keypad Enter, no number")
        << true << "." << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << false;
}

void TestSettingsKeys::keysSaveATypedValue()
{
    QFETCH(bool, seaLevel);
    QFETCH(QString, text);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, accepted);
    SettingsItem &s = m_fixture->settings();
    // A known value is stored first, so a rejected save can be shown to leave preferences
    // unchanged.
    const QString before = seaLevel ? QStringLiteral("1000") : QStringLiteral("100");
    (seaLevel ? s.seaLevelPressure : s.altitudeRelativeBase) = before;
    s.saveToPreferences();
    const QString fieldName =
        seaLevel ? QStringLiteral("sea-level field") : QStringLiteral("base field");
    focusStop(fieldName);
    TextField *field =
        seaLevel ? screen()->textSeaLevelValue() : screen()->textRelativeAltitudeValue();
    // Select all and then Backspace empties the field before typing.
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
    press(key, modifiers);

    // Read back from preferences to see what the key actually stored.
    const SettingsItem stored = SettingsItem::initFromPreferences();
    const QString value = seaLevel ? stored.seaLevelPressure : stored.altitudeRelativeBase;
    if (accepted) {
        QCOMPARE(value, text);
        QVERIFY(!m_fixture->shownAlert());
        // Editing is over; the keys are back on the field's row.
        QVERIFY(!field->isEditing());
        // After a save, the focus is back in the table on row 0 of the field's section.
        QCOMPARE(stop(), QStringLiteral("row %1.0")
                             .arg(seaLevel ? screen()->kIndexTextSeaLevel
                                           : screen()->kIndexTextRelativeAltitude));
        QVERIFY(!screen()->keyboardToolbar()->isVisible());
        return;
    }
    QCOMPARE(value, before);
    platform::AlertView *alert = m_fixture->shownAlert();
    QVERIFY(alert);
    // The alert's title is the localised text for the field being saved.
    QCOMPARE(alert->title(),
             platform::Localization::localized(seaLevel ? "seaAlertTit" : "relAlitudeAlertTit"));
    // Return closes the alert; the field edits on, emptied, with its bar.
    press(Qt::Key_Return);
    // Return reaches the alert and closes it through the event loop, so the check polls.
    QTRY_VERIFY(!m_fixture->shownAlert());
    QCOMPARE(stop(), fieldName);
    QVERIFY(field->isEditing());
    // The field is emptied rather than given its stored text back, and it stays in editing with
    // its bar shown.
    QVERIFY(field->text().isEmpty());
    QVERIFY(screen()->keyboardToolbar()->isVisible());
}

void TestSettingsKeys::escapeCancelsTheEditThenLeaves_data()
{
    QTest::addColumn<QString>("from");
    QTest::newRow("sea-level field") << "sea-level field";
    QTest::newRow("base field") << "base field";
    QTest::newRow("a row") << "row 4.1";
}

void TestSettingsKeys::escapeCancelsTheEditThenLeaves()
{
    QFETCH(QString, from);
    SettingsItem &s = m_fixture->settings();
    s.seaLevelPressure = QStringLiteral("1000");
    s.altitudeRelativeBase = QStringLiteral("100");
    // The guarded pointer becomes null once the navigation controller is destroyed, which is how
    // the screen's leaving is detected.
    QPointer<platform::NavigationController> navigation = m_fixture->navigation();
    focusStop(from);
    // Only a field has an edit to cancel; from a row, the first Escape already leaves.
    if (from.endsWith(u"field")) {
        // focusStop has just focused one of the two fields; this picks that field's widget.
        TextField *field = QApplication::focusWidget() == screen()->textSeaLevelValue()
                               ? screen()->textSeaLevelValue()
                               : screen()->textRelativeAltitudeValue();
        const QString storedText = field->text();
        // One more character, so the field's text differs from the stored text.
        QTest::keyClicks(field, QStringLiteral("9"));
        press(Qt::Key_Escape);
        // The edit is cancelled: the stored text is back, the screen stays.
        QCOMPARE(field->text(), storedText);
        QVERIFY(!field->isEditing());
        // Cancelling puts the focus back on a row of the table.
        QVERIFY(stop().startsWith(u"row "));
        QVERIFY(navigation && screen()->isVisible());
        QCOMPARE(s.seaLevelPressure, QStringLiteral("1000"));
        QCOMPARE(s.altitudeRelativeBase, QStringLiteral("100"));
    }
    // Escape with nothing to cancel leaves the screen.
    press(Qt::Key_Escape);
    // The navigation controller may be destroyed later in the event loop, so the pointer is
    // polled; the root screen is then shown again.
    QTRY_VERIFY(!navigation);
    QVERIFY(m_fixture->root()->isVisible());
}

void TestSettingsKeys::focusMarkOnARow()
{
    // Gives the delegate a sea-level reading stamped now and reloads the table, so the rows are
    // drawn with it before the shot.
    m_fixture->delegate().currentPressureSeaLevelFromWeb =
        PressureItem(101.62, platform::Clock::now());
    screen()->tableSettings()->reloadData();
    // By Tab from the window, as a user comes in.
    QTest::keyClick(m_fixture->window(), Qt::Key_Tab);
    // Up to five more Tabs, as in the Tab-order test, until row 0.1 has the focus.
    for (int i = 0; i < 5 && stop() != u"row 0.1"; ++i)
        press(Qt::Key_Tab);
    QCOMPARE(stop(), QStringLiteral("row 0.1"));
    platform::TableView *table = screen()->tableSettings();
    const QImage shot = m_fixture->window()->grab().toImage();
    // The shot is written to the folder named in VINDEMARK_TEST_OUTPUT, or to the temporary folder
    // when that is unset; the test fails if it cannot be saved.
    const QString folder = qEnvironmentVariable("VINDEMARK_TEST_OUTPUT", QDir::tempPath());
    QVERIFY(shot.save(QDir(folder).filePath("settings_focus.png")));
    // The mark runs along the row's left edge in the theme colour; the row without the
    // focus has none.
    const QRectF row = table->rectForRow({0, 1}).translated(0, -table->contentOffset());
    // Samples a point 3 pixels in from the viewport's left edge, at the row's vertical centre,
    // mapped into window coordinates to match the shot.
    const QPoint edge =
        table->viewport()->mapTo(m_fixture->window(), QPoint(3, qRound(row.center().y())));
    const QColor mark = shot.pixelColor(edge);
    // Only red and blue are compared, each within 40 of the theme colour.
    QVERIFY2(qAbs(mark.red() - Theme::themeColor().red()) < 40 &&
                 qAbs(mark.blue() - Theme::themeColor().blue()) < 40,
             qPrintable(mark.name()));
    // Down moves the focus to row 0.2, and the same pixel on row 0.1 is then plain white.
    press(Qt::Key_Down);
    const QImage after = m_fixture->window()->grab().toImage();
    QCOMPARE(after.pixelColor(edge), QColor(Qt::white));
}

QTEST_MAIN(TestSettingsKeys)
#include "tst_settingskeys.moc"
