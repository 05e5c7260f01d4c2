<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="ru_RU">
<context>
    <name>TCalibrationCurve</name>
    <message>
        <source>Градуировочная кривая</source>
        <translation>Calibration curve</translation>
    </message>
    <message>
        <source>Градуировочная кривая № %1</source>
        <translation>Calibration curve No. %1</translation>
    </message>
    <message>
        <source>Уровень, %1</source>
        <translation>Level, %1</translation>
    </message>
    <message>
        <source>Объём, %1</source>
        <translation>Volume, %1</translation>
    </message>
    <message>
        <source>%1 %: %2 %3, %4 %5</source>
        <translation>%1 %: %2 %3, %4 %5</translation>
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
        <source>%1 из %2</source>
        <translation>%1 of %2</translation>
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
        <source>Сечение полости: наружная стенка слева, внутренняя справа</source>
        <translation>Cross-section of the cavity: outer wall on the left, inner on the right</translation>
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
        <source>соответствует допуску ±%1 %</source>
        <translation>passes ±%1 %</translation>
    </message>
    <message>
        <source>не соответствует допуску ±%1 %</source>
        <translation>fails ±%1 %</translation>
    </message>
    <message>
        <source>Метод</source>
        <translation>Method</translation>
    </message>
    <message>
        <source>расчётный, по размерам</source>
        <translation>calculated from the dimensions</translation>
    </message>
    <message>
        <source>Опорная температура</source>
        <translation>Reference temperature</translation>
    </message>
    <message>
        <source>%1 °C</source>
        <translation>%1 °C</translation>
    </message>
    <message>
        <source>Температура стенки</source>
        <translation>Shell temperature</translation>
    </message>
    <message>
        <source>%1 °C: объёмы ×(1 + 3α·(t − %2 °C)), α = %3·10⁻⁶ 1/K</source>
        <translation>%1 °C: volumes ×(1 + 3α·(t − %2 °C)), α = %3·10⁻⁶ 1/K</translation>
    </message>
    <message>
        <source>Уровень отсчитывается</source>
        <translation>Level measured</translation>
    </message>
    <message>
        <source>Номинальная вместимость</source>
        <translation>Nameplate capacity</translation>
    </message>
    <message>
        <source>наружный диаметр ±%1</source>
        <translation>outer diameter ±%1</translation>
    </message>
    <message>
        <source>внутренний диаметр ±%1</source>
        <translation>inner diameter ±%1</translation>
    </message>
    <message>
        <source>высота ±%1</source>
        <translation>height ±%1</translation>
    </message>
    <message>
        <source>толщина стенки ±%1</source>
        <translation>wall thickness ±%1</translation>
    </message>
    <message>
        <source>Неопределённость</source>
        <translation>Uncertainty</translation>
    </message>
    <message>
        <source>Градуировка</source>
        <translation>Calibration</translation>
    </message>
    <message>
        <source>Проверил: ______________________</source>
        <translation>Checked by: ______________________</translation>
    </message>
    <message>
        <source>Дата: ______________</source>
        <translation>Date: ______________</translation>
    </message>
    <message>
        <source>Измерено и рассчитано</source>
        <translation>Measured and computed</translation>
    </message>
    <message>
        <source>Измерено и рассчитано (продолжение)</source>
        <translation>Measured and computed (continued)</translation>
    </message>
    <message>
        <source>Наибольшее отклонение %1 % (точка %2): соответствует допуску ±%3 %</source>
        <translation>Largest deviation %1 % (point %2): passes ±%3 %</translation>
    </message>
    <message>
        <source>Наибольшее отклонение %1 % (точка %2): не соответствует допуску ±%3 %</source>
        <translation>Largest deviation %1 % (point %2): fails ±%3 %</translation>
    </message>
    <message>
        <source>Градуировочная кривая и измеренные точки</source>
        <translation>Calibration curve and measured points</translation>
    </message>
    <message>
        <source>№</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>Полный объём: %1 %2</source>
        <translation>Total volume: %1 %2</translation>
    </message>
    <message>
        <source>Наружный диаметр, %1</source>
        <translation>Outer diameter, %1</translation>
    </message>
    <message>
        <source>Внутренний диаметр, %1</source>
        <translation>Inner diameter, %1</translation>
    </message>
    <message>
        <source>Высота, %1</source>
        <translation>Height, %1</translation>
    </message>
    <message>
        <source>Толщина стенки, %1</source>
        <translation>Wall thickness, %1</translation>
    </message>
    <message>
        <source>Шаг уровня, %1</source>
        <translation>Level step, %1</translation>
    </message>
    <message>
        <source>Плотность жидкости, кг/л</source>
        <translation>Liquid density, kg/L</translation>
    </message>
    <message>
        <source>Наружный радиус, %1</source>
        <translation>Outer radius, %1</translation>
    </message>
    <message>
        <source>Внутренний радиус, %1</source>
        <translation>Inner radius, %1</translation>
    </message>
    <message>
        <source>Наружное скругление, %1</source>
        <translation>Outer corner rounding, %1</translation>
    </message>
    <message>
        <source>Внутреннее скругление, %1</source>
        <translation>Inner corner rounding, %1</translation>
    </message>
    <message>
        <source>Предел заполнения %1 %: уровень %2 %3, объём %4 %5</source>
        <translation>Filling limit %1 %: level %2 %3, volume %4 %5</translation>
    </message>
    <message>
        <source>Масса жидкости при пределе заполнения: %1 кг</source>
        <translation>Mass of liquid at the filling limit: %1 kg</translation>
    </message>
    <message>
        <source>Заполненный до предела при %1 °C, бак не заполнится жидкостью и при 60 °C</source>
        <translation>Filled to the limit at %1 °C, the tank does not become full of liquid even at 60 °C</translation>
    </message>
    <message>
        <source>Заполненный до предела при %1 °C, бак заполнится жидкостью при %2 °C</source>
        <translation>Filled to the limit at %1 °C, the tank becomes full of liquid at %2 °C</translation>
    </message>
    <message>
        <source>%1 % — %2 %3</source>
        <translation>%1 % — %2 %3</translation>
    </message>
    <message>
        <source>объёмный (налив воды): точек %1, K = %2, δ = %3 %6, наибольшее отклонение %4 % — %5</source>
        <translation>volumetric (water draw): %1 points, K = %2, δ = %3 %6, largest deviation %4 % — %5</translation>
    </message>
    <message>
        <source>от дна полости, на толщину стенки (%1 %2) выше наружного дна</source>
        <translation>from the cavity&apos;s floor, one wall thickness (%1 %2) above the outside bottom</translation>
    </message>
    <message>
        <source>; нуль шкалы уровнемера на %1 %2 выше дна</source>
        <translation>; the gauge&apos;s zero %1 %2 above the floor</translation>
    </message>
    <message>
        <source>; нуль шкалы уровнемера на %1 %2 ниже дна</source>
        <translation>; the gauge&apos;s zero %1 %2 below the floor</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>Допуски, %1</source>
        <translation>Tolerances, %1</translation>
    </message>
    <message>
        <source>полного объёма ±%1 %3 (k = 2); наихудший случай ±%2 %3</source>
        <translation>of the total volume ±%1 %3 (k = 2); worst case ±%2 %3</translation>
    </message>
    <message>
        <source>K = %1, δ = %2 %3: при показании уровнемера h полость держит K·V(h + δ), где V — объём по чертежу</source>
        <translation>K = %1, δ = %2 %3: at the gauge&apos;s reading h the cavity holds K·V(h + δ), V being the drawing&apos;s volume</translation>
    </message>
    <message>
        <source>Уровень, %1</source>
        <translation>Level, %1</translation>
    </message>
    <message>
        <source>Измерено, %1</source>
        <translation>Measured, %1</translation>
    </message>
    <message>
        <source>Рассчитано, %1</source>
        <translation>Computed, %1</translation>
    </message>
    <message>
        <source>Разность, %1</source>
        <translation>Difference, %1</translation>
    </message>
    <message>
        <source>Разность, %</source>
        <translation>Difference, %</translation>
    </message>
</context>
<context>
    <name>TColumns</name>
    <message>
        <source>мм</source>
        <translation>mm</translation>
    </message>
    <message>
        <source>см</source>
        <translation>cm</translation>
    </message>
    <message>
        <source>дюймы</source>
        <translation>inches</translation>
    </message>
    <message>
        <source>Литры</source>
        <translation>Litres</translation>
    </message>
    <message>
        <source>м³</source>
        <translation>m³</translation>
    </message>
    <message>
        <source>Галлоны США</source>
        <translation>US gallons</translation>
    </message>
    <message>
        <source>Англ. галлоны</source>
        <translation>Imp. gallons</translation>
    </message>
    <message>
        <source>кг</source>
        <translation>kg</translation>
    </message>
    <message>
        <source>дюйм</source>
        <translation>in</translation>
    </message>
    <message>
        <source>л</source>
        <translation>L</translation>
    </message>
    <message>
        <source>гал США</source>
        <translation>US gal</translation>
    </message>
    <message>
        <source>англ. гал</source>
        <translation>imp gal</translation>
    </message>
    <message>
        <source>Ом</source>
        <translation>Ω</translation>
    </message>
    <message>
        <source>№</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>Уровень, %</source>
        <translation>Level, %</translation>
    </message>
    <message>
        <source>Объём, %</source>
        <translation>Volume, %</translation>
    </message>
    <message>
        <source>± %1 (k = 2)</source>
        <translation>± %1 (k = 2)</translation>
    </message>
    <message>
        <source>Наклон, %1</source>
        <translation>Tilt, %1</translation>
    </message>
    <message>
        <source>к 0°, %1</source>
        <translation>toward 0°, %1</translation>
    </message>
    <message>
        <source>к 90°, %1</source>
        <translation>toward 90°, %1</translation>
    </message>
    <message>
        <source>к 180°, %1</source>
        <translation>toward 180°, %1</translation>
    </message>
    <message>
        <source>Угол, %1</source>
        <translation>Angle, %1</translation>
    </message>
    <message>
        <source>Высота, %1</source>
        <translation>Height, %1</translation>
    </message>
    <message>
        <source>Радиус, %1</source>
        <translation>Radius, %1</translation>
    </message>
    <message>
        <source>Азимут, %1</source>
        <translation>Azimuth, %1</translation>
    </message>
    <message>
        <source>Уровень, %1</source>
        <translation>Level, %1</translation>
    </message>
    <message>
        <source>Сопротивление, %1</source>
        <translation>Resistance, %1</translation>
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
    <message>
        <source>%1 — %2, %3 %4</source>
        <translation>%1 — %2, %3 %4</translation>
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
        <source>Реальный предел заполнения</source>
        <translation>Real filling limit</translation>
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
        <source>Поплавковый указатель уровня</source>
        <translation>Float level gauge</translation>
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
        <source>%1 % (%2 %3) при наклоне %4° нижней стороной к %5° (строка %6°, столбец %7°)</source>
        <translation>%1 % (%2 %3) tilted %4° with the low side toward %5° (row %6°, column %7°)</translation>
    </message>
    <message>
        <source>Запорный клапан закрывается, когда жидкость у указателя уровня (на радиусе %1 %2 от оси бака) достигает высоты %3 %2. Таблица даёт долю полного объёма (%4 %5), которую бак вмещает в этот момент, при наклоне на каждый целый градус; нижняя сторона бака — под азимутом 0° (у указателя), 90° или 180° от указателя; при отрицательном наклоне бак наклонён в обратную сторону.</source>
        <translation>The stop valve closes when the liquid at the level gauge (at a radius of %1 %2 from the tank&apos;s axis) reaches a height of %3 %2. The table gives the share of the total volume (%4 %5) the tank then holds, tilted by each whole degree; the low side of the tank at an azimuth of 0° (at the gauge), 90° or 180° from the gauge; a negative tilt leans the tank the other way.</translation>
    </message>
    <message>
        <source>Ось рычага — на высоте %1 %2 над дном у указателя, на радиусе %3 %2 от оси бака; рычаг длиной %4 %2 (от оси до центра поплавка) качается в вертикальной плоскости, касательной к кольцу; 0° — рычаг вниз, углы растут к растущему азимуту. Ход поплавка: от %5° до %6°.</source>
        <translation>The arm&apos;s pivot stands %1 %2 above the floor at the gauge, at a radius of %3 %2 from the tank&apos;s axis; the arm, %4 %2 from the pivot to the float&apos;s centre, swings in the vertical plane tangent to the ring; 0° is the arm straight down, angles grow toward growing azimuths. The float travels from %5° to %6°.</translation>
    </message>
</context>
<context>
    <name>TMountingTexts</name>
    <message>
        <source>Установка: наклон %1°, нижняя сторона под азимутом %2° от указателя уровня; указатель на радиусе %3 %4 от оси бака</source>
        <translation>Mounting: tilted %1°, the low side at an azimuth of %2° from the level gauge; the gauge at a radius of %3 %4 from the tank&apos;s axis</translation>
    </message>
    <message>
        <source>При показании 0 в баке уже %1 %2, при показании %3 %4 недостаёт %5 %2; бак заполняется от показания %6 до %7 %4</source>
        <translation>At a reading of 0 the tank already holds %1 %2; at a reading of %3 %4 it still lacks %5 %2; the tank fills from a reading of %6 to %7 %4</translation>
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
