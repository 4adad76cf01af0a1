#pragma once

#include <QWebEnginePage>

namespace platform {

class WebPageDelegate;

// A web engine page that asks its delegate before every navigation: the main frame's,
// inner frames' and each redirection (the engine asks for all three here).
class GuardedWebEnginePage : public QWebEnginePage
{
    Q_OBJECT
public:
    explicit GuardedWebEnginePage(QObject *parent = nullptr);
    void setDelegate(WebPageDelegate *delegate) { m_delegate = delegate; }

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;
    // Links meant for a new window open here, so the same rule applies to them.
    QWebEnginePage *createWindow(WebWindowType type) override;

private:
    WebPageDelegate *m_delegate = nullptr;
};

} // namespace platform
