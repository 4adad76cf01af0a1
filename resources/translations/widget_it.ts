<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT">
<context>
    <name></name>
    <message id="widgetOpenApp">
        <source>Open Vindemark</source>
        <translation>Apri Vindemark</translation>
    </message>
    <message id="widgetWindowTitle">
        <source>Vindemark Today</source>
        <translation>Vindemark Oggi</translation>
    </message>
</context>
</TS>
