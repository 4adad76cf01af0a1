#include "platform/Format.h"
#include "platform/Localization.h"

#include <QtTest>

using platform::Format;
using platform::Localization;

class TestTextFormats : public QObject
{
    Q_OBJECT
private slots:
    void printfStyle_data();
    void printfStyle();
    void localizedByKey_data();
    void localizedByKey();
};

void TestTextFormats::printfStyle_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QVariantList>("arguments");
    QTest::addColumn<QString>("expected");

    QTest::newRow("objects") << "Unresolved error %@, %@" << QVariantList{"E", "{info}"}
                             << "Unresolved error E, {info}";
    QTest::newRow("fixed decimals")
        << "%0.2f %.1f %f" << QVariantList{1013.256, 2.25, 1.5} << "1013.26 2.2 1.500000";
    QTest::newRow("integers and percent") << "%d%% of %ld" << QVariantList{50, 7} << "50% of 7";
    QTest::newRow("missing argument") << "a %@ b %@" << QVariantList{"x"} << "a x b ";
    QTest::newRow("unknown conversion kept") << "%q %@" << QVariantList{"y"} << "%q y";
    QTest::newRow("trailing percent") << "100%" << QVariantList{} << "100%";
}

void TestTextFormats::printfStyle()
{
    QFETCH(QString, format);
    QFETCH(QVariantList, arguments);
    QFETCH(QString, expected);
    QCOMPARE(Format::string(format, arguments), expected);
}

void TestTextFormats::localizedByKey_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QString>("expected");

    QTest::newRow("English") << "en_GB" << QByteArray("titleSettings") << "Settings";
    QTest::newRow("Italian") << "it_IT" << QByteArray("titleSettings") << "Impostazioni";
    QTest::newRow("other language falls back to English")
        << "fi_FI" << QByteArray("titleSettings") << "Settings";
    QTest::newRow("missing key is empty") << "en_GB" << QByteArray("noSuchKey") << "";
}

void TestTextFormats::localizedByKey()
{
    QFETCH(QString, locale);
    QFETCH(QByteArray, key);
    QFETCH(QString, expected);
    Localization::install(QLocale(locale));
    QCOMPARE(Localization::localized(key.constData()), expected);
}

QTEST_GUILESS_MAIN(TestTextFormats)
#include "tst_textformats.moc"
