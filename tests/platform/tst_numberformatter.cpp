/*
 * Checks NumberFormatter against several locales: the decimal separator it reports, which strings
 * numberFromString accepts as plain decimal numbers and which it refuses, and that a
 * default-constructed formatter follows QLocale's default. The data functions feed rows to the
 * matching test through QFETCH.
 */
#include "platform/NumberFormatter.h"

#include <QtTest>

using platform::NumberFormatter;

class TestNumberFormatter : public QObject
{
    Q_OBJECT
private slots:
    void decimalSeparatorOfTheLocale_data();
    void decimalSeparatorOfTheLocale();
    void readsDecimalNumbersOnly_data();
    void readsDecimalNumbersOnly();
    void followsTheDefaultLocale();
};

void TestNumberFormatter::decimalSeparatorOfTheLocale_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("separator");
    // Locale names are given as text and turned into QLocale inside the test.
    QTest::newRow("English") << "en_US"
                             << ".";
    QTest::newRow("Italian") << "it_IT"
                             << ",";
    QTest::newRow("German") << "de_DE"
                            << ",";
}

void TestNumberFormatter::decimalSeparatorOfTheLocale()
{
    QFETCH(QString, locale);
    QFETCH(QString, separator);
    QCOMPARE(NumberFormatter(QLocale(locale)).decimalSeparator(), separator);
}

void TestNumberFormatter::readsDecimalNumbersOnly_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("reads");
    QTest::addColumn<double>("value");

    QTest::newRow("point in English") << "en_US"
                                      << "1013.25" << true << 1013.25;
    QTest::newRow("comma in Italian") << "it_IT"
                                      << "1013,25" << true << 1013.25;
    QTest::newRow("negative") << "en_US"
                              << "-500" << true << -500.0;
    // In Italian the point groups thousands, so 1.013 reads as one thousand and thirteen, not as a
    // fraction.
    QTest::newRow("point in Italian is grouping") << "it_IT"
                                                  << "1.013" << true << 1013.0;
    // Refused rows carry 0.0 only to fill the column; the value is compared only when reads is
    // true.
    QTest::newRow("two minus signs") << "en_US"
                                     << "--" << false << 0.0;
    QTest::newRow("empty") << "en_US"
                           << "" << false << 0.0;
    QTest::newRow("letters") << "en_US"
                             << "12a" << false << 0.0;
    QTest::newRow("nan") << "en_US"
                         << "nan" << false << 0.0;
    QTest::newRow("inf") << "en_US"
                         << "inf" << false << 0.0;
    QTest::newRow("minus inf") << "it_IT"
                               << "-inf" << false << 0.0;
    // 1e308 lies within double range, so the row is refused for its exponent notation, not for its
    // size.
    QTest::newRow("exponent") << "en_US"
                              << "1e308" << false << 0.0;
    // Four hundred nines exceed the largest double, about 1.8e308, so the row expects no value at
    // all.
    QTest::newRow("too large for a double") << "en_US" << QString(400, u'9') << false << 0.0;
}

void TestNumberFormatter::readsDecimalNumbersOnly()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(bool, reads);
    QFETCH(double, value);
    const std::optional<double> number = NumberFormatter(QLocale(locale)).numberFromString(text);
    QCOMPARE(number.has_value(), reads);
    if (reads)
        QCOMPARE(*number, value);
}

void TestNumberFormatter::followsTheDefaultLocale()
{
    // The default locale affects every QLocale built afterwards, so it is set back to C at the end
    // for the tests that follow.
    QLocale::setDefault(QLocale(QStringLiteral("it_IT")));
    QCOMPARE(NumberFormatter().decimalSeparator(), QStringLiteral(","));
    QCOMPARE(NumberFormatter().numberFromString(QStringLiteral("990,5")).value_or(0), 990.5);
    QLocale::setDefault(QLocale::c());
}

// Nothing here makes widgets, so no GUI application is created.
QTEST_GUILESS_MAIN(TestNumberFormatter)
#include "tst_numberformatter.moc"
