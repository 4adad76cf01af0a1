/*
 * Keeps one process-wide ledger of bytes held by decodes, guarded by a mutex. A Share's
 * constructor takes a ticket and blocks until its ticket is being served and its bytes fit. Its
 * destructor returns them, and both wake every waiter.
 */
#include "DecodeBudget.h"

#include <condition_variable>
#include <mutex>

namespace platform {

namespace {

struct Ledger
{
    std::mutex mutex;
    std::condition_variable changed;
    qint64 used = 0;
    quint64 nextTicket = 0;
    quint64 serving = 0;
};

Ledger &ledger()
{
    static Ledger shared;
    return shared;
}

} // namespace

// Clamped to 0..kBytes, so a 100 MB request counts as 64 MB and fits only when nothing else is
// held.
DecodeBudget::Share::Share(qint64 bytes) : m_bytes(qMin(qMax<qint64>(0, bytes), kBytes))
{
    Ledger &l = ledger();
    std::unique_lock lock(l.mutex);
    const quint64 ticket = l.nextTicket++;
    // First come, first served: a large share is not overtaken by a stream of small ones.
    l.changed.wait(lock, [&] { return l.serving == ticket && l.used + m_bytes <= kBytes; });
    l.used += m_bytes;
    ++l.serving;
    l.changed.notify_all();
}

DecodeBudget::Share::~Share()
{
    Ledger &l = ledger();
    {
        std::lock_guard lock(l.mutex);
        l.used -= m_bytes;
    }
    l.changed.notify_all();
}

qint64 DecodeBudget::inUse()
{
    Ledger &l = ledger();
    std::lock_guard lock(l.mutex);
    return l.used;
}

} // namespace platform
