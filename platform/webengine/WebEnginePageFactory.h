#pragma once

#include "platform/WebPageFactory.h"

#include <QObject>

namespace platform {

// The module's entry: makes web engine views for the app.
class WebEnginePageFactory : public QObject, public WebPageFactory
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID VindemarkWebPageFactory_iid)
    Q_INTERFACES(platform::WebPageFactory)
public:
    WebPage *createPage(QWidget *parent) override;
};

} // namespace platform
