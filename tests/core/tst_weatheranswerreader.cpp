/*
 * Exercises WeatherAnswerReader's four per-service readers and its numericValue coercion through
 * Qt data-driven tests, with a NaN in an expected column meaning that no value may come back.
 * kReaders pairs each service name with its reader function, and readerNamed looks a row's name up
 * in it, so every table names readers by these exact strings. Fixed rows cover numeric coercion,
 * accepted and refused answer shapes, and pressures outside the plausible bounds together with the
 * start of their fault text. A seeded robustness run then feeds each reader the fixture bodies,
 * every prefix of them, random near-JSON edits, raw noise and deep nesting, and asks only for an
 * empty or finite result.
 */
#include "WeatherAnswerReader.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QtTest>
#include <cmath>

namespace {

using Reader = std::optional<double> (*)(const QByteArray &, QString *);

// Each name here must match the reader column of the tables exactly, because readerNamed resolves
// rows by comparing against these strings.
const QList<std::pair<const char *, Reader>> kReaders = {
    {"OpenWeatherMap", &WeatherAnswerReader::readOpenWeatherMap},
    {"Yahoo", &WeatherAnswerReader::readYahoo},
    {"World Weather Online", &WeatherAnswerReader::readWorldWeatherOnline},
    {"forecast", &WeatherAnswerReader::readForecast},
};

Reader readerNamed(const QString &name)
{
    for (const auto &[readerName, reader] : kReaders) {
        if (name == QLatin1String(readerName))
            return reader;
    }
    // An unknown name is a broken table rather than a failed reading, so qFatal aborts the whole
    // run instead of failing a single row.
    qFatal("no reader %s", qPrintable(name));
    return nullptr;
}

// The value of "v" in a one-key JSON object, so any JSON kind can stand in a table row.
QJsonValue jsonValue(const QByteArray &json)
{
    // Text that does not parse gives an empty object, so "v" comes back undefined rather than the
    // run stopping.
    return QJsonDocument::fromJson("{\"v\":" + json + "}").object().value(u"v");
}

QList<QByteArray> fixtureBodies()
{
    QList<QByteArray> bodies;
    // VINDEMARK_FIXTURES is a compile-time path. Files that cannot be opened are skipped, and an
    // empty result is caught by the caller's QVERIFY.
    const QDir dir(QStringLiteral(VINDEMARK_FIXTURES "/weather"));
    for (const QString &name : dir.entryList(QDir::Files)) {
        QFile file(dir.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            bodies.append(file.readAll());
    }
    return bodies;
}

// Random edits that keep a body close to JSON, so the readers get past the parser.
QByteArray mutated(QByteArray body, QRandomGenerator &random)
{
    static const QByteArray pieces[] = {"{",        "}",     "[", "]",      "\"",    ",",
                                        ":",        "null",  "0", "-",      "1e999", "\"main\"",
                                        "\"list\"", "\"0\"", " ", "\\u0000"};
    // Between one and four edits, stopping early if removals empty the body, which also keeps
    // bounded(body.size()) from being asked for a zero bound.
    const int edits = 1 + random.bounded(4);
    for (int i = 0; i < edits && !body.isEmpty(); ++i) {
        const qsizetype at = random.bounded(body.size());
        switch (random.bounded(3)) {
        case 0:
            // Removes one to eight bytes starting at a valid index. QByteArray::remove clamps a
            // count that runs past the end, so removing near the tail just truncates.
            body.remove(at, 1 + random.bounded(8));
            break;
        case 1:
            body.insert(at, pieces[random.bounded(int(std::size(pieces)))]);
            break;
        default:
            // Overwrites one byte with any of the 256 values, which can put invalid UTF-8 or
            // control bytes inside strings.
            body[at] = char(random.bounded(256));
            break;
        }
    }
    return body;
}

void expectFiniteOrNothing(Reader reader, const QByteArray &body)
{
    // No reason string is asked for here, so this also covers the nullptr path. A crash anywhere
    // in the reader ends the test binary, and that is the failure this helper guards against.
    const std::optional<double> kPa = reader(body, nullptr);
    if (kPa && !std::isfinite(*kPa))
        QFAIL(
            qPrintable(QStringLiteral("non-finite reading for %1").arg(QString::fromLatin1(body))));
}

} // namespace

// Each slot with a _data partner runs once per row that the partner adds, and QFETCH takes the
// columns by name and type.
class TestWeatherAnswerReader : public QObject
{
    Q_OBJECT
private slots:
    void numericValue_data();
    void numericValue();
    void answers_data();
    void answers();
    void implausiblePressures_data();
    void implausiblePressures();
    void malformedAnswersNeverCrash();
};

void TestWeatherAnswerReader::numericValue_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<double>("expected"); // NaN: no value

    // NaN marks rows that must give no value, since a real reading can never equal it.
    const double none = std::nan("");
    QTest::newRow("integer") << QByteArray("1009") << 1009.0;
    QTest::newRow("decimal") << QByteArray("1013.2") << 1013.2;
    QTest::newRow("string") << QByteArray("\"1016\"") << 1016.0;
    QTest::newRow("leading blanks and a unit") << QByteArray("\" \\t\\n 1016.4 mb\"") << 1016.4;
    QTest::newRow("sign and exponent") << QByteArray("\"-1.25e2x\"") << -125.0;
    QTest::newRow("plus sign") << QByteArray("\"+3\"") << 3.0;
    QTest::newRow("point first") << QByteArray("\".5\"") << 0.5;
    // Parsing takes the longest numeric prefix as strtod would, so "1,5" stops at the comma and
    // reads 1, and "7e" drops the dangling exponent and reads 7.
    QTest::newRow("comma is no separator") << QByteArray("\"1,5\"") << 1.0;
    QTest::newRow("bare exponent ignored") << QByteArray("\"7e\"") << 7.0;
    // A string with no leading number reads as 0 rather than as nothing, while an overflowing
    // string, or any kind other than number or string, gives nothing.
    QTest::newRow("no number: 0") << QByteArray("\"hPa 1016\"") << 0.0;
    QTest::newRow("empty: 0") << QByteArray("\"\"") << 0.0;
    QTest::newRow("sign only: 0") << QByteArray("\"-\"") << 0.0;
    QTest::newRow("overflowing string") << QByteArray("\"1e999\"") << none;
    QTest::newRow("null") << QByteArray("null") << none;
    QTest::newRow("boolean") << QByteArray("true") << none;
    QTest::newRow("array") << QByteArray("[1009]") << none;
    QTest::newRow("object") << QByteArray("{\"v\":1009}") << none;
}

void TestWeatherAnswerReader::numericValue()
{
    QFETCH(QByteArray, json);
    QFETCH(double, expected);
    const std::optional<double> value = WeatherAnswerReader::numericValue(jsonValue(json));
    if (std::isnan(expected)) {
        QVERIFY(!value);
        return;
    }
    QVERIFY(value);
    // Adding 1 to both sides keeps QCOMPARE's relative fuzzy comparison meaningful for rows that
    // expect 0, where any tiny difference would otherwise fail.
    QCOMPARE(*value + 1.0, expected + 1.0);
}

void TestWeatherAnswerReader::answers_data()
{
    QTest::addColumn<QString>("reader");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<double>("expectedKPa"); // NaN: nothing

    const double none = std::nan("");
    const QString owm = u"OpenWeatherMap"_qs, yahoo = u"Yahoo"_qs;
    const QString wwo = u"World Weather Online"_qs, forecast = u"forecast"_qs;
    // Shapes the service tests do not serve.
    QTest::newRow("OWM sea_level null stops")
        << owm << QByteArray(R"({"main":{"sea_level":null,"pressure":1009}})") << none;
    // Readings arrive in hectopascals and come back in kPa: " 1013.2" is coerced to 1013.2, and
    // dividing by 10 gives 101.32.
    QTest::newRow("OWM sea_level string")
        << owm << QByteArray(R"({"main":{"sea_level":" 1013.2"}})") << 101.32;
    QTest::newRow("OWM top level array")
        << owm << QByteArray(R"([{"main":{"pressure":1009}}])") << none;
    QTest::newRow("OWM empty body") << owm << QByteArray() << none;
    // The Yahoo unit must be a string, so a numeric unit refuses an otherwise valid pressure.
    QTest::newRow("Yahoo unit a number")
        << yahoo
        << QByteArray(
               R"({"query":{"results":{"channel":{"units":{"pressure":1},"atmosphere":{"pressure":"1015"}}}}})")
        << none;
    QTest::newRow("Yahoo no atmosphere pressure")
        << yahoo
        << QByteArray(
               R"({"query":{"results":{"channel":{"units":{"pressure":"mb"},"atmosphere":{}}}}})")
        << none;
    QTest::newRow("Yahoo results null")
        << yahoo << QByteArray(R"({"query":{"count":0,"results":null}})") << none;
    QTest::newRow("Yahoo number pressure")
        << yahoo
        << QByteArray(
               R"({"query":{"results":{"channel":{"units":{"pressure":"mb"},"atmosphere":{"pressure":1015.5}}}}})")
        << 101.55;
    QTest::newRow("WWO first element not object")
        << wwo << QByteArray(R"({"data":{"current_condition":["1016"]}})") << none;
    QTest::newRow("WWO no pressure")
        << wwo << QByteArray(R"({"data":{"current_condition":[{"temp_C":"17"}]}})") << none;
    QTest::newRow("WWO error answer")
        << wwo
        << QByteArray(
               R"({"data":{"error":[{"msg":"Unable to find any matching weather location"}]}})")
        << none;
    QTest::newRow("forecast list number") << forecast << QByteArray(R"({"list":1015})") << none;
    // For the forecast reader, list must yield an element "0" holding an object whose main is an
    // object. Each of these rows breaks one link of that chain.
    QTest::newRow("forecast object without 0")
        << forecast << QByteArray(R"({"list":{"1":{"main":{"pressure":1015}}}})") << none;
    QTest::newRow("forecast entry not object")
        << forecast << QByteArray(R"({"list":[1015]})") << none;
    QTest::newRow("forecast main not object")
        << forecast << QByteArray(R"({"list":[{"main":1015}]})") << none;
    QTest::newRow("forecast grnd_level boolean stops")
        << forecast << QByteArray(R"({"list":[{"main":{"grnd_level":true,"pressure":1015}}]})")
        << none;
    QTest::newRow("forecast no list") << forecast << QByteArray(R"({"cod":"404"})") << none;
    // The bounds of a plausible pressure are readings still.
    QTest::newRow("OWM lowest sea level")
        << owm << QByteArray(R"({"main":{"sea_level":850}})") << 85.0;
    QTest::newRow("OWM highest sea level")
        << owm << QByteArray(R"({"main":{"pressure":1100}})") << 110.0;
    QTest::newRow("forecast lowest ground level")
        << forecast << QByteArray(R"({"list":[{"main":{"grnd_level":300}}]})") << 30.0;
}

void TestWeatherAnswerReader::implausiblePressures_data()
{
    QTest::addColumn<QString>("reader");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("fault");

    const QString owm = u"OpenWeatherMap"_qs;
    // The fault text prints the converted value: 1e300 hPa divided by 10 shows as 1e+299 kPa, and
    // -5 shows as -0.5.
    QTest::newRow("OWM astronomical") << owm << QByteArray(R"({"main":{"sea_level":1e300}})")
                                      << "Sea-level pressure 1e+299 kPa is outside 85-110 kPa";
    QTest::newRow("OWM negative") << owm << QByteArray(R"({"main":{"sea_level":-5}})")
                                  << "Sea-level pressure -0.5 kPa is outside 85-110 kPa";
    QTest::newRow("OWM a word reads as 0") << owm << QByteArray(R"({"main":{"pressure":"high"}})")
                                           << "Sea-level pressure 0 kPa is outside 85-110 kPa";
    QTest::newRow("OWM just above") << owm << QByteArray(R"({"main":{"sea_level":1100.1}})")
                                    << "Sea-level pressure 110.01 kPa is outside";
    // Per this row, the inches figure 29.9 still comes out as 2.99 kPa, below 85, so the answer is
    // refused.
    QTest::newRow("Yahoo in inches")
        << u"Yahoo"_qs
        << QByteArray(
               R"({"query":{"results":{"channel":{"units":{"pressure":"in"},"atmosphere":{"pressure":29.9}}}}})")
        << "Sea-level pressure 2.99 kPa is outside";
    QTest::newRow("WWO station on a summit")
        << u"World Weather Online"_qs
        << QByteArray(R"({"data":{"current_condition":[{"pressure":"700"}]}})")
        << "Sea-level pressure 70 kPa is outside";
    // Ground-level readings use their own label and the wider 30-110 kPa band. 101325 divided by
    // 10 is 10132.5, far above it.
    QTest::newRow("forecast in pascals")
        << u"forecast"_qs << QByteArray(R"({"list":[{"main":{"grnd_level":101325}}]})")
        << "Ground-level pressure 10132.5 kPa is outside 30-110 kPa";
}

void TestWeatherAnswerReader::implausiblePressures()
{
    QFETCH(QString, reader);
    QFETCH(QByteArray, body);
    QFETCH(QString, fault);
    QString why;
    QVERIFY(!readerNamed(reader)(body, &why));
    // Only the start of the fault is fixed, so any wording after it is free. The full reason is
    // shown when the check fails.
    QVERIFY2(why.startsWith(fault), qPrintable(why));
    QVERIFY(!readerNamed(reader)(body, nullptr)); // the same without a reason asked for
}

void TestWeatherAnswerReader::answers()
{
    QFETCH(QString, reader);
    QFETCH(QByteArray, body);
    QFETCH(double, expectedKPa);
    QString fault;
    const std::optional<double> kPa = readerNamed(reader)(body, &fault);
    if (std::isnan(expectedKPa)) {
        QVERIFY(!kPa);
        return;
    }
    QVERIFY(kPa);
    QCOMPARE(*kPa + 1.0, expectedKPa + 1.0);
    // A successful reading must leave the fault untouched.
    QVERIFY(fault.isEmpty());
}

// A short, seeded run; tests/fuzz has the open-ended libFuzzer target.
void TestWeatherAnswerReader::malformedAnswersNeverCrash()
{
    // A fixed seed makes the mutations and noise the same on every run, so a failing body can be
    // reproduced.
    QRandomGenerator random(20240611);
    const QList<QByteArray> bodies = fixtureBodies();
    // Without fixtures the loops below would pass vacuously, so an empty or missing directory
    // fails here instead.
    QVERIFY(!bodies.isEmpty());
    for (const auto &[name, reader] : kReaders) {
        for (const QByteArray &body : bodies) {
            // Includes length 0 and the whole body, so each reader sees every truncation,
            // including a cut in the middle of a token.
            for (qsizetype length = 0; length <= body.size(); ++length)
                expectFiniteOrNothing(reader, body.left(length));
            for (int i = 0; i < 300; ++i)
                expectFiniteOrNothing(reader, mutated(body, random));
        }
        for (int i = 0; i < 300; ++i) {
            // Noise of 0 to 63 random bytes, most of which the JSON parser rejects outright.
            QByteArray noise(random.bounded(64), Qt::Uninitialized);
            for (char &c : noise)
                c = char(random.bounded(256));
            expectFiniteOrNothing(reader, noise);
        }
        // Deep nesting must not exhaust the stack.
        expectFiniteOrNothing(reader, QByteArray(100000, '['));
        // This nesting is balanced, so it parses, and the reader is handed a deep array where it
        // expects main to be an object.
        expectFiniteOrNothing(reader,
                              "{\"main\":" + QByteArray(5000, '[') + QByteArray(5000, ']') + "}");
    }
}

// No QApplication is created, since the readers work on byte arrays alone.
QTEST_APPLESS_MAIN(TestWeatherAnswerReader)
#include "tst_weatheranswerreader.moc"
