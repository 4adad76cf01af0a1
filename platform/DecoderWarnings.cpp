#include "DecoderWarnings.h"

#include "Log.h"

#include <QMutex>
#include <QSet>
#include <atomic>
#include <cstring>

namespace platform {

namespace {

thread_local DecoderWarnings *t_collecting = nullptr;
std::atomic<QtMessageHandler> g_next{nullptr};
QMutex g_installing;

// Qt's image readers log under these categories.
bool isDecoderCategory(const char *category)
{
    return category && (std::strncmp(category, "qt.gui.imageio", 14) == 0 ||
                        std::strncmp(category, "qt.imageformats", 15) == 0);
}

void handleMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (t_collecting && isDecoderCategory(context.category)) {
        t_collecting->add(message);
        return;
    }
    if (const QtMessageHandler next = g_next.load())
        next(type, context, message);
}

// Puts the handler on top, passing everything else on to whatever was there. It is put
// back on top at every decode, so a handler installed since (a test's capture) is chained
// rather than lost.
void installHandler()
{
    QMutexLocker lock(&g_installing);
    const QtMessageHandler previous = qInstallMessageHandler(handleMessage);
    if (previous != handleMessage)
        g_next.store(previous);
}

} // namespace

DecoderWarnings::DecoderWarnings() : m_outer(t_collecting)
{
    installHandler();
    t_collecting = this;
}

DecoderWarnings::~DecoderWarnings()
{
    t_collecting = m_outer;
}

void DecoderWarnings::add(const QString &warning)
{
    const QString line = warning.simplified();
    if (!line.isEmpty() && !m_lines.contains(line))
        m_lines << line;
}

void DecoderWarnings::logOnce(const QString &path, const QStringList &warnings)
{
    if (warnings.isEmpty())
        return;
    static QMutex mutex;
    static QSet<QString> logged;
    {
        QMutexLocker lock(&mutex);
        if (logged.contains(path))
            return;
        logged.insert(path);
    }
    Log::line(QStringLiteral("Photo %1: %2").arg(path, warnings.join(QStringLiteral("; "))));
}

} // namespace platform
