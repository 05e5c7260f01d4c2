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
    <name>TCertificateDialog</name>
    <message>
        <source>наклон %1° к %2°</source>
        <translation>tilt %1° toward %2°</translation>
    </message>
    <message>
        <source>датчик на радиусе %1 мм</source>
        <translation>gauge at a radius of %1 mm</translation>
    </message>
    <message>
        <source>поплавок: ось на %1 мм, рычаг %2 мм</source>
        <translation>float: pivot at %1 mm, arm %2 mm</translation>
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
    <name>TTablesDialog</name>
    <message>
        <source>Таблица CSV (*.csv)</source>
        <translation>CSV table (*.csv)</translation>
    </message>
    <message>
        <source>Книга Excel (*.xlsx)</source>
        <translation>Excel workbook (*.xlsx)</translation>
    </message>
    <message>
        <source>Книга Excel 97-2003 (*.xls)</source>
        <translation>Excel 97-2003 workbook (*.xls)</translation>
    </message>
    <message>
        <source>JSON (*.json)</source>
        <translation>JSON (*.json)</translation>
    </message>
</context>
<context>
    <name>TToolFields</name>
    <message>
        <source>от %1 до %2</source>
        <translation>from %1 to %2</translation>
    </message>
    <message>
        <source>не меньше %1</source>
        <translation>at least %1</translation>
    </message>
    <message>
        <source>не больше %1</source>
        <translation>at most %1</translation>
    </message>
</context>
<context>
    <name>TToolRun</name>
    <message>
        <source>Проливка водой и наклон не задаются вместе: проливка градуирует бак, стоящий ровно.</source>
        <translation>A water draw and a tilt are not given together: the water draw calibrates the tank standing level.</translation>
    </message>
    <message>
        <source>Таблица поплавка — в литрах бака по чертежу: с температурой бака она не составляется.</source>
        <translation>The float’s table holds the litres of the tank as drawn: it is not made with a tank temperature.</translation>
    </message>
    <message>
        <source>Таблица запорного клапана — в литрах бака по чертежу: с температурой бака она не составляется.</source>
        <translation>The stop valve’s table holds the litres of the tank as drawn: it is not made with a tank temperature.</translation>
    </message>
    <message>
        <source>Таблица поплавка — в литрах бака по чертежу: с проливкой водой она не составляется.</source>
        <translation>The float’s table holds the litres of the tank as drawn: it is not made with a water draw.</translation>
    </message>
    <message>
        <source>Таблица запорного клапана — в литрах бака по чертежу: с проливкой водой она не составляется.</source>
        <translation>The stop valve’s table holds the litres of the tank as drawn: it is not made with a water draw.</translation>
    </message>
    <message>
        <source>Допуски и проливка водой не задаются вместе: проливка измеряет тот самый бак, чьи размеры оценивают допуски.</source>
        <translation>Tolerances and a water draw are not given together: the water draw measures the very tank whose dimensions the tolerances allow for.</translation>
    </message>
</context>
<context>
    <name>torotare::tools::TCertificateDialog</name>
    <message>
        <source>Сертификат</source>
        <translation>Certificate</translation>
    </message>
    <message>
        <source>Серийный &amp;номер:</source>
        <translation>Serial &amp;number:</translation>
    </message>
    <message>
        <source>&amp;Предел наполнения, %:</source>
        <translation>&amp;Fill limit, %:</translation>
    </message>
    <message>
        <source>Единица дл&amp;ины:</source>
        <translation>Length &amp;unit:</translation>
    </message>
    <message>
        <source>Единица объё&amp;ма:</source>
        <translation>Volu&amp;me unit:</translation>
    </message>
    <message>
        <source>Допуски</source>
        <translation>Tolerances</translation>
    </message>
    <message>
        <source>Наружный &amp;диаметр, ± мм:</source>
        <translation>Outer &amp;diameter, ± mm:</translation>
    </message>
    <message>
        <source>&amp;Внутренний диаметр, ± мм:</source>
        <translation>&amp;Inner diameter, ± mm:</translation>
    </message>
    <message>
        <source>В&amp;ысота, ± мм:</source>
        <translation>&amp;Height, ± mm:</translation>
    </message>
    <message>
        <source>&amp;Толщина стенки, ± мм:</source>
        <translation>&amp;Wall thickness, ± mm:</translation>
    </message>
    <message>
        <source>Температура</source>
        <translation>Temperature</translation>
    </message>
    <message>
        <source>&amp;Опорная температура, °C:</source>
        <translation>&amp;Reference temperature, °C:</translation>
    </message>
    <message>
        <source>Температура &amp;бака, °C:</source>
        <translation>&amp;Tank temperature, °C:</translation>
    </message>
    <message>
        <source>опорная</source>
        <translation>reference</translation>
    </message>
    <message>
        <source>Коэффициент р&amp;асширения, 1/K:</source>
        <translation>E&amp;xpansion coefficient, 1/K:</translation>
    </message>
    <message>
        <source>Проливка водой</source>
        <translation>Water draw</translation>
    </message>
    <message>
        <source>Об&amp;зор…</source>
        <translation>&amp;Browse…</translation>
    </message>
    <message>
        <source>&amp;Файл проливки:</source>
        <translation>Water-draw fi&amp;le:</translation>
    </message>
    <message>
        <source>Допустимое отклон&amp;ение, %:</source>
        <translation>Largest de&amp;viation, %:</translation>
    </message>
    <message>
        <source>Установка: %1</source>
        <translation>Mounting: %1</translation>
    </message>
    <message>
        <source>&amp;Сохранить PDF…</source>
        <translation>&amp;Save PDF…</translation>
    </message>
    <message>
        <source>Пе&amp;чать…</source>
        <translation>&amp;Print…</translation>
    </message>
    <message>
        <source>Страница 1 из %1</source>
        <translation>Page 1 of %1</translation>
    </message>
    <message>
        <source>Предел наполнения</source>
        <translation>Fill limit</translation>
    </message>
    <message>
        <source>Допуск наружного диаметра</source>
        <translation>Outer diameter tolerance</translation>
    </message>
    <message>
        <source>Допуск внутреннего диаметра</source>
        <translation>Inner diameter tolerance</translation>
    </message>
    <message>
        <source>Допуск высоты</source>
        <translation>Height tolerance</translation>
    </message>
    <message>
        <source>Допуск толщины стенки</source>
        <translation>Wall thickness tolerance</translation>
    </message>
    <message>
        <source>Опорная температура</source>
        <translation>Reference temperature</translation>
    </message>
    <message>
        <source>Температура бака</source>
        <translation>Tank temperature</translation>
    </message>
    <message>
        <source>Коэффициент расширения</source>
        <translation>Expansion coefficient</translation>
    </message>
    <message>
        <source>Допустимое отклонение</source>
        <translation>Largest deviation</translation>
    </message>
    <message>
        <source>Сохранить сертификат</source>
        <translation>Save the certificate</translation>
    </message>
    <message>
        <source>Документ PDF (*.pdf)</source>
        <translation>PDF document (*.pdf)</translation>
    </message>
    <message>
        <source>сертификат</source>
        <translation>certificate</translation>
    </message>
    <message>
        <source>Файл проливки</source>
        <translation>Water-draw file</translation>
    </message>
    <message>
        <source>Таблица CSV (*.csv)</source>
        <translation>CSV table (*.csv)</translation>
    </message>
    <message>
        <source>Все файлы (*)</source>
        <translation>All files (*)</translation>
    </message>
    <message>
        <source>Страницы</source>
        <translation>Pages</translation>
    </message>
    <message>
        <source>Поп&amp;лавок: таблица и шкала</source>
        <translation>&amp;Float gauge: table and dial</translation>
    </message>
    <message>
        <source>&amp;Запорный клапан: реальный предел наполнения</source>
        <translation>Stop &amp;valve: the real fill limit</translation>
    </message>
</context>
<context>
    <name>torotare::tools::TCurveDialog</name>
    <message>
        <source>Градуировочная кривая</source>
        <translation>Calibration curve</translation>
    </message>
    <message>
        <source>Градуировочная кривая № %1</source>
        <translation>Calibration curve No. %1</translation>
    </message>
    <message>
        <source>&amp;Сохранить…</source>
        <translation>&amp;Save…</translation>
    </message>
    <message>
        <source>Сохранить градуировочную кривую</source>
        <translation>Save the calibration curve</translation>
    </message>
    <message>
        <source>Рисунок PNG (*.png)</source>
        <translation>PNG picture (*.png)</translation>
    </message>
    <message>
        <source>Рисунок SVG (*.svg)</source>
        <translation>SVG drawing (*.svg)</translation>
    </message>
    <message>
        <source>кривая</source>
        <translation>curve</translation>
    </message>
</context>
<context>
    <name>torotare::tools::TLevelVolumeTool</name>
    <message>
        <source>Уровень и объём</source>
        <translation>Level and volume</translation>
    </message>
    <message>
        <source>Объём при уровне</source>
        <translation>Volume at a level</translation>
    </message>
    <message>
        <source>Доля полного объёма, %:</source>
        <translation>Share of the total, %:</translation>
    </message>
    <message>
        <source>Уровень для объёма</source>
        <translation>Level for a volume</translation>
    </message>
    <message>
        <source>Уровень для доли полного объёма</source>
        <translation>Level for a share of the total</translation>
    </message>
    <message>
        <source>&amp;Доля, %:</source>
        <translation>&amp;Share, %:</translation>
    </message>
    <message>
        <source>&amp;Уровень, %1:</source>
        <translation>&amp;Level, %1:</translation>
    </message>
    <message>
        <source>Объём, %1:</source>
        <translation>Volume, %1:</translation>
    </message>
    <message>
        <source>± %1 (k = 2):</source>
        <translation>± %1 (k = 2):</translation>
    </message>
    <message>
        <source>О&amp;бъём, %1:</source>
        <translation>&amp;Volume, %1:</translation>
    </message>
    <message>
        <source>Уровень, %1:</source>
        <translation>Level, %1:</translation>
    </message>
    <message>
        <source>Предел наполнения %1 %</source>
        <translation>Fill limit %1 %</translation>
    </message>
    <message>
        <source>Поля окна содержат значение, которое окно не приняло; ответы появятся, когда его исправят.</source>
        <translation>The window’s fields hold a value it refused; the answers will appear once it is corrected.</translation>
    </message>
    <message>
        <source>Бак %1 × %2 × %3 мм, стенка %4 мм</source>
        <translation>Tank %1 × %2 × %3 mm, wall %4 mm</translation>
    </message>
    <message>
        <source>Уровень не может быть меньше 0</source>
        <translation>The level cannot be below 0</translation>
    </message>
    <message>
        <source>Объём не может быть меньше 0</source>
        <translation>The volume cannot be below 0</translation>
    </message>
    <message>
        <source>Доля полного объёма — от 0 до 100 %</source>
        <translation>The share of the total is 0 to 100 %</translation>
    </message>
</context>
<context>
    <name>torotare::tools::TLineModelsModel</name>
    <message>
        <source>Строка</source>
        <translation>Line</translation>
    </message>
</context>
<context>
    <name>torotare::tools::TMountingDialog</name>
    <message>
        <source>Установка и поплавок</source>
        <translation>Mounting and float arm</translation>
    </message>
    <message>
        <source>Установка</source>
        <translation>Mounting</translation>
    </message>
    <message>
        <source>&amp;Наклон, °:</source>
        <translation>&amp;Tilt, °:</translation>
    </message>
    <message>
        <source>Низкая сторона к &amp;азимуту, °:</source>
        <translation>Low side toward &amp;azimuth, °:</translation>
    </message>
    <message>
        <source>&amp;Радиус датчика, мм:</source>
        <translation>&amp;Gauge radius, mm:</translation>
    </message>
    <message>
        <source>Запорный клапан</source>
        <translation>Stop valve</translation>
    </message>
    <message>
        <source>&amp;Высота закрытия, мм:</source>
        <translation>Stop &amp;height, mm:</translation>
    </message>
    <message>
        <source>Наклоны в &amp;таблице до, °:</source>
        <translation>Tilts in the table &amp;up to, °:</translation>
    </message>
    <message>
        <source>Поплавок</source>
        <translation>Float arm</translation>
    </message>
    <message>
        <source>&amp;Ось над дном, мм:</source>
        <translation>&amp;Pivot above the floor, mm:</translation>
    </message>
    <message>
        <source>Ры&amp;чаг, мм:</source>
        <translation>A&amp;rm, mm:</translation>
    </message>
    <message>
        <source>&amp;Шаг угла, °:</source>
        <translation>Angle &amp;step, °:</translation>
    </message>
    <message>
        <source>&amp;Сопротивление датчика, Ом:</source>
        <translation>Sender &amp;ohms:</translation>
    </message>
    <message>
        <source>Наклон</source>
        <translation>Tilt</translation>
    </message>
    <message>
        <source>Низкая сторона к азимуту</source>
        <translation>Low side toward azimuth</translation>
    </message>
    <message>
        <source>Радиус датчика</source>
        <translation>Gauge radius</translation>
    </message>
    <message>
        <source>Высота закрытия</source>
        <translation>Stop height</translation>
    </message>
    <message>
        <source>Наклоны в таблице до</source>
        <translation>Tilts in the table up to</translation>
    </message>
    <message>
        <source>целое число градусов</source>
        <translation>a whole number of degrees</translation>
    </message>
    <message>
        <source>Ось над дном</source>
        <translation>Pivot above the floor</translation>
    </message>
    <message>
        <source>Рычаг</source>
        <translation>Arm</translation>
    </message>
    <message>
        <source>Шаг угла</source>
        <translation>Angle step</translation>
    </message>
    <message>
        <source>Сопротивление датчика</source>
        <translation>Sender ohms</translation>
    </message>
    <message>
        <source>Сопротивление датчика: задайте оба конца</source>
        <translation>Sender ohms: give both ends</translation>
    </message>
</context>
<context>
    <name>torotare::tools::TProductLineTool</name>
    <message>
        <source>Модельный ряд</source>
        <translation>Product line</translation>
    </message>
    <message>
        <source>&amp;Файл:</source>
        <translation>&amp;File:</translation>
    </message>
    <message>
        <source>путь к файлу CSV; Enter читает его</source>
        <translation>the CSV file’s path; Enter reads it</translation>
    </message>
    <message>
        <source>О&amp;ткрыть…</source>
        <translation>&amp;Open…</translation>
    </message>
    <message>
        <source>Что записать</source>
        <translation>What to write</translation>
    </message>
    <message>
        <source>&amp;Рабочая книга:</source>
        <translation>&amp;Workbook:</translation>
    </message>
    <message>
        <source>лист на модель</source>
        <translation>a sheet per model</translation>
    </message>
    <message>
        <source>один длинный лист</source>
        <translation>one long sheet</translation>
    </message>
    <message>
        <source>&amp;Листы:</source>
        <translation>S&amp;heets:</translation>
    </message>
    <message>
        <source>&amp;Сертификаты (PDF):</source>
        <translation>&amp;Certificates (PDF):</translation>
    </message>
    <message>
        <source>&amp;Записать</source>
        <translation>W&amp;rite</translation>
    </message>
    <message>
        <source>От&amp;мена</source>
        <translation>C&amp;ancel</translation>
    </message>
    <message>
        <source>Таблица CSV (*.csv)</source>
        <translation>CSV table (*.csv)</translation>
    </message>
    <message>
        <source>Все файлы (*)</source>
        <translation>All files (*)</translation>
    </message>
    <message>
        <source>Чтение…</source>
        <translation>Reading…</translation>
    </message>
    <message>
        <source>Рабочая книга</source>
        <translation>Workbook</translation>
    </message>
    <message>
        <source>Книга Excel (*.xlsx)</source>
        <translation>Excel workbook (*.xlsx)</translation>
    </message>
    <message>
        <source>Книга Excel 97-2003 (*.xls)</source>
        <translation>Excel 97-2003 workbook (*.xls)</translation>
    </message>
    <message>
        <source>Сертификаты</source>
        <translation>Certificates</translation>
    </message>
    <message>
        <source>Документ PDF (*.pdf)</source>
        <translation>PDF document (*.pdf)</translation>
    </message>
    <message>
        <source>Запись…</source>
        <translation>Writing…</translation>
    </message>
    <message>
        <source>Чтение: %1 %</source>
        <translation>Reading: %1 %</translation>
    </message>
    <message>
        <source>Рабочая книга: %1 %</source>
        <translation>Workbook: %1 %</translation>
    </message>
    <message>
        <source>Сертификаты: %1 из %2</source>
        <translation>Certificates: %1 of %2</translation>
    </message>
    <message>
        <source>Файл не прочитан: записывать нечего.</source>
        <translation>The file was not read: nothing to write.</translation>
    </message>
    <message>
        <source>Моделей: %1</source>
        <translation>Models: %1</translation>
    </message>
    <message>
        <source>Чтение отменено.</source>
        <translation>Reading cancelled.</translation>
    </message>
    <message>
        <source>Записано.</source>
        <translation>Written.</translation>
    </message>
    <message>
        <source>Отменено: файлы остались как были.</source>
        <translation>Cancelled: the files are as they were.</translation>
    </message>
    <message>
        <source>Не записано: файлы остались как были.</source>
        <translation>Not written: the files are as they were.</translation>
    </message>
</context>
<context>
    <name>torotare::tools::TTablesDialog</name>
    <message>
        <source>Таблицы датчиков уровня</source>
        <translation>Gauge tables</translation>
    </message>
    <message>
        <source>Единица дл&amp;ины:</source>
        <translation>Length &amp;unit:</translation>
    </message>
    <message>
        <source>Единица объё&amp;ма:</source>
        <translation>Volu&amp;me unit:</translation>
    </message>
    <message>
        <source>Тарировочная</source>
        <translation>Tare table</translation>
    </message>
    <message>
        <source>По объёму</source>
        <translation>By volume</translation>
    </message>
    <message>
        <source>&amp;Шагов по высоте:</source>
        <translation>S&amp;teps over the height:</translation>
    </message>
    <message>
        <source>Равные шаги</source>
        <translation>Equal steps</translation>
    </message>
    <message>
        <source>Т&amp;очек:</source>
        <translation>&amp;Points:</translation>
    </message>
    <message>
        <source>&amp;Форма для устройства:</source>
        <translation>Device &amp;form:</translation>
    </message>
    <message>
        <source>Копировать &amp;текст</source>
        <translation>Copy &amp;text</translation>
    </message>
    <message>
        <source>Точки для датчика</source>
        <translation>Sender points</translation>
    </message>
    <message>
        <source>Поплавок</source>
        <translation>Float</translation>
    </message>
    <message>
        <source>Запорный клапан</source>
        <translation>Stop valve</translation>
    </message>
    <message>
        <source>&amp;Копировать</source>
        <translation>&amp;Copy</translation>
    </message>
    <message>
        <source>&amp;Сохранить…</source>
        <translation>&amp;Save…</translation>
    </message>
    <message>
        <source>&amp;Шаг объёма, %1:</source>
        <translation>Volume &amp;step, %1:</translation>
    </message>
    <message>
        <source>Шаг объёма не задан</source>
        <translation>No volume step is given</translation>
    </message>
    <message>
        <source>Рычаг поплавка задаётся в окне «Установка и поплавок».</source>
        <translation>The float’s arm is set in the “Mounting and float arm” window.</translation>
    </message>
    <message>
        <source>Наибольшая ошибка между точками: %1 %2 (%3 % полного объёма)</source>
        <translation>Largest error between the points: %1 %2 (%3 % of the total)</translation>
    </message>
    <message>
        <source>Клапан закрывается на уровне %1 %2. Больше всего: %3 % (наклон %4° к %5°); меньше всего: %6 % (наклон %7° к %8°).</source>
        <translation>The valve closes at a level of %1 %2. Most: %3 % (tilt %4° toward %5°); least: %6 % (tilt %7° toward %8°).</translation>
    </message>
</context>
<context>
    <name>torotare::tools::TTankTools</name>
    <message>
        <source>&amp;Уровень и объём…</source>
        <translation>&amp;Level and volume…</translation>
    </message>
    <message>
        <source>&amp;Сертификат…</source>
        <translation>&amp;Certificate…</translation>
    </message>
    <message>
        <source>Градуировочная &amp;кривая…</source>
        <translation>Calibration c&amp;urve…</translation>
    </message>
    <message>
        <source>&amp;Таблицы датчиков уровня…</source>
        <translation>&amp;Gauge tables…</translation>
    </message>
    <message>
        <source>Установка и поп&amp;лавок…</source>
        <translation>&amp;Mounting and float arm…</translation>
    </message>
    <message>
        <source>&amp;Модельный ряд…</source>
        <translation>P&amp;roduct line…</translation>
    </message>
    <message>
        <source>К&amp;опировать таблицу</source>
        <translation>C&amp;opy table</translation>
    </message>
    <message>
        <source>&amp;Печать…</source>
        <translation>&amp;Print…</translation>
    </message>
</context>
<context>
    <name>torotare::tools::TVolumeTips</name>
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
</TS>
