#include "NumberFormatter.h"

#include <cmath>

namespace platform {

NumberFormatter::NumberFormatter(const QLocale &locale) : m_locale(locale) {}

QString NumberFormatter::decimalSeparator() const
{
    return m_locale.decimalPoint();
}

std::optional<double> NumberFormatter::numberFromString(const QString &text) const
{
    // QLocale also reads scientific notation and the words for infinity and
    // not-a-number; none of them is a decimal number someone types.
    if (text.contains(m_locale.exponential(), Qt::CaseInsensitive))
        return std::nullopt;
    bool ok = false;
    const double value = m_locale.toDouble(text, &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace platform
