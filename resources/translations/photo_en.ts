<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="alertCancel">
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message id="alertPhotoTake">
        <source>Take photo</source>
        <translation>Take photo</translation>
    </message>
    <message id="alertPhotoChoose">
        <source>Choose from library</source>
        <translation>Choose from library</translation>
    </message>
    <message id="titlePicture">
        <source>Picture</source>
        <translation>Picture</translation>
    </message>
    <message id="saveImgOKTit">
        <source>Saved</source>
        <translation>Saved</translation>
    </message>
    <message id="saveImgOKTxt">
        <source>The picture is in your Pictures folder.</source>
        <translation>The picture is in your Pictures folder.</translation>
    </message>
    <message id="saveImgOKBtn">
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message id="saveImgKOTit">
        <source>Not saved</source>
        <translation>Not saved</translation>
    </message>
    <message id="saveImgKOTxt">
        <source>The picture could not be saved in your Pictures folder.</source>
        <translation>The picture could not be saved in your Pictures folder.</translation>
    </message>
    <message id="shareCopy">
        <source>Copy</source>
        <translation>Copy</translation>
    </message>
    <message id="shareOpenWith">
        <source>Open with another app</source>
        <translation>Open with another app</translation>
    </message>
    <message id="shareEmail">
        <source>Send by e-mail</source>
        <translation>Send by e-mail</translation>
    </message>
    <message id="photoReadKOTit">
        <source>Cannot use this photo</source>
        <translation>Cannot use this photo</translation>
    </message>
    <message id="photoReadKOMissing">
        <source>The file is no longer there.</source>
        <translation>The file is no longer there.</translation>
    </message>
    <message id="photoReadKOEmpty">
        <source>The file is empty.</source>
        <translation>The file is empty.</translation>
    </message>
    <message id="photoReadKONotImage">
        <source>The file is not a picture.</source>
        <translation>The file is not a picture.</translation>
    </message>
    <message id="photoReadKOTooLarge">
        <source>The picture is too large to open.</source>
        <translation>The picture is too large to open.</translation>
    </message>
    <message id="photoReadKOCorrupt">
        <source>The picture is damaged and cannot be read.</source>
        <translation>The picture is damaged and cannot be read.</translation>
    </message>
    <message id="photoStampKOTxt">
        <source>This photo cannot be stamped: it has no pixels, or a shape too extreme to fill the picture.</source>
        <translation>This photo cannot be stamped: it has no pixels, or a shape too extreme to fill the picture.</translation>
    </message>
    <message id="pickerNoCamera">
        <source>No camera is connected.</source>
        <translation>No camera is connected.</translation>
    </message>
    <message id="pickerTitle">
        <source>Photos</source>
        <translation>Photos</translation>
    </message>
    <message id="pickerEmpty">
        <source>There are no photos in your Pictures folder yet.</source>
        <translation>There are no photos in your Pictures folder yet.</translation>
    </message>
    <message id="photoReadKONotFile">
        <source>This is not a regular file, so it cannot be opened as a photo.</source>
        <translation>This is not a regular file, so it cannot be opened as a photo.</translation>
    </message>
    <message id="photoReadKONoPermission">
        <source>You do not have permission to read this file.</source>
        <translation>You do not have permission to read this file.</translation>
    </message>
    <message id="photoReadKOUnsupported">
        <source>This is a HEIC photo, which this app cannot read. Convert it to JPEG to use it.</source>
        <translation>This is a HEIC photo, which this app cannot read. Convert it to JPEG to use it.</translation>
    </message>
    <message id="saveImgKOReadOnly">
        <source>Your Pictures folder is read-only, so the picture could not be saved there.</source>
        <translation>Your Pictures folder is read-only, so the picture could not be saved there.</translation>
    </message>
    <message id="saveImgKODiskFull">
        <source>The disk is full, so the picture could not be saved.</source>
        <translation>The disk is full, so the picture could not be saved.</translation>
    </message>
    <message id="saveImgKONoFolder">
        <source>Your Pictures folder is missing and could not be created.</source>
        <translation>Your Pictures folder is missing and could not be created.</translation>
    </message>
    <message id="photoNoSourceTit">
        <source>No camera or Pictures folder</source>
        <translation>No camera or Pictures folder</translation>
    </message>
    <message id="photoNoSourceTxt">
        <source>Connect a camera, or create your Pictures folder (%1), to add a photo.</source>
        <translation>Connect a camera, or create your Pictures folder (%1), to add a photo.</translation>
    </message>
</context>
</TS>
