<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT">
<context>
    <name></name>
    <message id="navDone">
        <source>Done</source>
        <translation>Fine</translation>
    </message>
    <message id="navCancel">
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message id="navSave">
        <source>Save</source>
        <translation>Salva</translation>
    </message>
    <message id="navRefresh">
        <source>Refresh</source>
        <translation>Aggiorna</translation>
    </message>
    <message id="navTrash">
        <source>Delete</source>
        <translation>Elimina</translation>
    </message>
    <message id="navAction">
        <source>Share</source>
        <translation>Condividi</translation>
    </message>
    <message id="navBack">
        <source>Back</source>
        <translation>Indietro</translation>
    </message>
</context>
</TS>
