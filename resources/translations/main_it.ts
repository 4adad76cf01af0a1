<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT">
<context>
    <name></name>
    <message id="txtNoGPS">
        <source>Location is off: allow Vindemark to use your position to see the GPS altitude and whether the pressure reads high or low.</source>
        <translation>Localizzazione disattivata: consenti a Vindemark di usare la tua posizione per vedere l'altitudine GPS e se la pressione è alta o bassa.</translation>
    </message>
    <message id="txtTitRelAltitude">
        <source>Relative altitude</source>
        <translation>Altitudine
relativa</translation>
    </message>
    <message id="txtBtnReset">
        <source>Reset</source>
        <translation>Azzera</translation>
    </message>
    <message id="seaSourceLabel">
        <source>Sea level from %@</source>
        <translation>Livello del mare da %@</translation>
    </message>
    <message id="seaSourceStandard">
        <source>Standard sea level: no value received yet</source>
        <translation>Livello del mare standard: nessun valore ricevuto</translation>
    </message>
    <message id="txtPressureSourceDevice">
        <source>Pressure from the device's barometer</source>
        <translation>Pressione dal barometro del dispositivo</translation>
    </message>
    <message id="txtBarometerNotResponding">
        <source>Barometer not responding</source>
        <translation>Il barometro non risponde</translation>
    </message>
    <message id="txtPressureSourceService">
        <source>Pressure from the weather forecast (no barometer)</source>
        <translation>Pressione dalle previsioni meteo (nessun barometro)</translation>
    </message>
    <message id="txtLowPressure">
        <source>Low pressure: the barometer puts you higher than the GPS does.</source>
        <translation>Bassa pressione: altitudine barometrica sopra quella GPS</translation>
    </message>
    <message id="txtHighPressure">
        <source>High pressure: the barometer puts you at or below the GPS altitude.</source>
        <translation>Alta pressione: altitudine barometrica pari o sotto quella GPS</translation>
    </message>
    <message id="GPSAccurayTitle">
        <source>GPS accuracy</source>
        <translation>Precisione GPS</translation>
    </message>
    <message id="GPSAccurayNO">
        <source>none</source>
        <translation>nessuna</translation>
    </message>
    <message id="GPSAccurayIDEAL">
        <source>ideal</source>
        <translation>ideale</translation>
    </message>
    <message id="GPSAccurayEXCELLENT">
        <source>excellent</source>
        <translation>eccellente</translation>
    </message>
    <message id="GPSAccurayGOOD">
        <source>good</source>
        <translation>buona</translation>
    </message>
    <message id="GPSAccurayMODERATE">
        <source>moderate</source>
        <translation>discreta</translation>
    </message>
    <message id="GPSAccurayFAIR">
        <source>fair</source>
        <translation>sufficiente</translation>
    </message>
    <message id="GPSAccurayPOOR">
        <source>poor</source>
        <translation>scarsa</translation>
    </message>
    <message id="txtAltitudeAir">
        <source>Barometric altitude</source>
        <translation>Altitudine barometrica</translation>
    </message>
    <message id="txtAltitudeGps">
        <source>GPS altitude</source>
        <translation>Altitudine GPS</translation>
    </message>
</context>
</TS>
