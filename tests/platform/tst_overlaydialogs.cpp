/*
 * Shows AlertView and ActionSheet dialogs over a plain window and checks how they report presses:
 * through a delegate, which Recorder stands in for, and through the clickedButtonAtIndex signal.
 * When a cancel title is given it takes index 0 and the other titles follow from 1 in order, an
 * action sheet's destructive title before the rest. The tests cover mouse clicks, keyboard
 * handling while a dialog holds the focus, a delegate deleted before the press, the dimmed area of
 * an action sheet, and a second dialog that waits until the first closes. Two of them also save
 * screenshots.
 */
#include "platform/ActionSheet.h"
#include "platform/ActionSheetDelegate.h"
#include "platform/AlertView.h"
#include "platform/AlertViewDelegate.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QtTest>

using namespace platform;

namespace {
// Implements both delegate interfaces and only records what it was told, so a test can compare the
// exact sequence of presses.
class Recorder : public QObject, public AlertViewDelegate, public ActionSheetDelegate
{
public:
    // Each alert press as the alert's tag and the pressed index, so presses from two alerts can be
    // told apart.
    QList<std::pair<int, int>> alerts; // tag, index
    QList<int> sheets;
    void alertViewClickedButtonAtIndex(AlertView *alertView, int buttonIndex) override
    {
        alerts.append({alertView->tag(), buttonIndex});
    }
    void actionSheetClickedButtonAtIndex(ActionSheet *, int buttonIndex) override
    {
        sheets.append(buttonIndex);
    }
};

// Builds a path in the screenshot folder, taken from the test output variable or else the temp
// folder, creating the folder first if needed.
QString outputPath(const QString &name)
{
    const QString out = qEnvironmentVariable("VINDEMARK_TEST_OUTPUT", QDir::tempPath());
    QDir().mkpath(out);
    return out + QLatin1Char('/') + name;
}
} // namespace

class TestOverlayDialogs : public QObject
{
    Q_OBJECT
private slots:
    void alertReportsPressedIndex_data();
    void alertReportsPressedIndex();
    void alertOutlivesItsDelegate();
    void actionSheetCancel();
    void keysPressButtons_data();
    void keysPressButtons();
    void oneDialogAtATime();
};

void TestOverlayDialogs::alertReportsPressedIndex_data()
{
    QTest::addColumn<QStringList>("others");
    QTest::addColumn<int>("press");

    // Each row gives the non-cancel titles and the index to press; with the cancel title present,
    // n other titles make n + 1 buttons.
    QTest::newRow("cancel of a pair") << QStringList{"Delete"} << 0;
    QTest::newRow("other of a pair") << QStringList{"Delete"} << 1;
    QTest::newRow("last of a stack") << QStringList{"Camera", "Library"} << 2;
    QTest::newRow("cancel alone") << QStringList{} << 0;
}

void TestOverlayDialogs::alertReportsPressedIndex()
{
    QFETCH(QStringList, others);
    QFETCH(int, press);

    QWidget window;
    window.resize(375, 667);
    window.show();
    Recorder recorder;
    // Held through QPointer because the alert destroys itself after a press, which the end of the
    // test waits for.
    QPointer<AlertView> alert = new AlertView(QStringLiteral("Delete all readings?"),
                                              QStringLiteral("The history will be empty."),
                                              &recorder, QStringLiteral("Cancel"), others);
    // The tag comes back in the delegate call and lets Recorder tell alerts apart.
    alert->setTag(7);
    // A press must reach both the delegate and the signal, each exactly once.
    QSignalSpy clicked(alert.data(), &AlertView::clickedButtonAtIndex);
    alert->showInView(&window);
    // Non-blocking: the call returned, the alert covers the window.
    QVERIFY(alert->isVisible());
    QCOMPARE(alert->geometry(), window.rect());
    QCOMPARE(alert->cancelButtonIndex(), 0);
    QCOMPARE(alert->numberOfButtons(), others.size() + 1);
    // Only the two-button row that presses its second button saves the screenshot, taken before
    // the press.
    if (press == 1 && others.size() == 1)
        QVERIFY(window.grab().save(outputPath(QStringLiteral("alert-view.png"))));

    QTest::mouseClick(alert->buttonAt(press), Qt::LeftButton);
    QCOMPARE(recorder.alerts, (QList<std::pair<int, int>>{{7, press}}));
    QCOMPARE(clicked.size(), 1);
    QCOMPARE(clicked.first().first().toInt(), press);
    QTRY_VERIFY(!alert);
}

void TestOverlayDialogs::alertOutlivesItsDelegate()
{
    QWidget window;
    window.resize(375, 667);
    window.show();
    // On the heap so it can be deleted while the alert is still showing.
    auto *recorder = new Recorder;
    auto *alert = new AlertView(QStringLiteral("Title"), QString(), recorder, QStringLiteral("OK"));
    alert->showInView(&window);
    delete recorder;
    // The alert's delegate pointer is cleared when the delegate is destroyed, and the click
    // afterwards must run with no delegate to call.
    QVERIFY(!alert->delegate());
    QTest::mouseClick(alert->buttonAt(0), Qt::LeftButton);
}

void TestOverlayDialogs::actionSheetCancel()
{
    QWidget window;
    window.resize(375, 667);
    window.show();
    Recorder recorder;
    auto *sheet = new ActionSheet(QString(), &recorder, QStringLiteral("Cancel"), QString(),
                                  {QStringLiteral("Camera"), QStringLiteral("Photo library")});
    sheet->showInView(&window);
    // With a cancel title and no destructive one, cancel is index 0 and the two choices are 1 and
    // 2.
    QCOMPARE(sheet->buttonTitleAtIndex(sheet->cancelButtonIndex()), QStringLiteral("Cancel"));
    QCOMPARE(sheet->buttonTitleAtIndex(2), QStringLiteral("Photo library"));
    // The cancel button sits apart, below the choices.
    QVERIFY(sheet->buttonAt(0)->geometry().top() > sheet->buttonAt(2)->geometry().bottom());
    QVERIFY(window.grab().save(outputPath(QStringLiteral("action-sheet.png"))));
    QTest::mouseClick(sheet->buttonAt(sheet->cancelButtonIndex()), Qt::LeftButton);
    QCOMPARE(recorder.sheets, QList<int>{0});

    // A press on the dimmed ground above the sheet cancels too.
    auto *second = new ActionSheet(QStringLiteral("Share"), &recorder, QStringLiteral("Cancel"),
                                   QStringLiteral("Delete"), {QStringLiteral("Copy")});
    second->showInView(&window);
    // The destructive title Delete takes index 1, ahead of the other title Copy at 2.
    QCOMPARE(second->destructiveButtonIndex(), 1);
    // Point (100, 40) in the sheet's own coordinates is pressed; it is reported as index 0, the
    // cancel button here too, so the list grows to {0, 0}.
    QTest::mouseClick(second, Qt::LeftButton, {}, QPoint(100, 40));
    QCOMPARE(recorder.sheets, (QList<int>{0, 0}));
}

void TestOverlayDialogs::keysPressButtons_data()
{
    // When sheet is true an ActionSheet is built and the destructive column is not used.
    QTest::addColumn<bool>("sheet");
    QTest::addColumn<QString>("cancel");
    QTest::addColumn<QStringList>("others");
    QTest::addColumn<int>("destructive"); // the alert's button that destroys data; -1: none
    QTest::addColumn<int>("focused");     // the button with the focus as the dialog opens
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<int>("pressed"); // -1: the dialog stays

    const QList<int> escape{Qt::Key_Escape};
    const QList<int> enter{Qt::Key_Return};
    const QStringList pair{"Delete"};
    QTest::newRow("alert: Escape is its cancel button")
        << false << "Cancel" << pair << -1 << 1 << escape << 0;
    QTest::newRow("alert: Enter is the other of a pair")
        << false << "Cancel" << pair << -1 << 1 << enter << 1;
    QTest::newRow("one-button alert: Enter")
        << false << "OK" << QStringList{} << -1 << 0 << QList<int>{Qt::Key_Enter} << 0;
    QTest::newRow("one-button alert: Escape")
        << false << "OK" << QStringList{} << -1 << 0 << escape << 0;
    QTest::newRow("alert without cancel: Escape is its only button")
        << false << "" << QStringList{"OK"} << -1 << 0 << escape << 0;
    // With no cancel button and two choices, Escape stands for no button, so the dialog stays open
    // and nothing is recorded.
    QTest::newRow("two buttons, no cancel: Escape means none")
        << false << "" << QStringList{"Yes", "No"} << -1 << 0 << escape << -1;
    // Traced: the dialog opens with Delete (1) focused, Tab moves to Cancel (0), and Return
    // presses it.
    QTest::newRow("alert: Tab moves, Enter presses")
        << false << "Cancel" << pair << -1 << 1 << QList<int>{Qt::Key_Tab, Qt::Key_Return} << 0;
    // An action that destroys data is never the default, and Enter never presses it.
    QTest::newRow("destroying alert: Enter cancels")
        << false << "Cancel" << pair << 1 << 0 << enter << 0;
    QTest::newRow("destroying alert: keypad Enter cancels")
        << false << "Cancel" << pair << 1 << 0 << QList<int>{Qt::Key_Enter} << 0;
    // Tab puts the focus on the destroying button, yet Return still answers with cancel; only
    // Space presses the focused button.
    QTest::newRow("destroying alert: Enter on the destroying button cancels")
        << false << "Cancel" << pair << 1 << 0 << QList<int>{Qt::Key_Tab, Qt::Key_Return} << 0;
    QTest::newRow("destroying alert: Space on the destroying button presses it")
        << false << "Cancel" << pair << 1 << 0 << QList<int>{Qt::Key_Tab, Qt::Key_Space} << 1;
    QTest::newRow("destroying alert: Escape cancels")
        << false << "Cancel" << pair << 1 << 0 << escape << 0;
    // With Delete at 1 and Keep at 2, the opening focus and the Enter key both go to Keep, the
    // choice that destroys nothing.
    QTest::newRow("destroying alert with a safe choice: that is the default")
        << false << "Cancel" << QStringList{"Delete", "Keep"} << 1 << 2 << enter << 2;
    QTest::newRow("sheet: Escape is its cancel button")
        << true << "Cancel" << QStringList{"Camera", "Photo library"} << -1 << 0 << escape << 0;
    QTest::newRow("sheet: Enter presses cancel, which has the focus")
        << true << "Cancel" << QStringList{"Camera", "Photo library"} << -1 << 0 << enter << 0;
    // Tab moves the focus from cancel to the first choice, index 1.
    QTest::newRow("sheet: Tab to a choice, Enter")
        << true << "Cancel" << QStringList{"Camera", "Photo library"} << -1 << 0
        << QList<int>{Qt::Key_Tab, Qt::Key_Return} << 1;
}

void TestOverlayDialogs::keysPressButtons()
{
    QFETCH(bool, sheet);
    QFETCH(QString, cancel);
    QFETCH(QStringList, others);
    QFETCH(int, destructive);
    QFETCH(int, focused);
    QFETCH(QList<int>, keys);
    QFETCH(int, pressed);

    QWidget window;
    window.resize(375, 667);
    // The field holds the focus before the dialog opens, so the test can check that keys never
    // reach it and that the focus returns to it.
    auto *field = new QLineEdit(&window);
    // The window's own Escape and Return (say "back" and "save") wait while a dialog stands.
    int windowKeys = 0;
    // Each activation of a window-level Escape or Return shortcut is counted; any count above zero
    // means a key went past the dialog.
    for (const auto key : {Qt::Key_Escape, Qt::Key_Return})
        connect(new QShortcut(QKeySequence(key), &window), &QShortcut::activated, &window,
                [&windowKeys] { ++windowKeys; });
    window.show();
    // The window must be active for the focus to land in the field and for key clicks to be
    // delivered.
    QApplication::setActiveWindow(&window);
    field->setFocus();
    QVERIFY(field->hasFocus());
    Recorder recorder;
    QPointer<OverlayDialog> dialog;
    if (sheet) {
        dialog = new ActionSheet(QString(), &recorder, cancel, QString(), others);
    } else {
        auto *alert = new AlertView(QStringLiteral("Title"), QString(), &recorder, cancel, others);
        // A value of -1 leaves the alert with no destructive button.
        alert->setDestructiveButtonIndex(destructive);
        dialog = alert;
    }
    dialog->showInView(&window);
    // The dialog holds the keys: the field under it hears none.
    QVERIFY(dialog->isAncestorOf(QApplication::focusWidget()));
    // The focused column names the button that must hold the focus as the dialog opens.
    QCOMPARE(QApplication::focusWidget(), dialog->buttonAt(focused));
    for (int key : keys)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    // Alert presses carry tags; only their indexes are kept so alerts and sheets compare alike.
    const QList<int> answers = sheet ? recorder.sheets : [&] {
        QList<int> indexes;
        for (const auto &[tag, index] : recorder.alerts)
            indexes << index;
        return indexes;
    }();
    // The dialog must still be open, the field unchanged and no window shortcut fired.
    if (pressed < 0) {
        QVERIFY(answers.isEmpty());
        QVERIFY(dialog && dialog->isVisible());
        QVERIFY(field->text().isEmpty());
        QCOMPARE(windowKeys, 0);
        return;
    }
    QCOMPARE(answers, QList<int>{pressed});
    QCOMPARE(windowKeys, 0);
    // The dialog destroys itself some time after the press, and then the focus must be back in the
    // field.
    QTRY_VERIFY(!dialog);
    // The focus is back where it was.
    QVERIFY(field->hasFocus());
}

void TestOverlayDialogs::oneDialogAtATime()
{
    QWidget window;
    window.resize(375, 667);
    window.show();
    Recorder recorder;
    // Two alerts tagged 1 and 2 are shown one after the other over the same window.
    auto *first =
        new AlertView(QStringLiteral("First"), QString(), &recorder, QStringLiteral("OK"));
    first->setTag(1);
    auto *second =
        new AlertView(QStringLiteral("Second"), QString(), &recorder, QStringLiteral("OK"));
    second->setTag(2);
    first->showInView(&window);
    second->showInView(&window);
    // The second waits behind the first until that one closes.
    QVERIFY(first->isVisible());
    QVERIFY(!second->isVisible());
    QTest::mouseClick(first->buttonAt(0), Qt::LeftButton);
    // The second alert becomes visible only after the first one's press is handled, so the test
    // waits for it.
    QTRY_VERIFY(second->isVisible());
    QTest::mouseClick(second->buttonAt(0), Qt::LeftButton);
    // Presses arrive in order, one per alert, each at its only button, index 0.
    QCOMPARE(recorder.alerts, (QList<std::pair<int, int>>{{1, 0}, {2, 0}}));
}

// Widgets, focus and shortcuts need a widget application object.
QTEST_MAIN(TestOverlayDialogs)
#include "tst_overlaydialogs.moc"
