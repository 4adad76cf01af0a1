/*
 * Tests the platform TextField, its delegate, its input accessory bar, font fitting and the Switch
 * control by driving them with simulated keys and clicks in a shown window. init builds a fresh
 * KeyCatcher window holding the field, with a Recorder as the field's delegate and a QLineEdit as
 * somewhere else for the focus to go. cleanup detaches the delegate before destroying the window.
 * Recorder logs each edit the field proposes and refuses any that would make the committed text
 * longer than its limit. KeyCatcher lists the keys that reach the window, which shows which keys a
 * control keeps and which it passes on.
 */
#include "platform/FitText.h"
#include "platform/KeyboardNotices.h"
#include "platform/Switch.h"
#include "platform/TextField.h"

#include <QApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using namespace platform;

namespace {
// Records what the field asks and refuses texts longer than `limit`.
class Recorder : public TextFieldDelegate
{
public:
    // One proposed edit: the committed text before it, and the range from start spanning length
    // characters that replacement would take the place of.
    struct Change
    {
        QString before;
        int start;
        int length;
        QString replacement;
    };
    QList<Change> changes;
    int returns = 0;
    int ended = 0;
    // Longest committed text accepted: "13" plus a four-character paste would be 6 and is refused.
    int limit = 5;

    bool textFieldShouldChangeCharacters(TextField *field, int start, int length,
                                         const QString &replacement) override
    {
        changes.append({field->committedText(), start, length, replacement});
        // Accepts when the resulting length fits: committed "12" with "3" typed at the end gives 2
        // - 0 + 1 = 3, which is within 5.
        return field->committedText().size() - length + replacement.size() <= limit;
    }
    bool textFieldShouldReturn(TextField *) override
    {
        ++returns;
        return true;
    }
    void textFieldDidEndEditing(TextField *) override { ++ended; }
};

// A window that counts the keys its children let go.
class KeyCatcher : public QWidget
{
public:
    QList<int> keys;

protected:
    // Qt passes a key event on to the parent only when the focused child ignores it, so keys holds
    // exactly what the children let go.
    void keyPressEvent(QKeyEvent *event) override
    {
        keys << event->key();
        QWidget::keyPressEvent(event);
    }
};
} // namespace

class TestTextField : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void filterSeesEachEditAsOneRange();
    void programTextIsNotFiltered();
    void clearButtonWhileEditing();
    void accessoryStandsAtTheBottomWhileFocused();
    void returnAndEndOfEditingReachTheDelegate();
    void tabGoesThroughTheAccessoryBar();
    void fittingFontSize_data();
    void fittingFontSize();
    void longTextShrinks();
    void switchReportsOnlyTheUsersFlips();
    void switchFlipsWithSpaceAndReturn();

private:
    // The field and m_other are children of this window and are deleted with it.
    std::unique_ptr<KeyCatcher> m_window;
    TextField *m_field = nullptr;
    QLineEdit *m_other = nullptr;
    Recorder m_recorder;
};

void TestTextField::init()
{
    // m_recorder is a member, so without this reset the counts from one test would carry into the
    // next.
    m_recorder = Recorder();
    m_window = std::make_unique<KeyCatcher>();
    m_window->resize(320, 480);
    m_field = new TextField(m_window.get());
    m_field->setGeometry(10, 10, 100, 44);
    m_field->setDelegate(&m_recorder);
    m_other = new QLineEdit(m_window.get()); // somewhere else to put the focus
    m_other->setGeometry(10, 60, 100, 30);
    m_window->show();
    // The window is made active before setFocus so the field holds the application focus that the
    // tests check with hasFocus.
    QApplication::setActiveWindow(m_window.get());
    m_field->setFocus();
}

void TestTextField::cleanup()
{
    // Detaches the recorder before the field is destroyed along with the window.
    m_field->setDelegate(nullptr);
    m_window.reset();
}

void TestTextField::filterSeesEachEditAsOneRange()
{
    QTest::keyClicks(m_field, QStringLiteral("123"));
    QCOMPARE(m_recorder.changes.size(), 3);
    QCOMPARE(m_recorder.changes[2].before, QStringLiteral("12"));
    QCOMPARE(m_recorder.changes[2].start, 2);
    QCOMPARE(m_recorder.changes[2].length, 0);
    QCOMPARE(m_recorder.changes[2].replacement, QStringLiteral("3"));

    // With "123", a Delete at position 1 removes "2": start 1, length 1 and an empty replacement.
    m_field->setCursorPosition(1);
    QTest::keyClick(m_field, Qt::Key_Delete);
    QCOMPARE(m_field->text(), QStringLiteral("13"));
    QCOMPARE(m_recorder.changes.last().start, 1);
    QCOMPARE(m_recorder.changes.last().length, 1);
    QVERIFY(m_recorder.changes.last().replacement.isEmpty());

    // Refused: a paste past the limit, then a sixth character.
    m_field->insert(QStringLiteral("4567"));
    QCOMPARE(m_field->text(), QStringLiteral("13"));
    // The cursor stays at 1, so the keys insert there: "143", "1453", "14563", and the "7" that
    // would make six characters is refused.
    QTest::keyClicks(m_field, QStringLiteral("4567"));
    QCOMPARE(m_field->text(), QStringLiteral("14563"));
}

void TestTextField::programTextIsNotFiltered()
{
    // setText bypasses the delegate, so even text far past the limit is committed and no change is
    // recorded.
    m_field->setText(QStringLiteral("far too long for the limit"));
    QVERIFY(m_recorder.changes.isEmpty());
    QCOMPARE(m_field->committedText(), QStringLiteral("far too long for the limit"));
}

void TestTextField::clearButtonWhileEditing()
{
    // WhileEditing ties the clear button to the focus: on while focused, off once the focus
    // leaves.
    m_field->setClearButtonMode(TextField::ViewMode::WhileEditing);
    QVERIFY(m_field->isClearButtonEnabled());
    m_field->clearFocus();
    QVERIFY(!m_field->isClearButtonEnabled());
    m_field->setFocus();
    QVERIFY(m_field->isClearButtonEnabled());
}

void TestTextField::accessoryStandsAtTheBottomWhileFocused()
{
    QWidget bar;
    bar.resize(320, 35);
    m_field->clearFocus();
    // The bar is set while the field is unfocused; it appears only once the field takes the focus.
    m_field->setInputAccessoryView(&bar);
    m_field->setFocus();
    QVERIFY(bar.isVisible());
    QCOMPARE(bar.parentWidget(), m_window.get());
    // The bar spans the window's bottom edge: y = 480 - 35 = 445.
    QCOMPARE(bar.geometry(), QRect(0, 480 - 35, 320, 35));
    QCOMPARE(KeyboardNotices::center().accessoryHeight(), 35.0);
    // A keyboard that shrinks the window takes the bar up with it.
    m_window->resize(320, 300);
    QCOMPARE(bar.geometry(), QRect(0, 300 - 35, 320, 35));
    m_field->clearFocus();
    QVERIFY(!bar.isVisible());
    QCOMPARE(KeyboardNotices::center().accessoryHeight(), 0.0);
    bar.setParent(nullptr);
}

void TestTextField::returnAndEndOfEditingReachTheDelegate()
{
    m_field->setReturnKeyType(TextField::ReturnKeyType::Done);
    // The Done return key type is reported to input methods as Qt::EnterKeyDone.
    QCOMPARE(m_field->inputMethodQuery(Qt::ImEnterKeyType).toInt(), int(Qt::EnterKeyDone));
    QTest::keyClick(m_field, Qt::Key_Return);
    QTest::keyClick(m_field, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(m_recorder.returns, 2);
    // Both Return and keypad Enter reach textFieldShouldReturn, and neither ends the editing.
    QCOMPARE(m_recorder.ended, 0);
    // The return key is the field's alone; Escape goes on to the screen around it.
    QTest::keyClick(m_field, Qt::Key_Escape);
    QCOMPARE(m_window->keys, QList<int>{Qt::Key_Escape});
    m_field->resignFirstResponder();
    QCOMPARE(m_recorder.ended, 1);
}

// Tab goes from the field through its bar's controls and on; the editing lasts meanwhile.
void TestTextField::tabGoesThroughTheAccessoryBar()
{
    QWidget bar;
    bar.resize(320, 35);
    auto *save = new QPushButton(QStringLiteral("Save"), &bar);
    save->setGeometry(250, 0, 60, 35);
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), &bar);
    cancel->setGeometry(10, 0, 60, 35);
    // A Tab-only focus policy puts the buttons in the Tab chain.
    for (QPushButton *button : {save, cancel})
        button->setFocusPolicy(Qt::TabFocus);
    m_field->clearFocus();
    m_field->setInputAccessoryView(&bar);
    m_field->setFocus(Qt::TabFocusReason);
    // The clearFocus above may already have ended an editing session, so counting starts from zero
    // here.
    m_recorder.ended = 0;
    const auto focusAfter = [](int key) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        return QApplication::focusWidget();
    };
    // Tab order through the bar follows x, not creation order: cancel at 10 comes before save at
    // 250.
    QCOMPARE(focusAfter(Qt::Key_Tab), cancel); // left to right
    QCOMPARE(focusAfter(Qt::Key_Tab), save);
    QVERIFY(m_field->isEditing());
    QVERIFY(bar.isVisible());
    QCOMPARE(m_recorder.ended, 0);
    QCOMPARE(focusAfter(Qt::Key_Backtab), cancel);
    QCOMPARE(focusAfter(Qt::Key_Backtab), m_field);
    // Two Tabs from the field land on save, so the next Tab leaves the bar.
    focusAfter(Qt::Key_Tab);
    focusAfter(Qt::Key_Tab);
    // Past the bar: on to what follows the field, and the editing ends.
    QCOMPARE(focusAfter(Qt::Key_Tab), m_other);
    QVERIFY(!m_field->isEditing());
    QVERIFY(!bar.isVisible());
    QCOMPARE(m_recorder.ended, 1);

    // Ended from the program while the bar has the focus.
    m_field->setFocus(Qt::TabFocusReason);
    // The focus now sits on the bar's first button, not on the field.
    focusAfter(Qt::Key_Tab);
    m_field->resignFirstResponder();
    QVERIFY(!m_field->isEditing());
    QVERIFY(!bar.isVisible());
    QCOMPARE(m_recorder.ended, 2);
    bar.setParent(nullptr);
}

void TestTextField::fittingFontSize_data()
{
    QTest::addColumn<qreal>("textWidth");
    QTest::addColumn<qreal>("available");
    QTest::addColumn<qreal>("size");
    // The result is 17 when the text fits; 170 in 85 would need 8.5, so the minimum of 9 applies,
    // as it does when there is no room at all.
    QTest::newRow("fits") << 80.0 << 90.0 << 17.0;
    QTest::newRow("twice as wide") << 170.0 << 85.0 << 9.0;
    QTest::newRow("far too wide") << 900.0 << 90.0 << 9.0;
    QTest::newRow("no room") << 10.0 << 0.0 << 9.0;
}

void TestTextField::fittingFontSize()
{
    QFETCH(qreal, textWidth);
    QFETCH(qreal, available);
    QFETCH(qreal, size);
    QCOMPARE(platform::fittingFontSize(17, textWidth, available, 9), size);
}

void TestTextField::longTextShrinks()
{
    m_field->setAdjustsFontSizeToFitWidth(true);
    m_field->setText(QStringLiteral("1"));
    // Short text is shown at the full 17; long text shrinks but never below the minimum of 9.
    QCOMPARE(m_field->shownFontSize(), 17.0);
    m_field->setText(QStringLiteral("1013.25 1013.25"));
    QVERIFY(m_field->shownFontSize() < 17.0);
    QVERIFY(m_field->shownFontSize() >= 9.0);
}

void TestTextField::switchReportsOnlyTheUsersFlips()
{
    Switch toggle(m_window.get());
    toggle.show();
    QSignalSpy changed(&toggle, &Switch::valueChanged);
    // A change made by the program emits no valueChanged; the click below flips the switch back
    // and emits once, with false.
    toggle.setOn(true, false);
    QVERIFY(toggle.isOn());
    QCOMPARE(changed.size(), 0);
    QTest::mouseClick(&toggle, Qt::LeftButton);
    QVERIFY(!toggle.isOn());
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed[0][0].toBool(), false);
}

void TestTextField::switchFlipsWithSpaceAndReturn()
{
    auto *toggle = new Switch(m_window.get());
    toggle->show();
    QSignalSpy changed(toggle, &Switch::valueChanged);
    // A click flips it but leaves the focus where it was; the keyboard reaches it.
    QTest::mouseClick(toggle, Qt::LeftButton);
    QVERIFY(m_field->hasFocus());
    toggle->setFocus(Qt::TabFocusReason);
    QTest::keyClick(toggle, Qt::Key_Space);
    QTest::keyClick(toggle, Qt::Key_Return);
    // Click on, Space off, Return on: three flips, each reported, ending on.
    QCOMPARE(changed.size(), 3);
    QVERIFY(toggle->isOn());
    // The arrows are the container's (a table moves between rows with them).
    QTest::keyClick(toggle, Qt::Key_Down);
    // The switch lets Down go, so it reaches the window while the focus stays on the switch.
    QCOMPARE(m_window->keys, QList<int>{Qt::Key_Down});
    QVERIFY(toggle->hasFocus());
}

QTEST_MAIN(TestTextField)
#include "tst_textfield.moc"
