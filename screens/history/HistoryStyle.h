#pragma once

#include <QColor>

// Colours of the history screen besides the app's theme and series colours.
namespace HistoryStyle {
inline QColor darkGray()
{
    return QColor::fromRgbF(1.0f / 3, 1.0f / 3, 1.0f / 3, 1.0f);
}
// The light grey-blue background of grouped tables.
inline QColor groupedBackground()
{
    return QColor(239, 239, 244);
}
} // namespace HistoryStyle
