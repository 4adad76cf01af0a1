<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="txtNoGPS">
        <source>Location is off: allow Vindemark to use your position to see the GPS altitude and whether the pressure reads high or low.</source>
        <translation>Location is off: allow Vindemark to use your position to see the GPS altitude and whether the pressure reads high or low.</translation>
    </message>
    <message id="txtTitRelAltitude">
        <source>Relative altitude</source>
        <translation>Relative
altitude</translation>
    </message>
    <message id="txtBtnReset">
        <source>Reset</source>
        <translation>Reset</translation>
    </message>
    <message id="seaSourceLabel">
        <source>Sea level from %@</source>
        <translation>Sea level from %@</translation>
    </message>
    <message id="seaSourceStandard">
        <source>Standard sea level: no value received yet</source>
        <translation>Standard sea level: no value received yet</translation>
    </message>
    <message id="txtPressureSourceDevice">
        <source>Pressure from the device's barometer</source>
        <translation>Pressure from the device's barometer</translation>
    </message>
    <message id="txtBarometerNotResponding">
        <source>Barometer not responding</source>
        <translation>Barometer not responding</translation>
    </message>
    <message id="txtPressureSourceService">
        <source>Pressure from the weather forecast (no barometer)</source>
        <translation>Pressure from the weather forecast (no barometer)</translation>
    </message>
    <message id="txtLowPressure">
        <source>Low pressure: the barometer puts you higher than the GPS does.</source>
        <translation>Low pressure: barometric altitude above the GPS altitude</translation>
    </message>
    <message id="txtHighPressure">
        <source>High pressure: the barometer puts you at or below the GPS altitude.</source>
        <translation>High pressure: barometric altitude at or below the GPS altitude</translation>
    </message>
    <message id="GPSAccurayTitle">
        <source>GPS accuracy</source>
        <translation>GPS accuracy</translation>
    </message>
    <message id="GPSAccurayNO">
        <source>none</source>
        <translation>none</translation>
    </message>
    <message id="GPSAccurayIDEAL">
        <source>ideal</source>
        <translation>ideal</translation>
    </message>
    <message id="GPSAccurayEXCELLENT">
        <source>excellent</source>
        <translation>excellent</translation>
    </message>
    <message id="GPSAccurayGOOD">
        <source>good</source>
        <translation>good</translation>
    </message>
    <message id="GPSAccurayMODERATE">
        <source>moderate</source>
        <translation>moderate</translation>
    </message>
    <message id="GPSAccurayFAIR">
        <source>fair</source>
        <translation>fair</translation>
    </message>
    <message id="GPSAccurayPOOR">
        <source>poor</source>
        <translation>poor</translation>
    </message>
    <message id="txtAltitudeAir">
        <source>Barometric altitude</source>
        <translation>Barometric altitude</translation>
    </message>
    <message id="txtAltitudeGps">
        <source>GPS altitude</source>
        <translation>GPS altitude</translation>
    </message>
</context>
</TS>
