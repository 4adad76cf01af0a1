<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="titleSettings">
        <source>Settings</source>
        <translation>Settings</translation>
    </message>
    <message id="txtAbsolutePressure">
        <source>Absolute pressure</source>
        <translation>Absolute pressure</translation>
    </message>
    <message id="txtSeaPressure">
        <source>Sea-level pressure</source>
        <translation>Sea-level pressure</translation>
    </message>
</context>
</TS>
