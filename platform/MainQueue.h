#pragma once

#include <QObject>
#include <functional>

namespace platform {

// Hands work to the main (GUI) thread, where all UI and shared state live.
class MainQueue
{
public:
    // Runs `work` on the main thread's event loop, later, even when called from it.
    static void async(std::function<void()> work);
    // The same, but dropped when `guard` is gone by then.
    static void async(QObject *guard, std::function<void()> work);
    static bool isMainThread();
};

} // namespace platform
