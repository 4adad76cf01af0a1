#pragma once

#include <QCoreApplication>
#include <QPointer>
#include <QThreadPool>
#include <memory>
#include <type_traits>
#include <utility>

namespace platform {

// Runs `work` on `pool` and hands what it returns to `done` on the main thread, unless
// `owner` is gone by then. The owner is watched through a guard taken here, on the main
// thread, and read only there, where owners are deleted: nothing is ever bound to an object
// that a worker could outlive.
template <typename Work, typename Done>
void runInBackground(QThreadPool *pool, QObject *owner, Work work, Done done)
{
    using Result = std::invoke_result_t<Work &>;
    QPointer<QObject> guard(owner);
    // The result comes back through the application object, which outlives every pool.
    QObject *mainThread = QCoreApplication::instance();
    pool->start([guard, mainThread, work = std::move(work), done = std::move(done)]() mutable {
        auto result = std::make_shared<Result>(work());
        QMetaObject::invokeMethod(
            mainThread,
            [guard, done = std::move(done), result]() mutable {
                if (guard)
                    done(std::move(*result));
            },
            Qt::QueuedConnection);
    });
}

} // namespace platform
