#include "WebEngineWebPage.h"

#include "GuardedWebEnginePage.h"
#include "platform/WebPageDelegate.h"

#include <QContextMenuEvent>
#include <QMenu>

namespace platform {

WebEngineWebPage::WebEngineWebPage(QWidget *parent)
    : QWebEngineView(parent), m_page(new GuardedWebEnginePage(this))
{
    setPage(m_page);
    // Loads that start are told by the page once the delegate has allowed them; every
    // finish is told, whether the load succeeded or not.
    connect(m_page, &QWebEnginePage::loadFinished, this, [this](bool ok) {
        if (m_delegate)
            m_delegate->webPageDidFinishLoad(ok);
    });
    connect(m_page, &QWebEnginePage::urlChanged, this, &WebEngineWebPage::urlDidChange);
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

void WebEngineWebPage::urlDidChange(const QUrl &url)
{
    // A link to a place in the same document moves within the page without a navigation
    // request: it is told apart so that it is logged like any other address.
    const bool withinPage =
        !m_shownUrl.isEmpty() && url != m_shownUrl &&
        url.adjusted(QUrl::RemoveFragment) == m_shownUrl.adjusted(QUrl::RemoveFragment);
    m_shownUrl = url;
    if (withinPage && m_delegate)
        m_delegate->webPageDidNavigateWithinPage(url);
}

void WebEngineWebPage::contextMenuEvent(QContextMenuEvent *event)
{
    // Back, reload, "view page source" and the like would leave the article: only copying
    // the selected text stays.
    if (!hasSelection()) {
        event->accept();
        return;
    }
    auto *menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(m_page->action(QWebEnginePage::Copy));
    menu->popup(event->globalPos());
    event->accept();
}

} // namespace platform
