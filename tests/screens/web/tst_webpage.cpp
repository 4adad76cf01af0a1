#include "LocalHttpServer.h"
#include "TestHome.h"
#include "WebTestSupport.h"
#include "platform/ActivityIndicatorView.h"
#include "platform/Label.h"
#include "platform/Localization.h"
#include "platform/NavigationBar.h"
#include "platform/NavigationController.h"
#include "platform/PreferredLanguages.h"
#include "platform/WebPage.h"
#include "platform/WebPageHost.h"
#include "screens/web/WebLoadFailureView.h"
#include "screens/web/WebViewController.h"

#include <QApplication>
#include <QMenu>
#include <QQuickWindow>
#include <QTcpServer>
#include <QWindow>
#include <QtTest>

using namespace platform;

namespace {
QByteArray page(const char *heading, const char *body)
{
    return QByteArray("<!DOCTYPE html><html><head><meta charset='utf-8'></head>"
                      "<body style='font-family:sans-serif;margin:16px'>"
                      "<h1 style='color:#336e7b;border-bottom:1px solid #ccc'>") +
           heading + "</h1>" + body + "</body></html>";
}

// After the page has loaded, the script follows its first link as a tap would.
const char *const kFollowLink = "<script>addEventListener('load', () => setTimeout(() => "
                                "document.getElementById('link').click(), 50));</script>";
} // namespace

// The encyclopedia page with the real web engine against a local server: the articles,
// a link, an inner frame and a redirection.
class TestWebPage : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void firstPageJoinsTheWindowAsItIs();
    void articleLoadsAndOtherAddressesAreRefused();
    void linkToAnotherArticleOpens();
    void redirectionAwayIsRefused();
    void newWindowLinkIsRefusedAndTheArticleStays();
    void linkWithinTheArticleIsAllowedAndLogged();
    void contextMenuOffersOnlyCopying();
    void failedLoadSaysSoInTheUsersLanguage_data();
    void failedLoadSaysSoInTheUsersLanguage();
    void addressesTheEngineWouldKeepToItselfAreRefusedAndLogged_data();
    void addressesTheEngineWouldKeepToItselfAreRefusedAndLogged();
    void articleWithManyInnerFramesLoadsOnce();

private:
    // Pushes a page for `language` and waits for its first finished load.
    WebViewController *open(NavigationController &navigation, const QString &language);
    QString address(const char *path) const
    {
        return QStringLiteral("http://%1%2").arg(m_server.host(), QLatin1String(path));
    }
    bool logged(const QString &line) const { return LogLines::lines().contains(line); }
    // Serves `body` as the German article for one test.
    void serveGermanArticle(const QByteArray &body)
    {
        m_server.setReply("/wiki/de", {200, page("Barometer", body), LocalHttpServer::Mode::Answer,
                                       "text/html; charset=utf-8"});
    }
    // A window with a navigation controller, as the settings screen pushes the page into.
    struct Window
    {
        Window()
        {
            window.resize(375, 667);
            navigation.setGeometry(window.rect());
            window.show();
        }
        QWidget window;
        NavigationController navigation{new ScreenController, &window};
    };

    TestHome m_home;
    LocalHttpServer m_server;
};

void TestWebPage::initTestCase()
{
    LogLines::install();
    Localization::install(QLocale(QLocale::English));
    qputenv("VINDEMARK_WIKI_URL_EN", address("/wiki/en").toUtf8());
    qputenv("VINDEMARK_WIKI_URL_DE", address("/wiki/de").toUtf8());
    qputenv("VINDEMARK_WIKI_URL_ES", address("/wiki/es").toUtf8());
    qputenv("VINDEMARK_WIKI_URL_IT", address("/wiki/it").toUtf8());
    const QByteArray html = "text/html; charset=utf-8";
    const QByteArray article =
        "<p>A <b>barometer</b> is an instrument that measures the pressure of the air. "
        "Falling pressure often comes before bad weather; rising pressure before fair "
        "weather.</p><p>The mercury barometer was invented in 1643. An aneroid barometer "
        "uses a small sealed metal box that flexes with the pressure.</p>";
    m_server.setReply("/wiki/it", {200,
                                   page("Barometro", "<p>Il barometro misura la pressione.</p>"
                                                     "<a id='link' href='/wiki/Altrove'>altrove"
                                                     "</a><iframe src='/inner'></iframe>") +
                                       kFollowLink,
                                   LocalHttpServer::Mode::Answer, html});
    m_server.setReply("/wiki/en", {200,
                                   page("Barometer", article + "<p><a id='link' href='/wiki/de'>"
                                                               "Deutsch</a></p>") +
                                       kFollowLink,
                                   LocalHttpServer::Mode::Answer, html});
    m_server.setReply("/wiki/de", {200,
                                   page("Barometer", "<p>Ein Barometer misst den "
                                                     "Luftdruck.</p>"),
                                   LocalHttpServer::Mode::Answer, html});
    m_server.setReply("/wiki/es", {302, "", LocalHttpServer::Mode::Answer, html,
                                   address("/wiki/Bar%C3%B3metro_movido").toUtf8()});
    m_server.setReply("/inner", {200, page("Inner", ""), LocalHttpServer::Mode::Answer, html});
}

void TestWebPage::init()
{
    LogLines::clear();
}

WebViewController *TestWebPage::open(NavigationController &navigation, const QString &language)
{
    PreferredLanguages::setOverride({language});
    auto *controller = new WebViewController;
    QSignalSpy finished(controller, &WebViewController::loadFinished);
    navigation.pushViewController(controller, false);
    [&] { QTRY_VERIFY_WITH_TIMEOUT(!finished.isEmpty(), 30000); }();
    return controller;
}

// The first web view of the run (this is the first case to make one) joins the shown
// window as it is: drawn by the software scene graph, it needs no GPU composition, so the
// window keeps its native window (the same QWindow and window id) and its plain drawing.
void TestWebPage::firstPageJoinsTheWindowAsItIs()
{
    QVERIFY(QQuickWindow::sceneGraphBackend().isEmpty()); // nothing of Qt Quick made yet
    {
        // The module chooses as it makes its first view, before anything of it is drawn.
        QWidget unshown;
        QVERIFY(WebPageHost::createPage(&unshown));
        QCOMPARE(QQuickWindow::sceneGraphBackend(), QStringLiteral("software"));
    }
    Window window;
    QVERIFY(QTest::qWaitForWindowExposed(&window.window));
    const QWindow *nativeWindow = window.window.windowHandle();
    const WId windowId = window.window.winId();
    QCOMPARE(nativeWindow->surfaceType(), QSurface::RasterSurface);

    PreferredLanguages::setOverride({QStringLiteral("de")});
    auto *controller = new WebViewController;
    QSignalSpy finished(controller, &WebViewController::loadFinished);
    window.navigation.pushViewController(controller, false);
    QVERIFY(controller->webView());
    QTRY_VERIFY_WITH_TIMEOUT(!finished.isEmpty(), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(showsContent(controller->webView()->widget()), 10000);
    QCOMPARE(window.window.windowHandle(), nativeWindow);
    QCOMPARE(window.window.winId(), windowId);
    QCOMPARE(window.window.windowHandle()->surfaceType(), QSurface::RasterSurface);
}

void TestWebPage::articleLoadsAndOtherAddressesAreRefused()
{
    QWidget window;
    window.resize(375, 667);
    NavigationController navigation(new ScreenController, &window);
    navigation.setGeometry(window.rect());
    navigation.navigationBar()->setBarTintColor(QColor::fromRgbF(0.2f, 0.431f, 0.482f));
    navigation.navigationBar()->setTitleColor(Qt::white);
    window.show();

    WebViewController *controller = open(navigation, QStringLiteral("it"));
    QVERIFY(controller->webView());
    QCOMPARE(controller->webView()->url().toString(), address("/wiki/it"));
    QCOMPARE(navigation.navigationBar()->title(), QStringLiteral("Barometer"));
    QCOMPARE(navigation.navigationBar()->tintColor(), QColor(Qt::white));
    QVERIFY(!controller->loader()->isAnimating());
    QVERIFY(logged(address("/wiki/it")));
    QVERIFY(logged(QStringLiteral("ok")));
    // The engine's start-up report stays out of the log unless asked for.
    for (const QString &line : LogLines::lines())
        QVERIFY2(!line.contains(QStringLiteral("Init Parameters")), qPrintable(line));

    // The inner frame and the followed link are logged and refused; the page stays, and
    // the refused link never turns the wheel.
    bool turned = false;
    QTimer watch;
    connect(&watch, &QTimer::timeout,
            [&] { turned = turned || controller->loader()->isAnimating(); });
    watch.start(2);
    QTRY_VERIFY_WITH_TIMEOUT(logged(address("/wiki/Altrove")), 10000);
    QTest::qWait(200);
    QVERIFY(!turned);
    QVERIFY(logged(address("/inner")));
    QCOMPARE(LogLines::lines().count(QStringLiteral("non posso")), 2);
    QCOMPARE(controller->webView()->url().toString(), address("/wiki/it"));
    QVERIFY(!m_server.targets().contains("/wiki/Altrove"));
    QVERIFY(!m_server.targets().contains("/inner"));
}

void TestWebPage::linkToAnotherArticleOpens()
{
    QWidget window;
    window.resize(375, 667);
    NavigationController navigation(new ScreenController, &window);
    navigation.setGeometry(window.rect());
    navigation.navigationBar()->setBarTintColor(QColor::fromRgbF(0.2f, 0.431f, 0.482f));
    navigation.navigationBar()->setTitleColor(Qt::white);
    window.show();

    WebViewController *controller = open(navigation, QStringLiteral("en"));
    QCOMPARE(controller->webView()->url().toString(), address("/wiki/en"));
    QTRY_VERIFY_WITH_TIMEOUT(showsContent(controller->webView()->widget()), 10000);
    const QString out = qEnvironmentVariable("VINDEMARK_TEST_OUTPUT", QDir::tempPath());
    QDir().mkpath(out);
    QVERIFY(window.grab().save(out + QStringLiteral("/encyclopedia-page.png")));

    QTRY_COMPARE_WITH_TIMEOUT(controller->webView()->url().toString(), address("/wiki/de"), 10000);
    QVERIFY(logged(address("/wiki/de")));
    QVERIFY(!logged(QStringLiteral("non posso")));
}

void TestWebPage::redirectionAwayIsRefused()
{
    QWidget window;
    window.resize(375, 667);
    NavigationController navigation(new ScreenController, &window);
    navigation.setGeometry(window.rect());
    window.show();

    WebViewController *controller = open(navigation, QStringLiteral("es"));
    // The redirection is asked about and refused: the moved page is never fetched.
    QVERIFY(logged(address("/wiki/Bar%C3%B3metro_movido")));
    QVERIFY(logged(QStringLiteral("non posso")));
    QVERIFY(!m_server.targets().contains("/wiki/Bar%C3%B3metro_movido"));
    // The refused redirection ends the load: the wheel stops.
    QVERIFY(!controller->loader()->isAnimating());
}

void TestWebPage::newWindowLinkIsRefusedAndTheArticleStays()
{
    serveGermanArticle("<p>Ein Barometer misst den Luftdruck.</p>"
                       "<a id='link' target='_blank' href='/wiki/Neues_Fenster'>neu</a>" +
                       QByteArray(kFollowLink));
    Window window;
    WebViewController *controller = open(window.navigation, QStringLiteral("de"));
    QTRY_VERIFY_WITH_TIMEOUT(logged(address("/wiki/Neues_Fenster")), 10000);
    QVERIFY(logged(QStringLiteral("non posso")));
    QTest::qWait(300);
    QCOMPARE(controller->webView()->url().toString(), address("/wiki/de"));
    QVERIFY(showsContent(controller->webView()->widget()));
    QVERIFY(!m_server.targets().contains("/wiki/Neues_Fenster"));
    QVERIFY(!controller->loader()->isAnimating());
}

void TestWebPage::linkWithinTheArticleIsAllowedAndLogged()
{
    serveGermanArticle("<a id='link' href='#Geschichte'>Geschichte</a>"
                       "<div style='height:2000px'></div><h2 id='Geschichte'>Geschichte</h2>" +
                       QByteArray(kFollowLink));
    Window window;
    WebViewController *controller = open(window.navigation, QStringLiteral("de"));
    const QString place = address("/wiki/de#Geschichte");
    QTRY_VERIFY_WITH_TIMEOUT(logged(place), 10000);
    const QStringList lines = LogLines::lines();
    QCOMPARE(lines.value(lines.indexOf(place) + 1), QStringLiteral("ok"));
    QCOMPARE(controller->webView()->url().toString(), place);
    QVERIFY(!logged(QStringLiteral("non posso")));
}

void TestWebPage::contextMenuOffersOnlyCopying()
{
    serveGermanArticle("<p>Ein Barometer misst den Luftdruck.</p>");
    Window window;
    WebViewController *controller = open(window.navigation, QStringLiteral("de"));
    QWidget *view = controller->webView()->widget();
    QTRY_VERIFY_WITH_TIMEOUT(showsContent(view), 10000);
    QWidget *surface = view->focusProxy() ? view->focusProxy() : view;
    // Without a selection there is nothing to copy: no menu (no back, reload or page source).
    QTest::mouseClick(surface, Qt::RightButton, {}, QPoint(60, 60));
    QTest::qWait(500);
    if (QWidget *popup = QApplication::activePopupWidget()) {
        QStringList entries;
        for (QAction *action : popup->actions())
            entries.append(action->text());
        popup->close();
        QFAIL(qPrintable(QStringLiteral("menu without a selection: ") + entries.join(u',')));
    }
    // With a selection the menu offers copying, and only that.
    surface->setFocus();
    QTest::keyClick(surface, Qt::Key_A, Qt::ControlModifier);
    QTRY_VERIFY_WITH_TIMEOUT(view->property("hasSelection").toBool(), 5000);
    QTest::mouseClick(surface, Qt::RightButton, {}, QPoint(60, 60));
    QMenu *menu = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())),
                             5000);
    QStringList entries;
    for (QAction *action : menu->actions())
        if (!action->isSeparator())
            entries.append(action->text().remove(u'&'));
    menu->close();
    QCOMPARE(entries, QStringList{QStringLiteral("Copy")});
}

void TestWebPage::failedLoadSaysSoInTheUsersLanguage_data()
{
    QTest::addColumn<QLocale::Language>("language");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("picture");
    QTest::newRow("English") << QLocale::English << "The article could not be loaded"
                             << "Check that the device is connected to the internet, then open "
                                "the page again."
                             << "webpage_offline.png";
    QTest::newRow("Italian") << QLocale::Italian << "Impossibile caricare la voce"
                             << "Controlla che il dispositivo sia connesso a Internet, poi "
                                "riapri la pagina."
                             << "webpage_offline_it.png";
}

// Offline (here: nothing listens where the article is), the page says so in words of its
// own instead of staying blank, and the wheel stops.
void TestWebPage::failedLoadSaysSoInTheUsersLanguage()
{
    QFETCH(QLocale::Language, language);
    QFETCH(QString, title);
    QFETCH(QString, text);
    QFETCH(QString, picture);
    quint16 closedPort = 0;
    {
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        closedPort = probe.serverPort();
    }
    const QString unreachable = QStringLiteral("http://127.0.0.1:%1/wiki/de").arg(closedPort);
    const QByteArray german = qgetenv("VINDEMARK_WIKI_URL_DE");
    qputenv("VINDEMARK_WIKI_URL_DE", unreachable.toUtf8());
    Localization::install(QLocale(language));
    Window window;
    window.navigation.navigationBar()->setBarTintColor(QColor::fromRgbF(0.2f, 0.431f, 0.482f));
    window.navigation.navigationBar()->setTitleColor(Qt::white);
    PreferredLanguages::setOverride({QStringLiteral("de")});
    auto *controller = new WebViewController;
    QSignalSpy finished(controller, &WebViewController::loadFinished);
    window.navigation.pushViewController(controller, false);
    QTRY_VERIFY_WITH_TIMEOUT(!finished.isEmpty(), 30000);
    qputenv("VINDEMARK_WIKI_URL_DE", german);
    Localization::install(QLocale(QLocale::English));

    QCOMPARE(finished.first().first().toBool(), false);
    QVERIFY(!controller->loader()->isAnimating());
    QVERIFY(controller->failureView());
    QVERIFY(controller->failureView()->isVisible());
    QCOMPARE(controller->failureView()->geometry(), controller->rect());
    QCOMPARE(controller->failureView()->titleLabel()->text(), title);
    QCOMPARE(controller->failureView()->messageLabel()->text(), text);
    QVERIFY(
        std::any_of(LogLines::lines().cbegin(), LogLines::lines().cend(), [&](const QString &line) {
            return line.startsWith("The article " + unreachable +
                                   " could not be loaded: net::ERR_");
        }));
    const QString out = qEnvironmentVariable("VINDEMARK_TEST_OUTPUT", QDir::tempPath());
    QDir().mkpath(out);
    QVERIFY(window.window.grab().save(out + QLatin1Char('/') + picture));
}

void TestWebPage::addressesTheEngineWouldKeepToItselfAreRefusedAndLogged_data()
{
    QTest::addColumn<QByteArray>("href");
    QTest::addColumn<QString>("refused");
    QTest::newRow("a local file") << QByteArray("file:///etc/hostname") << "file:///etc/hostname";
    QTest::newRow("a local file, by script")
        << QByteArray("javascript:location.href='file:///etc/passwd'") << "file:///etc/passwd";
    QTest::newRow("a data address") << QByteArray("data:text/html,hello") << "data:text/html,hello";
    QTest::newRow("a blank page") << QByteArray("about:blank") << "about:blank";
    QTest::newRow("mail") << QByteArray("mailto:someone@example.org")
                          << "mailto:someone@example.org";
}

// Addresses the engine refuses on its own, opens without asking or hands to other programs
// go through the log as refused like any other, and the article stays.
void TestWebPage::addressesTheEngineWouldKeepToItselfAreRefusedAndLogged()
{
    QFETCH(QByteArray, href);
    QFETCH(QString, refused);
    serveGermanArticle("<p>Ein Barometer misst den Luftdruck.</p><a id='link' href=\"" + href +
                       "\">hier</a>" + QByteArray(kFollowLink));
    Window window;
    WebViewController *controller = open(window.navigation, QStringLiteral("de"));
    QTRY_VERIFY_WITH_TIMEOUT(logged(refused), 10000);
    const QStringList lines = LogLines::lines();
    QCOMPARE(lines.value(lines.indexOf(refused) + 1), QStringLiteral("non posso"));
    QCOMPARE(lines.count(refused), 1);
    QTRY_COMPARE_WITH_TIMEOUT(controller->webView()->url().toString(), address("/wiki/de"), 10000);
    QVERIFY(!controller->failureView());
}

// An article with more inner frames than the page keeps of the addresses it was asked for:
// each frame is refused and logged once, and the article, loaded once, stays (it is not
// taken for a page opened without asking and loaded again and again).
void TestWebPage::articleWithManyInnerFramesLoadsOnce()
{
    QByteArray frames;
    for (int i = 0; i < 20; ++i)
        frames += "<iframe src='/frame-" + QByteArray::number(i) + "'></iframe>";
    serveGermanArticle("<p>Ein Barometer misst den Luftdruck.</p>" + frames);
    Window window;
    WebViewController *controller = open(window.navigation, QStringLiteral("de"));
    QCOMPARE(controller->webView()->url().toString(), address("/wiki/de"));
    const QStringList lines = LogLines::lines();
    QCOMPARE(lines.count(address("/wiki/de")), 1);
    QCOMPARE(lines.count("ok"), 1);
    QCOMPARE(lines.count("non posso"), 20);
}

int main(int argc, char **argv)
{
    prepareWebEngineTest();
    QApplication app(argc, argv);
    TestWebPage test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_webpage.moc"
