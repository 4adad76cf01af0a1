<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="titleWiki">
        <source>Barometer</source>
        <translation>Barometer</translation>
    </message>
</context>
</TS>
