<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="uk_UA" sourcelanguage="ru_RU">
<context>
    <name>TCalibrationCurve</name>
    <message>
        <source>Уровень, мм</source>
        <translation>Рівень, мм</translation>
    </message>
    <message>
        <source>Объём, л</source>
        <translation>Об’єм, л</translation>
    </message>
    <message>
        <source>%1 %: %2 мм, %3 л</source>
        <translation>%1 %: %2 мм, %3 л</translation>
    </message>
    <message>
        <source>Градуировочная кривая</source>
        <translation>Градуювальна крива</translation>
    </message>
    <message>
        <source>Градуировочная кривая № %1</source>
        <translation>Градуювальна крива № %1</translation>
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
        <source>Полный объём: %1 л</source>
        <translation>Повний об’єм: %1 л</translation>
    </message>
    <message>
        <source>%1 из %2</source>
        <translation>%1 з %2</translation>
    </message>
    <message>
        <source>Наружный диаметр, мм</source>
        <translation>Зовнішній діаметр, мм</translation>
    </message>
    <message>
        <source>Внутренний диаметр, мм</source>
        <translation>Внутрішній діаметр, мм</translation>
    </message>
    <message>
        <source>Высота, мм</source>
        <translation>Висота, мм</translation>
    </message>
    <message>
        <source>Толщина стенки, мм</source>
        <translation>Товщина стінки, мм</translation>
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
        <source>Шаг уровня, мм</source>
        <translation>Крок рівня, мм</translation>
    </message>
    <message>
        <source>Наружный радиус, мм</source>
        <translation>Зовнішній радіус, мм</translation>
    </message>
    <message>
        <source>Внутренний радиус, мм</source>
        <translation>Внутрішній радіус, мм</translation>
    </message>
    <message>
        <source>Наружное скругление, мм</source>
        <translation>Зовнішнє заокруглення, мм</translation>
    </message>
    <message>
        <source>Внутреннее скругление, мм</source>
        <translation>Внутрішнє заокруглення, мм</translation>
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
        <source>Предел заполнения %1 %: уровень %2 мм, объём %3 л</source>
        <translation>Межа заповнення %1 %: рівень %2 мм, об’єм %3 л</translation>
    </message>
    <message>
        <source>Сечение полости: наружная стенка слева, внутренняя справа</source>
        <translation>Переріз порожнини: зовнішня стінка ліворуч, внутрішня праворуч</translation>
    </message>
    <message>
        <source>%1 % — %2 мм</source>
        <translation>%1 % — %2 мм</translation>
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
        <source>%1 — %2, %3 л</source>
        <translation>%1 — %2, %3 л</translation>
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
        <source>%1 % (%2 л) при наклоне %3° нижней стороной к %4° (строка %5°, столбец %6°)</source>
        <translation>%1 % (%2 л) при нахилі %3° нижнім боком до %4° (рядок %5°, стовпець %6°)</translation>
    </message>
    <message>
        <source>Реальный предел заполнения</source>
        <translation>Реальна межа заповнення</translation>
    </message>
    <message>
        <source>Запорный клапан закрывается, когда жидкость у указателя уровня (на радиусе %1 мм от оси бака) достигает высоты %2 мм. Таблица даёт долю полного объёма (%3 л), которую бак вмещает в этот момент, при наклоне на каждый целый градус; нижняя сторона бака — под азимутом 0° (у указателя), 90° или 180° от указателя; при отрицательном наклоне бак наклонён в обратную сторону.</source>
        <translation>Запірний клапан закривається, коли рідина біля покажчика рівня (на радіусі %1 мм від осі бака) досягає висоти %2 мм. Таблиця дає частку повного об’єму (%3 л), яку бак вміщує в цю мить, при нахилі на кожен цілий градус; нижній бік бака — під азимутом 0° (біля покажчика), 90° або 180° від покажчика; при від’ємному нахилі бак нахилений у протилежний бік.</translation>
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
        <source>Наклон, °</source>
        <translation>Нахил, °</translation>
    </message>
    <message>
        <source>к 0°, %</source>
        <translation>до 0°, %</translation>
    </message>
    <message>
        <source>к 90°, %</source>
        <translation>до 90°, %</translation>
    </message>
    <message>
        <source>к 180°, %</source>
        <translation>до 180°, %</translation>
    </message>
    <message>
        <source>Поплавковый указатель уровня</source>
        <translation>Поплавковий покажчик рівня</translation>
    </message>
    <message>
        <source>Ось рычага — на высоте %1 мм над дном у указателя, на радиусе %2 мм от оси бака; рычаг длиной %3 мм (от оси до центра поплавка) качается в вертикальной плоскости, касательной к кольцу; 0° — рычаг вниз, углы растут к растущему азимуту. Ход поплавка: от %4° до %5°.</source>
        <translation>Вісь важеля — на висоті %1 мм над дном біля покажчика, на радіусі %2 мм від осі бака; важіль довжиною %3 мм (від осі до центра поплавка) хитається у вертикальній площині, дотичній до кільця; 0° — важіль донизу, кути зростають у бік зростання азимута. Хід поплавка: від %4° до %5°.</translation>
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
        <source>Литры</source>
        <translation>Літри</translation>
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
        <source>Высота, мм</source>
        <translation>Висота, мм</translation>
    </message>
    <message>
        <source>Радиус, мм</source>
        <translation>Радіус, мм</translation>
    </message>
    <message>
        <source>Азимут, °</source>
        <translation>Азимут, °</translation>
    </message>
    <message>
        <source>Уровень, мм</source>
        <translation>Рівень, мм</translation>
    </message>
    <message>
        <source>Сопротивление, Ом</source>
        <translation>Опір, Ом</translation>
    </message>
</context>
<context>
    <name>TMountingTexts</name>
    <message>
        <source>Установка: наклон %1°, нижняя сторона под азимутом %2° от указателя уровня; указатель на радиусе %3 мм от оси бака</source>
        <translation>Встановлення: нахил %1°, нижній бік під азимутом %2° від покажчика рівня; покажчик на радіусі %3 мм від осі бака</translation>
    </message>
    <message>
        <source>При показании 0 в баке уже %1 л, при показании %2 мм недостаёт %3 л; бак заполняется от показания %4 до %5 мм</source>
        <translation>При показі 0 у баку вже %1 л, при показі %2 мм бракує %3 л; бак заповнюється від показу %4 до %5 мм</translation>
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
<context>
    <name>torotare::window::TVolumeTips</name>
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
</TS>
