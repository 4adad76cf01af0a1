#pragma once

#include <QtGlobal>

class QFont;

namespace platform {

// The font size at which a text measured `textWidth` wide at `fullSize` fits `available`,
// never below `minimum`; text that fits keeps its full size.
inline qreal fittingFontSize(qreal fullSize, qreal textWidth, qreal available, qreal minimum)
{
    if (textWidth <= available || textWidth <= 0)
        return fullSize;
    if (available <= 0)
        return qMin(fullSize, minimum);
    return qMin(fullSize, qMax(minimum, fullSize * available / textWidth));
}

// The size of a font in points, whether it was set in pixels or in points.
qreal fontSizeInPoints(const QFont &font);

} // namespace platform
