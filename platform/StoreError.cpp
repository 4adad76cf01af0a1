#include "StoreError.h"

namespace platform {

QString StoreError::description() const
{
    return QStringLiteral("Error Domain=%1 Code=%2 \"%3\"")
        .arg(domain)
        .arg(code)
        .arg(localizedDescription);
}

QString StoreError::userInfoDescription() const
{
    QString info = QStringLiteral("{NSLocalizedDescription=%1").arg(localizedDescription);
    if (!failureReason.isEmpty())
        info += QStringLiteral(", NSLocalizedFailureReason=%1").arg(failureReason);
    if (!underlying.isEmpty())
        info += QStringLiteral(", NSUnderlyingError=%1").arg(underlying);
    return info + u'}';
}

} // namespace platform
