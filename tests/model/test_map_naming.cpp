/*
 * Checks how a map folder's naming settings are read from the [Names] section of map.ini and
 * written back to it. Parsing is first tried on text alone, with texts that give a value and then
 * with texts that must throw. A round trip feeds the written section to the parser again. The last
 * test goes through a real folder, where one map.ini takes the place of another.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "model/LoadErrors.h"
#include "model/MapNaming.h"
#include "tests/support/LayerFixture.h"

using namespace tarvelin;

namespace {

TEST(MapNaming, TheNamesSectionOfMapIni) {
    // Each of these rows sets one key and leaves the other to its default. Together they pin the
    // defaults, Windows-1251 and kinds shown, which is also what {} stands for below.
    const MapNaming utf8{NameEncoding::Utf8, true}, hidden{NameEncoding::Windows1251, false};
    const struct {
        const char* name;
        const char* ini;
        MapNaming naming;
    } cases[] = {
        {"no section", "[Map]\nSource=OpenStreetMap\n", {}},
        {"UTF-8", "[Map]\nSource=x\n\n[Names]\nEncoding=UTF-8\n", utf8},
        {"Windows-1251 said", "[Names]\r\nEncoding=Windows-1251\r\n", {}},
        {"letter case and blanks", "[ names ]\n  encoding = utf8 \n", utf8},
        {"a quoted value", "[Names]\nEncoding=\"UTF-8\"\n", utf8},
        {"kinds left out", "[Names]\nShowKinds=false\n", hidden},
        {"both", "[Names]\nShowKinds=false\nEncoding=UTF-8\n", {NameEncoding::Utf8, false}},
        {"a key of another section", "[Map]\nEncoding=UTF-8\n[Names]\n", {}},
        {"a later section ends it", "[Names]\n[Box]\nEncoding=KOI8-R\n", {}},
        {"comments and a byte order mark", "\xEF\xBB\xBF;c\n#c\n[Names]\nEncoding=UTF-8", utf8},
        {"other keys of the section", "[Names]\nLanguage=de\n", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseMapNaming(c.ini, "map.ini"), c.naming) << c.name;
}

TEST(MapNaming, AValueItDoesNotKnowIsAnErrorNamingFileAndLine) {
    const struct {
        const char* ini;
        const char* message;
    } cases[] = {
        {"[Map]\nSource=x\n[Names]\nEncoding=KOI8-R\n",
         "Bad value \"KOI8-R\" of [Names] Encoding in file /m/map.ini at line 4; it may be one "
         "of: UTF-8, Windows-1251."},
        {"[Names]\nShowKinds=maybe\n",
         "Bad value \"maybe\" of [Names] ShowKinds in file /m/map.ini at line 2; it may be one of: "
         "true, false."},
        {"[Names]\nEncoding=\n",
         "Bad value \"\" of [Names] Encoding in file /m/map.ini at line 2; it may be one of: "
         "UTF-8, Windows-1251."},
    };
    for (const auto& c : cases) {
        try {
            ParseMapNaming(c.ini, "/m/map.ini");
            // ADD_FAILURE does not throw, so the loop still tries the remaining texts.
            ADD_FAILURE() << "no error for " << c.ini;
        } catch (const BadSettingError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

TEST(MapNaming, TheSectionWrittenReadsBack) {
    for (const NameEncoding e : {NameEncoding::Windows1251, NameEncoding::Utf8})
        for (const bool kinds : {true, false}) {
            const MapNaming naming{e, kinds};
            EXPECT_EQ(ParseMapNaming("[Map]\nSource=x\n" + MapNamingSection(naming), "map.ini"),
                      naming);
        }
    // A folder that needs no section gets none, and its map.ini stays as it was.
    EXPECT_EQ(MapNamingSection({}), "");
}

TEST(MapNaming, OfAFolder) {
    fixture::TempDir dir;
    EXPECT_EQ(ReadMapNaming(dir.path()), MapNaming{});
    fixture::WriteFile(dir.path() / "map.ini", std::string("[Names]\nEncoding=UTF-8\n"));
    EXPECT_EQ(ReadMapNaming(dir.path()).Encoding, NameEncoding::Utf8);
    // What is no small regular file is no description: passed over, as the
    // description's reader passes it over (and warns), and never waited on.
    std::filesystem::remove(dir.path() / "map.ini");
    std::filesystem::create_directory(dir.path() / "map.ini");
    EXPECT_EQ(ReadMapNaming(dir.path()), MapNaming{});
    std::filesystem::remove(dir.path() / "map.ini");
    // The old entry had to go first, as mkfifo fails on a path that exists. Nobody opens this pipe
    // for writing, so a plain blocking open for reading would hang the test.
    ASSERT_EQ(::mkfifo((dir.path() / "map.ini").c_str(), 0600), 0);
    EXPECT_EQ(ReadMapNaming(dir.path()), MapNaming{});
    std::filesystem::remove(dir.path() / "map.ini");
    // The text starts with a valid section of 23 bytes and so exceeds kLargestMapIni by 23. A
    // reader that merely cut the file at the limit would return UTF-8 and fail here.
    fixture::WriteFile(dir.path() / "map.ini",
                       "[Names]\nEncoding=UTF-8\n" + std::string(kLargestMapIni, ';'));
    EXPECT_EQ(ReadMapNaming(dir.path()), MapNaming{});
}

}  // namespace
