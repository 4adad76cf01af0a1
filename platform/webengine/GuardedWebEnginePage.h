#pragma once

#include <QPointer>
#include <QWebEnginePage>

namespace platform {

class WebPageDelegate;

// A web engine page that asks its delegate before every navigation: the main frame's,
// inner frames' and each redirection (the engine asks for all three here). Only a main
// frame navigation that the delegate allows counts as a load that starts. A link meant for
// a new window is put to the same rule and never opens a second page.
class GuardedWebEnginePage : public QWebEnginePage
{
    Q_OBJECT
public:
    explicit GuardedWebEnginePage(QObject *parent = nullptr);
    void setDelegate(WebPageDelegate *delegate) { m_delegate = delegate; }

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;
    QWebEnginePage *createWindow(WebWindowType type) override;
    // The article's console messages go to the engine's logging category, not the terminal.
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString &message,
                                  int lineNumber, const QString &sourceId) override;

private:
    WebPageDelegate *m_delegate = nullptr;
};

// The page the engine gets for a link meant for a new window: it hands the link's address
// to the article's page, whose rule logs it and decides, and is gone.
class NewWindowRequest : public QWebEnginePage
{
    Q_OBJECT
public:
    explicit NewWindowRequest(GuardedWebEnginePage *origin);

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;

private:
    QPointer<GuardedWebEnginePage> m_origin;
};

} // namespace platform
