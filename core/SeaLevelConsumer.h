#pragma once

#include "PressureItem.h"

// Receives the sea-level pressure fetched for the current position (kPa, dated when the
// answer was read). Called on the main thread only.
class SeaLevelConsumer
{
public:
    virtual ~SeaLevelConsumer() = default;
    virtual void seaLevelReturnedBarometerReading(const PressureItem &reading) = 0;
};
