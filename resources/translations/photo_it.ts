<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT">
<context>
    <name></name>
    <message id="alertCancel">
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message id="alertPhotoTake">
        <source>Take photo</source>
        <translation>Scatta foto</translation>
    </message>
    <message id="alertPhotoChoose">
        <source>Choose from library</source>
        <translation>Scegli dalla libreria</translation>
    </message>
    <message id="titlePicture">
        <source>Picture</source>
        <translation>Foto</translation>
    </message>
    <message id="saveImgOKTit">
        <source>Saved</source>
        <translation>Salvata</translation>
    </message>
    <message id="saveImgOKTxt">
        <source>The picture is in your Pictures folder.</source>
        <translation>La foto è nella cartella Immagini.</translation>
    </message>
    <message id="saveImgOKBtn">
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message id="saveImgKOTit">
        <source>Not saved</source>
        <translation>Non salvata</translation>
    </message>
    <message id="saveImgKOTxt">
        <source>The picture could not be saved in your Pictures folder.</source>
        <translation>Non è stato possibile salvare la foto nella cartella Immagini.</translation>
    </message>
    <message id="shareCopy">
        <source>Copy</source>
        <translation>Copia</translation>
    </message>
    <message id="shareOpenWith">
        <source>Open with another app</source>
        <translation>Apri con un'altra app</translation>
    </message>
    <message id="shareEmail">
        <source>Send by e-mail</source>
        <translation>Invia per e-mail</translation>
    </message>
    <message id="photoReadKOTit">
        <source>Cannot use this photo</source>
        <translation>Impossibile usare questa foto</translation>
    </message>
    <message id="photoReadKOMissing">
        <source>The file is no longer there.</source>
        <translation>Il file non esiste più.</translation>
    </message>
    <message id="photoReadKOEmpty">
        <source>The file is empty.</source>
        <translation>Il file è vuoto.</translation>
    </message>
    <message id="photoReadKONotImage">
        <source>The file is not a picture.</source>
        <translation>Il file non è un'immagine.</translation>
    </message>
    <message id="photoReadKOTooLarge">
        <source>The picture is too large to open.</source>
        <translation>L'immagine è troppo grande per essere aperta.</translation>
    </message>
    <message id="photoReadKOCorrupt">
        <source>The picture is damaged and cannot be read.</source>
        <translation>L'immagine è danneggiata e non si può leggere.</translation>
    </message>
    <message id="photoStampKOTxt">
        <source>This photo cannot be stamped: it has no pixels, or a shape too extreme to fill the picture.</source>
        <translation>Questa foto non si può usare: non ha pixel, o ha una forma troppo estrema per riempire l'immagine.</translation>
    </message>
    <message id="pickerNoCamera">
        <source>No camera is connected.</source>
        <translation>Nessuna fotocamera collegata.</translation>
    </message>
    <message id="pickerTitle">
        <source>Photos</source>
        <translation>Foto</translation>
    </message>
    <message id="pickerEmpty">
        <source>There are no photos in your Pictures folder yet.</source>
        <translation>Nella cartella Immagini non ci sono ancora foto.</translation>
    </message>
    <message id="photoReadKONotFile">
        <source>This is not a regular file, so it cannot be opened as a photo.</source>
        <translation>Non è un file normale, quindi non si può aprire come foto.</translation>
    </message>
    <message id="photoReadKONoPermission">
        <source>You do not have permission to read this file.</source>
        <translation>Non hai il permesso di leggere questo file.</translation>
    </message>
    <message id="photoReadKOUnsupported">
        <source>This is a HEIC photo, which this app cannot read. Convert it to JPEG to use it.</source>
        <translation>È una foto HEIC, che questa app non sa leggere. Convertila in JPEG per usarla.</translation>
    </message>
    <message id="saveImgKOReadOnly">
        <source>Your Pictures folder is read-only, so the picture could not be saved there.</source>
        <translation>La cartella Immagini è di sola lettura: non è stato possibile salvarvi la foto.</translation>
    </message>
    <message id="saveImgKODiskFull">
        <source>The disk is full, so the picture could not be saved.</source>
        <translation>Il disco è pieno: non è stato possibile salvare la foto.</translation>
    </message>
    <message id="saveImgKONoFolder">
        <source>Your Pictures folder is missing and could not be created.</source>
        <translation>La cartella Immagini non c'è e non è stato possibile crearla.</translation>
    </message>
    <message id="photoNoSourceTit">
        <source>No camera or Pictures folder</source>
        <translation>Nessuna fotocamera né cartella Immagini</translation>
    </message>
    <message id="photoNoSourceTxt">
        <source>Connect a camera, or create your Pictures folder (%1), to add a photo.</source>
        <translation>Collega una fotocamera, o crea la cartella Immagini (%1), per aggiungere una foto.</translation>
    </message>
</context>
</TS>
