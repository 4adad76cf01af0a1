/*
 * Shows one localized encyclopedia article in a web page that fills the controller, and decides on
 * every navigation the page asks for. The controller is the page's delegate, and its callbacks
 * drive the spinner in the navigation bar and the failure panel laid over the page. When no page
 * can be created, the article goes to the desktop's browser and the screen pops itself once it has
 * appeared. Resizes keep the page and the panel covering the whole controller.
 */
#include "WebViewController.h"

#include "WebLoadFailureView.h"

#include "platform/ActivityIndicatorView.h"
#include "platform/BarButtonItem.h"
#include "platform/BuildSettings.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/NavigationBar.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/PreferredLanguages.h"
#include "platform/WebPage.h"
#include "platform/WebPageHost.h"

#include <QTimer>

using namespace platform;

WebViewController::WebViewController(QWidget *parent) : ScreenController(parent) {}

void WebViewController::viewDidLoad()
{
    ScreenController::viewDidLoad();
    // creoUI must run first: loadUrl asks webView(), which stays null until creoUI has made the
    // page widget.
    creoUI();
    loadUrl();
}

void WebViewController::creoUI()
{
    NavigationController *navigation = NavigationController::of(this);
    if (navigation)
        navigation->navigationBar()->setTintColor(Qt::white);
    setTitle(Localization::localized("titleWiki"));

    // The page fills the area under the navigation bar, on white.
    QPalette background = palette();
    background.setColor(QPalette::Window, Qt::white);
    setPalette(background);
    setAutoFillBackground(true);

    // The spinner starts here, before any load is asked for, and only webPageDidFinishLoad stops
    // it.
    m_loader = new ActivityIndicatorView(ActivityIndicatorView::Style::White);
    m_loader->startAnimating();
    NavigationItem::of(this)->setRightBarButtonItem(new BarButtonItem(m_loader));

    // createPage can return null. Then m_webWidget stays null, webView() returns null, and loadUrl
    // takes the external-browser path.
    m_webView = WebPageHost::createPage(this);
    if (m_webView) {
        m_webWidget = m_webView->widget();
        m_webWidget->setGeometry(rect());
        m_webView->setDelegate(this);
        m_webWidget->show();
    }
}

QStringList WebViewController::articleAddresses()
{
    return {BuildSettings::value(u"WIKI_URL_EN"), BuildSettings::value(u"WIKI_URL_DE"),
            BuildSettings::value(u"WIKI_URL_ES"), BuildSettings::value(u"WIKI_URL_IT")};
}

QString WebViewController::articleAddressForLanguage(const QString &language)
{
    if (language == QLatin1String("it"))
        return BuildSettings::value(u"WIKI_URL_IT");
    if (language == QLatin1String("de"))
        return BuildSettings::value(u"WIKI_URL_DE");
    if (language == QLatin1String("es"))
        return BuildSettings::value(u"WIKI_URL_ES");
    return BuildSettings::value(u"WIKI_URL_EN");
}

void WebViewController::loadUrl()
{
    // The address is worked out before the branch so that the page and the browser get the same
    // one. A preferred language such as "de" gives the German setting, while "de-CH" falls through
    // to English.
    const QUrl article(articleAddressForLanguage(PreferredLanguages::first()));
    if (webView()) {
        m_webView->loadRequest(article);
        return;
    }
    // This guard keeps a second call from opening the browser again.
    if (m_openedOutside)
        return;
    // No web engine here: the desktop's browser shows the article instead.
    Log::line(QStringLiteral("web page module unavailable (%1), opening %2 in the browser")
                  .arg(WebPageHost::loadError(), article.toString()));
    m_openedOutside = true;
    WebPageHost::openExternally(article);
}

void WebViewController::viewDidAppear(bool animated)
{
    ScreenController::viewDidAppear(animated);
    if (!m_openedOutside)
        return;
    // Nothing to show in the app: go back once the page is in place.
    QPointer<WebViewController> self(this);
    // The zero-delay timer defers the pop until viewDidAppear has returned. The QPointer turns it
    // into a no-op if the controller has been destroyed, and the top-controller check leaves alone
    // any screen pushed on top in the meantime.
    QTimer::singleShot(0, this, [self] {
        if (NavigationController *navigation = NavigationController::of(self))
            if (navigation->topViewController() == self)
                navigation->popViewController(true);
    });
}

bool WebViewController::webPageShouldStartLoad(const QUrl &url)
{
    // The address is fully encoded so it can be compared as an exact string with the build
    // settings. A trailing slash, a fragment or different escaping makes it fail the check and be
    // refused.
    const QString address = url.toString(QUrl::FullyEncoded);
    Log::line(address);
    if (articleAddresses().contains(address)) {
        Log::line(QStringLiteral("ok"));
        return true;
    }
    Log::line(QStringLiteral("non posso"));
    return false;
}

void WebViewController::webPageDidRefuseLoad(const QUrl &url)
{
    Log::line(url.toString(QUrl::FullyEncoded));
    Log::line(QStringLiteral("non posso"));
}

void WebViewController::webPageDidStartLoad()
{
    if (m_loader)
        m_loader->startAnimating();
    // A new load hides an earlier failure panel, so a retry shows the page rather than the old
    // message.
    if (m_failure)
        m_failure->hide();
}

void WebViewController::webPageDidFailLoad(const QUrl &url, const QString &error)
{
    Log::line(QStringLiteral("The article %1 could not be loaded: %2")
                  .arg(url.toString(QUrl::FullyEncoded), error));
    // In place of a blank page: our own word, in the user's language.
    if (!m_failure) {
        // The panel is made once, on the first failure, and reused after that. It is sized here
        // because resizeEvent only reaches it once it exists.
        m_failure = new WebLoadFailureView(this);
        m_failure->setGeometry(rect());
    }
    m_failure->show();
    // The page widget was created earlier as a sibling, so the panel must be raised to sit above
    // it.
    m_failure->raise();
}

void WebViewController::webPageDidFinishLoad(bool ok)
{
    // Any finish stops the wheel; a failed one is told at once after, and shows why.
    if (m_loader)
        m_loader->stopAnimating();
    emit loadFinished(ok);
}

void WebViewController::webPageDidNavigateWithinPage(const QUrl &url)
{
    // A move to a place in the article: allowed, and logged as a load would be.
    Log::line(url.toString(QUrl::FullyEncoded));
    Log::line(QStringLiteral("ok"));
}

void WebViewController::resizeEvent(QResizeEvent *event)
{
    ScreenController::resizeEvent(event);
    // The widget is held by a QPointer, so this skips it both when no page was made and after the
    // widget is destroyed.
    if (m_webWidget)
        m_webWidget->setGeometry(rect());
    if (m_failure)
        m_failure->setGeometry(rect());
}
