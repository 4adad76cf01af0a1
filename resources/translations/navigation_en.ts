<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="navDone">
        <source>Done</source>
        <translation>Done</translation>
    </message>
    <message id="navCancel">
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message id="navSave">
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message id="navRefresh">
        <source>Refresh</source>
        <translation>Refresh</translation>
    </message>
    <message id="navTrash">
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message id="navAction">
        <source>Share</source>
        <translation>Share</translation>
    </message>
    <message id="navBack">
        <source>Back</source>
        <translation>Back</translation>
    </message>
</context>
</TS>
