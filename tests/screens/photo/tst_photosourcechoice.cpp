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
    QTest::addColumn<std::optional<Source>>("source");
    QTest::newRow("take") << 0 << std::optional<Source>(Source::Camera);
    QTest::newRow("choose") << 1 << std::optional<Source>(Source::PhotoLibrary);
    QTest::newRow("cancel") << 2 << std::optional<Source>();
}

void TestPhotoSourceChoice::sheetButtons()
{
    QFETCH(int, index);
    QFETCH(std::optional<Source>, source);
    QCOMPARE(PhotoSourceChoice::sourceForSheetButton(index, 2), source);
}

QTEST_MAIN(TestPhotoSourceChoice)
#include "tst_photosourcechoice.moc"
