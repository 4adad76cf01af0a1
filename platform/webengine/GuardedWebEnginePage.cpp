#include "GuardedWebEnginePage.h"

#include "WebEngineLog.h"
#include "platform/WebPageDelegate.h"

#include <QTimer>
#include <QWebEngineSettings>

namespace platform {

GuardedWebEnginePage::GuardedWebEnginePage(QObject *parent) : QWebEnginePage(parent)
{
    // A failed load leaves the page blank: the engine's own error page, with its advice
    // about a browser, is not shown.
    settings()->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
}

bool GuardedWebEnginePage::acceptNavigationRequest(const QUrl &url, NavigationType,
                                                   bool isMainFrame)
{
    // The kind of navigation and the frame play no part: the delegate decides by address.
    if (!m_delegate || !m_delegate->webPageShouldStartLoad(url))
        return false;
    if (isMainFrame)
        m_delegate->webPageDidStartLoad();
    return true;
}

QWebEnginePage *GuardedWebEnginePage::createWindow(WebWindowType)
{
    if (!m_delegate)
        return nullptr;
    return new NewWindowRequest(this);
}

void GuardedWebEnginePage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel,
                                                    const QString &message, int lineNumber,
                                                    const QString &sourceId)
{
    qCInfo(webEngineLog).noquote() << sourceId << lineNumber << message;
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
