#include "WebEngineLog.h"

namespace platform {

Q_LOGGING_CATEGORY(webEngineLog, "vindemark.webengine", QtWarningMsg)

namespace {
QLoggingCategory::CategoryFilter s_previousFilter = nullptr;
bool s_engineInfoWanted = false;

void filterEngineCategories(QLoggingCategory *category)
{
    if (s_previousFilter)
        s_previousFilter(category);
    if (qstrncmp(category->categoryName(), "qt.webengine", 12) == 0) {
        category->setEnabled(QtDebugMsg, s_engineInfoWanted && category->isDebugEnabled());
        category->setEnabled(QtInfoMsg, s_engineInfoWanted);
    }
}
} // namespace

void quietEngineLogging()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    // Read before the filter is in place: the filter runs under the registry's lock.
    s_engineInfoWanted = webEngineLog().isInfoEnabled();
    s_previousFilter = QLoggingCategory::installFilter(&filterEngineCategories);
}

} // namespace platform
