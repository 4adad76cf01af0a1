<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="settingsSectionPressure">
        <source>Pressure unit</source>
        <translation>Pressure unit</translation>
    </message>
    <message id="settingsSectionAltitude">
        <source>Altitude unit</source>
        <translation>Altitude unit</translation>
    </message>
    <message id="settingsSectionShowSeaLevel">
        <source>Sea level</source>
        <translation>Sea level</translation>
    </message>
    <message id="settingsSectionShowSeaLevelFooter">
        <source>Shows the sea-level pressure on the gauge and on the main screen.</source>
        <translation>Shows the sea-level pressure on the gauge and on the main screen.</translation>
    </message>
    <message id="settingsSectionSeaLevel">
        <source>Manual sea-level pressure</source>
        <translation>Manual sea-level pressure</translation>
    </message>
    <message id="settingsSectionSeaLevelFooter">
        <source>Type the sea-level pressure in hPa (mbar) to use it instead of the web service's. It is cleared after %d hours.</source>
        <translation>Type the sea-level pressure in hPa (mbar) to use it instead of the web service's. It is cleared after %d hours.</translation>
    </message>
    <message id="settingsSectionSeaLevelService">
        <source>Sea-level pressure service</source>
        <translation>Sea-level pressure service</translation>
    </message>
    <message id="settingsSectionSealevelServiceFooter">
        <source>Last value received: %@</source>
        <translation>Last value received: %@</translation>
    </message>
    <message id="settingsSectionRelativeAltitudeBase">
        <source>Relative altitude</source>
        <translation>Relative altitude</translation>
    </message>
    <message id="settingsSectionRelativeAltitudeBaseFooter">
        <source>The base is added to the altitude change measured by the sensor. It is cleared after %d hours.</source>
        <translation>The base is added to the altitude change measured by the sensor. It is cleared after %d hours.</translation>
    </message>
    <message id="settingsSectionOtherHeader">
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message id="settingsVer">
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message id="settingsDevInfo">
        <source>Made by Velpora</source>
        <translation>Made by Velpora</translation>
    </message>
    <message id="settingsPressureKPa">
        <source>Kilopascal (kPa)</source>
        <translation>Kilopascal (kPa)</translation>
    </message>
    <message id="settingsPressureMBar">
        <source>Millibar (mbar)</source>
        <translation>Millibar (mbar)</translation>
    </message>
    <message id="settingsPressureInHG">
        <source>Inches of mercury (inHg)</source>
        <translation>Inches of mercury (inHg)</translation>
    </message>
    <message id="settingsPressureTorr">
        <source>Millimetres of mercury (mmHg)</source>
        <translation>Millimetres of mercury (mmHg)</translation>
    </message>
    <message id="settingsPressureHPA">
        <source>Hectopascal (hPa)</source>
        <translation>Hectopascal (hPa)</translation>
    </message>
    <message id="settingsPressureAtm">
        <source>Atmosphere (atm)</source>
        <translation>Atmosphere (atm)</translation>
    </message>
    <message id="settingsPressurePsi">
        <source>Pounds per square inch (psi)</source>
        <translation>Pounds per square inch (psi)</translation>
    </message>
    <message id="settingsAltitudeMeter">
        <source>Metres</source>
        <translation>Metres</translation>
    </message>
    <message id="settingsAltitudeFeet">
        <source>Feet</source>
        <translation>Feet</translation>
    </message>
    <message id="settingsShowSeaLevel">
        <source>Show sea-level pressure</source>
        <translation>Show sea-level pressure</translation>
    </message>
    <message id="settingsSeaLevel">
        <source>Sea level (hPa)</source>
        <translation>Sea level (hPa)</translation>
    </message>
    <message id="settingsSeaLevelServiceYahoo">
        <source>Yahoo Weather</source>
        <translation>Yahoo Weather</translation>
    </message>
    <message id="settingsSeaLevelServiceOpenWeatherMap">
        <source>OpenWeatherMap</source>
        <translation>OpenWeatherMap</translation>
    </message>
    <message id="settingsSeaLevelServiceWorldWeatherOnline">
        <source>World Weather Online</source>
        <translation>World Weather Online</translation>
    </message>
    <message id="settingsRelativeAltitudeBase">
        <source>Base (%@)</source>
        <translation>Base (%@)</translation>
    </message>
    <message id="settingsWikiTitle">
        <source>The barometer on Wikipedia</source>
        <translation>The barometer on Wikipedia</translation>
    </message>
    <message id="settingsSupportTitle">
        <source>Support</source>
        <translation>Support</translation>
    </message>
    <message id="settingsRateTitle">
        <source>Rate this app</source>
        <translation>Rate this app</translation>
    </message>
    <message id="settingsWebTitle">
        <source>Our web site</source>
        <translation>Our web site</translation>
    </message>
    <message id="settingsOurAppsTitle">
        <source>Our apps</source>
        <translation>Our apps</translation>
    </message>
    <message id="seaAlertTit">
        <source>Sea-level pressure</source>
        <translation>Sea-level pressure</translation>
    </message>
    <message id="seaAlertMsg">
        <source>Type a value from %d to %d hPa.</source>
        <translation>Type a value from %d to %d hPa.</translation>
    </message>
    <message id="relAlitudeAlertTit">
        <source>Relative altitude</source>
        <translation>Relative altitude</translation>
    </message>
    <message id="relAlitudeAlertMsg">
        <source>Type a value from %d to %d (%@).</source>
        <translation>Type a value from %d to %d (%@).</translation>
    </message>
    <message id="btnCancel">
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
</context>
</TS>
