<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="ru_RU">
<context>
    <name>TCalibrationCurve</name>
    <message>
        <source>Уровень, мм</source>
        <translation>Level, mm</translation>
    </message>
    <message>
        <source>Объём, л</source>
        <translation>Volume, L</translation>
    </message>
    <message>
        <source>%1 %: %2 мм, %3 л</source>
        <translation>%1 %: %2 mm, %3 L</translation>
    </message>
    <message>
        <source>Градуировочная кривая</source>
        <translation>Calibration curve</translation>
    </message>
    <message>
        <source>Градуировочная кривая № %1</source>
        <translation>Calibration curve No. %1</translation>
    </message>
</context>
<context>
    <name>TCertificateWriter</name>
    <message>
        <source>стр. %1 из %2</source>
        <translation>page %1 of %2</translation>
    </message>
    <message>
        <source>Дата выдачи: %1</source>
        <translation>Date of issue: %1</translation>
    </message>
    <message>
        <source>Полный объём: %1 л</source>
        <translation>Total volume: %1 L</translation>
    </message>
    <message>
        <source>%1 из %2</source>
        <translation>%1 of %2</translation>
    </message>
    <message>
        <source>Наружный диаметр, мм</source>
        <translation>Outer diameter, mm</translation>
    </message>
    <message>
        <source>Внутренний диаметр, мм</source>
        <translation>Inner diameter, mm</translation>
    </message>
    <message>
        <source>Высота, мм</source>
        <translation>Height, mm</translation>
    </message>
    <message>
        <source>Толщина стенки, мм</source>
        <translation>Wall thickness, mm</translation>
    </message>
    <message>
        <source>Форма (ползунок)</source>
        <translation>Shape (slider)</translation>
    </message>
    <message>
        <source>Полнота (ползунок)</source>
        <translation>Fullness (slider)</translation>
    </message>
    <message>
        <source>Шаг уровня, мм</source>
        <translation>Level step, mm</translation>
    </message>
    <message>
        <source>Наружный радиус, мм</source>
        <translation>Outer radius, mm</translation>
    </message>
    <message>
        <source>Внутренний радиус, мм</source>
        <translation>Inner radius, mm</translation>
    </message>
    <message>
        <source>Наружное скругление, мм</source>
        <translation>Outer corner rounding, mm</translation>
    </message>
    <message>
        <source>Внутреннее скругление, мм</source>
        <translation>Inner corner rounding, mm</translation>
    </message>
    <message>
        <source>(полуоси скруглений: по ширине × по высоте)</source>
        <translation>(semi-axes of the rounding: width × height)</translation>
    </message>
    <message>
        <source>Исходные данные</source>
        <translation>Input data</translation>
    </message>
    <message>
        <source>Полость</source>
        <translation>Cavity</translation>
    </message>
    <message>
        <source>Предел заполнения %1 %: уровень %2 мм, объём %3 л</source>
        <translation>Filling limit %1 %: level %2 mm, volume %3 L</translation>
    </message>
    <message>
        <source>Сечение полости: наружная стенка слева, внутренняя справа</source>
        <translation>Cross-section of the cavity: outer wall on the left, inner on the right</translation>
    </message>
    <message>
        <source>%1 % — %2 мм</source>
        <translation>%1 % — %2 mm</translation>
    </message>
    <message>
        <source>Масштаб: 1 см = %1 мм</source>
        <translation>Scale: 1 cm = %1 mm</translation>
    </message>
    <message>
        <source>Градуировочная кривая</source>
        <translation>Calibration curve</translation>
    </message>
    <message>
        <source>Градуировку выполнил: ______________________</source>
        <translation>Calibrated by: ______________________</translation>
    </message>
    <message>
        <source>Градуировочная таблица</source>
        <translation>Calibration table</translation>
    </message>
    <message>
        <source>%1 № %2</source>
        <translation>%1 No. %2</translation>
    </message>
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
<context>
    <name>TDial</name>
    <message>
        <source>%1 %</source>
        <translation>%1 %</translation>
    </message>
    <message>
        <source>Шкала поплавкового указателя</source>
        <translation>Float gauge dial</translation>
    </message>
    <message>
        <source>Шкала поплавкового указателя № %1</source>
        <translation>Float gauge dial No. %1</translation>
    </message>
    <message>
        <source>%1 — %2, %3 л</source>
        <translation>%1 — %2, %3 L</translation>
    </message>
    <message>
        <source>%1 — предел заполнения</source>
        <translation>%1 — filling limit</translation>
    </message>
    <message>
        <source>0° — рычаг вниз, углы растут против часовой стрелки</source>
        <translation>0° — arm straight down, angles grow counter-clockwise</translation>
    </message>
    <message>
        <source>; * поплавок у конца хода</source>
        <translation>; * the float at the end of its travel</translation>
    </message>
</context>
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
    <name>TMountingPages</name>
    <message>
        <source>%1 % (%2 л) при наклоне %3° нижней стороной к %4° (строка %5°, столбец %6°)</source>
        <translation>%1 % (%2 L) tilted %3° with the low side toward %4° (row %5°, column %6°)</translation>
    </message>
    <message>
        <source>Реальный предел заполнения</source>
        <translation>Real filling limit</translation>
    </message>
    <message>
        <source>Запорный клапан закрывается, когда жидкость у указателя уровня (на радиусе %1 мм от оси бака) достигает высоты %2 мм. Таблица даёт долю полного объёма (%3 л), которую бак вмещает в этот момент, при наклоне на каждый целый градус; нижняя сторона бака — под азимутом 0° (у указателя), 90° или 180° от указателя; при отрицательном наклоне бак наклонён в обратную сторону.</source>
        <translation>The stop valve closes when the liquid at the level gauge (at a radius of %1 mm from the tank&apos;s axis) reaches a height of %2 mm. The table gives the share of the total volume (%3 L) the tank then holds, tilted by each whole degree; the low side of the tank at an azimuth of 0° (at the gauge), 90° or 180° from the gauge; a negative tilt leans the tank the other way.</translation>
    </message>
    <message>
        <source>Наибольшее наполнение, худший случай: %1</source>
        <translation>Fullest, the worst case: %1</translation>
    </message>
    <message>
        <source>Наименьшее наполнение: %1</source>
        <translation>Least full: %1</translation>
    </message>
    <message>
        <source>Наклон, °</source>
        <translation>Tilt, °</translation>
    </message>
    <message>
        <source>к 0°, %</source>
        <translation>toward 0°, %</translation>
    </message>
    <message>
        <source>к 90°, %</source>
        <translation>toward 90°, %</translation>
    </message>
    <message>
        <source>к 180°, %</source>
        <translation>toward 180°, %</translation>
    </message>
    <message>
        <source>Поплавковый указатель уровня</source>
        <translation>Float level gauge</translation>
    </message>
    <message>
        <source>Ось рычага — на высоте %1 мм над дном у указателя, на радиусе %2 мм от оси бака; рычаг длиной %3 мм (от оси до центра поплавка) качается в вертикальной плоскости, касательной к кольцу; 0° — рычаг вниз, углы растут к растущему азимуту. Ход поплавка: от %4° до %5°.</source>
        <translation>The arm&apos;s pivot stands %1 mm above the floor at the gauge, at a radius of %2 mm from the tank&apos;s axis; the arm, %3 mm from the pivot to the float&apos;s centre, swings in the vertical plane tangent to the ring; 0° is the arm straight down, angles grow toward growing azimuths. The float travels from %4° to %5°.</translation>
    </message>
    <message>
        <source>Бак наклонён на %1°, нижняя сторона под азимутом %2° от указателя: поплавок лежит на наклонной поверхности жидкости, уровень у указателя — там, где её плоскость пересекает его вертикаль.</source>
        <translation>The tank is tilted %1°, its low side at an azimuth of %2° from the gauge: the float lies on the liquid&apos;s sloping surface, and the level at the gauge is where that plane crosses the gauge&apos;s vertical.</translation>
    </message>
    <message>
        <source>Датчик: %1 Ом при наименьшем угле, %2 Ом при наибольшем, линейно по углу.</source>
        <translation>Sender: %1 Ω at the lowest angle, %2 Ω at the highest, linear in the angle.</translation>
    </message>
    <message>
        <source>Объём, %</source>
        <translation>Volume, %</translation>
    </message>
    <message>
        <source>Угол, °</source>
        <translation>Angle, °</translation>
    </message>
    <message>
        <source>Литры</source>
        <translation>Litres</translation>
    </message>
    <message>
        <source>Поплавок</source>
        <translation>Float</translation>
    </message>
    <message>
        <source>плавает</source>
        <translation>floating</translation>
    </message>
    <message>
        <source>у конца хода</source>
        <translation>at its travel&apos;s end</translation>
    </message>
    <message>
        <source>Отметки шкалы</source>
        <translation>Dial marks</translation>
    </message>
    <message>
        <source>Поплавковый указатель: угол рычага, положение поплавка и объём</source>
        <translation>Float gauge: the arm&apos;s angle, the float&apos;s position and the volume</translation>
    </message>
    <message>
        <source>Высота, мм</source>
        <translation>Height, mm</translation>
    </message>
    <message>
        <source>Радиус, мм</source>
        <translation>Radius, mm</translation>
    </message>
    <message>
        <source>Азимут, °</source>
        <translation>Azimuth, °</translation>
    </message>
    <message>
        <source>Уровень, мм</source>
        <translation>Level, mm</translation>
    </message>
    <message>
        <source>Сопротивление, Ом</source>
        <translation>Resistance, Ω</translation>
    </message>
</context>
<context>
    <name>TMountingTexts</name>
    <message>
        <source>Установка: наклон %1°, нижняя сторона под азимутом %2° от указателя уровня; указатель на радиусе %3 мм от оси бака</source>
        <translation>Mounting: tilted %1°, the low side at an azimuth of %2° from the level gauge; the gauge at a radius of %3 mm from the tank&apos;s axis</translation>
    </message>
    <message>
        <source>При показании 0 в баке уже %1 л, при показании %2 мм недостаёт %3 л; бак заполняется от показания %4 до %5 мм</source>
        <translation>At a reading of 0 the tank already holds %1 L; at a reading of %2 mm it still lacks %3 L; the tank fills from a reading of %4 to %5 mm</translation>
    </message>
</context>
<context>
    <name>torotare::window::TForm2</name>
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
<context>
    <name>torotare::window::TVolumeTips</name>
    <message>
        <source>Уровень: %1 мм
Объём: %2 л (%3 %)</source>
        <translation>Level: %1 mm
Volume: %2 L (%3 %)</translation>
    </message>
    <message>
        <source>%1 % полного объёма</source>
        <translation>%1 % of the total volume</translation>
    </message>
    <message>
        <source>%1 %: %2 мм, %3 л</source>
        <translation>%1 %: %2 mm, %3 L</translation>
    </message>
</context>
</TS>
