#pragma once

#include "PressureItem.h"

// Receives the forecast's ground-level pressure for the current position (kPa, dated when
// the answer was read). Called on the main thread only.
class ForecastConsumer
{
public:
    virtual ~ForecastConsumer() = default;
    virtual void forcastReturnedBarometerReading(const PressureItem &reading) = 0;
};
