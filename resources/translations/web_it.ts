<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT">
<context>
    <name></name>
    <message id="titleWiki">
        <source>Barometer</source>
        <translation>Barometro</translation>
    </message>
    <message id="webLoadFailedTitle">
        <source>The article could not be loaded</source>
        <translation>Impossibile caricare la voce</translation>
    </message>
    <message id="webLoadFailedText">
        <source>Check that the device is connected to the internet, then open the page again.</source>
        <translation>Controlla che il dispositivo sia connesso a Internet, poi riapri la pagina.</translation>
    </message>
</context>
</TS>
