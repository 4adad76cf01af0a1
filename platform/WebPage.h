#pragma once

#include <QUrl>

class QWidget;

namespace platform {

class WebPageDelegate;

// A web view made by the web page module. It is a plain interface, not a QObject, so that
// the module and the app share no meta-object; the view itself is `widget()`.
class WebPage
{
public:
    virtual ~WebPage() = default;
    virtual QWidget *widget() = 0;
    // The delegate is asked before every navigation; null allows none.
    virtual void setDelegate(WebPageDelegate *delegate) = 0;
    virtual void loadRequest(const QUrl &url) = 0;
    virtual QUrl url() const = 0;
};

} // namespace platform
