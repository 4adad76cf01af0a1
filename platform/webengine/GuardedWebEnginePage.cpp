#include "GuardedWebEnginePage.h"

#include "WebEngineLog.h"
#include "platform/WebPageDelegate.h"

#include <QTimer>
#include <QWebEngineLoadingInfo>
#include <QWebEngineSettings>

namespace platform {

namespace {
// How many of the last main-frame addresses put to the delegate are remembered.
constexpr qsizetype kAskedKept = 16;

// The engine's own words (in its console) for loads it refuses without asking anyone.
const char *const kRefusedByEngine[] = {
    "Not allowed to load local resource: ",
    "Not allowed to navigate top frame to data URL: ",
};
} // namespace

GuardedWebEnginePage::GuardedWebEnginePage(QObject *parent) : QWebEnginePage(parent)
{
    // A failed load shows the app's own message, not the engine's error page with its
    // advice about a browser.
    settings()->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    // Links to schemes the engine leaves to other programs are put to the rule like any
    // other address, tapped or not, rather than opened or dropped unasked.
    settings()->setUnknownUrlSchemePolicy(QWebEngineSettings::AllowAllUnknownUrlSchemes);
    connect(this, &QWebEnginePage::loadingChanged, this, &GuardedWebEnginePage::loadingDidChange);
}

bool GuardedWebEnginePage::acceptNavigationRequest(const QUrl &url, NavigationType,
                                                   bool isMainFrame)
{
    // Only the main frame's addresses: a load that finishes is the main frame's, and inner
    // frames (a page may hold dozens) must not push its address out of the list.
    if (isMainFrame) {
        m_asked.append(url);
        if (m_asked.size() > kAskedKept)
            m_asked.removeFirst();
    }
    // The kind of navigation and the frame play no part: the delegate decides by address.
    if (!m_delegate || !m_delegate->webPageShouldStartLoad(url))
        return false;
    if (isMainFrame) {
        m_allowed = url;
        m_delegate->webPageDidStartLoad();
    }
    return true;
}

void GuardedWebEnginePage::loadingDidChange(const QWebEngineLoadingInfo &info)
{
    if (!m_delegate)
        return;
    switch (info.status()) {
    case QWebEngineLoadingInfo::LoadFailedStatus:
        m_delegate->webPageDidFailLoad(info.url(), info.errorString());
        break;
    case QWebEngineLoadingInfo::LoadSucceededStatus:
        if (m_asked.contains(info.url()))
            break;
        // The engine opened it without asking (about:blank does not ask): refused all the
        // same, and the page shows again what was allowed last.
        m_delegate->webPageDidRefuseLoad(info.url());
        if (m_allowed.isValid())
            QTimer::singleShot(0, this, [this] { load(m_allowed); });
        break;
    default:
        break;
    }
}

QUrl GuardedWebEnginePage::refusedByEngine(const QString &consoleMessage)
{
    for (const char *words : kRefusedByEngine) {
        const QLatin1String prefix(words);
        if (consoleMessage.startsWith(prefix))
            return QUrl(consoleMessage.mid(prefix.size()).trimmed());
    }
    return {};
}

QWebEnginePage *GuardedWebEnginePage::createWindow(WebWindowType)
{
    if (!m_delegate)
        return nullptr;
    return new NewWindowRequest(this);
}

void GuardedWebEnginePage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level,
                                                    const QString &message, int lineNumber,
                                                    const QString &sourceId)
{
    qCInfo(webEngineLog).noquote() << sourceId << lineNumber << message;
    // A local file or a data address the article tries to open never reaches the rule:
    // the engine stops it and says so only here.
    if (level != ErrorMessageLevel || !m_delegate)
        return;
    const QUrl refused = refusedByEngine(message);
    if (refused.isValid())
        m_delegate->webPageDidRefuseLoad(refused);
}

NewWindowRequest::NewWindowRequest(GuardedWebEnginePage *origin)
    : QWebEnginePage(origin), m_origin(origin)
{
}

bool NewWindowRequest::acceptNavigationRequest(const QUrl &url, NavigationType, bool isMainFrame)
{
    if (!isMainFrame)
        return false;
    // The article's page puts the address to its rule (logged once, with the verdict): an
    // allowed article opens in place, anything else leaves the article as it is.
    if (m_origin) {
        QPointer<GuardedWebEnginePage> origin = m_origin;
        QTimer::singleShot(0, origin, [origin, url] { origin->load(url); });
    }
    deleteLater();
    return false;
}

} // namespace platform
