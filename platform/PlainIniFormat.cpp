/*
 * Implements a QSettings file format under the "conf" extension that reads and writes INI text as
 * plain strings. read() takes [section] headers and key=value lines. It unescapes keys (%XX,
 * %UXXXX, and a backslash as a slash) and values (quotes and C-style and numeric escapes). write()
 * groups keys by their first part and escapes them so that they read back as the same strings. A
 * value that starts with "@" gets its "@" doubled on write, and a value with a single "@" is
 * refused on read, so serialised variants are never decoded. An optional hook runs before each
 * write.
 */
#include "PlainIniFormat.h"

#include <QIODevice>

#include <algorithm>
#include <utility>

namespace platform {

namespace {

// Gives -1 for any character that is not a hex digit.
int hexValue(QChar c)
{
    if (c >= u'0' && c <= u'9')
        return c.unicode() - u'0';
    if (c >= u'a' && c <= u'f')
        return c.unicode() - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c.unicode() - u'A' + 10;
    return -1;
}

bool isHexDigit(QChar c)
{
    return hexValue(c) >= 0;
}

// The root group's name in the file; keys under this section have no group.
const QString kRootSection = QStringLiteral("General");

// Characters a key keeps as they are; textFromKey %-escapes any other.
bool isPlainKeyChar(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
           c == u'_' || c == u'-' || c == u'.';
}

// Reads the digits of a numeric escape from `i` on; leaves `i` after them. Nothing when
// they name no Unicode scalar value (beyond U+10FFFF, or a surrogate half): the digits are
// taken all the same, but the value stops growing once it is out of range, so it never
// overflows.
std::optional<char32_t> escapedNumber(const QString &text, qsizetype &i, int base)
{
    // The check tests value*base+digit against the limit before it multiplies: in base 16, 0x10FFF
    // with digit F gives 0x10FFFF, and any further digit is out of range.
    constexpr char32_t kLastCodePoint = 0x10FFFF;
    char32_t value = 0;
    bool inRange = true;
    while (i < text.size()) {
        const QChar c = text.at(i);
        const int digit =
            base == 16 ? hexValue(c) : (c >= u'0' && c <= u'7' ? c.unicode() - u'0' : -1);
        if (digit < 0)
            break;
        ++i;
        // Once out of range, digits are still consumed, so `i` ends after the whole run.
        if (!inRange)
            continue;
        if (value > (kLastCodePoint - char32_t(digit)) / char32_t(base)) {
            inRange = false;
            continue;
        }
        value = value * char32_t(base) + char32_t(digit);
    }
    // No digits at all leave the value at 0, which gives a NUL character.
    if (!inRange || (value >= 0xD800 && value <= 0xDFFF))
        return std::nullopt;
    return value;
}

QChar namedEscape(QChar c)
{
    switch (c.unicode()) {
    case 'a':
        return u'\a';
    case 'b':
        return u'\b';
    case 'f':
        return u'\f';
    case 'n':
        return u'\n';
    case 'r':
        return u'\r';
    case 't':
        return u'\t';
    case 'v':
        return u'\v';
    default:
        return c; // \\, \", \', \? and anything else stand for themselves
    }
}

// A key "a/b" is written as "b" under [a], as QSettings writes it. A key that no group can
// hold so that it reads back the same (an empty first or last part, or a first part that
// would read as [General]) is written whole under [General]: "/" as "\", "a/" as "a\".
std::pair<QString, QString> sectionAndName(const QString &key)
{
    // "a/b" gives ("a","b") and "a/b/c" gives ("a","b/c"); a key with no slash, "/x", "a/" and
    // "General/x" all stay whole under the root group.
    const qsizetype slash = key.indexOf(u'/');
    if (slash <= 0 || slash == key.size() - 1 || key.left(slash) == kRootSection)
        return {QString(), key};
    return {key.left(slash), key.mid(slash + 1)};
}

// A single process-wide hook, replaced by each call to setBeforeEachWrite.
void (*gBeforeEachWrite)() = nullptr;

} // namespace

void PlainIniFormat::setBeforeEachWrite(void (*hook)())
{
    gBeforeEachWrite = hook;
}

QSettings::Format PlainIniFormat::format()
{
    // Registered on the first call; the static keeps the returned format, so every later call
    // reuses it. Keys are case-sensitive.
    static const QSettings::Format registered = QSettings::registerFormat(
        QStringLiteral("conf"), &PlainIniFormat::read, &PlainIniFormat::write, Qt::CaseSensitive);
    return registered;
}

bool PlainIniFormat::read(QIODevice &device, QSettings::SettingsMap &map)
{
    const QString text = QString::fromUtf8(device.readAll());
    QString section;
    for (QStringView rawLine : QStringView(text).split(u'\n')) {
        // Trimming also drops the carriage return of a CRLF line end.
        const QString line = rawLine.trimmed().toString();
        if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[')) {
            const qsizetype end = line.indexOf(u']');
            // A header with no closing "]" is skipped, and the previous section stays in force.
            if (end < 0)
                continue;
            // Section names are unescaped like keys, and any text after "]" is ignored;
            // "[General]" returns to keys without a group.
            section = keyFromText(line.mid(1, end - 1).trimmed());
            if (section == kRootSection)
                section.clear();
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        // A line with no "=", or with nothing before it, is skipped.
        if (equals <= 0)
            continue;
        const QString key = keyFromText(line.left(equals).trimmed());
        const std::optional<QString> value = valueFromText(line.mid(equals + 1).trimmed());
        // A bad line is dropped while the rest still loads; read() reports success whatever the
        // content.
        if (key.isEmpty() || !value)
            continue;
        // A key in [a] becomes "a/key"; in the root section it stays bare.
        map.insert(section.isEmpty() ? key : section + u'/' + key, *value);
    }
    return true;
}

bool PlainIniFormat::write(QIODevice &device, const QSettings::SettingsMap &map)
{
    if (gBeforeEachWrite)
        gBeforeEachWrite();
    // Keys without a group go first, under [General], as QSettings writes them.
    QMap<QString, QStringList> sections;
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        const auto [section, name] = sectionAndName(it.key());
        // The map is walked in key order, so the lines within each section follow that order.
        sections[section] << textFromKey(name) + u'=' + textFromValue(it.value());
    }
    QByteArray out;
    for (auto it = sections.cbegin(); it != sections.cend(); ++it) {
        // A blank line separates sections; none comes before the first.
        if (!out.isEmpty())
            out += '\n';
        const QString name = it.key().isEmpty() ? kRootSection : textFromKey(it.key());
        out += '[' + name.toUtf8() + "]\n";
        for (const QString &line : it.value())
            out += line.toUtf8() + '\n';
    }
    // Succeeds only when every byte has been written.
    return device.write(out) == out.size();
}

std::optional<QString> PlainIniFormat::valueFromText(const QString &text)
{
    QString value;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size();) {
        const QChar c = text.at(i++);
        // Quotes toggle and are dropped, so a quoted run keeps ";" and the spaces at its ends that
        // read() would otherwise lose; an unmatched quote runs to the end.
        if (c == u'"') {
            quoted = !quoted;
        } else if (c == u';' && !quoted) {
            break; // a comment follows
        } else if (c == u'\\' && i < text.size()) {
            const QChar next = text.at(i++);
            if (next == u'x' || (next >= u'0' && next <= u'7')) {
                // For octal the first digit is put back so that it counts in the number: "\101"
                // and "\x41" both give "A". Octal reads every octal digit that follows, not just
                // three.
                if (next != u'x')
                    --i;
                const std::optional<char32_t> code = escapedNumber(text, i, next == u'x' ? 16 : 8);
                if (!code)
                    return std::nullopt; // no character: the value cannot be read
                // fromUcs4 gives a surrogate pair for a code point above U+FFFF.
                value += QString::fromUcs4(&*code, 1);
            } else {
                value += namedEscape(next);
            }
        } else {
            value += c;
        }
    }
    if (!value.startsWith(u'@'))
        return value;
    // "@@x" is how write() stores "@x", so it reads back as "@x".
    if (value.startsWith(u"@@"))
        return value.mid(1);
    return std::nullopt; // a serialised value: refused, never decoded
}

QString PlainIniFormat::textFromValue(const QVariant &value)
{
    QString plain;
    // A boolean is written as true or false; any other value goes through toString().
    if (value.typeId() == QMetaType::Bool)
        plain = value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    else
        plain = value.toString();
    if (plain.startsWith(u'@'))
        plain.prepend(u'@'); // read back as text, never as a serialised value

    // read() trims each value, so leading or trailing whitespace is kept only inside quotes.
    bool needsQuotes = !plain.isEmpty() && (plain.front().isSpace() || plain.back().isSpace());
    bool escapeNextHexDigit = false;
    QString text;
    for (const QChar c : std::as_const(plain)) {
        // ";" would start a comment on read, so a value holding it is quoted, as is one holding
        // "," or "=".
        if (c == u';' || c == u',' || c == u'=')
            needsQuotes = true;
        // read() would take a hex digit after a \x escape as part of the number, so that digit is
        // escaped too, and the flag stays set for the next one: U+0001 then "AB" becomes
        // "\x1\x41\x42".
        if (escapeNextHexDigit && isHexDigit(c)) {
            text += QStringLiteral("\\x") + QString::number(c.unicode(), 16);
            continue;
        }
        escapeNextHexDigit = false;
        if (c == u'"' || c == u'\\') {
            text += u'\\';
            text += c;
        } else if (c == u'\n') {
            text += QStringLiteral("\\n");
        } else if (c == u'\r') {
            text += QStringLiteral("\\r");
        } else if (c == u'\t') {
            text += QStringLiteral("\\t");
        } else if (c.unicode() < 0x20 || c.unicode() == 0x7F) {
            // Written in lower-case hex with no padding, for example 0x1F as "\x1f".
            text += QStringLiteral("\\x") + QString::number(c.unicode(), 16);
            escapeNextHexDigit = true;
        } else {
            text += c;
        }
    }
    return needsQuotes ? u'"' + text + u'"' : text;
}

QString PlainIniFormat::keyFromText(const QString &text)
{
    QString key;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\\') {
            key += u'/';
        } else if (c == u'%') {
            // %XX for a Latin-1 character, %UXXXX for any other.
            // Anything else is a plain "%".
            const bool wide = i + 1 < text.size() && text.at(i + 1) == u'U';
            const qsizetype start = i + (wide ? 2 : 1);
            const qsizetype length = wide ? 4 : 2;
            const QStringView digits = QStringView(text).mid(start, length);
            // Too few digits, or ones that are not hex, keep the "%" as a character, and the
            // characters after it are read as usual.
            if (digits.size() == length && std::all_of(digits.begin(), digits.end(), isHexDigit)) {
                // Four hex digits fill exactly one UTF-16 unit, so a %U escape names a character
                // up to U+FFFF.
                key += QChar(digits.toUShort(nullptr, 16));
                // Leaves `i` on the last digit; the loop's increment moves past it.
                i = start + length - 1;
            } else {
                key += c;
            }
        } else {
            key += c;
        }
    }
    return key;
}

QString PlainIniFormat::textFromKey(const QString &key)
{
    QString text;
    for (const QChar c : key) {
        // "/" is written as "\", which keyFromText reads back as "/"; "é" gives "%E9", "€" gives
        // "%U20AC", and "%" or "\" inside a key gives "%25" or "%5C". A character outside the BMP
        // is two UTF-16 units, so it gets two %U escapes.
        if (c == u'/')
            text += u'\\';
        else if (isPlainKeyChar(c))
            text += c;
        else if (c.unicode() <= 0xFF)
            text += u'%' + QString::number(c.unicode(), 16).toUpper().rightJustified(2, u'0');
        else
            text += QStringLiteral("%U") +
                    QString::number(c.unicode(), 16).toUpper().rightJustified(4, u'0');
    }
    return text;
}

} // namespace platform
