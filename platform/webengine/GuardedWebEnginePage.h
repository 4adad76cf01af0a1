#pragma once

#include <QList>
#include <QPointer>
#include <QUrl>
#include <QWebEnginePage>

class QWebEngineLoadingInfo;

namespace platform {

class WebPageDelegate;

// A web engine page that asks its delegate before every navigation: the main frame's,
// inner frames' and each redirection (the engine asks for all three here), and links to
// schemes the engine does not handle itself (mailto:, tel:). Only a main frame navigation
// that the delegate allows counts as a load that starts. A link meant for a new window is
// put to the same rule and never opens a second page. What the engine refuses on its own
// (a local file, a data address) and what opens without asking (about:blank) is told to
// the delegate as refused; a page opened without asking is left again at once.
class GuardedWebEnginePage : public QWebEnginePage
{
    Q_OBJECT
public:
    explicit GuardedWebEnginePage(QObject *parent = nullptr);
    void setDelegate(WebPageDelegate *delegate) { m_delegate = delegate; }

    // The address in an engine's message about a load it refused itself; empty for any
    // other message.
    static QUrl refusedByEngine(const QString &consoleMessage);

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;
    QWebEnginePage *createWindow(WebWindowType type) override;
    // The article's console messages go to the engine's logging category, not the terminal.
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString &message,
                                  int lineNumber, const QString &sourceId) override;

private:
    void loadingDidChange(const QWebEngineLoadingInfo &info);

    WebPageDelegate *m_delegate = nullptr;
    QList<QUrl> m_asked; // the main-frame addresses last put to the delegate
    QUrl m_allowed;      // the last address the main frame was allowed to open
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
