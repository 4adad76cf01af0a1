#pragma once

#include <QtPlugin>

class QWidget;

namespace platform {

class WebPage;

// What the web page module offers: web views. The page is owned by `parent` (its widget
// is a child of it).
class WebPageFactory
{
public:
    virtual ~WebPageFactory() = default;
    virtual WebPage *createPage(QWidget *parent) = 0;
};

} // namespace platform

#define VindemarkWebPageFactory_iid "org.velpora.vindemark.WebPageFactory/3"
Q_DECLARE_INTERFACE(platform::WebPageFactory, VindemarkWebPageFactory_iid)
