/*
 * Checks the texts that tell a user why a map layer failed to load. The first test breaks the
 * layers of a temporary folder in different ways and compares the line added below the loader's
 * text. The second needs no files: it passes hand-made fault records and compares whole sentences.
 * The last forks a child without the right to read the folder and takes its message back through a
 * pipe.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QByteArray>

#include "tests/support/LayerFixture.h"
#include "ui/LoadErrorMessage.h"

using namespace tarvelin;

namespace {

TEST(LoadErrorMessage, SaysInRussianWhereTheMapWasLookedFor) {
    fixture::TempDir dir;
    // The trailing slash stays in folder.string(), so the expected texts end with it too.
    const std::filesystem::path folder = dir.path() / "Tarvelin/";
    std::filesystem::create_directories(folder);
    fixture::WriteLayer(folder, "Homes", fixture::EmptyLayer(), "");
    fixture::WriteFile(folder / "Basis.lyr", "");  // its names file is missing
    fixture::WriteLayer(folder, "Numbers", fixture::EmptyLayer(), "");
    // mkfifo fails with EEXIST on a taken name, so the ordinary file must go first.
    std::filesystem::remove(folder / "Numbers.ppy");
    ASSERT_EQ(::mkfifo((folder / "Numbers.ppy").c_str(), 0644), 0);  // there, but never read
    const std::string shown = folder.string();
    // Roads was never written, so both its files are missing and the text must name the .lyr one;
    // Basis has its .lyr and gets as far as the .ppy.
    const struct {
        const char* name;
        std::filesystem::path folder;
        std::string layer;
        std::string wantSecondLine;  // empty: the loader's text alone
    } cases[] = {
        {"no_folder", dir.path() / "Elsewhere/", "Roads",
         "Не найдена папка с картой: " + (dir.path() / "Elsewhere/").string()},
        {"no_geometry_file", folder, "Roads", "В папке с картой нет файла Roads.lyr: " + shown},
        {"no_names_file", folder, "Basis", "В папке с картой нет файла Basis.ppy: " + shown},
        {"a_fifo_for_a_file", folder, "Numbers",
         "Файл Numbers.ppy в папке с картой нельзя прочитать: " + shown},
        {"a_file_for_the_folder", folder / "Homes.lyr", "Homes",
         "Не найдена папка с картой: " + (folder / "Homes.lyr").string()},
        {"both_files_there", folder, "Homes", ""},
        {"no_layer_named", folder, "", ""},
    };
    const std::string loaderText = "Cannot open file /some/file.";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string message =
            LoadErrorMessage(QString::fromStdString(loaderText), c.folder, c.layer).toStdString();
        EXPECT_EQ(message,
                  c.wantSecondLine.empty() ? loaderText : loaderText + "\n" + c.wantSecondLine);
    }
}

// Without a translation the loader's errors and the style faults read in
// Russian, part by part; an error of a kind not known here keeps its own text.
TEST(LoadErrorMessage, TellsTheLoadersFaultsInRussian) {
    // The offset (4, 17) and the bad text come right after the path; bad_setting leaves those
    // empty and fills the line, parameter, value and allowed values instead.
    const struct {
        const char* name;
        LoadFault fault;
        const char* want;
    } cases[] = {
        {"file_open",
         {LoadFault::Kind::FileOpen, "/m/Roads.lyr", 0, {}},
         "Не удаётся открыть файл /m/Roads.lyr."},
        {"too_large",
         {LoadFault::Kind::FileTooLarge, "/m/Homes.ppy", 0, {}},
         "Файл /m/Homes.ppy слишком велик."},
        {"bad_number",
         {LoadFault::Kind::BadNumber, "/m/Basis.lyr", 4, "NaN"},
         "Неверное число NaN в файле /m/Basis.lyr (смещение в байтах: 4)."},
        {"bad_text",
         {LoadFault::Kind::BadText, "/m/Homes.ppy", 17, {}},
         "Неверный текст UTF-8 в файле /m/Homes.ppy (смещение в байтах: 17)."},
        {"bad_setting",
         {LoadFault::Kind::BadSetting,
          "/m/map.ini",
          0,
          {},
          3,
          "[Names] Encoding",
          "KOI8-R",
          "UTF-8, Windows-1251"},
         "Неверное значение «KOI8-R» параметра [Names] Encoding в файле /m/map.ini (строка 3); "
         "допустимые значения: UTF-8, Windows-1251."},
        {"other", {LoadFault::Kind::Other, "/m/Street.ppy", 0, {}}, "the loader's own text"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case passes the same fallback, so a known kind that fell through to it would fail
        // the comparison.
        EXPECT_EQ(LoadErrorText(c.fault, "the loader's own text").toStdString(), c.want);
    }
    // After the kind come the count, the first figure's index and its style: 2, 1 and 99 here.
    EXPECT_EQ(StyleFaultText({"Homes", StyleFault::Kind::MissingStyle, 2, 1, 99}).toStdString(),
              "Слой Homes: фигур со стилем, которого в слое нет: 2 (первая — фигура 1, стиль 99).");
    EXPECT_EQ(StyleFaultText({"Basis", StyleFault::Kind::MissingPattern, 1, 0, -7}).toStdString(),
              "Слой Basis: стилей с несуществующим узором заливки: 1 (первый — стиль 0, узор -7); "
              "они залиты без узора.");
    EXPECT_EQ(DataCheckText(3).toStdString(), "Error load data  #3");
}

// A folder of mode 000 (another user's, say) is there but cannot be read,
// as every file in it. Looked at by a process without the right to read
// anyway: as root, a child that runs as nobody.
TEST(LoadErrorMessage, AnUnreadableFolderIsNotAMissingOne) {
    fixture::TempDir dir;
    std::filesystem::permissions(dir.path(), std::filesystem::perms::all);  // nobody may look in
    const std::filesystem::path folder = dir.path() / "Tarvelin/";
    std::filesystem::create_directories(folder);
    fixture::WriteLayer(folder, "Roads", fixture::EmptyLayer(), "");
    // Set after WriteLayer, since an ordinary user could no longer create files in the folder.
    std::filesystem::permissions(folder, std::filesystem::perms::none);
    int out[2];
    ASSERT_EQ(::pipe(out), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(out[0]);
        // The group goes first: once the user is no longer root, setgid would be refused. _exit
        // skips destructors, so the child does not remove the parent's temporary folder.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
        const QByteArray message =
            LoadErrorMessage("Cannot open file Roads.lyr.", folder, "Roads").toUtf8();
        const bool written = ::write(out[1], message.data(), message.size()) == message.size();
        ::_exit(written ? 0 : 4);
    }
    ::close(out[1]);
    std::string message;
    char chunk[256];
    // The loop ends at end of file, which comes only because the parent has closed its own copy of
    // the write end.
    for (ssize_t n; (n = ::read(out[0], chunk, sizeof chunk)) > 0;) message.append(chunk, n);
    ::close(out[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // Restored before ASSERT_TRUE, which leaves the test on failure and would leave the folder at
    // mode 000.
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
    // The raw status is printed: on Linux exit code 3 (rights not dropped) shows as 768, and 4
    // (short write) as 1024.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(message,
              "Cannot open file Roads.lyr.\nПапку с картой нельзя прочитать: " + folder.string());
}

}  // namespace
