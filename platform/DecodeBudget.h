#pragma once

#include <QtGlobal>

namespace platform {

// The memory that photo decodes may hold at once, shared by every thread that decodes. A
// decode takes its share before it allocates and gives it back when done; shares are handed
// out in the order asked for. A decode that needs more than the whole budget waits until it
// is alone, so the budget is passed only by one such decode at a time.
class DecodeBudget
{
public:
    static constexpr qint64 kBytes = 64ll * 1024 * 1024;

    // Holds `bytes` of the budget from its making (which may wait) to its end.
    class Share
    {
    public:
        explicit Share(qint64 bytes);
        ~Share();
        Share(const Share &) = delete;
        Share &operator=(const Share &) = delete;

    private:
        qint64 m_bytes;
    };

    // The bytes held at this moment.
    static qint64 inUse();
};

} // namespace platform
