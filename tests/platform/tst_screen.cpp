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

QTEST_MAIN(TestScreen)
#include "tst_screen.moc"
