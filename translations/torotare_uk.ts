<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="uk_UA" sourcelanguage="ru_RU">
<context>
    <name>TCalibrationCurve</name>
    <message>
        <source>Градуировочная кривая</source>
        <translation>Градуювальна крива</translation>
    </message>
    <message>
        <source>Градуировочная кривая № %1</source>
        <translation>Градуювальна крива № %1</translation>
    </message>
    <message>
        <source>Уровень, %1</source>
        <translation>Рівень, %1</translation>
    </message>
    <message>
        <source>Объём, %1</source>
        <translation>Об’єм, %1</translation>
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
        <translation>нахил %1° до %2°</translation>
    </message>
    <message>
        <source>датчик на радиусе %1 мм</source>
        <translation>датчик на радіусі %1 мм</translation>
    </message>
    <message>
        <source>поплавок: ось на %1 мм, рычаг %2 мм</source>
        <translation>поплавок: вісь на %1 мм, важіль %2 мм</translation>
    </message>
</context>
<context>
    <name>TCertificateWriter</name>
    <message>
        <source>стр. %1 из %2</source>
        <translation>стор. %1 з %2</translation>
    </message>
    <message>
        <source>Дата выдачи: %1</source>
        <translation>Дата видачі: %1</translation>
    </message>
    <message>
        <source>%1 из %2</source>
        <translation>%1 з %2</translation>
    </message>
    <message>
        <source>Форма (ползунок)</source>
        <translation>Форма (повзунок)</translation>
    </message>
    <message>
        <source>Полнота (ползунок)</source>
        <translation>Повнота (повзунок)</translation>
    </message>
    <message>
        <source>(полуоси скруглений: по ширине × по высоте)</source>
        <translation>(півосі заокруглень: за шириною × за висотою)</translation>
    </message>
    <message>
        <source>Исходные данные</source>
        <translation>Вихідні дані</translation>
    </message>
    <message>
        <source>Полость</source>
        <translation>Порожнина</translation>
    </message>
    <message>
        <source>Сечение полости: наружная стенка слева, внутренняя справа</source>
        <translation>Переріз порожнини: зовнішня стінка ліворуч, внутрішня праворуч</translation>
    </message>
    <message>
        <source>Масштаб: 1 см = %1 мм</source>
        <translation>Масштаб: 1 см = %1 мм</translation>
    </message>
    <message>
        <source>Градуировочная кривая</source>
        <translation>Градуювальна крива</translation>
    </message>
    <message>
        <source>Градуировку выполнил: ______________________</source>
        <translation>Градуювання виконав: ______________________</translation>
    </message>
    <message>
        <source>Градуировочная таблица</source>
        <translation>Градуювальна таблиця</translation>
    </message>
    <message>
        <source>%1 № %2</source>
        <translation>%1 № %2</translation>
    </message>
    <message>
        <source>соответствует допуску ±%1 %</source>
        <translation>відповідає допуску ±%1 %</translation>
    </message>
    <message>
        <source>не соответствует допуску ±%1 %</source>
        <translation>не відповідає допуску ±%1 %</translation>
    </message>
    <message>
        <source>Метод</source>
        <translation>Метод</translation>
    </message>
    <message>
        <source>расчётный, по размерам</source>
        <translation>розрахунковий, за розмірами</translation>
    </message>
    <message>
        <source>Опорная температура</source>
        <translation>Опорна температура</translation>
    </message>
    <message>
        <source>%1 °C</source>
        <translation>%1 °C</translation>
    </message>
    <message>
        <source>Температура стенки</source>
        <translation>Температура стінки</translation>
    </message>
    <message>
        <source>%1 °C: объёмы ×(1 + 3α·(t − %2 °C)), α = %3·10⁻⁶ 1/K</source>
        <translation>%1 °C: об’єми ×(1 + 3α·(t − %2 °C)), α = %3·10⁻⁶ 1/K</translation>
    </message>
    <message>
        <source>Уровень отсчитывается</source>
        <translation>Рівень відлічується</translation>
    </message>
    <message>
        <source>Номинальная вместимость</source>
        <translation>Номінальна місткість</translation>
    </message>
    <message>
        <source>наружный диаметр ±%1</source>
        <translation>зовнішній діаметр ±%1</translation>
    </message>
    <message>
        <source>внутренний диаметр ±%1</source>
        <translation>внутрішній діаметр ±%1</translation>
    </message>
    <message>
        <source>высота ±%1</source>
        <translation>висота ±%1</translation>
    </message>
    <message>
        <source>толщина стенки ±%1</source>
        <translation>товщина стінки ±%1</translation>
    </message>
    <message>
        <source>Неопределённость</source>
        <translation>Невизначеність</translation>
    </message>
    <message>
        <source>Градуировка</source>
        <translation>Градуювання</translation>
    </message>
    <message>
        <source>Проверил: ______________________</source>
        <translation>Перевірив: ______________________</translation>
    </message>
    <message>
        <source>Дата: ______________</source>
        <translation>Дата: ______________</translation>
    </message>
    <message>
        <source>Измерено и рассчитано</source>
        <translation>Виміряно і розраховано</translation>
    </message>
    <message>
        <source>Измерено и рассчитано (продолжение)</source>
        <translation>Виміряно і розраховано (продовження)</translation>
    </message>
    <message>
        <source>Наибольшее отклонение %1 % (точка %2): соответствует допуску ±%3 %</source>
        <translation>Найбільше відхилення %1 % (точка %2): відповідає допуску ±%3 %</translation>
    </message>
    <message>
        <source>Наибольшее отклонение %1 % (точка %2): не соответствует допуску ±%3 %</source>
        <translation>Найбільше відхилення %1 % (точка %2): не відповідає допуску ±%3 %</translation>
    </message>
    <message>
        <source>Градуировочная кривая и измеренные точки</source>
        <translation>Градуювальна крива та виміряні точки</translation>
    </message>
    <message>
        <source>№</source>
        <translation>№</translation>
    </message>
    <message>
        <source>Полный объём: %1 %2</source>
        <translation>Повний об’єм: %1 %2</translation>
    </message>
    <message>
        <source>Наружный диаметр, %1</source>
        <translation>Зовнішній діаметр, %1</translation>
    </message>
    <message>
        <source>Внутренний диаметр, %1</source>
        <translation>Внутрішній діаметр, %1</translation>
    </message>
    <message>
        <source>Высота, %1</source>
        <translation>Висота, %1</translation>
    </message>
    <message>
        <source>Толщина стенки, %1</source>
        <translation>Товщина стінки, %1</translation>
    </message>
    <message>
        <source>Шаг уровня, %1</source>
        <translation>Крок рівня, %1</translation>
    </message>
    <message>
        <source>Плотность жидкости, кг/л</source>
        <translation>Густина рідини, кг/л</translation>
    </message>
    <message>
        <source>Наружный радиус, %1</source>
        <translation>Зовнішній радіус, %1</translation>
    </message>
    <message>
        <source>Внутренний радиус, %1</source>
        <translation>Внутрішній радіус, %1</translation>
    </message>
    <message>
        <source>Наружное скругление, %1</source>
        <translation>Зовнішнє заокруглення, %1</translation>
    </message>
    <message>
        <source>Внутреннее скругление, %1</source>
        <translation>Внутрішнє заокруглення, %1</translation>
    </message>
    <message>
        <source>Предел заполнения %1 %: уровень %2 %3, объём %4 %5</source>
        <translation>Межа заповнення %1 %: рівень %2 %3, об’єм %4 %5</translation>
    </message>
    <message>
        <source>Масса жидкости при пределе заполнения: %1 кг</source>
        <translation>Маса рідини на межі заповнення: %1 кг</translation>
    </message>
    <message>
        <source>Заполненный до предела при %1 °C, бак не заполнится жидкостью и при 60 °C</source>
        <translation>Заповнений до межі при %1 °C, бак не заповниться рідиною і при 60 °C</translation>
    </message>
    <message>
        <source>Заполненный до предела при %1 °C, бак заполнится жидкостью при %2 °C</source>
        <translation>Заповнений до межі при %1 °C, бак заповниться рідиною при %2 °C</translation>
    </message>
    <message>
        <source>%1 % — %2 %3</source>
        <translation>%1 % — %2 %3</translation>
    </message>
    <message>
        <source>объёмный (налив воды): точек %1, K = %2, δ = %3 %6, наибольшее отклонение %4 % — %5</source>
        <translation>об’ємний (налив води): точок %1, K = %2, δ = %3 %6, найбільше відхилення %4 % — %5</translation>
    </message>
    <message>
        <source>от дна полости, на толщину стенки (%1 %2) выше наружного дна</source>
        <translation>від дна порожнини, на товщину стінки (%1 %2) вище зовнішнього дна</translation>
    </message>
    <message>
        <source>; нуль шкалы уровнемера на %1 %2 выше дна</source>
        <translation>; нуль шкали рівнеміра на %1 %2 вище дна</translation>
    </message>
    <message>
        <source>; нуль шкалы уровнемера на %1 %2 ниже дна</source>
        <translation>; нуль шкали рівнеміра на %1 %2 нижче дна</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>Допуски, %1</source>
        <translation>Допуски, %1</translation>
    </message>
    <message>
        <source>полного объёма ±%1 %3 (k = 2); наихудший случай ±%2 %3</source>
        <translation>повного об’єму ±%1 %3 (k = 2); найгірший випадок ±%2 %3</translation>
    </message>
    <message>
        <source>K = %1, δ = %2 %3: при показании уровнемера h полость держит K·V(h + δ), где V — объём по чертежу</source>
        <translation>K = %1, δ = %2 %3: за показу рівнеміра h порожнина вміщує K·V(h + δ), де V — об’єм за кресленням</translation>
    </message>
    <message>
        <source>Уровень, %1</source>
        <translation>Рівень, %1</translation>
    </message>
    <message>
        <source>Измерено, %1</source>
        <translation>Виміряно, %1</translation>
    </message>
    <message>
        <source>Рассчитано, %1</source>
        <translation>Розраховано, %1</translation>
    </message>
    <message>
        <source>Разность, %1</source>
        <translation>Різниця, %1</translation>
    </message>
    <message>
        <source>Разность, %</source>
        <translation>Різниця, %</translation>
    </message>
</context>
<context>
    <name>TColumns</name>
    <message>
        <source>мм</source>
        <translation>мм</translation>
    </message>
    <message>
        <source>см</source>
        <translation>см</translation>
    </message>
    <message>
        <source>дюймы</source>
        <translation>дюйми</translation>
    </message>
    <message>
        <source>Литры</source>
        <translation>Літри</translation>
    </message>
    <message>
        <source>м³</source>
        <translation>м³</translation>
    </message>
    <message>
        <source>Галлоны США</source>
        <translation>Галони США</translation>
    </message>
    <message>
        <source>Англ. галлоны</source>
        <translation>Англ. галони</translation>
    </message>
    <message>
        <source>кг</source>
        <translation>кг</translation>
    </message>
    <message>
        <source>дюйм</source>
        <translation>дюйм</translation>
    </message>
    <message>
        <source>л</source>
        <translation>л</translation>
    </message>
    <message>
        <source>гал США</source>
        <translation>гал США</translation>
    </message>
    <message>
        <source>англ. гал</source>
        <translation>англ. гал</translation>
    </message>
    <message>
        <source>Ом</source>
        <translation>Ом</translation>
    </message>
    <message>
        <source>№</source>
        <translation>№</translation>
    </message>
    <message>
        <source>Уровень, %</source>
        <translation>Рівень, %</translation>
    </message>
    <message>
        <source>Объём, %</source>
        <translation>Об&apos;єм, %</translation>
    </message>
    <message>
        <source>± %1 (k = 2)</source>
        <translation>± %1 (k = 2)</translation>
    </message>
    <message>
        <source>Наклон, %1</source>
        <translation>Нахил, %1</translation>
    </message>
    <message>
        <source>к 0°, %1</source>
        <translation>до 0°, %1</translation>
    </message>
    <message>
        <source>к 90°, %1</source>
        <translation>до 90°, %1</translation>
    </message>
    <message>
        <source>к 180°, %1</source>
        <translation>до 180°, %1</translation>
    </message>
    <message>
        <source>Угол, %1</source>
        <translation>Кут, %1</translation>
    </message>
    <message>
        <source>Высота, %1</source>
        <translation>Висота, %1</translation>
    </message>
    <message>
        <source>Радиус, %1</source>
        <translation>Радіус, %1</translation>
    </message>
    <message>
        <source>Азимут, %1</source>
        <translation>Азимут, %1</translation>
    </message>
    <message>
        <source>Уровень, %1</source>
        <translation>Рівень, %1</translation>
    </message>
    <message>
        <source>Сопротивление, %1</source>
        <translation>Опір, %1</translation>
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
        <translation>Шкала поплавкового покажчика</translation>
    </message>
    <message>
        <source>Шкала поплавкового указателя № %1</source>
        <translation>Шкала поплавкового покажчика № %1</translation>
    </message>
    <message>
        <source>%1 — предел заполнения</source>
        <translation>%1 — межа заповнення</translation>
    </message>
    <message>
        <source>0° — рычаг вниз, углы растут против часовой стрелки</source>
        <translation>0° — важіль донизу, кути зростають проти годинникової стрілки</translation>
    </message>
    <message>
        <source>; * поплавок у конца хода</source>
        <translation>; * поплавок на кінці ходу</translation>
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
    <name>TMountingPages</name>
    <message>
        <source>Реальный предел заполнения</source>
        <translation>Реальна межа заповнення</translation>
    </message>
    <message>
        <source>Наибольшее наполнение, худший случай: %1</source>
        <translation>Найбільше наповнення, найгірший випадок: %1</translation>
    </message>
    <message>
        <source>Наименьшее наполнение: %1</source>
        <translation>Найменше наповнення: %1</translation>
    </message>
    <message>
        <source>Поплавковый указатель уровня</source>
        <translation>Поплавковий покажчик рівня</translation>
    </message>
    <message>
        <source>Бак наклонён на %1°, нижняя сторона под азимутом %2° от указателя: поплавок лежит на наклонной поверхности жидкости, уровень у указателя — там, где её плоскость пересекает его вертикаль.</source>
        <translation>Бак нахилений на %1°, нижній бік під азимутом %2° від покажчика: поплавок лежить на похилій поверхні рідини, рівень біля покажчика — там, де її площина перетинає його вертикаль.</translation>
    </message>
    <message>
        <source>Датчик: %1 Ом при наименьшем угле, %2 Ом при наибольшем, линейно по углу.</source>
        <translation>Датчик: %1 Ом при найменшому куті, %2 Ом при найбільшому, лінійно за кутом.</translation>
    </message>
    <message>
        <source>Объём, %</source>
        <translation>Об’єм, %</translation>
    </message>
    <message>
        <source>Угол, °</source>
        <translation>Кут, °</translation>
    </message>
    <message>
        <source>Поплавок</source>
        <translation>Поплавок</translation>
    </message>
    <message>
        <source>плавает</source>
        <translation>плаває</translation>
    </message>
    <message>
        <source>у конца хода</source>
        <translation>на кінці ходу</translation>
    </message>
    <message>
        <source>Отметки шкалы</source>
        <translation>Позначки шкали</translation>
    </message>
    <message>
        <source>Поплавковый указатель: угол рычага, положение поплавка и объём</source>
        <translation>Поплавковий покажчик: кут важеля, положення поплавка та об’єм</translation>
    </message>
    <message>
        <source>%1 % (%2 %3) при наклоне %4° нижней стороной к %5° (строка %6°, столбец %7°)</source>
        <translation>%1 % (%2 %3) при нахилі %4° нижнім боком до %5° (рядок %6°, стовпець %7°)</translation>
    </message>
    <message>
        <source>Запорный клапан закрывается, когда жидкость у указателя уровня (на радиусе %1 %2 от оси бака) достигает высоты %3 %2. Таблица даёт долю полного объёма (%4 %5), которую бак вмещает в этот момент, при наклоне на каждый целый градус; нижняя сторона бака — под азимутом 0° (у указателя), 90° или 180° от указателя; при отрицательном наклоне бак наклонён в обратную сторону.</source>
        <translation>Запірний клапан закривається, коли рідина біля покажчика рівня (на радіусі %1 %2 від осі бака) досягає висоти %3 %2. Таблиця дає частку повного об’єму (%4 %5), яку бак вміщує в цю мить, при нахилі на кожен цілий градус; нижній бік бака — під азимутом 0° (біля покажчика), 90° або 180° від покажчика; при від’ємному нахилі бак нахилений у протилежний бік.</translation>
    </message>
    <message>
        <source>Ось рычага — на высоте %1 %2 над дном у указателя, на радиусе %3 %2 от оси бака; рычаг длиной %4 %2 (от оси до центра поплавка) качается в вертикальной плоскости, касательной к кольцу; 0° — рычаг вниз, углы растут к растущему азимуту. Ход поплавка: от %5° до %6°.</source>
        <translation>Вісь важеля — на висоті %1 %2 над дном біля покажчика, на радіусі %3 %2 від осі бака; важіль довжиною %4 %2 (від осі до центра поплавка) хитається у вертикальній площині, дотичній до кільця; 0° — важіль донизу, кути зростають у бік зростання азимута. Хід поплавка: від %5° до %6°.</translation>
    </message>
</context>
<context>
    <name>TMountingTexts</name>
    <message>
        <source>Установка: наклон %1°, нижняя сторона под азимутом %2° от указателя уровня; указатель на радиусе %3 %4 от оси бака</source>
        <translation>Встановлення: нахил %1°, нижній бік під азимутом %2° від покажчика рівня; покажчик на радіусі %3 %4 від осі бака</translation>
    </message>
    <message>
        <source>При показании 0 в баке уже %1 %2, при показании %3 %4 недостаёт %5 %2; бак заполняется от показания %6 до %7 %4</source>
        <translation>При показі 0 у баку вже %1 %2, при показі %3 %4 бракує %5 %2; бак заповнюється від показу %6 до %7 %4</translation>
    </message>
</context>
<context>
    <name>TTablesDialog</name>
    <message>
        <source>Таблица CSV (*.csv)</source>
        <translation>Таблиця CSV (*.csv)</translation>
    </message>
    <message>
        <source>Книга Excel (*.xlsx)</source>
        <translation>Книга Excel (*.xlsx)</translation>
    </message>
    <message>
        <source>Книга Excel 97-2003 (*.xls)</source>
        <translation>Книга Excel 97-2003 (*.xls)</translation>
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
        <translation>від %1 до %2</translation>
    </message>
    <message>
        <source>не меньше %1</source>
        <translation>не менше %1</translation>
    </message>
    <message>
        <source>не больше %1</source>
        <translation>не більше %1</translation>
    </message>
</context>
<context>
    <name>TToolRun</name>
    <message>
        <source>Проливка водой и наклон не задаются вместе: проливка градуирует бак, стоящий ровно.</source>
        <translation>Проливання водою й нахил не задаються разом: проливання градуює бак, що стоїть рівно.</translation>
    </message>
    <message>
        <source>Таблица поплавка — в литрах бака по чертежу: с температурой бака она не составляется.</source>
        <translation>Таблиця поплавка — у літрах бака за кресленням: з температурою бака вона не складається.</translation>
    </message>
    <message>
        <source>Таблица запорного клапана — в литрах бака по чертежу: с температурой бака она не составляется.</source>
        <translation>Таблиця запірного клапана — у літрах бака за кресленням: з температурою бака вона не складається.</translation>
    </message>
    <message>
        <source>Таблица поплавка — в литрах бака по чертежу: с проливкой водой она не составляется.</source>
        <translation>Таблиця поплавка — у літрах бака за кресленням: з проливанням водою вона не складається.</translation>
    </message>
    <message>
        <source>Таблица запорного клапана — в литрах бака по чертежу: с проливкой водой она не составляется.</source>
        <translation>Таблиця запірного клапана — у літрах бака за кресленням: з проливанням водою вона не складається.</translation>
    </message>
    <message>
        <source>Допуски и проливка водой не задаются вместе: проливка измеряет тот самый бак, чьи размеры оценивают допуски.</source>
        <translation>Допуски й проливання водою не задаються разом: проливання вимірює той самий бак, чиї розміри оцінюють допуски.</translation>
    </message>
</context>
<context>
    <name>torotare::tools::TCertificateDialog</name>
    <message>
        <source>Сертификат</source>
        <translation>Сертифікат</translation>
    </message>
    <message>
        <source>Серийный &amp;номер:</source>
        <translation>Серійний &amp;номер:</translation>
    </message>
    <message>
        <source>&amp;Предел наполнения, %:</source>
        <translation>&amp;Межа заповнення, %:</translation>
    </message>
    <message>
        <source>Единица дл&amp;ины:</source>
        <translation>Одиниця дов&amp;жини:</translation>
    </message>
    <message>
        <source>Единица объё&amp;ма:</source>
        <translation>Одиниця об’&amp;єму:</translation>
    </message>
    <message>
        <source>Допуски</source>
        <translation>Допуски</translation>
    </message>
    <message>
        <source>Наружный &amp;диаметр, ± мм:</source>
        <translation>Зовнішній &amp;діаметр, ± мм:</translation>
    </message>
    <message>
        <source>&amp;Внутренний диаметр, ± мм:</source>
        <translation>&amp;Внутрішній діаметр, ± мм:</translation>
    </message>
    <message>
        <source>В&amp;ысота, ± мм:</source>
        <translation>Ви&amp;сота, ± мм:</translation>
    </message>
    <message>
        <source>&amp;Толщина стенки, ± мм:</source>
        <translation>&amp;Товщина стінки, ± мм:</translation>
    </message>
    <message>
        <source>Температура</source>
        <translation>Температура</translation>
    </message>
    <message>
        <source>&amp;Опорная температура, °C:</source>
        <translation>&amp;Опорна температура, °C:</translation>
    </message>
    <message>
        <source>Температура &amp;бака, °C:</source>
        <translation>Температура &amp;бака, °C:</translation>
    </message>
    <message>
        <source>опорная</source>
        <translation>опорна</translation>
    </message>
    <message>
        <source>Коэффициент р&amp;асширения, 1/K:</source>
        <translation>Коефіцієнт розширенн&amp;я, 1/K:</translation>
    </message>
    <message>
        <source>Проливка водой</source>
        <translation>Проливання водою</translation>
    </message>
    <message>
        <source>Об&amp;зор…</source>
        <translation>О&amp;гляд…</translation>
    </message>
    <message>
        <source>&amp;Файл проливки:</source>
        <translation>&amp;Файл проливання:</translation>
    </message>
    <message>
        <source>Допустимое отклон&amp;ение, %:</source>
        <translation>Допустиме від&amp;хилення, %:</translation>
    </message>
    <message>
        <source>Установка: %1</source>
        <translation>Встановлення: %1</translation>
    </message>
    <message>
        <source>&amp;Сохранить PDF…</source>
        <translation>&amp;Зберегти PDF…</translation>
    </message>
    <message>
        <source>Пе&amp;чать…</source>
        <translation>Дру&amp;к…</translation>
    </message>
    <message>
        <source>Страница 1 из %1</source>
        <translation>Сторінка 1 з %1</translation>
    </message>
    <message>
        <source>Предел наполнения</source>
        <translation>Межа заповнення</translation>
    </message>
    <message>
        <source>Допуск наружного диаметра</source>
        <translation>Допуск зовнішнього діаметра</translation>
    </message>
    <message>
        <source>Допуск внутреннего диаметра</source>
        <translation>Допуск внутрішнього діаметра</translation>
    </message>
    <message>
        <source>Допуск высоты</source>
        <translation>Допуск висоти</translation>
    </message>
    <message>
        <source>Допуск толщины стенки</source>
        <translation>Допуск товщини стінки</translation>
    </message>
    <message>
        <source>Опорная температура</source>
        <translation>Опорна температура</translation>
    </message>
    <message>
        <source>Температура бака</source>
        <translation>Температура бака</translation>
    </message>
    <message>
        <source>Коэффициент расширения</source>
        <translation>Коефіцієнт розширення</translation>
    </message>
    <message>
        <source>Допустимое отклонение</source>
        <translation>Допустиме відхилення</translation>
    </message>
    <message>
        <source>Сохранить сертификат</source>
        <translation>Зберегти сертифікат</translation>
    </message>
    <message>
        <source>Документ PDF (*.pdf)</source>
        <translation>Документ PDF (*.pdf)</translation>
    </message>
    <message>
        <source>сертификат</source>
        <translation>сертифікат</translation>
    </message>
    <message>
        <source>Файл проливки</source>
        <translation>Файл проливання</translation>
    </message>
    <message>
        <source>Таблица CSV (*.csv)</source>
        <translation>Таблиця CSV (*.csv)</translation>
    </message>
    <message>
        <source>Все файлы (*)</source>
        <translation>Усі файли (*)</translation>
    </message>
    <message>
        <source>Страницы</source>
        <translation>Сторінки</translation>
    </message>
    <message>
        <source>Поп&amp;лавок: таблица и шкала</source>
        <translation>Поп&amp;лавок: таблиця і шкала</translation>
    </message>
    <message>
        <source>&amp;Запорный клапан: реальный предел наполнения</source>
        <translation>&amp;Запірний клапан: реальна межа наповнення</translation>
    </message>
</context>
<context>
    <name>torotare::tools::TCurveDialog</name>
    <message>
        <source>Градуировочная кривая</source>
        <translation>Градуювальна крива</translation>
    </message>
    <message>
        <source>Градуировочная кривая № %1</source>
        <translation>Градуювальна крива № %1</translation>
    </message>
    <message>
        <source>&amp;Сохранить…</source>
        <translation>&amp;Зберегти…</translation>
    </message>
    <message>
        <source>Сохранить градуировочную кривую</source>
        <translation>Зберегти градуювальну криву</translation>
    </message>
    <message>
        <source>Рисунок PNG (*.png)</source>
        <translation>Зображення PNG (*.png)</translation>
    </message>
    <message>
        <source>Рисунок SVG (*.svg)</source>
        <translation>Зображення SVG (*.svg)</translation>
    </message>
    <message>
        <source>кривая</source>
        <translation>крива</translation>
    </message>
</context>
<context>
    <name>torotare::tools::TLevelVolumeTool</name>
    <message>
        <source>Уровень и объём</source>
        <translation>Рівень і об’єм</translation>
    </message>
    <message>
        <source>Объём при уровне</source>
        <translation>Об’єм при рівні</translation>
    </message>
    <message>
        <source>Доля полного объёма, %:</source>
        <translation>Частка повного об’єму, %:</translation>
    </message>
    <message>
        <source>Уровень для объёма</source>
        <translation>Рівень для об’єму</translation>
    </message>
    <message>
        <source>Уровень для доли полного объёма</source>
        <translation>Рівень для частки повного об’єму</translation>
    </message>
    <message>
        <source>&amp;Доля, %:</source>
        <translation>&amp;Частка, %:</translation>
    </message>
    <message>
        <source>&amp;Уровень, %1:</source>
        <translation>&amp;Рівень, %1:</translation>
    </message>
    <message>
        <source>Объём, %1:</source>
        <translation>Об’єм, %1:</translation>
    </message>
    <message>
        <source>± %1 (k = 2):</source>
        <translation>± %1 (k = 2):</translation>
    </message>
    <message>
        <source>О&amp;бъём, %1:</source>
        <translation>О&amp;б’єм, %1:</translation>
    </message>
    <message>
        <source>Уровень, %1:</source>
        <translation>Рівень, %1:</translation>
    </message>
    <message>
        <source>Предел наполнения %1 %</source>
        <translation>Межа заповнення %1 %</translation>
    </message>
    <message>
        <source>Поля окна содержат значение, которое окно не приняло; ответы появятся, когда его исправят.</source>
        <translation>Поля вікна містять значення, яке вікно не прийняло; відповіді з’являться, коли його виправлять.</translation>
    </message>
    <message>
        <source>Бак %1 × %2 × %3 мм, стенка %4 мм</source>
        <translation>Бак %1 × %2 × %3 мм, стінка %4 мм</translation>
    </message>
    <message>
        <source>Уровень не может быть меньше 0</source>
        <translation>Рівень не може бути меншим за 0</translation>
    </message>
    <message>
        <source>Объём не может быть меньше 0</source>
        <translation>Об’єм не може бути меншим за 0</translation>
    </message>
    <message>
        <source>Доля полного объёма — от 0 до 100 %</source>
        <translation>Частка повного об’єму — від 0 до 100 %</translation>
    </message>
</context>
<context>
    <name>torotare::tools::TLineModelsModel</name>
    <message>
        <source>Строка</source>
        <translation>Рядок</translation>
    </message>
</context>
<context>
    <name>torotare::tools::TMountingDialog</name>
    <message>
        <source>Установка и поплавок</source>
        <translation>Встановлення і поплавок</translation>
    </message>
    <message>
        <source>Установка</source>
        <translation>Встановлення</translation>
    </message>
    <message>
        <source>&amp;Наклон, °:</source>
        <translation>&amp;Нахил, °:</translation>
    </message>
    <message>
        <source>Низкая сторона к &amp;азимуту, °:</source>
        <translation>Низький бік до &amp;азимута, °:</translation>
    </message>
    <message>
        <source>&amp;Радиус датчика, мм:</source>
        <translation>&amp;Радіус датчика, мм:</translation>
    </message>
    <message>
        <source>Запорный клапан</source>
        <translation>Запірний клапан</translation>
    </message>
    <message>
        <source>&amp;Высота закрытия, мм:</source>
        <translation>&amp;Висота закриття, мм:</translation>
    </message>
    <message>
        <source>Наклоны в &amp;таблице до, °:</source>
        <translation>Нахили в &amp;таблиці до, °:</translation>
    </message>
    <message>
        <source>Поплавок</source>
        <translation>Поплавок</translation>
    </message>
    <message>
        <source>&amp;Ось над дном, мм:</source>
        <translation>В&amp;ісь над дном, мм:</translation>
    </message>
    <message>
        <source>Ры&amp;чаг, мм:</source>
        <translation>Ва&amp;жіль, мм:</translation>
    </message>
    <message>
        <source>&amp;Шаг угла, °:</source>
        <translation>&amp;Крок кута, °:</translation>
    </message>
    <message>
        <source>&amp;Сопротивление датчика, Ом:</source>
        <translation>&amp;Опір датчика, Ом:</translation>
    </message>
    <message>
        <source>Наклон</source>
        <translation>Нахил</translation>
    </message>
    <message>
        <source>Низкая сторона к азимуту</source>
        <translation>Низький бік до азимута</translation>
    </message>
    <message>
        <source>Радиус датчика</source>
        <translation>Радіус датчика</translation>
    </message>
    <message>
        <source>Высота закрытия</source>
        <translation>Висота закриття</translation>
    </message>
    <message>
        <source>Наклоны в таблице до</source>
        <translation>Нахили в таблиці до</translation>
    </message>
    <message>
        <source>целое число градусов</source>
        <translation>ціле число градусів</translation>
    </message>
    <message>
        <source>Ось над дном</source>
        <translation>Вісь над дном</translation>
    </message>
    <message>
        <source>Рычаг</source>
        <translation>Важіль</translation>
    </message>
    <message>
        <source>Шаг угла</source>
        <translation>Крок кута</translation>
    </message>
    <message>
        <source>Сопротивление датчика</source>
        <translation>Опір датчика</translation>
    </message>
    <message>
        <source>Сопротивление датчика: задайте оба конца</source>
        <translation>Опір датчика: задайте обидва кінці</translation>
    </message>
</context>
<context>
    <name>torotare::tools::TProductLineTool</name>
    <message>
        <source>Модельный ряд</source>
        <translation>Модельний ряд</translation>
    </message>
    <message>
        <source>&amp;Файл:</source>
        <translation>&amp;Файл:</translation>
    </message>
    <message>
        <source>путь к файлу CSV; Enter читает его</source>
        <translation>шлях до файлу CSV; Enter читає його</translation>
    </message>
    <message>
        <source>О&amp;ткрыть…</source>
        <translation>&amp;Відкрити…</translation>
    </message>
    <message>
        <source>Что записать</source>
        <translation>Що записати</translation>
    </message>
    <message>
        <source>&amp;Рабочая книга:</source>
        <translation>&amp;Робоча книга:</translation>
    </message>
    <message>
        <source>лист на модель</source>
        <translation>аркуш на модель</translation>
    </message>
    <message>
        <source>один длинный лист</source>
        <translation>один довгий аркуш</translation>
    </message>
    <message>
        <source>&amp;Листы:</source>
        <translation>&amp;Аркуші:</translation>
    </message>
    <message>
        <source>&amp;Сертификаты (PDF):</source>
        <translation>&amp;Сертифікати (PDF):</translation>
    </message>
    <message>
        <source>&amp;Записать</source>
        <translation>&amp;Записати</translation>
    </message>
    <message>
        <source>От&amp;мена</source>
        <translation>Скасуват&amp;и</translation>
    </message>
    <message>
        <source>Таблица CSV (*.csv)</source>
        <translation>Таблиця CSV (*.csv)</translation>
    </message>
    <message>
        <source>Все файлы (*)</source>
        <translation>Усі файли (*)</translation>
    </message>
    <message>
        <source>Чтение…</source>
        <translation>Читання…</translation>
    </message>
    <message>
        <source>Рабочая книга</source>
        <translation>Робоча книга</translation>
    </message>
    <message>
        <source>Книга Excel (*.xlsx)</source>
        <translation>Книга Excel (*.xlsx)</translation>
    </message>
    <message>
        <source>Книга Excel 97-2003 (*.xls)</source>
        <translation>Книга Excel 97-2003 (*.xls)</translation>
    </message>
    <message>
        <source>Сертификаты</source>
        <translation>Сертифікати</translation>
    </message>
    <message>
        <source>Документ PDF (*.pdf)</source>
        <translation>Документ PDF (*.pdf)</translation>
    </message>
    <message>
        <source>Запись…</source>
        <translation>Запис…</translation>
    </message>
    <message>
        <source>Чтение: %1 %</source>
        <translation>Читання: %1 %</translation>
    </message>
    <message>
        <source>Рабочая книга: %1 %</source>
        <translation>Робоча книга: %1 %</translation>
    </message>
    <message>
        <source>Сертификаты: %1 из %2</source>
        <translation>Сертифікати: %1 з %2</translation>
    </message>
    <message>
        <source>Файл не прочитан: записывать нечего.</source>
        <translation>Файл не прочитано: записувати нічого.</translation>
    </message>
    <message>
        <source>Моделей: %1</source>
        <translation>Моделей: %1</translation>
    </message>
    <message>
        <source>Чтение отменено.</source>
        <translation>Читання скасовано.</translation>
    </message>
    <message>
        <source>Записано.</source>
        <translation>Записано.</translation>
    </message>
    <message>
        <source>Отменено: файлы остались как были.</source>
        <translation>Скасовано: файли залишилися як були.</translation>
    </message>
    <message>
        <source>Не записано: файлы остались как были.</source>
        <translation>Не записано: файли залишилися як були.</translation>
    </message>
</context>
<context>
    <name>torotare::tools::TTablesDialog</name>
    <message>
        <source>Таблицы датчиков уровня</source>
        <translation>Таблиці датчиків рівня</translation>
    </message>
    <message>
        <source>Единица дл&amp;ины:</source>
        <translation>Одиниця дов&amp;жини:</translation>
    </message>
    <message>
        <source>Единица объё&amp;ма:</source>
        <translation>Одиниця об’&amp;єму:</translation>
    </message>
    <message>
        <source>Тарировочная</source>
        <translation>Тарувальна</translation>
    </message>
    <message>
        <source>По объёму</source>
        <translation>За об’ємом</translation>
    </message>
    <message>
        <source>&amp;Шагов по высоте:</source>
        <translation>К&amp;років за висотою:</translation>
    </message>
    <message>
        <source>Равные шаги</source>
        <translation>Рівні кроки</translation>
    </message>
    <message>
        <source>Т&amp;очек:</source>
        <translation>Т&amp;очок:</translation>
    </message>
    <message>
        <source>&amp;Форма для устройства:</source>
        <translation>&amp;Форма для пристрою:</translation>
    </message>
    <message>
        <source>Копировать &amp;текст</source>
        <translation>Копіювати &amp;текст</translation>
    </message>
    <message>
        <source>Точки для датчика</source>
        <translation>Точки для датчика</translation>
    </message>
    <message>
        <source>Поплавок</source>
        <translation>Поплавок</translation>
    </message>
    <message>
        <source>Запорный клапан</source>
        <translation>Запірний клапан</translation>
    </message>
    <message>
        <source>&amp;Копировать</source>
        <translation>&amp;Копіювати</translation>
    </message>
    <message>
        <source>&amp;Сохранить…</source>
        <translation>&amp;Зберегти…</translation>
    </message>
    <message>
        <source>&amp;Шаг объёма, %1:</source>
        <translation>&amp;Крок об’єму, %1:</translation>
    </message>
    <message>
        <source>Шаг объёма не задан</source>
        <translation>Крок об’єму не задано</translation>
    </message>
    <message>
        <source>Рычаг поплавка задаётся в окне «Установка и поплавок».</source>
        <translation>Важіль поплавка задається у вікні «Встановлення і поплавок».</translation>
    </message>
    <message>
        <source>Наибольшая ошибка между точками: %1 %2 (%3 % полного объёма)</source>
        <translation>Найбільша похибка між точками: %1 %2 (%3 % повного об’єму)</translation>
    </message>
    <message>
        <source>Клапан закрывается на уровне %1 %2. Больше всего: %3 % (наклон %4° к %5°); меньше всего: %6 % (наклон %7° к %8°).</source>
        <translation>Клапан закривається на рівні %1 %2. Найбільше: %3 % (нахил %4° до %5°); найменше: %6 % (нахил %7° до %8°).</translation>
    </message>
</context>
<context>
    <name>torotare::tools::TTankTools</name>
    <message>
        <source>&amp;Уровень и объём…</source>
        <translation>&amp;Рівень і об’єм…</translation>
    </message>
    <message>
        <source>&amp;Сертификат…</source>
        <translation>&amp;Сертифікат…</translation>
    </message>
    <message>
        <source>Градуировочная &amp;кривая…</source>
        <translation>Градуювальна &amp;крива…</translation>
    </message>
    <message>
        <source>&amp;Таблицы датчиков уровня…</source>
        <translation>&amp;Таблиці датчиків рівня…</translation>
    </message>
    <message>
        <source>Установка и поп&amp;лавок…</source>
        <translation>Встановлення і по&amp;плавок…</translation>
    </message>
    <message>
        <source>&amp;Модельный ряд…</source>
        <translation>&amp;Модельний ряд…</translation>
    </message>
    <message>
        <source>К&amp;опировать таблицу</source>
        <translation>К&amp;опіювати таблицю</translation>
    </message>
    <message>
        <source>&amp;Печать…</source>
        <translation>&amp;Друк…</translation>
    </message>
</context>
<context>
    <name>torotare::tools::TVolumeTips</name>
    <message>
        <source>Уровень: %1 мм
Объём: %2 л (%3 %)</source>
        <translation>Рівень: %1 мм
Об’єм: %2 л (%3 %)</translation>
    </message>
    <message>
        <source>%1 % полного объёма</source>
        <translation>%1 % повного об’єму</translation>
    </message>
    <message>
        <source>%1 %: %2 мм, %3 л</source>
        <translation>%1 %: %2 мм, %3 л</translation>
    </message>
</context>
<context>
    <name>torotare::window::TForm2</name>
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
