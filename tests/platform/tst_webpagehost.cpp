#include "platform/PreferredLanguages.h"
#include "platform/WebPageFactory.h"
#include "platform/WebPageHost.h"

#include <QDir>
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
    void modulesComeOnlyFromTheProgramsFolderOrTheInstall();
    void preferredLanguagesFromSystemOrOverride();
};

void TestWebPageHost::builtModuleIsFoundAndOffersPages()
{
#ifndef VINDEMARK_BUILT_WEBPAGE_MODULE
    QSKIP("the web page module is not built here");
#else
    // The test program does not sit where the app does: it names the module, as a user may.
    qputenv("VINDEMARK_WEBPAGE_MODULE", VINDEMARK_BUILT_WEBPAGE_MODULE);
    const QStringList candidates = WebPageHost::moduleCandidates();
    qunsetenv("VINDEMARK_WEBPAGE_MODULE");
    QCOMPARE(candidates, QStringList{QStringLiteral(VINDEMARK_BUILT_WEBPAGE_MODULE)});
    const QString found = candidates.first();
    QVERIFY(QFileInfo::exists(found));
    // Its metadata names our interface; reading it does not start the web engine.
    QPluginLoader loader(found);
    QCOMPARE(loader.metaData().value(QStringLiteral("IID")).toString(),
             QStringLiteral(VindemarkWebPageFactory_iid));
#endif
}

void TestWebPageHost::modulesComeOnlyFromTheProgramsFolderOrTheInstall()
{
    qunsetenv("VINDEMARK_WEBPAGE_MODULE");
    const QStringList candidates = WebPageHost::moduleCandidates();
    QCOMPARE(candidates.size(), 2);
    // The first is found from wherever the program runs, the second is the install's.
    const QString programFolder = QCoreApplication::applicationDirPath();
    QCOMPARE(QFileInfo(candidates.at(0)).dir().dirName(), QStringLiteral("vindemark"));
    QVERIFY2(candidates.at(0).startsWith(QDir::cleanPath(programFolder + QStringLiteral("/.."))),
             qPrintable(candidates.at(0)));
    QVERIFY(candidates.at(1).endsWith(QStringLiteral("/vindemark/vindemark_webpage.so")));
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
