<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT">
<context>
    <name></name>
    <message id="titleWiki">
        <source>Barometer</source>
        <translation>Barometro</translation>
    </message>
</context>
</TS>
