#pragma once

#include <QString>
#include <QVariantList>

namespace platform {

// printf-style formatting where %@ takes any argument as text, as localized formats use.
// Supported: %@, %s, %d, %i, %ld, %u, %f/%.Nf/%0.Nf, %%. Missing arguments print nothing.
// Numbers print as printf does in the C locale: a decimal point whatever the user's locale,
// in the app and in the widget alike (typed numbers are read by the locale's rule elsewhere).
class Format
{
public:
    static QString string(const QString &format, const QVariantList &arguments);
    // `value` with `precision` decimals, as "%.*f" prints it.
    static QString fixed(double value, int precision);
};

} // namespace platform
