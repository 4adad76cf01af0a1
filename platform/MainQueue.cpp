/*
 * Queues work onto the application object's thread, optionally guarded by an object whose
 * destruction cancels it.
 */
#include "MainQueue.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>

namespace platform {

void MainQueue::async(std::function<void()> work)
{
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(work), Qt::QueuedConnection);
}

void MainQueue::async(QObject *guard, std::function<void()> work)
{
    QPointer<QObject> weak(guard);
    // The guard is checked when the work runs, not when it is posted.
    async([weak, work = std::move(work)] {
        if (weak)
            work();
    });
}

bool MainQueue::isMainThread()
{
    return QThread::currentThread() == QCoreApplication::instance()->thread();
}

} // namespace platform
