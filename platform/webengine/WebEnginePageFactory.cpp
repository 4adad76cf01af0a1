#include "WebEnginePageFactory.h"

#include "WebEngineWebPage.h"

namespace platform {

WebPage *WebEnginePageFactory::createPage(QWidget *parent)
{
    return new WebEngineWebPage(parent);
}

} // namespace platform
