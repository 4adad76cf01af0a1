/*
 * Builds Roboto fonts with a DejaVu Sans fallback. The weight comes from words in the given name,
 * and the size is set through setSize. system and boldSystem are named with fixed names.
 */
#include "Fonts.h"

#include <QGuiApplication>
#include <QScreen>

namespace platform {

namespace {
const QString kFamily = QStringLiteral("Roboto");
}

void Fonts::setSize(QFont &font, qreal size)
{
    if (size <= 0)
        return;
    const int whole = qRound(size);
    // Whole sizes go in as pixels. A size of 12.5 instead becomes 12.5 * 72 / 96 = 9.375 points on
    // a 96 dpi screen.
    if (qFuzzyCompare(size, qreal(whole)) && whole > 0)
        font.setPixelSize(whole);
    else {
        const QScreen *screen = QGuiApplication::primaryScreen();
        const qreal dpi = screen ? screen->logicalDotsPerInchY() : 96.0;
        font.setPointSizeF(size * 72.0 / dpi);
    }
}

QFont Fonts::named(const QString &name, qreal size)
{
    QFont font(kFamily);
    font.setFamilies({kFamily, QStringLiteral("DejaVu Sans")});
    font.setStyleStrategy(QFont::PreferAntialias);
    const QString lower = name.toLower();
    // The tests run in order, so "UltraLight" and "Thin" reach Thin before the plain "light" test.
    if (lower.contains(u"ultralight") || lower.contains(u"thin"))
        font.setWeight(QFont::Thin);
    else if (lower.contains(u"light"))
        font.setWeight(QFont::Light);
    else if (lower.contains(u"bold"))
        font.setWeight(QFont::Bold);
    else if (lower.contains(u"medium"))
        font.setWeight(QFont::Medium);
    else
        font.setWeight(QFont::Normal);
    setSize(font, size);
    return font;
}

QFont Fonts::system(qreal size)
{
    return named(QStringLiteral("Regular"), size);
}

QFont Fonts::boldSystem(qreal size)
{
    return named(QStringLiteral("Bold"), size);
}

} // namespace platform
