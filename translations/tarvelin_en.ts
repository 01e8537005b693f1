<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="ru_RU">
<context>
    <name>LoadMessages</name>
    <message>
        <source>Не найдена папка с картой: %1</source>
        <translation>Map folder not found: %1</translation>
    </message>
    <message>
        <source>В папке с картой нет файла %1: %2</source>
        <translation>The map folder has no file %1: %2</translation>
    </message>
    <message>
        <source>Не удаётся открыть файл %1.</source>
        <translation>Cannot open file %1.</translation>
    </message>
    <message>
        <source>Файл %1 слишком велик.</source>
        <translation>File %1 is too large.</translation>
    </message>
    <message>
        <source>Неверное число %1 в файле %2 (смещение в байтах: %3).</source>
        <translation>Bad number %1 in file %2 at byte offset %3.</translation>
    </message>
    <message>
        <source>Неверный текст UTF-8 в файле %1 (смещение в байтах: %2).</source>
        <translation>Invalid UTF-8 text in file %1 at byte offset %2.</translation>
    </message>
    <message>
        <source>Неверное значение «%1» параметра %2 в файле %3 (строка %4); допустимые значения: %5.</source>
        <translation>Bad value “%1” of %2 in file %3 (line %4); it may be one of: %5.</translation>
    </message>
    <message numerus="yes">
        <source>Слой %1: фигур со стилем, которого в слое нет: %n (первая — фигура %2, стиль %3).</source>
        <translation>
            <numerusform>Layer %1: %n figure uses a style the layer does not have (first: figure %2, style %3).</numerusform>
            <numerusform>Layer %1: %n figures use a style the layer does not have (first: figure %2, style %3).</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Слой %1: стилей с несуществующим узором заливки: %n (первый — стиль %2, узор %3); они залиты без узора.</source>
        <translation>
            <numerusform>Layer %1: %n style names a fill pattern that does not exist (first: style %2, pattern %3); filled plainly.</numerusform>
            <numerusform>Layer %1: %n styles name a fill pattern that does not exist (first: style %2, pattern %3); filled plainly.</numerusform>
        </translation>
    </message>
    <message>
        <source>Error load data  #%1</source>
        <translation>Error loading data, layer #%1</translation>
    </message>
    <message>
        <source>Файл %1 кончается раньше последнего места.</source>
        <translation>File %1 ends before its last place.</translation>
    </message>
    <message>
        <source>В файле %1 названий: %2, а мест: %3.</source>
        <translation>File %1 holds %2 names for %3 places.</translation>
    </message>
    <message>
        <source>Место %1 в файле %2 — не точка.</source>
        <translation>Place %1 of file %2 is not a single point.</translation>
    </message>
    <message>
        <source>Место %1 в файле %2 со стилем %3, которого в слое нет.</source>
        <translation>Place %1 of file %2 uses style %3, which the layer does not have.</translation>
    </message>
    <message>
        <source>Папку с картой нельзя прочитать: %1</source>
        <translation>The map folder cannot be read: %1</translation>
    </message>
    <message>
        <source>Файл %1 в папке с картой нельзя прочитать: %2</source>
        <translation>The file %1 in the map folder cannot be read: %2</translation>
    </message>
    <message>
        <source>Места на карте не показаны. %1</source>
        <translation>The places are not shown on the map. %1</translation>
    </message>
</context>
<context>
    <name>MapFolderDialog</name>
    <message>
        <source>Открыть карту</source>
        <translation>Open map</translation>
    </message>
</context>
<context>
    <name>MapOverlays</name>
    <message>
        <source>%1 км</source>
        <translation>%1 km</translation>
    </message>
    <message>
        <source>%1 м</source>
        <translation>%1 m</translation>
    </message>
</context>
<context>
    <name>PlaceTexts</name>
    <message>
        <source>ru</source>
        <extracomment>The code of this translation&apos;s language (&quot;en&quot;, &quot;de&quot;): places&apos; kinds are named in it.</extracomment>
        <translation>en</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
</context>
<context>
    <name>SearchField</name>
    <message>
        <source>Очистить</source>
        <translation>Clear</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Передвинуть карту (стрелки)</source>
        <translation>Move the map (arrow keys)</translation>
    </message>
    <message>
        <source>Увеличить изображение (+)</source>
        <translation>Zoom in (+)</translation>
    </message>
    <message>
        <source>Уменьшить изображение (−)</source>
        <translation>Zoom out (−)</translation>
    </message>
    <message>
        <source>Получить информацию</source>
        <translation>Get information</translation>
    </message>
    <message>
        <source>Вся карта (Home)</source>
        <translation>Whole map (Home)</translation>
    </message>
    <message>
        <source>Снять выделение</source>
        <translation>Clear selection</translation>
    </message>
    <message>
        <source>Поиск здания</source>
        <translation>Find building</translation>
    </message>
    <message>
        <source>Поиск улицы</source>
        <translation>Find street</translation>
    </message>
    <message>
        <source>Ул.</source>
        <translation>St.</translation>
    </message>
    <message>
        <source>Названия улиц</source>
        <translation>Street names</translation>
    </message>
    <message>
        <source>№ дома</source>
        <translation>House</translation>
    </message>
    <message>
        <source>Номера домов</source>
        <translation>House numbers</translation>
    </message>
    <message>
        <source>Улица и дом</source>
        <translation>Street and number</translation>
    </message>
    <message>
        <source>Поиск по адресу (Ctrl+F)</source>
        <translation>Find an address (Ctrl+F)</translation>
    </message>
    <message>
        <source>Здесь может быть Ваша реклама</source>
        <translation>Your advertisement could be here</translation>
    </message>
    <message>
        <source>Информация о программе</source>
        <translation>About this program</translation>
    </message>
    <message>
        <source>Городская информационная система</source>
        <translation>Town Information System</translation>
    </message>
    <message>
        <source>%1 — Городская информационная система</source>
        <translation>%1 — Town Information System</translation>
    </message>
    <message>
        <source>Ничего не найдено</source>
        <translation>Nothing found</translation>
    </message>
    <message>
        <source>Сохранить карту</source>
        <translation>Save map</translation>
    </message>
    <message>
        <source>Изображение PNG (*.png)</source>
        <translation>PNG image (*.png)</translation>
    </message>
    <message>
        <source>Не удалось сохранить карту в файл %1</source>
        <translation>Could not save the map to %1</translation>
    </message>
    <message>
        <source>Не удалось начать печать</source>
        <translation>Could not start printing</translation>
    </message>
    <message>
        <source>Карта</source>
        <translation>Map</translation>
    </message>
    <message>
        <source>Вся карта</source>
        <translation>The whole map</translation>
    </message>
    <message>
        <source>Найденная улица: %1</source>
        <translation>Street found: %1</translation>
    </message>
    <message>
        <source>Часть карты</source>
        <translation>Part of the map</translation>
    </message>
</context>
<context>
    <name>TForm2</name>
    <message>
        <source>О программе</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Городская информационная система города Тарвелина</source>
        <translation>Town Information System of Tarvelin</translation>
    </message>
    <message>
        <source>Версия %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>Карта и её электронная версия: бюро «Бревант», Тарвелин. Все права защищены.</source>
        <translation>Map and its electronic edition: the Brevant bureau, Tarvelin. All rights reserved.</translation>
    </message>
    <message>
        <source>© Бревант, 1998–2026</source>
        <translation>© Brevant, 1998–2026</translation>
    </message>
    <message>
        <source>Данные карты: %1</source>
        <translation>Map data: %1</translation>
    </message>
    <message>
        <source>Данные карты: %1, %2</source>
        <translation>Map data: %1, %2</translation>
    </message>
</context>
<context>
    <name>TMyHint</name>
    <message>
        <source>Название дома или улицы</source>
        <translation>Name of a building or street</translation>
    </message>
</context>
<context>
    <name>TownApplication</name>
    <message>
        <source>Неизвестная ошибка</source>
        <translation>Unknown error</translation>
    </message>
</context>
</TS>
