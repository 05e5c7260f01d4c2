<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="ru_RU">
<context>
    <name>TForm2</name>
    <message>
        <source>Внешний диаметр (мм) :</source>
        <translation>Outer diameter (mm):</translation>
    </message>
    <message>
        <source>Внутреннмй диаметр (мм) :</source>
        <translation>Inner diameter (mm):</translation>
    </message>
    <message>
        <source>Вісота (мм) :</source>
        <translation>Height (mm):</translation>
    </message>
    <message>
        <source>Форма :</source>
        <translation>Shape:</translation>
    </message>
    <message>
        <source>Полнота :</source>
        <translation>Fullness:</translation>
    </message>
    <message>
        <source>Толщина (мм) :</source>
        <translation>Wall thickness (mm):</translation>
    </message>
    <message>
        <source>Обїем (л) :</source>
        <translation>Volume (l):</translation>
    </message>
    <message>
        <source>Экспорт в Excel</source>
        <translation>Export to Excel</translation>
    </message>
</context>
<context>
    <name>torotare::TForm2</name>
    <message>
        <source>№</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>Литры</source>
        <translation>Litres</translation>
    </message>
    <message>
        <source>мм</source>
        <translation>mm</translation>
    </message>
</context>
</TS>
