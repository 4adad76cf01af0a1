<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT">
<context>
    <name></name>
    <message id="titleSettings">
        <source>Settings</source>
        <translation>Impostazioni</translation>
    </message>
    <message id="txtAbsolutePressure">
        <source>Absolute pressure</source>
        <translation>Pressione assoluta</translation>
    </message>
    <message id="txtSeaPressure">
        <source>Sea-level pressure</source>
        <translation>Pressione al livello del mare</translation>
    </message>
</context>
</TS>
