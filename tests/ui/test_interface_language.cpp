// The viewer in the user's language: the choice of language, the windows'
// texts, the load's messages and Qt's own dialogs in German, English and
// Russian (the source texts, also under a locale without a translation).

#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QPushButton>
#include <QRegularExpression>

#include "render/MapOverlays.h"
#include "tests/support/LayerFixture.h"
#include "ui/About.h"
#include "ui/InterfaceLanguage.h"
#include "ui/Load.h"
#include "ui/LoadErrorMessage.h"
#include "ui/Main.h"

using namespace tarvelin;

namespace {

// Checks how the interface language is picked and what is then shown in it. The first two tests
// pass lists of languages or locale variables to the choosing functions and compare the answer.
// The others keep an InterfaceLanguage alive in a scope and, while it lives, collect texts from
// newly built windows and Qt's save dialog, or ask for messages directly. The program's source
// texts are nearly all Russian and Qt's are English, so a missing translation shows up as Cyrillic
// in the windows but as English in the dialog; the checks differ accordingly.
const QDir kBuilt(TARVELIN_TRANSLATIONS_DIR);

TEST(InterfaceLanguage, TheFirstWantedLanguageThatIsRussianOrTranslated) {
    fixture::TempDir dir;
    // The files are empty, so this choice can rest only on their names. There is none for Russian,
    // yet "ru" has to win when it comes first, and it is also the answer when nothing matches.
    for (const char* file : {"tarvelin_de.qm", "tarvelin_en.qm"})
        fixture::WriteFile(dir.path() / file, "");
    const QDir translations(QString::fromStdString(dir.path().string()));
    // Order decides: in fr-FR, fr, de, de-DE the first two have no file here, so "de" is taken.
    // "EN_us" stands alone in its list, so it gives "en" only if case is ignored and the
    // underscore separates the region as a hyphen does.
    const struct {
        QStringList wanted;
        const char* want;
    } cases[] = {
        {{"de", "de-Latn-DE", "de-DE"}, "de"},
        {{"de-AT", "de-Latn-AT", "de"}, "de"},
        {{"en-GB", "en"}, "en"},
        {{"EN_us"}, "en"},
        {{"ru", "ru-Cyrl-RU", "ru-RU"}, "ru"},
        {{"ru", "de"}, "ru"},
        {{"fr-FR", "fr", "de", "de-DE"}, "de"},  // LANGUAGE=fr:de
        {{"fr"}, "ru"},
        {{"C"}, "ru"},
        {{}, "ru"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChooseInterfaceLanguage(c.wanted, translations).toStdString(), c.want)
            << c.wanted.join(':').toStdString();
}

// The environment variables of the locale, put back as they were.
class LocaleEnvironment {
  public:
    LocaleEnvironment() {
        // qgetenv gives a null array for an unset variable and an empty, non-null one for a
        // variable set to nothing. The destructor relies on that difference to unset the former
        // and put back the latter.
        for (const char* name : kNames) saved_.emplace_back(name, qgetenv(name));
    }
    ~LocaleEnvironment() {
        for (const auto& [name, value] : saved_)
            value.isNull() ? qunsetenv(name) : qputenv(name, value);
    }
    static void Set(const char* name, const char* value) {
        value ? qputenv(name, value) : qunsetenv(name);
    }
    // A variable that a test changes through Set has to be listed here, or its old value is not
    // restored and the change leaks into later tests.
    static constexpr const char* kNames[] = {"LC_ALL", "LC_TIME", "LANG", "LANGUAGE"};

  private:
    // The names are kept as bare pointers, which is enough because they point to the string
    // literals in kNames.
    std::vector<std::pair<const char*, QByteArray>> saved_;
};

// A system of no locale writes dates in the interface's language; one with a
// locale of its own keeps it. The environment stays as it was.
TEST(InterfaceLanguage, DatesFollowTheLanguageOnASystemOfNoLocale) {
    // LC_ALL outranks LC_TIME, which outranks LANG. So with LC_TIME=C and LANG=de_DE.UTF-8 the
    // time locale counts as none, and the dates follow LANGUAGE, "en". With LC_TIME=en_GB.UTF-8
    // and LANG=C there is a real time locale, and the answer is empty.
    const struct {
        const char *lcAll, *lcTime, *lang, *language;
        const char* want;  // the time locale given to Qt; empty: the system's
    } cases[] = {
        {nullptr, nullptr, "C.UTF-8", "de", "de"},
        {nullptr, nullptr, "C", "fr:en", "en"},
        {nullptr, nullptr, nullptr, nullptr, "ru"},
        {nullptr, nullptr, "POSIX", nullptr, "ru"},
        {nullptr, "C", "de_DE.UTF-8", "en", "en"},
        {nullptr, nullptr, "de_DE.UTF-8", "en", ""},  // the user's own formats
        {nullptr, "en_GB.UTF-8", "C", "de", ""},
        {"C.UTF-8", nullptr, "C", "de", ""},  // LC_ALL fixes every category
    };
    // Declared ahead of the loop so that its destructor puts the variables back after the last
    // case. Each case sets or unsets all four, so nothing carries over from the one before.
    const LocaleEnvironment restore;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << (c.lcTime ? c.lcTime : "-") << " " << (c.lang ? c.lang : "-") << " "
                     << (c.language ? c.language : "-"));
        LocaleEnvironment::Set("LC_ALL", c.lcAll);
        LocaleEnvironment::Set("LC_TIME", c.lcTime);
        LocaleEnvironment::Set("LANG", c.lang);
        LocaleEnvironment::Set("LANGUAGE", c.language);
        EXPECT_EQ(TimeLocaleFollowsLanguage(kBuilt).toStdString(), c.want);
        EXPECT_EQ(qgetenv("LC_TIME"), QByteArray(c.lcTime));
        // A null and an empty QByteArray compare equal, so the line above cannot tell an unset
        // LC_TIME from an empty one; this one does.
        EXPECT_EQ(qEnvironmentVariableIsSet("LC_TIME"), c.lcTime != nullptr);
    }
}

// What the main window and the About box show of their own, by control.
std::map<std::string, QString> WindowTexts() {
    // Built anew on each call, so the texts are those of the language in force at that moment. The
    // form takes references to the other two, so they are declared first and destroyed after it.
    TLoader loader;
    TForm2 about;
    TForm1 form(loader, about);
    about.SetMapCredit("© OpenStreetMap contributors", "ODbL 1.0");
    std::map<std::string, QString> texts = {
        {"title", form.windowTitle()},
        {"named title", TForm1::TitleFor("Schaan")},
        {"Label1", form.Label1->text()},
        {"Label2", form.Label2->text()},
        {"StreetName", form.StreetName->toolTip()},
        {"HouseN", form.HouseN->toolTip()},
        {"Search", form.Search->placeholderText()},
        {"Search hint", form.Search->toolTip()},
        {"Banner", form.Banner->toolTip()},
        {"SButton", form.SButton->toolTip()},
        {"About", about.windowTitle()},
        {"About Label1", about.Label1->text()},
        {"About Label2", about.Label2->text()},
        {"About Label3", about.Label3->text()},
        {"About Label4", about.Label4->text()},
        {"About credit", about.Label5->text()},
    };
    for (int i = 1; i <= 10; ++i)
        if (form.ToolButton[i])
            texts["ToolButton" + std::to_string(i)] = form.ToolButton[i]->toolTip();
    return texts;
}

// The texts of Qt's own save dialog: its labels and buttons.
QStringList SaveDialogTexts() {
    QFileDialog dialog(nullptr, "x");
    // A native dialog would have no child widgets to search for labels and buttons.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    QStringList texts;
    for (const QLabel* label : dialog.findChildren<QLabel*>()) texts << label->text();
    for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
        texts << button->text() << button->toolTip();
    // The kind of a folder in its list.
    texts << dialog.iconProvider()->type(QFileInfo(QDir::tempPath()));
    // Buttons without a text or tooltip give empty strings. Left in, they would occur in every
    // language and fail the checks that no text equals an English one.
    texts.removeAll(QString());
    return texts;
}

const QRegularExpression kCyrillic("[\\x{0400}-\\x{04FF}]");

// The save dialog's texts in Qt's own English, with no translation installed.
const QStringList& EnglishSaveDialogTexts() {
    // Filled by the first call and kept for the rest of the run, so that call must come while no
    // InterfaceLanguage is alive.
    static const QStringList texts = SaveDialogTexts();
    return texts;
}

TEST(InterfaceLanguage, UnderRussianTheWindowsShowTheirOwnTexts) {
    // Besides checking the baseline, this fills it before the next line brings in Russian. First
    // called in the loop at the end, it would hold the Russian texts and match every one of them.
    ASSERT_TRUE(EnglishSaveDialogTexts().contains("Cancel"));
    const InterfaceLanguage language("ru", kBuilt);
    EXPECT_FALSE(language.HasProgramTranslation());  // the texts are its own
    EXPECT_TRUE(language.HasQtTranslation());
    const std::map<std::string, QString> want = {
        {"title", "Городская информационная система"},
        {"named title", "Schaan — Городская информационная система"},
        {"Label1", "Ул."},
        {"Label2", "№ дома"},
        {"StreetName", "Названия улиц"},
        {"HouseN", "Номера домов"},
        {"Search", "Улица и дом"},
        {"Search hint", "Поиск по адресу (Ctrl+F)"},
        {"Banner", "Здесь может быть Ваша реклама"},
        {"SButton", "Информация о программе"},
        {"About", "О программе"},
        {"About Label1", "Городская информационная система города Тарвелина"},
        {"About Label2", "Версия 1.2.4"},
        {"About Label3",
         "Карта и её электронная версия: бюро «Бревант», Тарвелин. Все права защищены."},
        {"About Label4", "© Бревант, 1998–2026"},
        {"About credit", "Данные карты: © OpenStreetMap contributors, ODbL 1.0"},
        {"ToolButton1", "Передвинуть карту (стрелки)"},
        {"ToolButton2", "Увеличить изображение (+)"},
        {"ToolButton3", "Уменьшить изображение (−)"},
        {"ToolButton4", "Получить информацию"},
        {"ToolButton6", "Вся карта (Home)"},
        {"ToolButton7", "Снять выделение"},
        {"ToolButton9", "Поиск здания"},
        {"ToolButton10", "Поиск улицы"},
    };
    EXPECT_EQ(WindowTexts(), want);
    // Qt's own, Debian's translation and the few texts it lacks: none in English.
    const QStringList dialog = SaveDialogTexts();
    EXPECT_TRUE(dialog.contains("Отмена")) << dialog.join('|').toStdString();
    EXPECT_TRUE(dialog.contains("Папка")) << dialog.join('|').toStdString();
    for (const QString& text : dialog)
        EXPECT_FALSE(EnglishSaveDialogTexts().contains(text)) << text.toStdString();
}

TEST(InterfaceLanguage, UnderGermanAndEnglishNoTextOfTheWindowsIsRussian) {
    const struct {
        const char* language;
        const char* wholeMap;
        const char* title;
        const char* namedTitle;
        const char* about;
        const char* cancel;  // Qt's own
    } cases[] = {
        {"de", "Ganze Karte (Pos1)", "Stadtinformationssystem", "Schaan — Stadtinformationssystem",
         "Über", "Abbrechen"},
        {"en", "Whole map (Home)", "Town Information System", "Schaan — Town Information System",
         "About", "Cancel"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        // Lives for one pass of the loop, so each language's texts are gathered under its own
        // object.
        const InterfaceLanguage language(c.language, kBuilt);
        ASSERT_TRUE(language.HasProgramTranslation());
        ASSERT_TRUE(language.HasQtTranslation());
        const std::map<std::string, QString> texts = WindowTexts();
        for (const auto& [control, text] : texts) {
            EXPECT_FALSE(text.isEmpty()) << control;
            EXPECT_FALSE(text.contains(kCyrillic)) << control << ": " << text.toStdString();
        }
        EXPECT_EQ(texts.at("ToolButton6").toStdString(), c.wholeMap);
        EXPECT_EQ(texts.at("title").toStdString(), c.title);
        EXPECT_EQ(texts.at("named title").toStdString(), c.namedTitle);
        EXPECT_EQ(texts.at("About").toStdString(), c.about);
        const QStringList dialog = SaveDialogTexts();
        // Shows that Qt's own translation is at work, which the window texts above cannot tell.
        EXPECT_TRUE(dialog.contains(c.cancel)) << dialog.join('|').toStdString();
        for (const QString& text : dialog)
            EXPECT_FALSE(text.contains(kCyrillic)) << text.toStdString();
    }
}

// No word of the German windows and dialog is English: none of their texts
// is the English one, but for the version and the copyright, alike in both.
TEST(InterfaceLanguage, UnderGermanNoTextIsTheEnglishOne) {
    // Looking for Cyrillic misses a dialog text left untranslated, since Qt's source is English.
    // Hence both sets are gathered, each in a block that ends its language before the next begins,
    // and compared afterwards.
    std::map<std::string, QString> english, german;
    QStringList englishDialog, germanDialog;
    {
        const InterfaceLanguage language("en", kBuilt);
        english = WindowTexts();
        englishDialog = SaveDialogTexts();
    }
    {
        const InterfaceLanguage language("de", kBuilt);
        german = WindowTexts();
        germanDialog = SaveDialogTexts();
    }
    for (const auto& [control, text] : german) {
        if (control == "About Label2" || control == "About Label4") continue;
        EXPECT_NE(text, english.at(control)) << control << ": " << text.toStdString();
    }
    // Compared with the whole English list, not place by place, so a German text may not equal the
    // English text of another control either.
    for (const QString& text : germanDialog)
        EXPECT_FALSE(englishDialog.contains(text)) << text.toStdString();
}

TEST(InterfaceLanguage, TheLoadsMessagesAndTheScaleBarSpeakItToo) {
    const LoadFault missing{LoadFault::Kind::FileOpen, "/m/Roads.lyr", 0, {}};
    const StyleFault one{"Homes", StyleFault::Kind::MissingStyle, 1, 0, 9};
    // Differs from the first only in the count, 2 for 1, to bring out the singular and plural: "1
    // Figur verwendet" but "2 Figuren verwenden". The 0 and 9 come out as the first figure and its
    // style.
    const StyleFault two{"Homes", StyleFault::Kind::MissingStyle, 2, 0, 9};
    const struct {
        const char* language;
        const char* fileOpen;
        const char* noFolder;
        const char* oneFigure;
        const char* twoFigures;
        const char* dataCheck;
        const char* kilometre;
    } cases[] = {
        {"de", "Die Datei /m/Roads.lyr kann nicht geöffnet werden.",
         "Kartenordner nicht gefunden: /nowhere/",
         "Ebene Homes: 1 Figur verwendet einen Stil, den die Ebene nicht hat (erste: Figur 0, "
         "Stil 9).",
         "Ebene Homes: 2 Figuren verwenden einen Stil, den die Ebene nicht hat (erste: Figur 0, "
         "Stil 9).",
         "Fehler beim Laden der Daten, Ebene #3", "1 km"},
        {"en", "Cannot open file /m/Roads.lyr.", "Map folder not found: /nowhere/",
         "Layer Homes: 1 figure uses a style the layer does not have (first: figure 0, style 9).",
         "Layer Homes: 2 figures use a style the layer does not have (first: figure 0, style 9).",
         "Error loading data, layer #3", "1 km"},
        {"ru", "Не удаётся открыть файл /m/Roads.lyr.", "Не найдена папка с картой: /nowhere/",
         "Слой Homes: фигур со стилем, которого в слое нет: 1 (первая — фигура 0, стиль 9).",
         "Слой Homes: фигур со стилем, которого в слое нет: 2 (первая — фигура 0, стиль 9).",
         "Error load data  #3", "1 км"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        const InterfaceLanguage language(c.language, kBuilt);
        // The English sentence is passed in every case, yet German and Russian are expected back,
        // so the text has to be made from the fault's kind and path.
        const QString error = LoadErrorText(missing, "Cannot open file /m/Roads.lyr.");
        EXPECT_EQ(error.toStdString(), c.fileOpen);
        // The folder must not exist on the machine running the tests: the second line expected
        // here reports it as not found. The error, already translated, stands unchanged before it.
        EXPECT_EQ(LoadErrorMessage(error, "/nowhere/", "Roads").toStdString(),
                  std::string(c.fileOpen) + "\n" + c.noFolder);
        EXPECT_EQ(StyleFaultText(one).toStdString(), c.oneFigure);
        EXPECT_EQ(StyleFaultText(two).toStdString(), c.twoFigures);
        EXPECT_EQ(DataCheckText(3).toStdString(), c.dataCheck);
        // At that scale a bar of 1 km is 100 pixels long. The label's unit is translated too: "км"
        // under Russian, "km" in the others.
        const std::optional<ScaleBar> bar = ChooseScaleBar(1, 0.1);  // 10 m to the pixel
        ASSERT_TRUE(bar);
        EXPECT_EQ(bar->label.toStdString(), c.kilometre);
    }
}

}  // namespace
