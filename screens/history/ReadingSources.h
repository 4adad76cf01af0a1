#pragma once

// What can record readings on this device now. The history's no-data texts promise a first
// reading only where one can come.
struct ReadingSources
{
    bool barometer = false;     // the pressure sensor (or a trace standing in for it)
    bool position = false;      // a position source that runs and answers
    bool weatherKey = false;    // a weather service with the key it needs
    bool webSeaLevel = false;   // a sea-level value has come from the web in this run
    bool typedSeaLevel = false; // a sea-level value typed in the settings, recorded as it is

    // What the app knows now: the sensor flag, the location managers' status, the service
    // keys, the sea-level values.
    static ReadingSources current();

    // A weather service answers for the position, once it has one.
    bool canRecordPressure() const
    {
        return barometer || typedSeaLevel || webSeaLevel || (position && weatherKey);
    }
    // The GPS altitude, or the barometric one from the barometer's pressure.
    bool canRecordAltitude() const { return barometer || position; }
};
