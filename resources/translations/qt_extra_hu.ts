<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- Hungarian texts of Qt's print, page set-up and file dialogs that Qt's own Hungarian catalogue
     (qtbase_hu.qm) lacks or leaves in English. Loaded after that catalogue, so these are looked up first. -->
<TS version="2.1" language="hu_HU">
<context>
    <name>QPrintSettingsOutput</name>
    <message>
        <source>Pages</source>
        <translation>Oldalak</translation>
    </message>
    <message>
        <source>Specify pages or ranges separated by commas. Ranges are specified by two numbers separated by a hyphen. E.g: 3,5-7,9 prints pages 3, 5, 6, 7 and 9.</source>
        <translation>Adja meg az oldalakat vagy tartományokat vesszővel elválasztva. Egy tartományt két, kötőjellel elválasztott szám ad meg. Például a 3,5-7,9 a 3., 5., 6., 7. és 9. oldalt nyomtatja.</translation>
    </message>
    <message>
        <source>Double Sided Printing</source>
        <translation>Kétoldalas nyomtatás</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Ki</translation>
    </message>
    <message>
        <source>Long side binding</source>
        <translation>Kötés a hosszabb oldalon</translation>
    </message>
    <message>
        <source>Short side binding</source>
        <translation>Kötés a rövidebb oldalon</translation>
    </message>
</context>
<context>
    <name>QPrintPropertiesWidget</name>
    <message>
        <source>Advanced</source>
        <translation>Speciális</translation>
    </message>
    <message>
        <source>There are conflicts in some options. Please fix them.</source>
        <translation>Egyes beállítások ütköznek egymással. Kérem, javítsa ki őket.</translation>
    </message>
</context>
<context>
    <name>QPrintPropertiesDialog</name>
    <message>
        <source>Page Setup Conflicts</source>
        <translation>Ütköző oldalbeállítások</translation>
    </message>
    <message>
        <source>There are conflicts in page setup options. Do you want to fix them?</source>
        <translation>Az oldalbeállítások ütköznek egymással. Szeretné kijavítani őket?</translation>
    </message>
    <message>
        <source>Advanced Option Conflicts</source>
        <translation>Ütköző speciális beállítások</translation>
    </message>
    <message>
        <source>There are conflicts in some advanced options. Do you want to fix them?</source>
        <translation>Egyes speciális beállítások ütköznek egymással. Szeretné kijavítani őket?</translation>
    </message>
</context>
<context>
    <name>QPrintDialog</name>
    <message>
        <source>Invalid Pages Definition</source>
        <translation>Érvénytelen oldalmegadás</translation>
    </message>
    <message>
        <source>%1 does not follow the correct syntax. Please use &apos;,&apos; to separate ranges and pages, &apos;-&apos; to define ranges and make sure ranges do not intersect with each other.</source>
        <translation>A(z) %1 nem a helyes formájú. Az oldalakat és a tartományokat vesszővel („,”) válassza el, a tartományokat kötőjellel („-”) adja meg, és a tartományok ne fedjék egymást.</translation>
    </message>
    <message>
        <source>Duplex Settings Conflicts</source>
        <translation>Ütköző kétoldalas beállítások</translation>
    </message>
    <message>
        <source>There are conflicts in duplex settings. Do you want to fix them?</source>
        <translation>A kétoldalas nyomtatás beállításai ütköznek egymással. Szeretné kijavítani őket?</translation>
    </message>
</context>
<context>
    <name>QAbstractFileIconProvider</name>
    <message>
        <source>Drive</source>
        <translation>Meghajtó</translation>
    </message>
    <message>
        <source>Folder</source>
        <comment>All other platforms</comment>
        <translation>Mappa</translation>
    </message>
</context>
<context>
    <name>QPageSize</name>
    <!-- Paper sizes measured in inches, which Qt's catalogue leaves in English; the names of paper
         standards (Letter, Legal, ANSI, JIS) stay, as in Hungarian print dialogs. -->
    <message>
        <source>%1 x %2 in</source>
        <translation>%1 x %2 hüvelyk</translation>
    </message>
    <message>
        <source>Executive (7.5 x 10 in)</source>
        <translation>Executive (7,5 x 10 hüvelyk)</translation>
    </message>
    <message>
        <source>Executive (7.25 x 10.5 in)</source>
        <translation>Executive (7,25 x 10,5 hüvelyk)</translation>
    </message>
    <message>
        <source>Folio (8.27 x 13 in)</source>
        <translation>Folio (8,27 x 13 hüvelyk)</translation>
    </message>
    <message>
        <source>Architect A</source>
        <translation>Építészeti A</translation>
    </message>
    <message>
        <source>Architect B</source>
        <translation>Építészeti B</translation>
    </message>
    <message>
        <source>Architect C</source>
        <translation>Építészeti C</translation>
    </message>
    <message>
        <source>Architect D</source>
        <translation>Építészeti D</translation>
    </message>
    <message>
        <source>Architect E</source>
        <translation>Építészeti E</translation>
    </message>
</context>
</TS>
