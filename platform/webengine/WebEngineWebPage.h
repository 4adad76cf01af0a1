#pragma once

#include "platform/WebPage.h"

#include <QWebEngineView>

namespace platform {

class GuardedWebEnginePage;

// The module's web view: a web engine view whose page asks the delegate before loading. It
// shows the one page it was given: its context menu offers copying only.
class WebEngineWebPage : public QWebEngineView, public WebPage
{
    Q_OBJECT
public:
    explicit WebEngineWebPage(QWidget *parent = nullptr);

    QWidget *widget() override { return this; }
    void setDelegate(WebPageDelegate *delegate) override;
    void loadRequest(const QUrl &url) override;
    QUrl url() const override { return QWebEngineView::url(); }

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void urlDidChange(const QUrl &url);

    GuardedWebEnginePage *m_page;
    WebPageDelegate *m_delegate = nullptr;
    QUrl m_shownUrl;
};

} // namespace platform
