#include "platform/Screen.h"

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
};

void TestScreen::screenOption_data()
{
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

    Screen::main() = Screen();
    Screen::configure(arguments);
    QCOMPARE(Screen::main().bounds().size(), size);
    QCOMPARE(Screen::main().idiom() == Screen::Idiom::Pad, pad);
    QCOMPARE(Screen::main().scale(), scale);
}

void TestScreen::nativeScale_data()
{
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
    QTest::addColumn<QSizeF>("available");
    QTest::addColumn<QSizeF>("physicalMm");
    QTest::addColumn<QSizeF>("bounds");
    QTest::addColumn<bool>("fills");
    QTest::addColumn<bool>("pad");

    const QSizeF desktopMm(600, 340);
    QTest::newRow("full HD desktop: the largest class")
        << QSizeF(1920, 1050) << desktopMm << QSizeF(375, 667) << false << false;
    QTest::newRow("exactly the largest class")
        << QSizeF(1280, 667) << desktopMm << QSizeF(375, 667) << false << false;
    QTest::newRow("1280x600 logical: the middle class")
        << QSizeF(1280, 600) << desktopMm << QSizeF(320, 568) << false << false;
    QTest::newRow("1280x550 logical: the smallest class")
        << QSizeF(1280, 550) << desktopMm << QSizeF(320, 480) << false << false;
    QTest::newRow("1100-pixel display at scale 2 with a panel")
        << QSizeF(960, 523) << desktopMm << QSizeF(320, 480) << false << false;
    QTest::newRow("lower than every class: cut to the area")
        << QSizeF(1280, 400) << desktopMm << QSizeF(320, 400) << false << false;
    QTest::newRow("360x720 phone reported desktop-sized: fills it")
        << QSizeF(360, 720) << QSizeF(190, 381) << QSizeF(360, 720) << true << false;
    QTest::newRow("narrower than 375, however tall: fills it")
        << QSizeF(360, 1000) << desktopMm << QSizeF(360, 1000) << true << false;
    QTest::newRow("portrait under 800: fills it")
        << QSizeF(412, 780) << desktopMm << QSizeF(412, 780) << true << false;
    QTest::newRow("portrait of 800 and more: a desktop's window")
        << QSizeF(600, 900) << desktopMm << QSizeF(375, 667) << false << false;
    QTest::newRow("small device by its size")
        << QSizeF(1024, 700) << QSizeF(150, 100) << QSizeF(1024, 700) << true << true;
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
    const Screen::Fit fit = Screen::fitFor(available, physicalMm);
    QCOMPARE(fit.bounds, bounds);
    QCOMPARE(fit.fillsScreen, fills);
    QCOMPARE(fit.idiom == Screen::Idiom::Pad, pad);
    // Never a window wider or taller than the area.
    QVERIFY(fit.bounds.width() <= available.width());
    QVERIFY(fit.bounds.height() <= available.height());
}

QTEST_MAIN(TestScreen)
#include "tst_screen.moc"
