#include "WebTestSupport.h"
#include "platform/BuildSettings.h"
#include "platform/PreferredLanguages.h"
#include "screens/web/WebViewController.h"

#include <QtTest>

using platform::BuildSettings;
using platform::PreferredLanguages;

// The article choice and the address rule, without a web engine.
class TestWebViewController : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void articleByFirstPreferredLanguage_data();
    void articleByFirstPreferredLanguage();
    void onlyTheFourArticlesLoad_data();
    void onlyTheFourArticlesLoad();
};

void TestWebViewController::initTestCase()
{
    LogLines::install();
}

void TestWebViewController::articleByFirstPreferredLanguage_data()
{
    QTest::addColumn<QStringList>("languages");
    QTest::addColumn<QString>("setting");

    QTest::newRow("it") << QStringList{"it", "en"} << "WIKI_URL_IT";
    QTest::newRow("de") << QStringList{"de"} << "WIKI_URL_DE";
    QTest::newRow("es") << QStringList{"es"} << "WIKI_URL_ES";
    // Only the whole text counts: a region part or other case gives English.
    QTest::newRow("it-IT") << QStringList{"it-IT", "it"} << "WIKI_URL_EN";
    QTest::newRow("de-CH") << QStringList{"de-CH"} << "WIKI_URL_EN";
    QTest::newRow("de-DE") << QStringList{"de-DE"} << "WIKI_URL_EN";
    QTest::newRow("IT") << QStringList{"IT"} << "WIKI_URL_EN";
    QTest::newRow("en") << QStringList{"en"} << "WIKI_URL_EN";
    QTest::newRow("pt-BR") << QStringList{"pt-BR", "es"} << "WIKI_URL_EN";
    QTest::newRow("fr") << QStringList{"fr"} << "WIKI_URL_EN";
}

void TestWebViewController::articleByFirstPreferredLanguage()
{
    QFETCH(QStringList, languages);
    QFETCH(QString, setting);

    PreferredLanguages::setOverride(languages);
    QCOMPARE(PreferredLanguages::first(), languages.first());
    QCOMPARE(WebViewController::articleAddressForLanguage(PreferredLanguages::first()),
             BuildSettings::value(setting));
    PreferredLanguages::setOverride({});
}

void TestWebViewController::onlyTheFourArticlesLoad_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("allowed");

    for (const char *setting : {"WIKI_URL_EN", "WIKI_URL_DE", "WIKI_URL_ES", "WIKI_URL_IT"})
        QTest::addRow("%s", setting) << BuildSettings::value(QString::fromLatin1(setting)) << true;
    const QString english = BuildSettings::value(u"WIKI_URL_EN");
    QTest::newRow("query") << english + "?action=edit" << false;
    QTest::newRow("empty query") << english + "?" << false;
    QTest::newRow("fragment") << english + "#History" << false;
    QTest::newRow("trailing slash") << english + "/" << false;
    QTest::newRow("other article") << "https://en.m.wikipedia.org/wiki/Thermometer" << false;
    QTest::newRow("plain http") << QString(english).replace("https:", "http:") << false;
}

void TestWebViewController::onlyTheFourArticlesLoad()
{
    QFETCH(QString, address);
    QFETCH(bool, allowed);

    WebViewController controller;
    const QUrl url(address);
    LogLines::clear();
    QCOMPARE(controller.webPageShouldStartLoad(url), allowed);
    const QString verdict = allowed ? QStringLiteral("ok") : QStringLiteral("non posso");
    QCOMPARE(LogLines::lines(), (QStringList{url.toString(QUrl::FullyEncoded), verdict}));
}

QTEST_MAIN(TestWebViewController)
#include "tst_webviewcontroller.moc"
