#pragma once

#include <QLocale>
#include <QString>
#include <optional>

namespace platform {

// Reads and names numbers as the user writes them: plain decimal numbers in a locale
// (the user's own unless told otherwise), with that locale's decimal separator and
// grouping. Exponent forms and "nan"/"inf" are not decimal numbers and are not read, nor
// is a value too large for a double.
class NumberFormatter
{
public:
    explicit NumberFormatter(const QLocale &locale = QLocale());

    QString decimalSeparator() const;
    // The number the whole text stands for; nothing when it does not read as one.
    std::optional<double> numberFromString(const QString &text) const;

private:
    QLocale m_locale;
};

} // namespace platform
