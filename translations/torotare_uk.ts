<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="uk_UA" sourcelanguage="ru_RU">
<context>
    <name>TForm2</name>
    <message>
        <source>Внешний диаметр (мм) :</source>
        <translation>Зовнішній діаметр (мм):</translation>
    </message>
    <message>
        <source>Внутреннмй диаметр (мм) :</source>
        <translation>Внутрішній діаметр (мм):</translation>
    </message>
    <message>
        <source>Вісота (мм) :</source>
        <translation>Висота (мм):</translation>
    </message>
    <message>
        <source>Форма :</source>
        <translation>Форма:</translation>
    </message>
    <message>
        <source>Полнота :</source>
        <translation>Повнота:</translation>
    </message>
    <message>
        <source>Толщина (мм) :</source>
        <translation>Товщина (мм):</translation>
    </message>
    <message>
        <source>Обїем (л) :</source>
        <translation>Об’єм (л):</translation>
    </message>
    <message>
        <source>Экспорт в Excel</source>
        <translation>Експорт до Excel</translation>
    </message>
</context>
<context>
    <name>torotare::TForm2</name>
    <message>
        <source>№</source>
        <translation>№</translation>
    </message>
    <message>
        <source>Литры</source>
        <translation>Літри</translation>
    </message>
    <message>
        <source>мм</source>
        <translation>мм</translation>
    </message>
</context>
</TS>
