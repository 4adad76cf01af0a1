#include "WebEngineWebPage.h"

#include "GuardedWebEnginePage.h"
#include "platform/WebPageDelegate.h"

namespace platform {

WebEngineWebPage::WebEngineWebPage(QWidget *parent)
    : QWebEngineView(parent), m_page(new GuardedWebEnginePage(this))
{
    setPage(m_page);
    connect(m_page, &QWebEnginePage::loadStarted, this, [this] {
        if (m_delegate)
            m_delegate->webPageDidStartLoad();
    });
    connect(m_page, &QWebEnginePage::loadFinished, this, [this](bool ok) {
        if (m_delegate)
            m_delegate->webPageDidFinishLoad(ok);
    });
}

void WebEngineWebPage::setDelegate(WebPageDelegate *delegate)
{
    m_delegate = delegate;
    m_page->setDelegate(delegate);
}

void WebEngineWebPage::loadRequest(const QUrl &url)
{
    load(url);
}

} // namespace platform
