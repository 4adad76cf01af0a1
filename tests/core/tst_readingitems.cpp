/*
 * Checks unit conversion in PressureItem and AltitudeItem. Each data row gives a unit code, the
 * expected value for 101.325 kPa or 100 m, the unit name, and for pressure the decimal places used
 * for display. Codes outside the known set must behave like kPa or metres.
 */
#include "AltitudeItem.h"
#include "PressureItem.h"

#include <QtTest>

class TestReadingItems : public QObject
{
    Q_OBJECT
private slots:
    void pressureUnits_data();
    void pressureUnits();
    void altitudeUnits_data();
    void altitudeUnits();
};

void TestReadingItems::pressureUnits_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<double>("expected");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("shown");

    // 101.325 kPa is one standard atmosphere, so the mBar and hPa rows give 1013.25, atm about 1
    // and mmHG about 760.
    QTest::newRow("kPa") << 0 << 101.325 << "kPa" << 3 << "101.325";
    QTest::newRow("mBar") << 1 << 1013.25 << "mBar" << 2 << "1013.25";
    QTest::newRow("inHG") << 2 << 29.921373825 << "inHG" << 2 << "29.92";
    QTest::newRow("mmHG") << 3 << 760.00000029975 << "mmHG" << 2 << "760.00";
    QTest::newRow("hPa") << 4 << 1013.25 << "hPa" << 3 << "1013.250";
    QTest::newRow("atm") << 5 << 1.00000000028775 << "atm" << 4 << "1.0000";
    QTest::newRow("psi") << 6 << 14.69594880285 << "psi" << 3 << "14.696";
    // Out-of-range codes, 7 and -1, convert as kPa but report 2 decimal places instead of 3.
    QTest::newRow("7 is kPa") << 7 << 101.325 << "kPa" << 2 << "101.33";
    QTest::newRow("-1 is kPa") << -1 << 101.325 << "kPa" << 2 << "101.33";
}

void TestReadingItems::pressureUnits()
{
    QFETCH(int, unit);
    QFETCH(double, expected);
    QFETCH(QString, name);
    QFETCH(int, decimals);
    QFETCH(QString, shown);

    const PressureItem item(101.325, QDateTime::currentDateTime());
    const double value = item.getPressureFromUnit(unit);
    // The tolerance is 1e-9, and on failure the message prints the value with 17 significant
    // digits.
    QVERIFY2(qAbs(value - expected) < 1e-9, qPrintable(QString::number(value, 'g', 17)));
    QCOMPARE(PressureItem::getUnitNameFromUnit(unit), name);
    QCOMPARE(PressureItem::getDecimalForUnit(unit), decimals);
    // The value is formatted with the decimals the item reports. For example, 29.921373825 at 2
    // places gives "29.92".
    QCOMPARE(QString::number(value, 'f', decimals), shown);
    // For codes that act as kPa, the conversion must return the stored double itself, not merely a
    // value within 1e-9.
    if (unit == 0 || unit == 7 || unit == -1) // the stored value, bit for bit
        QCOMPARE(value, item.pressure());
}

void TestReadingItems::altitudeUnits_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<double>("expected");
    QTest::addColumn<QString>("name");

    QTest::newRow("metres") << 0 << 100.0 << "m";
    // 100 m becomes 328.08 ft to within 1e-9, a factor of 3.2808.
    QTest::newRow("feet") << 1 << 328.08 << "ft";
    // Only code 1 means feet. Every other code in these rows gives metres and the name "m".
    QTest::newRow("2 is metres") << 2 << 100.0 << "m";
    QTest::newRow("-1 is metres") << -1 << 100.0 << "m";
}

void TestReadingItems::altitudeUnits()
{
    QFETCH(int, unit);
    QFETCH(double, expected);
    QFETCH(QString, name);

    const AltitudeItem item(100.0, QDateTime::currentDateTime());
    QVERIFY(qAbs(item.getAltitudeFromUnit(unit) - expected) < 1e-9);
    QCOMPARE(AltitudeItem::getUnitNameFromUnit(unit), name);
}

QTEST_GUILESS_MAIN(TestReadingItems)
#include "tst_readingitems.moc"
