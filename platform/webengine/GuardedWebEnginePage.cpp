#include "GuardedWebEnginePage.h"

#include "platform/WebPageDelegate.h"

namespace platform {

GuardedWebEnginePage::GuardedWebEnginePage(QObject *parent) : QWebEnginePage(parent) {}

bool GuardedWebEnginePage::acceptNavigationRequest(const QUrl &url, NavigationType, bool)
{
    // The kind of navigation and the frame play no part: the delegate decides by address.
    return m_delegate && m_delegate->webPageShouldStartLoad(url);
}

QWebEnginePage *GuardedWebEnginePage::createWindow(WebWindowType)
{
    return this;
}

} // namespace platform
