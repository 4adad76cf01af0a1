<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT">
<context>
    <name></name>
    <message id="titleGraph">
        <source>History</source>
        <translation>Cronologia</translation>
    </message>
    <message id="txtTitlePressureChart">
        <source>Pressure in the last 12 hours</source>
        <translation>Pressione nelle ultime 12 ore</translation>
    </message>
    <message id="txtTitleAltitudeChart">
        <source>Altitude in the last 12 hours</source>
        <translation>Altitudine nelle ultime 12 ore</translation>
    </message>
    <message id="txtAirAltitude">
        <source>Barometric altitude</source>
        <translation>Altitudine barometrica</translation>
    </message>
    <message id="txtGPSAltitude">
        <source>GPS altitude</source>
        <translation>Altitudine GPS</translation>
    </message>
    <message id="txtRecordAndShowData">
        <source>A reading is recorded every %d minutes while the app is open and kept for %d days; the charts show the last %d hours.</source>
        <translation>Con l'app aperta si registra una lettura ogni %d minuti, conservata per %d giorni; i grafici mostrano le ultime %d ore.</translation>
    </message>
    <message id="txtNoShowPressureData">
        <source>No pressure readings in the last 12 hours. Keep the main screen open: the first reading is recorded within %d seconds and appears here shortly after.</source>
        <translation>Nessuna lettura di pressione nelle ultime 12 ore. Tieni aperta la schermata principale: la prima lettura viene registrata entro %d secondi e compare qui poco dopo.</translation>
    </message>
    <message id="txtNoShowAltitudeData">
        <source>No altitude readings in the last 12 hours. Keep the main screen open: the first reading is recorded within %d seconds and appears here shortly after.</source>
        <translation>Nessuna lettura di altitudine nelle ultime 12 ore. Tieni aperta la schermata principale: la prima lettura viene registrata entro %d secondi e compare qui poco dopo.</translation>
    </message>
    <message id="txtNoSourcePressureData">
        <source>No pressure readings in the last 12 hours. None can be recorded now: there is no barometer, and no weather service that can answer.</source>
        <translation>Nessuna lettura di pressione nelle ultime 12 ore. Per ora non se ne possono registrare: manca un barometro e nessun servizio meteo può rispondere.</translation>
    </message>
    <message id="txtNoSourceAltitudeData">
        <source>No altitude readings in the last 12 hours. None can be recorded now: there is no barometer and no position.</source>
        <translation>Nessuna lettura di altitudine nelle ultime 12 ore. Per ora non se ne possono registrare: mancano un barometro e una posizione.</translation>
    </message>
    <message id="alertCleanTit">
        <source>Delete history</source>
        <translation>Cancella cronologia</translation>
    </message>
    <message id="alertCleanTxt">
        <source>Delete every recorded reading? This cannot be undone.</source>
        <translation>Cancellare tutte le letture registrate? L'operazione non si può annullare.</translation>
    </message>
    <message id="alertCleanBtnN">
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message id="alertCleanBtnY">
        <source>Delete</source>
        <translation>Cancella</translation>
    </message>
</context>
</TS>
