#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// Catches what Qt's image decoders print while the current thread decodes one file (the
// JPEG library's "Corrupt JPEG data: ...", libpng's and libtiff's warnings), so that they do
// not reach the terminal, one or more per file and per decode; the caller judges them and
// puts them in the app's log once per file. Other threads and other messages pass on as
// before.
class DecoderWarnings
{
public:
    DecoderWarnings();
    ~DecoderWarnings();
    DecoderWarnings(const DecoderWarnings &) = delete;
    DecoderWarnings &operator=(const DecoderWarnings &) = delete;

    void add(const QString &warning);
    QStringList lines() const { return m_lines; }

    // One log line for `path` with these warnings, the first time they come for that file in
    // this run; nothing when there are none.
    static void logOnce(const QString &path, const QStringList &warnings);

private:
    QStringList m_lines;
    DecoderWarnings *m_outer;
};

} // namespace platform
