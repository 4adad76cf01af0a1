/*
 * Walks a printf-style format one character at a time, copying plain text and replacing each
 * recognised conversion with the next argument through formatOne. Fixed-point numbers go through
 * snprintf under the C numeric locale, set for the calling thread only. Unknown conversions are
 * copied as written, and a lone % at the end is kept.
 */
#include "Format.h"

#include <clocale>
#include <cstdio>
#include <locale.h>

namespace platform {

namespace {

QString formatOne(QChar conversion, const QString &flags, const QVariant &argument)
{
    if (conversion == u'@' || conversion == u's')
        return argument.toString();
    if (conversion == u'd' || conversion == u'i')
        return QString::number(argument.toLongLong());
    if (conversion == u'u')
        return QString::number(argument.toULongLong());
    // f: honour an optional precision such as ".2" or "0.2".
    int precision = 6;
    // Only the digits after the first dot count: "%0.2f" gives 2, while "%5f" has no dot and stays
    // at 6.
    const qsizetype dot = flags.indexOf(u'.');
    if (dot >= 0)
        precision = flags.mid(dot + 1).toInt();
    return Format::fixed(argument.toDouble(), precision);
}

} // namespace

QString Format::fixed(double value, int precision)
{
    // printf's own rounding (2.25 with one decimal is 2.2), in the C locale's numbers: a
    // point whatever the user's locale, as the system's printf-style formats print.
    static const locale_t cNumbers = newlocale(LC_NUMERIC_MASK, "C", locale_t(0));
    // uselocale changes only this thread's locale, and the previous locale is restored right after
    // printing.
    const locale_t previous = cNumbers ? uselocale(cNumbers) : locale_t(0);
    char buffer[512];
    // The precision is held to 0..40 before it reaches snprintf.
    std::snprintf(buffer, sizeof buffer, "%.*f", qBound(0, precision, 40), value);
    if (previous)
        uselocale(previous);
    return QString::fromLatin1(buffer);
}

QString Format::string(const QString &format, const QVariantList &arguments)
{
    QString out;
    out.reserve(format.size() + 16);
    qsizetype next = 0;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
        if (c != u'%' || i + 1 >= format.size()) {
            out += c;
            continue;
        }
        qsizetype j = i + 1;
        QString flags;
        while (j < format.size() && (format.at(j).isDigit() || format.at(j) == u'.'))
            flags += format.at(j++);
        while (j < format.size() && format.at(j) == u'l')
            ++j;
        // A format that ends inside flags, such as "5%.2", is copied unchanged from the %.
        if (j >= format.size()) {
            out += format.mid(i);
            break;
        }
        const QChar conversion = format.at(j);
        if (conversion == u'%') {
            out += u'%';
        } else if (QStringLiteral("@sdiuf").contains(conversion)) {
            if (next < arguments.size())
                out += formatOne(conversion, flags, arguments.at(next));
            // The argument index advances even when the argument is missing, so every later
            // conversion also prints nothing.
            ++next;
        } else {
            out += format.mid(i, j - i + 1);
        }
        i = j;
    }
    return out;
}

} // namespace platform
