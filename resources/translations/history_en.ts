<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="titleGraph">
        <source>History</source>
        <translation>History</translation>
    </message>
    <message id="txtTitlePressureChart">
        <source>Pressure in the last 12 hours</source>
        <translation>Pressure in the last 12 hours</translation>
    </message>
    <message id="txtTitleAltitudeChart">
        <source>Altitude in the last 12 hours</source>
        <translation>Altitude in the last 12 hours</translation>
    </message>
    <message id="txtAirAltitude">
        <source>Barometric altitude</source>
        <translation>Barometric altitude</translation>
    </message>
    <message id="txtGPSAltitude">
        <source>GPS altitude</source>
        <translation>GPS altitude</translation>
    </message>
    <message id="txtRecordAndShowData">
        <source>A reading is recorded every %d minutes while the app is open and kept for %d days; the charts show the last %d hours.</source>
        <translation>A reading is recorded every %d minutes while the app is open and kept for %d days; the charts show the last %d hours.</translation>
    </message>
    <message id="txtNoShowPressureData">
        <source>No pressure readings in the last 12 hours. Keep the main screen open: the first reading is recorded within %d seconds and appears here shortly after.</source>
        <translation>No pressure readings in the last 12 hours. Keep the main screen open: the first reading is recorded within %d seconds and appears here shortly after.</translation>
    </message>
    <message id="txtNoShowAltitudeData">
        <source>No altitude readings in the last 12 hours. Keep the main screen open: the first reading is recorded within %d seconds and appears here shortly after.</source>
        <translation>No altitude readings in the last 12 hours. Keep the main screen open: the first reading is recorded within %d seconds and appears here shortly after.</translation>
    </message>
    <message id="txtNoSourcePressureData">
        <source>No pressure readings in the last 12 hours. None can be recorded now: there is no barometer, and no weather service that can answer.</source>
        <translation>No pressure readings in the last 12 hours. None can be recorded now: there is no barometer, and no weather service that can answer.</translation>
    </message>
    <message id="txtNoSourceAltitudeData">
        <source>No altitude readings in the last 12 hours. None can be recorded now: there is no barometer and no position.</source>
        <translation>No altitude readings in the last 12 hours. None can be recorded now: there is no barometer and no position.</translation>
    </message>
    <message id="alertCleanTit">
        <source>Delete history</source>
        <translation>Delete history</translation>
    </message>
    <message id="alertCleanTxt">
        <source>Delete every recorded reading? This cannot be undone.</source>
        <translation>Delete every recorded reading? This cannot be undone.</translation>
    </message>
    <message id="alertCleanBtnN">
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message id="alertCleanBtnY">
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
</context>
</TS>
