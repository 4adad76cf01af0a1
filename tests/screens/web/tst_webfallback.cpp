#include "TestHome.h"
#include "WebTestSupport.h"
#include "platform/NavigationController.h"
#include "platform/PreferredLanguages.h"
#include "platform/WebPageHost.h"
#include "screens/web/WebViewController.h"

#include <QApplication>
#include <QDesktopServices>
#include <QtTest>

using namespace platform;

// Takes the addresses the desktop would open in its browser.
class BrowserStandIn : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl &url) { opened.append(url); }
};

// Without the web page module the article goes to the desktop's browser.
class TestWebFallback : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void missingModuleOpensTheBrowser();

private:
    TestHome m_home;
    BrowserStandIn m_browser;
};

void TestWebFallback::initTestCase()
{
    LogLines::install();
    qputenv("VINDEMARK_WEBPAGE_MODULE", m_home.path("no/vindemark_webpage.so").toUtf8());
    qputenv("VINDEMARK_WIKI_URL_IT", "http://127.0.0.1:9/wiki/it");
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &m_browser, "open");
}

void TestWebFallback::missingModuleOpensTheBrowser()
{
    QWidget window;
    window.resize(375, 667);
    auto *root = new ScreenController;
    NavigationController navigation(root, &window);
    navigation.setGeometry(window.rect());
    window.show();
    PreferredLanguages::setOverride({QStringLiteral("it")});
    LogLines::clear();

    auto *controller = new WebViewController;
    navigation.pushViewController(controller, false);
    QVERIFY(!WebPageHost::factory());
    QVERIFY(!controller->webView());
    QVERIFY(controller->openedOutside());
    QCOMPARE(m_browser.opened, QList<QUrl>{QUrl("http://127.0.0.1:9/wiki/it")});
    QCOMPARE(LogLines::lines().size(), 1);
    QVERIFY(LogLines::lines().first().contains(QStringLiteral("browser")));
    // The page goes back, leaving the screen that opened it.
    QTRY_COMPARE(navigation.topViewController(), root);
    QTRY_COMPARE(navigation.viewControllers().size(), 1);
}

QTEST_MAIN(TestWebFallback)
#include "tst_webfallback.moc"
