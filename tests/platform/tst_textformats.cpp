/*
 * Tests the text helpers with data-driven cases. Format::string fills printf-style formats from a
 * QVariantList, Localization returns the string for a key after a locale is installed, and Format
 * keeps a decimal point even when the C library's numeric locale uses a comma.
 */
#include "platform/Format.h"
#include "platform/Localization.h"

#include <QtTest>
#include <clocale>
#include <cstdio>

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
    void decimalPointWhateverTheLocale();
};

void TestTextFormats::printfStyle_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QVariantList>("arguments");
    QTest::addColumn<QString>("expected");

    // %@ takes the next argument as text; a missing argument gives nothing, and an unknown
    // conversion is copied unchanged.
    QTest::newRow("objects") << "Unresolved error %@, %@" << QVariantList{"E", "{info}"}
                             << "Unresolved error E, {info}";
    // %0.2f rounds 1013.256 to 1013.26, and a bare %f gives six decimals.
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
    // Each row installs its own locale before the lookup, so the rows do not depend on their
    // order.
    Localization::install(QLocale(locale));
    QCOMPARE(Localization::localized(key.constData()), expected);
}

void TestTextFormats::decimalPointWhateverTheLocale()
{
    // The app's process takes the user's locale (Qt sets it at start): under a comma
    // locale, numbers still print with a point, as in the widget.
    const char *comma = nullptr;
    // The first locale that setlocale accepts is used; the test is skipped when none is installed.
    for (const char *name : {"it_IT.UTF-8", "de_DE.UTF-8", "fr_FR.UTF-8"})
        if (!comma && std::setlocale(LC_NUMERIC, name))
            comma = name;
    if (!comma)
        QSKIP("no locale with a decimal comma is installed");
    char raw[32];
    std::snprintf(raw, sizeof raw, "%.2f", 215.22);
    const QString fixed = Format::fixed(215.22, 2);
    const QString formatted = Format::string(QStringLiteral("%0.2f %@ "), {1013.25, "mBar"});
    // The "C" locale is restored before any comparison, because a failing QCOMPARE returns at once
    // and would otherwise leave the comma locale in force.
    std::setlocale(LC_NUMERIC, "C");
    QCOMPARE(QString::fromLatin1(raw), QStringLiteral("215,22")); // the locale is in force
    QCOMPARE(fixed, QStringLiteral("215.22"));
    QCOMPARE(formatted, QStringLiteral("1013.25 mBar "));
}

QTEST_GUILESS_MAIN(TestTextFormats)
#include "tst_textformats.moc"
