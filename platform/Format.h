#pragma once

#include <QString>
#include <QVariantList>

namespace platform {

// printf-style formatting where %@ takes any argument as text, as localized formats use.
// Supported: %@, %s, %d, %i, %ld, %u, %f/%.Nf/%0.Nf, %%. Missing arguments print nothing.
class Format
{
public:
    static QString string(const QString &format, const QVariantList &arguments);
};

} // namespace platform
