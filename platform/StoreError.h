#pragma once

#include <QString>

namespace platform {

// What went wrong in the object store, with the texts a log line needs.
struct StoreError
{
    QString domain;
    int code = 0;
    QString localizedDescription;
    QString failureReason;
    QString underlying; // the lower layer's own message, when there is one

    QString description() const;
    QString userInfoDescription() const;
};

} // namespace platform
