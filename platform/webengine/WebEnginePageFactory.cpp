#include "WebEnginePageFactory.h"

#include "WebEngineLog.h"
#include "WebEngineWebPage.h"

#include <QQuickWindow>

namespace platform {

namespace {
// The engine's view draws through Qt Quick. Drawn with the GPU, it would turn the window it
// joins to GPU composition, which a window made for plain drawing gets only by being
// destroyed and made anew (on a desktop it blinks and changes its window id). Drawn by
// the software scene graph, it joins the window as it is, and the app's start pays
// nothing. Someone who chose a scene graph (QT_QUICK_BACKEND) keeps it.
void drawWithoutTheGpu()
{
    static bool chosen = false;
    if (chosen)
        return;
    chosen = true;
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND") &&
        qEnvironmentVariableIsEmpty("QMLSCENE_DEVICE"))
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
}
} // namespace

WebPage *WebEnginePageFactory::createPage(QWidget *parent)
{
    quietEngineLogging();
    drawWithoutTheGpu();
    return new WebEngineWebPage(parent);
}

} // namespace platform
