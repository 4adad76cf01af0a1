/*
 * Tests the two decisions PhotoSourceChoice makes before a photo is picked, each as a data-driven
 * pair. firstStep maps which sources exist to the first step taken. sourceForSheetButton maps the
 * pressed sheet button, given where the cancel button sits, to a source, or to none.
 */
#include "screens/photo/PhotoSourceChoice.h"

#include <QtTest>

using Step = PhotoSourceChoice::Step;
using Source = PhotoSourceChoice::SourceType;

class TestPhotoSourceChoice : public QObject
{
    Q_OBJECT
private slots:
    void firstStep_data();
    void firstStep();
    void sheetButtons_data();
    void sheetButtons();
};

void TestPhotoSourceChoice::firstStep_data()
{
    QTest::addColumn<bool>("camera");
    QTest::addColumn<bool>("library");
    QTest::addColumn<Step>("step");
    // The four rows cover every combination of the two availabilities.
    QTest::newRow("both: ask") << true << true << Step::AskWithSheet;
    QTest::newRow("camera only") << true << false << Step::OpenCamera;
    QTest::newRow("library only") << false << true << Step::OpenLibrary;
    QTest::newRow("none: nothing") << false << false << Step::Nothing;
}

void TestPhotoSourceChoice::firstStep()
{
    QFETCH(bool, camera);
    QFETCH(bool, library);
    QFETCH(Step, step);
    QCOMPARE(PhotoSourceChoice::firstStep(camera, library), step);
}

void TestPhotoSourceChoice::sheetButtons_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("cancelIndex");
    // An empty optional is the expected answer for the cancel button: no source is chosen.
    QTest::addColumn<std::optional<Source>>("source");
    // The sheet numbers its cancel button first (0), then take (1) and choose (2).
    QTest::newRow("take") << 1 << 0 << std::optional<Source>(Source::Camera);
    QTest::newRow("choose") << 2 << 0 << std::optional<Source>(Source::PhotoLibrary);
    QTest::newRow("cancel") << 0 << 0 << std::optional<Source>();
    // A sheet with the cancel button last: take (0), choose (1), cancel (2).
    QTest::newRow("take, cancel last") << 0 << 2 << std::optional<Source>(Source::Camera);
    QTest::newRow("choose, cancel last") << 1 << 2 << std::optional<Source>(Source::PhotoLibrary);
    QTest::newRow("cancel last") << 2 << 2 << std::optional<Source>();
}

void TestPhotoSourceChoice::sheetButtons()
{
    QFETCH(int, index);
    QFETCH(int, cancelIndex);
    QFETCH(std::optional<Source>, source);
    // The same button meaning must come out whether cancel is numbered first or last, so the index
    // is read relative to cancelIndex.
    QCOMPARE(PhotoSourceChoice::sourceForSheetButton(index, cancelIndex), source);
}

QTEST_MAIN(TestPhotoSourceChoice)
#include "tst_photosourcechoice.moc"
