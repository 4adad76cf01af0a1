#include "platform/Fonts.h"
#include "platform/TableCellPainter.h"
#include "platform/TableLayout.h"
#include "platform/TableView.h"
#include "platform/TableViewCell.h"
#include "platform/TextField.h"
#include "platform/WindowFrame.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QScroller>
#include <QtTest>

using namespace platform;

namespace {
// Three sections of ten rows; counts the cells it makes and the rows selected.
class Source : public TableViewDataSource, public TableViewDelegate
{
public:
    int made = 0;
    QList<IndexPath> asked;
    QList<IndexPath> selected;
    QWidget *accessory = nullptr; // shown on row 0 of section 1

    int numberOfSectionsInTableView(TableView *) override { return 3; }
    int numberOfRowsInSection(TableView *, int) override { return 10; }
    QString titleForHeaderInSection(TableView *, int section) override
    {
        return section == 0 ? QString() : QStringLiteral("Header %1").arg(section);
    }
    QString titleForFooterInSection(TableView *, int section) override
    {
        return section == 2 ? QStringLiteral("Footer") : QString();
    }
    TableViewCell *cellForRowAtIndexPath(TableView *table, const IndexPath &path) override
    {
        asked << path;
        TableViewCell *cell = table->dequeueReusableCell(QStringLiteral("row"));
        if (!cell) {
            cell = new TableViewCell(TableViewCell::Style::Value1, QStringLiteral("row"));
            ++made;
        }
        cell->textLabel().text = QStringLiteral("%1.%2").arg(path.section).arg(path.row);
        cell->setAccessoryView(path == IndexPath{1, 0} ? accessory : nullptr);
        return cell;
    }
    void didSelectRowAtIndexPath(TableView *, const IndexPath &path) override { selected << path; }
};
} // namespace

class TestTableView : public QObject
{
    Q_OBJECT
private slots:
    void layoutStacksSections();
    void onlyRowsInViewHaveCells();
    void clickSelectsDragScrolls();
    void flickScrollsWithoutSelecting();
    void accessoryFollowsItsRow();
    void scrollToRowStopsAtTheEnd();
    void headerIsMeasuredInTheCapitalsItShows();
    void shrinkingTitleFitsWholeInEveryWidth();
    void keysMoveTheFocusThroughTheRows();
    void focusedAccessoryStaysInViewOrLeavesTheFocusOnItsRow();
    void focusedRowShowsInAFrameLowerThanTheTable_data();
    void focusedRowShowsInAFrameLowerThanTheTable();
};

void TestTableView::layoutStacksSections()
{
    const TableLayout layout = TableLayout::compute({{35, 18, {44, 44}}, {38, 50, {44}}}, 320);
    QCOMPARE(layout.rowRect(0, 0), QRectF(0, 35, 320, 44));
    QCOMPARE(layout.rowRect(0, 1), QRectF(0, 79, 320, 44));
    QCOMPARE(layout.sections()[1].header, QRectF(0, 141, 320, 38));
    QCOMPARE(layout.rowRect(1, 0), QRectF(0, 179, 320, 44));
    QCOMPARE(layout.contentHeight(), 273.0);
    QVERIFY(layout.rowRect(1, 1).isNull());
    QVERIFY(layout.rowRect(2, 0).isNull());
    // Longer footer text wraps onto more lines.
    const QFont font;
    QVERIFY(TableLayout::footerHeight(QString(200, u'x').replace(u'x', QStringLiteral("word ")),
                                      font, 320) >
            TableLayout::footerHeight(QStringLiteral("word"), font, 320));
    QCOMPARE(TableLayout::headerHeight(QString(), font, 320, true), TableLayout::kFirstEmptyHeader);
    QCOMPARE(TableLayout::footerHeight(QString(), font, 320), TableLayout::kEmptyGap);
}

void TestTableView::onlyRowsInViewHaveCells()
{
    Source source;
    TableView table;
    table.resize(320, 300);
    table.setDataSource(&source);
    table.setDelegate(&source);
    table.reloadData();
    table.show();
    // 300 points show the first empty header and six rows (the sixth in part).
    QCOMPARE(table.indexPathsForVisibleRows().size(), 7);
    QVERIFY(table.cellForRow({0, 0}));
    QVERIFY(!table.cellForRow({2, 0}));
    const int madeAtStart = source.made;

    table.setContentOffset(table.maximumContentOffset());
    QVERIFY(table.cellForRow({2, 9}));
    QVERIFY(!table.cellForRow({0, 0}));
    // Cells that left view were reused instead of made anew.
    QVERIFY(source.made <= madeAtStart + 1);
    QCOMPARE(table.cellForRow({2, 9})->textLabel().text, QStringLiteral("2.9"));

    source.asked.clear();
    table.reloadData();
    QCOMPARE(source.asked, table.indexPathsForVisibleRows());
    table.setDataSource(nullptr);
}

// A shown table whose rows end editing on a drag, with a text field in one of them.
struct EditableTable
{
    EditableTable()
    {
        window.resize(320, 300);
        table = new TableView(&window);
        table->resize(320, 300);
        table->setDataSource(&source);
        table->setDelegate(&source);
        table->setKeyboardDismissMode(TableView::KeyboardDismissMode::OnDrag);
        field = new TextField(table->viewport());
        source.accessory = field;
        field->resize(100, 30);
        table->reloadData();
        window.show();
        QApplication::setActiveWindow(&window);
    }
    ~EditableTable()
    {
        // A test may have moved the table into a frame that is gone already.
        if (!table)
            return;
        table->setDataSource(nullptr);
        table->setDelegate(nullptr);
    }

    Source source;
    QWidget window;
    QPointer<TableView> table;
    TextField *field = nullptr;
};

void TestTableView::clickSelectsDragScrolls()
{
    EditableTable fixture;
    Source &source = fixture.source;
    TableView *table = fixture.table;
    TextField *field = fixture.field;

    const QPoint row1(100, int(table->rectForRow({0, 1}).center().y()));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, row1);
    QCOMPARE(source.selected, (QList<IndexPath>{IndexPath{0, 1}}));

    // A drag scrolls, selects nothing and ends the editing in the table.
    table->setContentOffset(table->rectForRow({1, 0}).top() - 100);
    field->setFocus();
    QVERIFY(field->hasFocus());
    const qreal before = table->contentOffset();
    QTest::mousePress(table->viewport(), Qt::LeftButton, {}, QPoint(100, 200));
    QTest::mouseMove(table->viewport(), QPoint(100, 150));
    QTest::mouseMove(table->viewport(), QPoint(100, 120));
    QTest::mouseRelease(table->viewport(), Qt::LeftButton, {}, QPoint(100, 120));
    QCOMPARE(table->contentOffset(), before + 80);
    QCOMPARE(source.selected.size(), 1);
    QVERIFY(!field->hasFocus());
}

void TestTableView::flickScrollsWithoutSelecting()
{
    EditableTable fixture;
    Source &source = fixture.source;
    TableView *table = fixture.table;
    TextField *field = fixture.field;
    table->setContentOffset(table->rectForRow({1, 0}).top() - 100);
    field->setFocus();

    // A finger on a touch screen drives the table's own scroller, as Qt's flick gesture does.
    QVERIFY(QScroller::hasScroller(table->viewport()));
    QVERIFY(table->viewport()->testAttribute(Qt::WA_AcceptTouchEvents));
    QScroller *scroller = QScroller::scroller(table->viewport());
    const qreal before = table->contentOffset();
    scroller->handleInput(QScroller::InputPress, QPointF(100, 250), 0);
    scroller->handleInput(QScroller::InputMove, QPointF(100, 200), 20);
    scroller->handleInput(QScroller::InputMove, QPointF(100, 100), 40);
    QCOMPARE(scroller->state(), QScroller::Dragging);
    QVERIFY(!field->hasFocus());
    QTRY_VERIFY(table->contentOffset() > before);
    scroller->handleInput(QScroller::InputRelease, QPointF(100, 60), 60);
    // Let go while moving, the table glides on.
    QTRY_COMPARE(scroller->state(), QScroller::Inactive);
    QVERIFY(table->contentOffset() > before + 150);
    QVERIFY(source.selected.isEmpty());
}

void TestTableView::accessoryFollowsItsRow()
{
    Source source;
    TableView table;
    table.resize(320, 300);
    QWidget accessory;
    accessory.resize(51, 31);
    source.accessory = &accessory;
    table.setDataSource(&source);
    table.setContentInset(QMarginsF(0, 0, 0, 64));
    table.reloadData();
    table.show();
    QVERIFY(!accessory.isVisible());

    const QRectF row = table.rectForRow({1, 0});
    table.setContentOffset(row.top() - 100);
    QVERIFY(accessory.isVisible());
    QCOMPARE(accessory.parentWidget(), table.viewport());
    QCOMPARE(accessory.geometry(),
             QRect(320 - int(TableLayout::kSideMargin) - 51,
                   qRound(row.top() - table.contentOffset() + (44 - 31) / 2.0), 51, 31));
    table.setContentOffset(table.maximumContentOffset());
    QVERIFY(!accessory.isVisible());
    accessory.setParent(nullptr);
    table.setDataSource(nullptr);
}

void TestTableView::scrollToRowStopsAtTheEnd()
{
    Source source;
    TableView table;
    table.resize(320, 300);
    table.setDataSource(&source);
    table.setContentInset(QMarginsF(0, 0, 0, 64));
    table.reloadData();
    table.show();
    table.scrollToRow({1, 2}, TableView::ScrollPosition::Top, false);
    QCOMPARE(table.contentOffset(), qreal(qRound(table.rectForRow({1, 2}).top())));
    // The last rows cannot reach the top: the table stops with its bottom inset in view.
    table.scrollToRow({2, 8}, TableView::ScrollPosition::Top, true);
    QTRY_COMPARE(table.contentOffset(), table.maximumContentOffset());
    // The last row stands above the bottom inset.
    QVERIFY(table.rectForRow({2, 9}).bottom() + 64 <= table.contentOffset() + 300);
    table.setDataSource(nullptr);
}

void TestTableView::headerIsMeasuredInTheCapitalsItShows()
{
    // At 320 pt this header takes two lines in mixed case but three in capitals.
    const QString header = QStringLiteral("Servizio per la pressione al livello del mare");
    const QFont font = Fonts::system(13);
    QVERIFY(TableLayout::textHeight(header, font, 320) <
            TableLayout::textHeight(header.toUpper(), font, 320));
    QCOMPARE(TableLayout::headerHeight(header, font, 320, false),
             TableLayout::kTextAbove + TableLayout::textHeight(header.toUpper(), font, 320) +
                 TableLayout::kTextBelow);
}

void TestTableView::shrinkingTitleFitsWholeInEveryWidth()
{
    TableViewCell::Label label;
    label.text = QStringLiteral("Mostra la pressione al livello del mare");
    label.font = Fonts::system(14);
    label.adjustsFontSizeToFitWidth = true;
    const qreal full = QFontMetricsF(label.font).horizontalAdvance(label.text);
    // Every width down to where the minimum size stops the shrinking.
    for (qreal width = full; width > full * 0.7; width -= 0.5) {
        const QFont font = TableCellPainter::fittedFont(label, width);
        QVERIFY2(QFontMetricsF(font).horizontalAdvance(label.text) <= width,
                 qPrintable(QStringLiteral("too wide for %1").arg(width)));
    }
}

// A table between two other stops, with a text field on row 1.0.
struct KeyboardTable : EditableTable
{
    KeyboardTable()
    {
        window.resize(320, 360);
        before = new QLineEdit(&window);
        before->setGeometry(0, 0, 320, 30);
        table->move(0, 30);
        after = new QLineEdit(&window);
        after->setGeometry(0, 330, 320, 30);
        after->show();
        before->show();
        QWidget::setTabOrder(before, table);
        QWidget::setTabOrder(table, after);
    }
    // The focus: "row s.r" for the table's own row, else "field", "before" or "after".
    QString stop() const
    {
        QWidget *focus = QApplication::focusWidget();
        if (focus == table && table->focusedRow())
            return QStringLiteral("row %1.%2")
                .arg(table->focusedRow()->section)
                .arg(table->focusedRow()->row);
        return focus == field    ? QStringLiteral("field")
               : focus == before ? QStringLiteral("before")
               : focus == after  ? QStringLiteral("after")
                                 : QStringLiteral("?");
    }
    QString press(int key)
    {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        return stop();
    }

    QLineEdit *before = nullptr;
    QLineEdit *after = nullptr;
};

void TestTableView::keysMoveTheFocusThroughTheRows()
{
    KeyboardTable fixture;
    TableView *table = fixture.table;
    fixture.before->setFocus(Qt::TabFocusReason);
    QCOMPARE(fixture.press(Qt::Key_Tab), QStringLiteral("row 0.0"));
    for (int row = 1; row < 10; ++row)
        QCOMPARE(fixture.press(Qt::Key_Down), QStringLiteral("row 0.%1").arg(row));
    // The field is its row's stop: the table took it out of the window's own Tab order.
    QCOMPARE(fixture.press(Qt::Key_Tab), QStringLiteral("field"));
    QVERIFY(!(fixture.field->focusPolicy() & Qt::TabFocus));
    QCOMPARE(fixture.press(Qt::Key_Down), QStringLiteral("row 1.1"));
    QCOMPARE(fixture.press(Qt::Key_Up), QStringLiteral("field"));
    QCOMPARE(fixture.press(Qt::Key_Backtab), QStringLiteral("row 0.9"));
    // Space and Return select the row with the focus.
    fixture.press(Qt::Key_Space);
    QCOMPARE(fixture.press(Qt::Key_Down), QStringLiteral("field"));
    fixture.press(Qt::Key_Down);
    fixture.press(Qt::Key_Return);
    QCOMPARE(fixture.source.selected, (QList<IndexPath>{{0, 9}, {1, 1}}));
    // End and Home: the last and first rows, the table at either end.
    QCOMPARE(fixture.press(Qt::Key_End), QStringLiteral("row 2.9"));
    QCOMPARE(table->contentOffset(), table->maximumContentOffset());
    QCOMPARE(fixture.press(Qt::Key_Tab), QStringLiteral("after"));
    QCOMPARE(fixture.press(Qt::Key_Backtab), QStringLiteral("row 2.9"));
    QCOMPARE(fixture.press(Qt::Key_Home), QStringLiteral("row 0.0"));
    QCOMPARE(table->contentOffset(), 0.0);
    QCOMPARE(fixture.press(Qt::Key_Backtab), QStringLiteral("before"));
    // PageDown: a screen further, the focus where it stood in view.
    QCOMPARE(fixture.press(Qt::Key_Tab), QStringLiteral("row 0.0"));
    fixture.press(Qt::Key_Down);
    const qreal placeInView = table->rectForRow({0, 1}).top() - table->contentOffset();
    fixture.press(Qt::Key_PageDown);
    QCOMPARE(table->contentOffset(), qreal(table->viewport()->height()));
    const IndexPath row = *table->focusedRow();
    QVERIFY(qAbs(table->rectForRow(row).top() - table->contentOffset() - placeInView) <= 44);
    QVERIFY(fixture.source.selected.size() == 2);
}

void TestTableView::focusedAccessoryStaysInViewOrLeavesTheFocusOnItsRow()
{
    KeyboardTable fixture;
    TableView *table = fixture.table;
    table->focusRow({0, 9}, Qt::TabFocusReason);
    QCOMPARE(fixture.press(Qt::Key_Down), QStringLiteral("field"));
    // A table that shrinks (under a keyboard) keeps the row being edited in view.
    const QRectF row = table->rectForRow({1, 0});
    table->setContentOffset(row.bottom() - table->viewport()->height()); // at the bottom
    table->resize(320, 100);
    QVERIFY(fixture.field->isVisible());
    QCOMPARE(fixture.stop(), QStringLiteral("field"));
    table->resize(320, 30);
    QVERIFY(fixture.field->isVisible());
    table->resize(320, 300);

    // Scrolled out of view, it leaves the focus on its row, and the view where it went.
    table->setContentOffset(table->maximumContentOffset());
    QVERIFY(!fixture.field->isVisible());
    QCOMPARE(fixture.stop(), QStringLiteral("row 1.0"));
    QCOMPARE(table->contentOffset(), table->maximumContentOffset());
}

void TestTableView::focusedRowShowsInAFrameLowerThanTheTable_data()
{
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QString>("row");
    QTest::newRow("Tab down the rows") << QList<int>(8, Qt::Key_Tab) << "0.8";
    QTest::newRow("Down down the rows") << QList<int>(8, Qt::Key_Down) << "0.8";
    QTest::newRow("onto a field below the fold")
        << (QList<int>(10, Qt::Key_Down) << Qt::Key_Up << Qt::Key_Down) << "field";
    QTest::newRow("back up") << (QList<int>(8, Qt::Key_Down) << QList<int>(8, Qt::Key_Up)) << "0.0";
}

// On a short screen the window's frame shows only the top of a tall table: the row that the
// keys move the focus to (or its field) is scrolled into the frame's view.
void TestTableView::focusedRowShowsInAFrameLowerThanTheTable()
{
    QFETCH(QList<int>, keys);
    QFETCH(QString, row);
    EditableTable fixture;
    TableView *table = fixture.table;
    auto *content = new QWidget;
    content->resize(320, 700);
    table->setParent(content);
    table->setGeometry(0, 0, 320, 700);
    table->show();
    WindowFrame frame(content, false);
    frame.placeIn(QRect(0, 0, 720, 300), QMargins());
    QVERIFY(frame.scrolls());
    frame.show();
    QApplication::setActiveWindow(&frame);
    QVERIFY(QTest::qWaitForWindowActive(&frame));
    table->focusRow({0, 0}, Qt::TabFocusReason);
    for (const int key : keys)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));

    QWidget *focus = QApplication::focusWidget();
    if (row == u"field") {
        QCOMPARE(focus, fixture.field);
    } else {
        QCOMPARE(focus, table);
        QCOMPARE(
            QStringLiteral("%1.%2").arg(table->focusedRow()->section).arg(table->focusedRow()->row),
            row);
    }
    const QRectF rowRect = table->rectForRow(*table->focusedRow());
    const QPoint top = table->viewport()->mapTo(frame.viewport(), QPoint(0, int(rowRect.top())));
    const QRect shown(top, QSize(table->width(), int(rowRect.height())));
    QVERIFY2(frame.viewport()->rect().contains(shown),
             qPrintable(QStringLiteral("row at %1..%2 in a view of %3")
                            .arg(shown.top())
                            .arg(shown.bottom())
                            .arg(frame.viewport()->height())));
}

QTEST_MAIN(TestTableView)
#include "tst_tableview.moc"
