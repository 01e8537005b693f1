/*
 * Checks how the viewer's arguments become either an answer with an exit status or a folder to
 * open. ParseViewerArguments() only returns what is to be written and opened, so each case is a
 * plain comparison of its result and starts no process. The later tests follow the folder's path
 * itself: a relative one is made absolute, and one with bytes outside UTF-8 comes through
 * unchanged.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/NativePath.h"
#include "tests/support/LayerFixture.h"
#include "ui/CommandLine.h"

using namespace tarvelin;

namespace {

TEST(ViewerCommandLine, AnswersOrOpens) {
    QTemporaryDir dir;
    const std::filesystem::path folder = dir.path().toStdString();
    // Left empty: the file's folder is expected without anything being read from it.
    std::ofstream(folder / "Homes.lyr") << "";
    const struct {
        const char* name;
        QStringList arguments;
        // No value means that the viewer goes on and opens its window; 0 is for help and version,
        // 2 for arguments it cannot use.
        std::optional<int> exit;
        const char* output;  // a part of what is written to stdout
        const char* error;   // a part of the stderr line
        // Empty when the arguments name no folder.
        std::filesystem::path opens;
    } cases[] = {
        {"nothing_opens_the_default", {"townmap"}, {}, "", "", {}},
        {"help", {"townmap", "--help"}, 0, "Usage: townmap [options] [FOLDER]", "", {}},
        {"short_help", {"townmap", "-h"}, 0, "FOLDER", "", {}},
        {"version", {"townmap", "--version"}, 0, "townmap 1.2.4", "", {}},
        {"help_beats_a_bad_option", {"townmap", "--bogus", "--help"}, 0, "Usage:", "", {}},
        {"unknown_option", {"townmap", "--bogus"}, 2, "", "Unknown option 'bogus'", {}},
        {"two_folders", {"townmap", "a", "b"}, 2, "", "Only one map folder", {}},
        {"a_folder", {"townmap", dir.path()}, {}, "", "", folder},
        {"a_layer_file_opens_its_folder",
         {"townmap", dir.path() + "/Homes.lyr"},
         {},
         "",
         "",
         folder},
        {"qt_options_pass",
         {"townmap", "-platform", "offscreen", "-style", "fusion", dir.path()},
         {},
         "",
         "",
         folder},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ViewerArguments parsed = ParseViewerArguments(c.arguments);
        EXPECT_EQ(parsed.ExitStatus, c.exit);
        // Every text contains the empty one, so a row with "" makes no demand on that stream.
        EXPECT_TRUE(parsed.Output.contains(c.output)) << parsed.Output.toStdString();
        EXPECT_TRUE(parsed.Error.contains(c.error)) << parsed.Error.toStdString();
        // Rows that expect an error also fix its shape: a single line, whose only line break is
        // the one after the pointer to --help.
        if (*c.error) {
            EXPECT_TRUE(parsed.Error.endsWith("See townmap --help.\n"));
            EXPECT_EQ(parsed.Error.count('\n'), 1);
        }
        EXPECT_EQ(parsed.DataFolder, c.opens);
    }
}

TEST(ViewerCommandLine, ARelativeFolderIsMadeAbsolute) {
    const ViewerArguments parsed = ParseViewerArguments({"townmap", "maps/city"});
    ASSERT_FALSE(parsed.ExitStatus);
    EXPECT_TRUE(parsed.DataFolder.is_absolute());
    // The current directory is the base: started in /work, the viewer opens /work/maps/city.
    EXPECT_EQ(parsed.DataFolder, std::filesystem::current_path() / "maps/city");
}

// A folder named by bytes outside UTF-8 is opened by those bytes, from the
// command line as from a drop.
TEST(ViewerCommandLine, AFolderNamedByAnyBytes) {
    fixture::TempDir dir;  // Qt's own could not remove the folder
    // The byte E9 at the end of the name is no complete UTF-8 sequence, so an ordinary conversion
    // to QString and back would lose it.
    const std::filesystem::path folder = dir.path() / "caf\xE9";
    std::filesystem::create_directory(folder);
    // argv needs pointers to writable characters, so both strings are kept as locals that outlive
    // the call.
    std::string program = "townmap", argument = folder.native();
    char* argv[] = {program.data(), argument.data()};
    const ViewerArguments parsed = ParseViewerArguments(ArgumentTexts(2, argv));
    ASSERT_FALSE(parsed.ExitStatus);
    // Compared as native bytes, with no conversion that could hide a difference.
    EXPECT_EQ(parsed.DataFolder.native(), folder.native());
    EXPECT_TRUE(std::filesystem::is_directory(parsed.DataFolder));
    // A drop brings the folder as a URL. The name ends in "caf%E9" there, the slashes are left as
    // they are, and PathOfLocalUrl() must arrive at the same bytes.
    const QUrl dropped = QUrl::fromEncoded(
        "file://" + QByteArray::fromStdString(folder.native()).toPercentEncoding("/"));
    EXPECT_EQ(PathOfLocalUrl(dropped).native(), folder.native());
}

}  // namespace
