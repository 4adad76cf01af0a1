/*
 * Builds the three stamp strings from optional readings. Each missing reading gets a fixed
 * placeholder, so every field is set.
 */
#include "StampTexts.h"

#include "platform/Format.h"

namespace {
// The reading followed by its unit name, filled in from the list passed to Format::string in that
// order.
const QString kReadingFormat = QStringLiteral("%0.2f %@");
} // namespace

StampTexts StampTexts::make(const std::optional<QString> &city,
                            const std::optional<PressureItem> &pressure,
                            const std::optional<AltitudeItem> &gpsAltitude,
                            PressureUnitCode pressureUnit, AltitudeUnitCode altitudeUnit)
{
    using platform::Format;
    StampTexts texts;
    // An empty place name stays empty: only a missing one gets the placeholder.
    texts.place = city ? *city : QStringLiteral("---");
    texts.pressure =
        pressure ? Format::string(kReadingFormat, {pressure->getPressureFromUnit(pressureUnit),
                                                   PressureItem::getUnitNameFromUnit(pressureUnit)})
                 : QStringLiteral("--.- -");
    texts.altitude = gpsAltitude ? Format::string(kReadingFormat,
                                                  {gpsAltitude->getAltitudeFromUnit(altitudeUnit),
                                                   AltitudeItem::getUnitNameFromUnit(altitudeUnit)})
                                 : QStringLiteral("--.- -");
    return texts;
}
