<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="widgetOpenApp">
        <source>Open Vindemark</source>
        <translation>Open Vindemark</translation>
    </message>
    <message id="widgetWindowTitle">
        <source>Vindemark Today</source>
        <translation>Vindemark Today</translation>
    </message>
</context>
</TS>
