#include "Format.h"

#include <cstdio>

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
    const qsizetype dot = flags.indexOf(u'.');
    if (dot >= 0)
        precision = flags.mid(dot + 1).toInt();
    // snprintf rounds exactly as C's printf does (2.25 with one decimal is 2.2).
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, "%.*f", qBound(0, precision, 40), argument.toDouble());
    return QString::fromLatin1(buffer);
}

} // namespace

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
            ++next;
        } else {
            out += format.mid(i, j - i + 1);
        }
        i = j;
    }
    return out;
}

} // namespace platform
