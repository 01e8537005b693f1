#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QMessageBox>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <memory>

#include "model/TownMap.h"
#include "render/StoredView.h"
#include "resources/Pictures.h"
#include "tests/support/LayerFixture.h"
#include "tests/support/MapFixture.h"
#include "tests/support/Shell.h"
#include "ui/About.h"
#include "ui/Application.h"
#include "ui/RecentMaps.h"
#include "ui/Splash.h"

using namespace tarvelin;

using fixture::Lyr;

namespace {

void WriteMap(const std::filesystem::path& dir, bool mismatch) {
    fixture::WriteFiveLayers(
        dir,
        Lyr().Header({{0xC0C0C0, 0x808080, -1}}, 1).Polygon(0, {{0, 0}, {3000, 0}, {3000, 2000}}),
        fixture::Ppy({"a"}));
    if (mismatch) fixture::WriteFile(dir / "Roads.ppy", fixture::Ppy({"a", "b"}));
}

TownApplication& App() { return *static_cast<TownApplication*>(QCoreApplication::instance()); }

// Runs the whole program on a fixture folder, recording the steps of
// start-up and shutdown and the text of every message box; `whileRunning`
// runs once the event loop has started, and then the main window is closed.
struct ProgramRun : StartupObserver {
    explicit ProgramRun(std::filesystem::path mapFolder) : folder(std::move(mapFolder)) {}
    ~ProgramRun() override { App().ResetTermination(); }

    void Step(const std::string& name) override { trace.push_back(name); }
    int Run(TownApplication& app, std::function<void(TForm1&)> whileRunning = {}) {
        ProgramOptions options;
        options.dataFolder = folder;
        options.observer = this;
        // Once the event loop runs: what the test wants, then the close button.
        options.whenRunning = [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* form = dynamic_cast<TForm1*>(w)) {
                    if (whileRunning) whileRunning(*form);
                    form->close();
                }
        };
        options.dialogRunner = [this](QDialog& d) {
            if (auto* box = qobject_cast<QMessageBox*>(&d)) {
                messages.push_back(box->text().toStdString());
                details.push_back(box->detailedText().toStdString());
                d.adjustSize();
                boxSizes.push_back(d.size());
            }
            return 0;
        };
        return RunProgram(app, options);
    }
    size_t Position(const std::string& step) const {
        return static_cast<size_t>(std::find(trace.begin(), trace.end(), step) - trace.begin());
    }

    std::filesystem::path folder;
    std::vector<std::string> trace, messages, details;
    std::vector<QSize> boxSizes;
};

TEST(Startup, RunsInOrderAndSavesTheViewOnClose) {
    QSettings(QSettings::NativeFormat, QSettings::UserScope, "Brevant", "Tarvelin").clear();
    fixture::TempDir dir;
    WriteMap(dir.path(), false);
    ProgramRun run(dir.path());
    double scaleOpened = 0, scaleSeen = 0;
    std::weak_ptr<const TownMap> shownMap;
    EXPECT_EQ(run.Run(App(),
                      [&](TForm1& form) {
                          EXPECT_TRUE(form.isVisible());
                          EXPECT_TRUE(form.isMaximized());
                          shownMap = form.Display().SharedMap();
                          scaleOpened = form.Display().CurrentView().Scale;
                          // One zoom-in click in the middle of the map.
                          form.ToolButton[2]->click();
                          QTest::mouseClick(form.Image1, Qt::LeftButton, {},
                                            form.Image1->rect().center());
                          scaleSeen = form.Display().CurrentView().Scale;
                      }),
              0);
    EXPECT_GT(scaleSeen, scaleOpened);
    const std::vector<std::string> order = {"splash",
                                            "load",
                                            "loader",
                                            "about",
                                            "form1",
                                            "InitMainWindow",
                                            "resized to the screen",
                                            "LoadView",
                                            "SetUpBuffers",
                                            "InitMainWindow done",
                                            "splash freed",
                                            "event loop",
                                            "shutdown",
                                            "FormDestroy",
                                            "SaveView"};
    for (size_t i = 1; i < order.size(); ++i)
        EXPECT_LT(run.Position(order[i - 1]), run.Position(order[i]))
            << order[i - 1] << " before " << order[i];
    EXPECT_TRUE(run.messages.empty());
    EXPECT_TRUE(shownMap.expired());  // freed at shutdown

    // The next start shows the view the last one ended with.
    ProgramRun again(dir.path());
    double restored = 0;
    again.Run(App(), [&](TForm1& form) { restored = form.Display().CurrentView().Scale; });
    EXPECT_DOUBLE_EQ(restored, scaleSeen);
    EXPECT_GT(restored, 0);
}

TEST(Startup, DataCheckFailureCompletesStartUpSavesTheViewAndEnds) {
    fixture::TempDir dir;
    WriteMap(dir.path(), true);
    ProgramRun run(dir.path());
    bool loopRan = false;
    run.Run(App(), [&](TForm1&) { loopRan = true; });
    EXPECT_EQ(run.messages, std::vector<std::string>{"Error load data  #0"});
    EXPECT_LT(run.Position("InitMainWindow done"), run.trace.size());
    EXPECT_LT(run.Position("SaveView"), run.trace.size());
    EXPECT_FALSE(loopRan);  // the event loop ended as soon as it started
}

TEST(Startup, MissingFileIsShownAndStartUpGoesOn) {
    fixture::TempDir dir;
    WriteMap(dir.path(), false);
    std::filesystem::remove(dir.path() / "Homes.lyr");
    ProgramRun run(dir.path());
    run.Run(App());
    ASSERT_EQ(run.messages.size(), 1u);
    EXPECT_EQ(run.messages[0],
              "Не удаётся открыть файл " + (dir.path() / "Homes.lyr").string() +
                  ".\nВ папке с картой нет файла Homes.lyr: " + dir.path().string());
    EXPECT_LT(run.Position("SaveView"), run.trace.size());
}

TEST(Startup, MissingDataFolderIsNamedInRussian) {
    fixture::TempDir dir;
    const std::filesystem::path missing = dir.path() / "Tarvelin/";
    ProgramRun run(missing);
    run.Run(App());
    ASSERT_EQ(run.messages.size(), 1u);
    EXPECT_EQ(run.messages[0], "Не удаётся открыть файл " + (missing / "Roads.lyr").string() +
                                   ".\nНе найдена папка с картой: " + missing.string());
    EXPECT_LT(run.Position("SaveView"), run.trace.size());
}

// What the process writes on standard error meanwhile.
class CapturedStandardError {
  public:
    CapturedStandardError() : file_(std::tmpfile()), saved_(::dup(STDERR_FILENO)) {
        std::fflush(stderr);
        ::dup2(fileno(file_), STDERR_FILENO);
    }
    ~CapturedStandardError() {
        Text();
        std::fclose(file_);
    }
    CapturedStandardError(const CapturedStandardError&) = delete;
    CapturedStandardError& operator=(const CapturedStandardError&) = delete;
    // Ends the capture; what was written.
    std::string Text() {
        if (saved_ >= 0) {
            std::fflush(stderr);
            ::dup2(saved_, STDERR_FILENO);
            ::close(saved_);
            saved_ = -1;
        }
        std::string text;
        std::rewind(file_);
        char chunk[4096];
        for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, file_)) > 0;) text.append(chunk, n);
        return text;
    }

  private:
    FILE* file_;
    int saved_;
};

size_t Lines(const std::string& text, const std::string& containing) {
    size_t n = 0;
    for (size_t at = text.find(containing); at != std::string::npos;
         at = text.find(containing, at + 1))
        ++n;
    return n;
}

// A map.ini and a settings store that are FIFOs (each would hold the splash
// at its first read) are passed over with a warning each, and the program
// starts, runs and ends; the view is then neither read nor saved.
TEST(Startup, FifosForTheMapIniAndTheSettingsStoreAreWarnedOfOnce) {
    const QString store =
        QSettings(QSettings::NativeFormat, QSettings::UserScope, "Brevant", "Tarvelin").fileName();
    fixture::TempDir dir;
    WriteMap(dir.path(), false);
    ASSERT_EQ(::mkfifo((dir.path() / "map.ini").c_str(), 0644), 0);
    QFile::remove(store);
    std::filesystem::create_directories(QFile::encodeName(QFileInfo(store).path()).toStdString());
    ASSERT_EQ(::mkfifo(QFile::encodeName(store).constData(), 0644), 0);
    ProgramRun run(dir.path());
    bool loopRan = false;
    CapturedStandardError err;
    EXPECT_EQ(run.Run(App(),
                      [&](TForm1& form) {
                          loopRan = true;
                          form.ToolButton[2]->click();
                          QTest::mouseClick(form.Image1, Qt::LeftButton, {},
                                            form.Image1->rect().center());
                      }),
              0);
    const std::string text = err.Text();
    QFile::remove(store);
    EXPECT_TRUE(loopRan);
    EXPECT_TRUE(run.messages.empty());
    EXPECT_EQ(Lines(text, "map.ini: is not a regular file"), 1u) << text;
    EXPECT_EQ(Lines(text, "it is not a regular file, so the view is neither read nor saved"), 1u)
        << text;
    EXPECT_EQ(Lines(text, "Tarvelin: "), 2u) << text;
}

// A credit is a plain text: one with a comma, written by hand, is the map's credit.
TEST(Startup, AHandWrittenCreditWithACommaIsShown) {
    fixture::TempDir dir;
    WriteMap(dir.path(), false);
    const std::string credit = "© Test contributors, a rather long credit";
    fixture::WriteFile(dir.path() / "map.ini", "[Map]\nAttribution=" + credit + "\n");
    ProgramRun run(dir.path());
    QString shown, about;
    run.Run(App(), [&](TForm1& form) {
        shown = form.Description().Attribution;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = dynamic_cast<TForm2*>(w)) about = box->Label5->text();
    });
    EXPECT_EQ(shown.toStdString(), credit);
    EXPECT_TRUE(about.contains(QString::fromStdString(credit))) << about.toStdString();
}

// A path of thousands of characters is cut in its middle: the box keeps a
// sane size, the whole text is in its details.
TEST(Startup, AVeryLongPathInAnErrorBoxIsElided) {
    fixture::TempDir dir;
    std::filesystem::path missing = dir.path();
    for (int i = 0; i < 60; ++i) missing /= std::string(99, static_cast<char>('a' + i % 26));
    ProgramRun run(missing / "");
    run.Run(App());
    ASSERT_EQ(run.messages.size(), 1u);
    EXPECT_LT(run.messages[0].size(), 400u);
    EXPECT_NE(run.messages[0].find("…"), std::string::npos) << run.messages[0];
    EXPECT_NE(run.details[0].find(run.folder.string()), std::string::npos);
    EXPECT_GT(run.boxSizes[0].width(), 0);
    EXPECT_LE(run.boxSizes[0].width(), 900);
    EXPECT_LE(run.boxSizes[0].height(), 400);
}

// Labels whose layer has no styles: the map shows, the user is told once,
// and the program keeps running.
TEST(Startup, StylesThatPointNowhereAreShownOnceAndTheMapDraws) {
    fixture::TempDir dir;
    WriteMap(dir.path(), false);
    fixture::WriteLayer(dir.path(), "Numbers", Lyr().Header({}, 1, 0, -1).Text(100, 100, 20, 0),
                        fixture::Ppy({"12"}));
    ProgramRun run(dir.path());
    uint64_t rendersWhileRunning = 0;
    run.Run(App(), [&](TForm1& form) {
        form.ToolButton[6]->click();  // renders again: no second box
        rendersWhileRunning = form.Display().RenderCount();
    });
    ASSERT_EQ(run.messages.size(), 1u);
    EXPECT_NE(run.messages[0].find("Слой Numbers: фигур со стилем, которого в слое нет: 1"),
              std::string::npos)
        << run.messages[0];
    EXPECT_GT(rendersWhileRunning, 0u);
}

// A damaged places layer: the five layers show, with the style warnings in
// the same one box, and the program keeps running.
TEST(Startup, ADamagedPlacesLayerIsToldInTheOneBoxAndTheMapDraws) {
    fixture::TempDir dir;
    WriteMap(dir.path(), false);
    fixture::WriteLayer(dir.path(), "Numbers", Lyr().Header({}, 1, 0, -1).Text(100, 100, 20, 0),
                        fixture::Ppy({"12"}));
    fixture::WriteLayer(dir.path(), "Places", Lyr().Header({{1, 2, -1}}, 1).Polygon(0, {{5, 5}}),
                        fixture::Ppy({"a", "b"}));
    ProgramRun run(dir.path());
    size_t places = 1;
    uint64_t renders = 0;
    run.Run(App(), [&](TForm1& form) {
        places = form.Display().Map().Places().size();
        renders = form.Display().RenderCount();
    });
    ASSERT_EQ(run.messages.size(), 1u);
    EXPECT_NE(run.messages[0].find("Слой Numbers: "), std::string::npos) << run.messages[0];
    EXPECT_NE(
        run.messages[0].find("\nМеста на карте не показаны. В файле " +
                             (dir.path() / "Places.ppy").string() + " названий: 2, а мест: 1."),
        std::string::npos)
        << run.messages[0];
    EXPECT_EQ(places, 0u);
    EXPECT_GT(renders, 0u);
}

// A folder of one's own: its name before the program's title, and no adverts.
TEST(Startup, AnotherFolderShowsItsNameInTheTitleAndNoBanner) {
    fixture::TempDir dir;
    WriteMap(dir.path(), false);
    fixture::WriteFile(dir.path() / "map.ini", "[Map]\nName=M\xc3\xbcnchen Altstadt\n");
    ProgramRun run(dir.path());
    QString title;
    bool banner = true;
    run.Run(App(), [&](TForm1& form) {
        title = form.windowTitle();
        banner = form.HasBanner();
    });
    EXPECT_EQ(title.toStdString(), "München Altstadt — Городская информационная система");
    EXPECT_FALSE(banner);
}

// The folder beside the program, however it is named: the title alone, and the adverts.
TEST(Startup, TheMapBesideTheProgramKeepsTheTitleAloneAndTheAdverts) {
    const std::filesystem::path beside = DefaultDataFolder();
    if (!std::filesystem::exists(beside / "Homes.lyr"))
        GTEST_SKIP() << "no sample city beside the test program in " << beside;
    ProgramRun run(beside.parent_path().parent_path() / "." / "Tarvelin");
    QString title;
    bool banner = false;
    run.Run(App(), [&](TForm1& form) {
        title = form.windowTitle();
        banner = form.HasBanner() && !form.BannerBitmap.isNull();
    });
    EXPECT_EQ(title.toStdString(), "Городская информационная система");
    EXPECT_TRUE(banner);
}

TEST(Splash, BarIsFullUntilTheFirstLayerAndClamps) {
    fixture::TempDir dir;
    WriteMap(dir.path(), false);
    TSplashScreen splash;
    EXPECT_EQ(splash.ProgressBar1->Position(), 100);
    splash.Timer1Timer();
    EXPECT_EQ(splash.ProgressBar1->Position(), 100);
    const std::shared_ptr<const TownMap> loaded = splash.FormActivate(dir.path());
    ASSERT_TRUE(loaded);
    EXPECT_GE(splash.ProgressBar1->Position(), 83);
    EXPECT_LE(splash.ProgressBar1->Position(), 85);
    splash.ProgressBar1->SetPosition(-4);
    EXPECT_EQ(splash.ProgressBar1->Position(), 0);
    EXPECT_EQ(GradientProgressBar::BlockColor(0), QColor(0, 128, 0));
    EXPECT_EQ(GradientProgressBar::BlockColor(1), QColor(0, 255, 0));
}

// A map joins the maps opened last when it opens, at start-up or later, and
// not when its load fails.
TEST(Startup, EveryMapOpenedJoinsTheRecentMaps) {
    QSettings(QSettings::NativeFormat, QSettings::UserScope, "Brevant", "Tarvelin").clear();
    fixture::TempDir first, second, broken;
    WriteMap(first.path(), false);
    WriteMap(second.path(), false);
    ProgramRun run(first.path());
    MapFolders atStart, afterAnother, afterABrokenOne;
    run.Run(App(), [&](TForm1& form) {
        atStart = RecentMaps();
        form.OnOpenFolder(second.path());
        afterAnother = RecentMaps();
        form.OnOpenFolder(broken.path());  // no layers in it
        afterABrokenOne = RecentMaps();
    });
    const std::filesystem::path firstKey = FolderKey(first.path()),
                                secondKey = FolderKey(second.path());
    EXPECT_EQ(atStart, MapFolders{firstKey});
    EXPECT_EQ(afterAnother, (MapFolders{secondKey, firstKey}));
    EXPECT_EQ(afterABrokenOne, afterAnother);
    EXPECT_EQ(run.messages.size(), 1u) << "the broken map's load error";
}

// The desktop ties the windows to the entry installed as com.brevant.Tarvelin,
// whose StartupWMClass is the application's name, the windows' class.
TEST(Application, NamesItsWindowsForItsDesktopEntry) {
    EXPECT_EQ(QGuiApplication::desktopFileName(), "com.brevant.Tarvelin");
    EXPECT_EQ(QCoreApplication::applicationName(), "Tarvelin");
}

TEST(Application, WindowIconFromTheIconThemeElseDrawn) {
    const QStringList searchPaths = QIcon::themeSearchPaths();
    const QString themeName = QIcon::themeName();
    QTemporaryDir themes;
    QIcon::setThemeSearchPaths({themes.path()});
    QIcon::setThemeName("hicolor");
    // No theme holds it: the program's own drawing, at each of its sizes.
    const QIcon drawn = ProgramWindowIcon();
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        SCOPED_TRACE(size);
        EXPECT_TRUE(drawn.availableSizes().contains(QSize(size, size)));
        EXPECT_EQ(
            drawn.pixmap(QSize(size, size), 1.0).toImage().convertToFormat(QImage::Format_ARGB32),
            ProgramIcon(size).convertToFormat(QImage::Format_ARGB32));
    }
    // Installed into the theme, the theme's.
    QDir(themes.path()).mkpath("hicolor/48x48/apps");
    QFile index(themes.filePath("hicolor/index.theme"));
    ASSERT_TRUE(index.open(QIODevice::WriteOnly));
    index.write(
        "[Icon Theme]\nName=Hicolor\nDirectories=48x48/apps\n\n"
        "[48x48/apps]\nSize=48\nType=Fixed\n");
    index.close();
    QImage installed(48, 48, QImage::Format_ARGB32);
    installed.fill(QColor(10, 200, 30));
    ASSERT_TRUE(installed.save(themes.filePath("hicolor/48x48/apps/townmap.png")));
    QIcon::setThemeSearchPaths({themes.path()});
    const QImage shown = ProgramWindowIcon().pixmap(QSize(48, 48), 1.0).toImage();
    EXPECT_EQ(shown.pixelColor(24, 24), QColor(10, 200, 30));
    QIcon::setThemeSearchPaths(searchPaths);
    QIcon::setThemeName(themeName);
}

class MainWindow : public testing::Test {
  protected:
    fixture::MapBuilder map;
    void SetUp() override {
        map.Style(1, 0xC0C0C0, 0xC0C0C0);
        map.Polygon(1, 0, {{0, 0}, {4000, 0}, {4000, 3000}, {0, 3000}});
    }
};

// The banner shows, and its timer runs, only where one whole card of the
// adverts fits (242 pixels): beside the field that ends at 834, up to 4
// pixels before the window's edge.
TEST_F(MainWindow, BannerNeedsRoomForAWholeCard) {
    fixture::Shell shell(map.Shared());
    TForm1& form = shell.form;
    form.setWindowState(Qt::WindowNoState);
    const struct {
        int width;
        bool shown;
    } cases[] = {{800, false}, {1024, false}, {1083, false}, {1084, true}, {1280, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        form.resize(c.width, 500);
        form.FormResize();
        ASSERT_EQ(form.width(), c.width);
        EXPECT_EQ(form.Banner->isVisible(), c.shown);
        EXPECT_EQ(form.Timer1->isActive(), c.shown);
        if (!c.shown) continue;
        // It fills the panel from the address field on, 4 pixels short of its end.
        EXPECT_EQ(form.Banner->x(), form.Search->geometry().right() + 5);
        EXPECT_EQ(form.Banner->x() + form.Banner->width(), form.width() - 4);
        EXPECT_GE(form.Banner->width(), kBannerCardWidth);
    }
}

// The window is never narrower than the toolbar, the lists and the address
// field whole; the field narrows before that, never under its placeholder.
TEST_F(MainWindow, TheSmallestWindowKeepsEveryControlWhole) {
    fixture::Shell shell(map.Shared());
    TForm1& form = shell.form;
    form.setWindowState(Qt::WindowNoState);
    form.resize(400, 100);
    form.FormResize();
    ASSERT_EQ(form.size(), form.minimumSize());
    EXPECT_GE(form.height(), 57 + 45 + 8);  // the map keeps the About button
    EXPECT_EQ(form.Search->geometry().right() + 1, form.width() - 4);
    const QFontMetrics metrics = form.Search->fontMetrics();
    EXPECT_GT(form.Search->width(), metrics.horizontalAdvance(form.Search->placeholderText()) + 20);
    EXPECT_LT(form.Search->width(), 200);
    EXPECT_EQ(form.StreetName->geometry(), QRect(468, 5, 159, 22));
    EXPECT_EQ(form.HouseN->geometry(), QRect(532, 30, 95, 22));
    EXPECT_EQ(form.ToolBar1->geometry(), QRect(2, 2, 432, 53));
    EXPECT_FALSE(form.Banner->isVisible());
    // 800 pixels: the field whole at its own width; no room for a card.
    form.resize(800, 500);
    form.FormResize();
    EXPECT_EQ(form.Search->geometry(), QRect(634, 17, 162, 22));
    EXPECT_FALSE(form.Banner->isVisible());
}

TEST_F(MainWindow, TitleNamesTheMapBeforeTheProgram) {
    const struct {
        const char* name;
        const char* want;
    } cases[] = {
        {"", "Городская информационная система"},
        {"Schaan", "Schaan — Городская информационная система"},
        {"  Сергиев\n Посад ", "Сергиев Посад — Городская информационная система"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TForm1::TitleFor(QString::fromUtf8(c.name)).toStdString(), c.want) << c.name;
    // The window takes it with the map, and gives it back with the next one.
    fixture::Shell shell(map.Shared());
    EXPECT_EQ(shell.form.windowTitle().toStdString(), "Городская информационная система");
    OpenedMap named(map.Shared());
    named.Description.Name = "Schaan";
    shell.form.OpenMap(std::move(named));
    EXPECT_EQ(shell.form.windowTitle().toStdString(), "Schaan — Городская информационная система");
    shell.form.OpenMap(OpenedMap(map.Shared()));
    EXPECT_EQ(shell.form.windowTitle().toStdString(), "Городская информационная система");
}

TEST_F(MainWindow, AboutButtonSitsFourPixelsInFromTheCorner) {
    fixture::Shell shell(map.Shared());
    shell.form.setWindowState(Qt::WindowNoState);
    shell.form.resize(1024, 757);
    shell.form.FormResize();
    ASSERT_EQ(shell.form.Panel1->size(), QSize(1024, 700));
    EXPECT_EQ(shell.form.SButton->pos(), QPoint(975, 651));
}

TEST_F(MainWindow, EveryResizeRendersAgain) {
    fixture::Shell shell(map.Shared());
    const uint64_t before = shell.form.Display().RenderCount();
    shell.SetImageSize(800, 400);
    EXPECT_GT(shell.form.Display().RenderCount(), before);
    EXPECT_EQ(shell.form.Display().ImagePicture().Width(), 800);
    EXPECT_EQ(shell.form.Display().ImagePicture().Height(), 400);
}

TEST_F(MainWindow, BannerWrapsAroundTheStrip) {
    fixture::Shell shell(map.Shared());
    TForm1& form = shell.form;
    form.setWindowState(Qt::WindowNoState);
    form.resize(1092, 500);  // a box of 250 pixels: 1092 - 838 - 4
    form.FormResize();
    ASSERT_TRUE(form.Banner->isVisible());
    ASSERT_EQ(form.Banner->width(), 250);
    ASSERT_EQ(form.BannerBitmap.width(), 1212);
    form.Timer1->stop();
    form.Tag = 0;
    // From 962 on the box runs past the strip's end and shows its start after it.
    for (int i = 0; i < 962; ++i) form.Timer1Timer();
    ASSERT_EQ(form.Tag, 962);
    const QImage& box = form.Banner->Canvas();
    for (int c = 0; c < 250; ++c)
        for (int y : {0, 20, 52})
            ASSERT_EQ(box.pixel(c, y), form.BannerBitmap.pixel((962 + c) % 1212, y)) << c;
    for (int i = 962; i < 1212; ++i) form.Timer1Timer();
    EXPECT_EQ(form.Tag, 1212);  // one full cycle
    for (int c = 0; c < 250; ++c) ASSERT_EQ(box.pixel(c, 30), form.BannerBitmap.pixel(c, 30));
    form.Timer1Timer();
    EXPECT_EQ(form.Tag, 1);
}

}  // namespace
