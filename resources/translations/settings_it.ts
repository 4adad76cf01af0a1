<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT">
<context>
    <name></name>
    <message id="settingsSectionPressure">
        <source>Pressure unit</source>
        <translation>Unità di pressione</translation>
    </message>
    <message id="settingsSectionAltitude">
        <source>Altitude unit</source>
        <translation>Unità di altitudine</translation>
    </message>
    <message id="settingsSectionShowSeaLevel">
        <source>Sea level</source>
        <translation>Livello del mare</translation>
    </message>
    <message id="settingsSectionShowSeaLevelFooter">
        <source>Shows the sea-level pressure on the gauge and on the main screen.</source>
        <translation>Mostra la pressione al livello del mare sul quadrante e nella schermata principale.</translation>
    </message>
    <message id="settingsSectionSeaLevel">
        <source>Manual sea-level pressure</source>
        <translation>Pressione al livello del mare manuale</translation>
    </message>
    <message id="settingsSectionSeaLevelFooter">
        <source>Type the sea-level pressure in hPa (mbar) to use it instead of the web service's. It is cleared after %d hours.</source>
        <translation>Inserisci la pressione al livello del mare in hPa (mbar) per usarla al posto di quella del servizio web. Viene cancellata dopo %d ore.</translation>
    </message>
    <message id="settingsSectionSeaLevelService">
        <source>Sea-level pressure service</source>
        <translation>Servizio per la pressione al livello del mare</translation>
    </message>
    <message id="settingsSectionSealevelServiceFooter">
        <source>Last value received: %@</source>
        <translation>Ultimo valore ricevuto: %@</translation>
    </message>
    <message id="settingsSectionRelativeAltitudeBase">
        <source>Relative altitude</source>
        <translation>Altitudine relativa</translation>
    </message>
    <message id="settingsSectionRelativeAltitudeBaseFooter">
        <source>The base is added to the altitude change measured by the sensor. It is cleared after %d hours.</source>
        <translation>La base viene sommata alla variazione di altitudine misurata dal sensore. Viene cancellata dopo %d ore.</translation>
    </message>
    <message id="settingsSectionOtherHeader">
        <source>Information</source>
        <translation>Informazioni</translation>
    </message>
    <message id="settingsVer">
        <source>Version</source>
        <translation>Versione</translation>
    </message>
    <message id="settingsDevInfo">
        <source>Made by Velpora</source>
        <translation>Realizzata da Velpora</translation>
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
        <translation>Pollici di mercurio (inHg)</translation>
    </message>
    <message id="settingsPressureTorr">
        <source>Millimetres of mercury (mmHg)</source>
        <translation>Millimetri di mercurio (mmHg)</translation>
    </message>
    <message id="settingsPressureHPA">
        <source>Hectopascal (hPa)</source>
        <translation>Ettopascal (hPa)</translation>
    </message>
    <message id="settingsPressureAtm">
        <source>Atmosphere (atm)</source>
        <translation>Atmosfera (atm)</translation>
    </message>
    <message id="settingsPressurePsi">
        <source>Pounds per square inch (psi)</source>
        <translation>Libbre per pollice quadrato (psi)</translation>
    </message>
    <message id="settingsAltitudeMeter">
        <source>Metres</source>
        <translation>Metri</translation>
    </message>
    <message id="settingsAltitudeFeet">
        <source>Feet</source>
        <translation>Piedi</translation>
    </message>
    <message id="settingsShowSeaLevel">
        <source>Show sea-level pressure</source>
        <translation>Mostra la pressione al livello del mare</translation>
    </message>
    <message id="settingsSeaLevel">
        <source>Sea level (hPa)</source>
        <translation>Livello del mare (hPa)</translation>
    </message>
    <message id="settingsSeaLevelServiceYahoo">
        <source>Yahoo Weather</source>
        <translation>Yahoo Meteo</translation>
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
        <translation>Il barometro su Wikipedia</translation>
    </message>
    <message id="settingsSupportTitle">
        <source>Support</source>
        <translation>Assistenza</translation>
    </message>
    <message id="settingsRateTitle">
        <source>Rate this app</source>
        <translation>Valuta questa app</translation>
    </message>
    <message id="settingsWebTitle">
        <source>Our web site</source>
        <translation>Il nostro sito</translation>
    </message>
    <message id="settingsOurAppsTitle">
        <source>Our apps</source>
        <translation>Le nostre app</translation>
    </message>
    <message id="seaAlertTit">
        <source>Sea-level pressure</source>
        <translation>Pressione al livello del mare</translation>
    </message>
    <message id="seaAlertMsg">
        <source>Type a value from %d to %d hPa.</source>
        <translation>Inserisci un valore da %d a %d hPa.</translation>
    </message>
    <message id="relAlitudeAlertTit">
        <source>Relative altitude</source>
        <translation>Altitudine relativa</translation>
    </message>
    <message id="relAlitudeAlertMsg">
        <source>Type a value from %d to %d (%@).</source>
        <translation>Inserisci un valore da %d a %d (%@).</translation>
    </message>
    <message id="btnCancel">
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
</context>
</TS>
