#include "WebEnginePageFactory.h"

#include "WebEngineLog.h"
#include "WebEngineWebPage.h"

namespace platform {

WebPage *WebEnginePageFactory::createPage(QWidget *parent)
{
    quietEngineLogging();
    return new WebEngineWebPage(parent);
}

} // namespace platform
