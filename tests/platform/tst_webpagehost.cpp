#include "platform/PreferredLanguages.h"
#include "platform/WebPageFactory.h"
#include "platform/WebPageHost.h"

#include <QFileInfo>
#include <QJsonObject>
#include <QPluginLoader>
#include <QtTest>

using namespace platform;

class TestWebPageHost : public QObject
{
    Q_OBJECT
private slots:
    void builtModuleIsFoundAndOffersPages();
    void preferredLanguagesFromSystemOrOverride();
};

void TestWebPageHost::builtModuleIsFoundAndOffersPages()
{
    QString found;
    for (const QString &candidate : WebPageHost::moduleCandidates())
        if (found.isEmpty() && QFileInfo::exists(candidate))
            found = candidate;
    if (found.isEmpty())
        QSKIP("the web page module is not built here");
    // Its metadata names our interface; reading it does not start the web engine.
    QPluginLoader loader(found);
    QCOMPARE(loader.metaData().value(QStringLiteral("IID")).toString(),
             QStringLiteral(VindemarkWebPageFactory_iid));
}

void TestWebPageHost::preferredLanguagesFromSystemOrOverride()
{
    PreferredLanguages::setOverride({QStringLiteral("de-CH"), QStringLiteral("de")});
    QCOMPARE(PreferredLanguages::first(), QStringLiteral("de-CH"));
    PreferredLanguages::setOverride({});
    // The system's list uses hyphens, as "it-IT".
    for (const QString &language : PreferredLanguages::all())
        QVERIFY2(!language.contains(u'_'), qPrintable(language));
}

QTEST_MAIN(TestWebPageHost)
#include "tst_webpagehost.moc"
