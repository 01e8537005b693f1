<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="ru_RU">
<context>
    <name>LoadMessages</name>
    <message>
        <source>Не найдена папка с картой: %1</source>
        <translation>Kartenordner nicht gefunden: %1</translation>
    </message>
    <message>
        <source>В папке с картой нет файла %1: %2</source>
        <translation>Im Kartenordner fehlt die Datei %1: %2</translation>
    </message>
    <message>
        <source>Не удаётся открыть файл %1.</source>
        <translation>Die Datei %1 kann nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>Файл %1 слишком велик.</source>
        <translation>Die Datei %1 ist zu groß.</translation>
    </message>
    <message>
        <source>Неверное число %1 в файле %2 (смещение в байтах: %3).</source>
        <translation>Ungültige Zahl %1 in der Datei %2 an Byte-Position %3.</translation>
    </message>
    <message>
        <source>Неверный текст UTF-8 в файле %1 (смещение в байтах: %2).</source>
        <translation>Ungültiger UTF-8-Text in der Datei %1 an Byte-Position %2.</translation>
    </message>
    <message>
        <source>Неверное значение «%1» параметра %2 в файле %3 (строка %4); допустимые значения: %5.</source>
        <translation>Ungültiger Wert „%1“ für %2 in der Datei %3 (Zeile %4); zulässige Werte: %5.</translation>
    </message>
    <message numerus="yes">
        <source>Слой %1: фигур со стилем, которого в слое нет: %n (первая — фигура %2, стиль %3).</source>
        <translation>
            <numerusform>Ebene %1: %n Figur verwendet einen Stil, den die Ebene nicht hat (erste: Figur %2, Stil %3).</numerusform>
            <numerusform>Ebene %1: %n Figuren verwenden einen Stil, den die Ebene nicht hat (erste: Figur %2, Stil %3).</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Слой %1: стилей с несуществующим узором заливки: %n (первый — стиль %2, узор %3); они залиты без узора.</source>
        <translation>
            <numerusform>Ebene %1: %n Stil nennt ein Füllmuster, das es nicht gibt (erster: Stil %2, Muster %3); ohne Muster gefüllt.</numerusform>
            <numerusform>Ebene %1: %n Stile nennen ein Füllmuster, das es nicht gibt (erster: Stil %2, Muster %3); ohne Muster gefüllt.</numerusform>
        </translation>
    </message>
    <message>
        <source>Error load data  #%1</source>
        <translation>Fehler beim Laden der Daten, Ebene #%1</translation>
    </message>
    <message>
        <source>Файл %1 кончается раньше последнего места.</source>
        <translation>Die Datei %1 endet vor ihrem letzten Ort.</translation>
    </message>
    <message>
        <source>В файле %1 названий: %2, а мест: %3.</source>
        <translation>Die Datei %1 enthält %2 Namen für %3 Orte.</translation>
    </message>
    <message>
        <source>Место %1 в файле %2 — не точка.</source>
        <translation>Ort %1 der Datei %2 ist kein einzelner Punkt.</translation>
    </message>
    <message>
        <source>Место %1 в файле %2 со стилем %3, которого в слое нет.</source>
        <translation>Ort %1 der Datei %2 verwendet den Stil %3, den die Ebene nicht hat.</translation>
    </message>
    <message>
        <source>Папку с картой нельзя прочитать: %1</source>
        <translation>Der Kartenordner kann nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>Файл %1 в папке с картой нельзя прочитать: %2</source>
        <translation>Die Datei %1 im Kartenordner kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>Места на карте не показаны. %1</source>
        <translation>Die Orte werden auf der Karte nicht gezeigt. %1</translation>
    </message>
</context>
<context>
    <name>MapFolderDialog</name>
    <message>
        <source>Открыть карту</source>
        <translation>Karte öffnen</translation>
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
        <translation>de</translation>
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
        <translation>Leeren</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Передвинуть карту (стрелки)</source>
        <translation>Karte verschieben (Pfeiltasten)</translation>
    </message>
    <message>
        <source>Увеличить изображение (+)</source>
        <translation>Vergrößern (+)</translation>
    </message>
    <message>
        <source>Уменьшить изображение (−)</source>
        <translation>Verkleinern (−)</translation>
    </message>
    <message>
        <source>Получить информацию</source>
        <translation>Informationen anzeigen</translation>
    </message>
    <message>
        <source>Вся карта (Home)</source>
        <translation>Ganze Karte (Pos1)</translation>
    </message>
    <message>
        <source>Снять выделение</source>
        <translation>Auswahl aufheben</translation>
    </message>
    <message>
        <source>Поиск здания</source>
        <translation>Gebäude suchen</translation>
    </message>
    <message>
        <source>Поиск улицы</source>
        <translation>Straße suchen</translation>
    </message>
    <message>
        <source>Ул.</source>
        <translation>Str.</translation>
    </message>
    <message>
        <source>Названия улиц</source>
        <translation>Straßennamen</translation>
    </message>
    <message>
        <source>№ дома</source>
        <translation>Hausnr.</translation>
    </message>
    <message>
        <source>Номера домов</source>
        <translation>Hausnummern</translation>
    </message>
    <message>
        <source>Улица и дом</source>
        <translation>Straße und Hausnummer</translation>
    </message>
    <message>
        <source>Поиск по адресу (Ctrl+F)</source>
        <translation>Adresse suchen (Strg+F)</translation>
    </message>
    <message>
        <source>Здесь может быть Ваша реклама</source>
        <translation>Hier könnte Ihre Werbung stehen</translation>
    </message>
    <message>
        <source>Информация о программе</source>
        <translation>Über dieses Programm</translation>
    </message>
    <message>
        <source>Городская информационная система</source>
        <translation>Stadtinformationssystem</translation>
    </message>
    <message>
        <source>%1 — Городская информационная система</source>
        <translation>%1 — Stadtinformationssystem</translation>
    </message>
    <message>
        <source>Ничего не найдено</source>
        <translation>Nichts gefunden</translation>
    </message>
    <message>
        <source>Сохранить карту</source>
        <translation>Karte speichern</translation>
    </message>
    <message>
        <source>Изображение PNG (*.png)</source>
        <translation>PNG-Bild (*.png)</translation>
    </message>
    <message>
        <source>Не удалось сохранить карту в файл %1</source>
        <translation>Die Karte konnte nicht in %1 gespeichert werden</translation>
    </message>
    <message>
        <source>Не удалось начать печать</source>
        <translation>Der Druck konnte nicht gestartet werden</translation>
    </message>
    <message>
        <source>Карта</source>
        <translation>Karte</translation>
    </message>
    <message>
        <source>Вся карта</source>
        <translation>Die ganze Karte</translation>
    </message>
    <message>
        <source>Найденная улица: %1</source>
        <translation>Gefundene Straße: %1</translation>
    </message>
    <message>
        <source>Часть карты</source>
        <translation>Ein Teil der Karte</translation>
    </message>
</context>
<context>
    <name>TForm2</name>
    <message>
        <source>О программе</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>Городская информационная система города Тарвелина</source>
        <translation>Stadtinformationssystem der Stadt Tarvelin</translation>
    </message>
    <message>
        <source>Версия %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>Карта и её электронная версия: бюро «Бревант», Тарвелин. Все права защищены.</source>
        <translation>Karte und ihre elektronische Ausgabe: Büro „Brevant“, Tarvelin. Alle Rechte vorbehalten.</translation>
    </message>
    <message>
        <source>© Бревант, 1998–2026</source>
        <translation>© Brevant, 1998–2026</translation>
    </message>
    <message>
        <source>Данные карты: %1</source>
        <translation>Kartendaten: %1</translation>
    </message>
    <message>
        <source>Данные карты: %1, %2</source>
        <translation>Kartendaten: %1, %2</translation>
    </message>
</context>
<context>
    <name>TMyHint</name>
    <message>
        <source>Название дома или улицы</source>
        <translation>Name eines Gebäudes oder einer Straße</translation>
    </message>
</context>
<context>
    <name>TownApplication</name>
    <message>
        <source>Неизвестная ошибка</source>
        <translation>Unbekannter Fehler</translation>
    </message>
</context>
</TS>
