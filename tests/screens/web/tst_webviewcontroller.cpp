/*
 * Tests WebViewController in three parts: which article address it picks for the first preferred
 * language, which addresses it lets load, and how keys behave in a real web view. The language and
 * address checks call the controller directly. The address check also checks the lines it logs.
 * The key test builds the app's stack of screens, with a settings screen presented and the page
 * pushed over it. A local HTTP server, or a port with no server, puts the page into the loading,
 * failed or loaded state before Tab, Escape and Ctrl+Q are sent.
 */
#include "LocalHttpServer.h"
#include "LogCapture.h"
#include "TestHome.h"
#include "WebTestSupport.h"
#include "platform/ActivityIndicatorView.h"
#include "platform/Application.h"
#include "platform/BarButton.h"
#include "platform/BuildSettings.h"
#include "platform/Button.h"
#include "platform/FocusRing.h"
#include "platform/Localization.h"
#include "platform/NavigationBar.h"
#include "platform/NavigationController.h"
#include "platform/PreferredLanguages.h"
#include "platform/WebPage.h"
#include "platform/WebPageHost.h"
#include "platform/Window.h"
#include "screens/web/WebViewController.h"

#include <QApplication>
#include <QtTest>

using platform::BuildSettings;
using platform::PreferredLanguages;

// The article choice and the address rule; the keys of the page with the real web view.
class TestWebViewController : public QObject
{
    Q_OBJECT
private slots:
    void articleByFirstPreferredLanguage_data();
    void articleByFirstPreferredLanguage();
    void onlyTheFourArticlesLoad_data();
    void onlyTheFourArticlesLoad();
    void windowKeysFromTheFocusedWebView_data();
    void windowKeysFromTheFocusedWebView();

private:
    TestHome m_home;
    // One server serves every row; each run of the key test sets its two replies again before it
    // uses them.
    LocalHttpServer m_server;
};

void TestWebViewController::articleByFirstPreferredLanguage_data()
{
    QTest::addColumn<QStringList>("languages");
    QTest::addColumn<QString>("setting");

    // Only the first entry decides; the English second entry plays no part.
    QTest::newRow("it") << QStringList{"it", "en"} << "WIKI_URL_IT";
    QTest::newRow("de") << QStringList{"de"} << "WIKI_URL_DE";
    QTest::newRow("es") << QStringList{"es"} << "WIKI_URL_ES";
    // Only the whole text counts: a region part or other case gives English.
    QTest::newRow("it-IT") << QStringList{"it-IT", "it"} << "WIKI_URL_EN";
    QTest::newRow("de-CH") << QStringList{"de-CH"} << "WIKI_URL_EN";
    QTest::newRow("de-DE") << QStringList{"de-DE"} << "WIKI_URL_EN";
    QTest::newRow("IT") << QStringList{"IT"} << "WIKI_URL_EN";
    QTest::newRow("en") << QStringList{"en"} << "WIKI_URL_EN";
    // A matching second entry does not help: "es" after "pt-BR" still gives English.
    QTest::newRow("pt-BR") << QStringList{"pt-BR", "es"} << "WIKI_URL_EN";
    QTest::newRow("fr") << QStringList{"fr"} << "WIKI_URL_EN";
}

void TestWebViewController::articleByFirstPreferredLanguage()
{
    QFETCH(QStringList, languages);
    QFETCH(QString, setting);

    // The override replaces the system's list, so each row controls which language comes first.
    PreferredLanguages::setOverride(languages);
    // Checking the override first means a failure in the next comparison comes from the
    // controller's mapping and not from the list.
    QCOMPARE(PreferredLanguages::first(), languages.first());
    QCOMPARE(WebViewController::articleAddressForLanguage(PreferredLanguages::first()),
             BuildSettings::value(setting));
    // Cleared so this row's languages do not carry into later rows or tests.
    PreferredLanguages::setOverride({});
}

void TestWebViewController::onlyTheFourArticlesLoad_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("allowed");

    // Each configured article address, taken exactly as built, must be allowed; the row is named
    // after its setting.
    for (const char *setting : {"WIKI_URL_EN", "WIKI_URL_DE", "WIKI_URL_ES", "WIKI_URL_IT"})
        QTest::addRow("%s", setting) << BuildSettings::value(QString::fromLatin1(setting)) << true;
    const QString english = BuildSettings::value(u"WIKI_URL_EN");
    // Every change to the text is refused, even an empty query or a trailing slash, so the match
    // is on the whole address and not on a prefix.
    QTest::newRow("query") << english + "?action=edit" << false;
    QTest::newRow("empty query") << english + "?" << false;
    QTest::newRow("fragment") << english + "#History" << false;
    QTest::newRow("trailing slash") << english + "/" << false;
    // Another article on the same host is refused.
    QTest::newRow("other article") << "https://en.m.wikipedia.org/wiki/Thermometer" << false;
    // Copied before replace(), which edits in place, so that english stays unchanged; the scheme
    // is part of the match.
    QTest::newRow("plain http") << QString(english).replace("https:", "http:") << false;
}

void TestWebViewController::onlyTheFourArticlesLoad()
{
    QFETCH(QString, address);
    QFETCH(bool, allowed);

    // A fresh controller for each row; the check runs without loading its view.
    WebViewController controller;
    const QUrl url(address);
    // Created before the call so that it gathers the lines the call logs.
    LogCapture log;
    QCOMPARE(controller.webPageShouldStartLoad(url), allowed);
    const QString verdict = allowed ? QStringLiteral("ok") : QStringLiteral("non posso");
    // Exactly two lines: the fully encoded URL, then the verdict, "ok" when allowed and "non
    // posso" when refused.
    QCOMPARE(LogCapture::lines(), (QStringList{url.toString(QUrl::FullyEncoded), verdict}));
}

void TestWebViewController::windowKeysFromTheFocusedWebView_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("key");
    // Offline: a server on this machine that never answers, or no server at all.
    for (const char *state : {"loading", "failed", "loaded"})
        QTest::addRow("%s, Escape", state) << QString(state) << "Escape";
    // Ctrl+Q is tried only on a page that is still loading.
    QTest::newRow("loading, Ctrl+Q") << "loading"
                                     << "Ctrl+Q";
}

// The page pushed over the settings as the app does, the web view focused from the keyboard:
// Escape goes back to the settings and Ctrl+Q quits, whatever the view is doing.
void TestWebViewController::windowKeysFromTheFocusedWebView()
{
#ifndef VINDEMARK_WEBPAGE_MODULE_BUILT
    QSKIP("built without the web page module");
#endif
    QFETCH(QString, state);
    QFETCH(QString, key);
    // English is installed before any controller is built, so the screens get English texts.
    platform::Localization::install(QLocale(QLocale::English));
    const QByteArray html = "text/html; charset=utf-8";
    // Mode::Never records the request but sends no answer, so the page stays in the loading state.
    m_server.setReply("/wiki/loading", {200, "", LocalHttpServer::Mode::Never, html});
    m_server.setReply("/wiki/loaded",
                      {200, "<html><body><h1>Barometer</h1><a href='#a'>a</a></body></html>",
                       LocalHttpServer::Mode::Answer, html});
    const QString article = state == u"failed"
                                ? QStringLiteral("http://127.0.0.1:1/wiki/failed")
                                : QStringLiteral("http://%1/wiki/%2").arg(m_server.host(), state);
    // With the override to "en", this environment entry points the page's English article at the
    // address chosen above.
    qputenv("VINDEMARK_WIKI_URL_EN", article.toUtf8());
    PreferredLanguages::setOverride({QStringLiteral("en")});

    platform::Application app(nullptr);
    auto *window = new platform::Window(QRectF(0, 0, 375, 667));
    auto *main = new platform::ScreenController;
    new platform::Button(QRectF(10, 30, 28, 28), main);
    window->setRootViewController(main);
    app.setKeyWindow(window);
    window->show();
    QApplication::setActiveWindow(window);
    // Key clicks reach the window only once it is active.
    QVERIFY(QTest::qWaitForWindowActive(window));
    auto *settings = new platform::ScreenController;
    settings->setTitle(QStringLiteral("Settings"));
    auto *navigation = new platform::NavigationController(settings);
    // Presented and pushed without animation, so the page is at the top at once.
    main->presentViewController(navigation, false);
    // A QPointer becomes null when Escape's pop deletes the page, which the check after Escape
    // waits for.
    QPointer<WebViewController> page = new WebViewController;
    // The spy exists before the push, so a load that finishes during the push is still counted.
    QSignalSpy finished(page.data(), &WebViewController::loadFinished);
    navigation->pushViewController(page, false);
    // A null web view means the web page host did not load; its error becomes the failure message.
    QVERIFY2(page->webView(), qPrintable(platform::WebPageHost::loadError()));
    // A page that never gets an answer never finishes, so the test waits for the server to see its
    // request; the other states wait for loadFinished, up to 20 seconds.
    if (state == u"loading")
        QTRY_VERIFY_WITH_TIMEOUT(m_server.targets().contains("/wiki/loading"), 20000);
    else
        QTRY_VERIFY_WITH_TIMEOUT(!finished.isEmpty(), 20000);
    // The loader animates only while the page loads; a failed load stops it as a finished one
    // does.
    QCOMPARE(page->loader()->isAnimating(), state == u"loading");

    // Tab: the bar's back button first, then the page.
    QTest::keyClick(window, Qt::Key_Tab);
    // The first Tab lands on the bar's back button, with the focus ring shown because the focus
    // came from the keyboard.
    QCOMPARE(QApplication::focusWidget(), navigation->navigationBar()->backButton());
    QVERIFY(platform::FocusRing::shown(QApplication::focusWidget()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QWidget *view = page->webView()->widget();
    QWidget *focus = QApplication::focusWidget();
    // The focus may sit in a child of the view's widget rather than in the widget itself.
    QVERIFY(focus && (focus == view || view->isAncestorOf(focus)));

    if (key == u"Ctrl+Q") {
        // Sent from inside the event loop, because the quit shortcut can only end an exec() that
        // is running.
        QTimer::singleShot(0, this,
                           [focus] { QTest::keyClick(focus, Qt::Key_Q, Qt::ControlModifier); });
        // Without the shortcut the loop would end with 1 here.
        QTimer::singleShot(5000, this, [] { QCoreApplication::exit(1); });
        // An exit code of 0 means the shortcut quit the app before the 5-second timer could end
        // the loop with 1.
        QCOMPARE(QCoreApplication::exec(), 0);
    } else {
        QTest::keyClick(focus, Qt::Key_Escape);
        QTRY_VERIFY(!page);
        // Escape removed only the page: settings is on top again and the navigation is still
        // presented.
        QCOMPARE(navigation->topViewController(), settings);
        QCOMPARE(main->presentedViewController(), navigation);
    }
    // The key window is cleared before the window is deleted, so the application no longer refers
    // to it.
    app.setKeyWindow(nullptr);
    delete window;
}

int main(int argc, char **argv)
{
    // Runs before the QApplication is built.
    prepareWebEngineTest();
    QApplication app(argc, argv);
    TestWebViewController test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_webviewcontroller.moc"
