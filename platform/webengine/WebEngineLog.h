#pragma once

#include <QLoggingCategory>

namespace platform {

// What the web engine says about itself (its start-up report, the article's console).
// Quiet unless asked for: QT_LOGGING_RULES="vindemark.webengine.info=true".
Q_DECLARE_LOGGING_CATEGORY(webEngineLog)

// Routes the engine's own categories (qt.webengine*) through webEngineLog's setting. Called
// before the engine starts.
void quietEngineLogging();

} // namespace platform
