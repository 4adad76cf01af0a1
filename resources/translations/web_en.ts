<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="titleWiki">
        <source>Barometer</source>
        <translation>Barometer</translation>
    </message>
    <message id="webLoadFailedTitle">
        <source>The article could not be loaded</source>
        <translation>The article could not be loaded</translation>
    </message>
    <message id="webLoadFailedText">
        <source>Check that the device is connected to the internet, then open the page again.</source>
        <translation>Check that the device is connected to the internet, then open the page again.</translation>
    </message>
</context>
</TS>
