#pragma once

#include <QUrl>

namespace platform {

// Told by a web page what it loads, and asked before every navigation it would start: a
// typed address, a followed link, a redirection or an inner frame alike.
class WebPageDelegate
{
public:
    virtual ~WebPageDelegate() = default;
    virtual bool webPageShouldStartLoad(const QUrl &url) = 0;
    // The engine itself kept the page from opening `url` (a local file, a data address),
    // or the page opened it without asking (about:blank): the page stays as it was.
    virtual void webPageDidRefuseLoad(const QUrl &url) = 0;
    virtual void webPageDidStartLoad() = 0;
    // The page's load failed (no connection, an unknown host): `error` is the engine's own
    // word for it. It comes right after webPageDidFinishLoad(false), in the same turn of the
    // event loop.
    virtual void webPageDidFailLoad(const QUrl &url, const QString &error) = 0;
    virtual void webPageDidFinishLoad(bool ok) = 0;
    // The page moved to another place in the same document (a link to a #fragment): no
    // load, and nothing the delegate could refuse.
    virtual void webPageDidNavigateWithinPage(const QUrl &url) = 0;
};

} // namespace platform
