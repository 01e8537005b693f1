/*
 * Takes map descriptions through the writer and the reader, by way of a real folder or of the text
 * alone, and compares the fields that come back. The cases cover credits full of INI syntax,
 * control characters and overlong texts, files that must be passed over with a warning, and the
 * scales that count as units. Tests that touch the disk work in a temporary folder of their own.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/MapDescription.h"
#include "tests/support/LayerFixture.h"

using namespace tarvelin;

namespace {

// Credits as a map folder may give them: each is a plain text, whatever it holds.
const char* const kCredits[] = {
    "© Test contributors, a rather long credit",
    "© OpenStreetMap contributors",
    "Data: \"City survey\"; maps = us",
    "a=b, c=d",
    "Картография: Бревант, 2024",
    "#1 survey, [2024]",
    "C:\\maps\\credit",
    "\"quoted\" from end to \"end\"",
};

// The table both ways: written by the tools' writer, and written by hand.
TEST(MapDescription, ACreditIsAPlainTextWrittenEitherWay) {
    fixture::TempDir dir;
    for (const char* credit : kCredits) {
        MapDescription d;
        d.Source = "Survey, 2024";
        d.Attribution = QString::fromUtf8(credit);
        d.Licence = "CC BY 4.0; see the file";
        d.MetresPerUnit = 0.5;
        // A failed write ends the test here, since the reads below would only report its
        // consequences.
        ASSERT_TRUE(WriteMapDescription(d, dir.path()));
        const MapDescription written = ReadMapDescription(dir.path());
        EXPECT_EQ(written.Attribution, d.Attribution) << credit;
        EXPECT_EQ(written.Source, d.Source) << credit;
        EXPECT_EQ(written.Licence, d.Licence) << credit;
        // 0.5 has an exact binary form, so comparing without a tolerance is sound.
        EXPECT_EQ(written.MetresPerUnit, 0.5) << credit;

        // Replaces the file just written with one where the credit stands raw, with no quoting or
        // escaping, as a person would type it.
        fixture::WriteFile(dir.path() / kMapDescriptionFile,
                           std::string("[Map]\nSource=Hand\nAttribution=") + credit +
                               "\n\n[Projection]\nMetresPerUnit = 2\n");
        // The last credit starts and ends with a quote but isn't one quoted value: the reader must
        // keep all four quotes.
        const MapDescription byHand = ReadMapDescription(dir.path());
        EXPECT_EQ(byHand.Attribution, QString::fromUtf8(credit)) << credit;
        EXPECT_EQ(byHand.MetresPerUnit, 2) << credit;
    }
}

TEST(MapDescription, TheCreditIsOneLineOfBoundedLength) {
    // Lengths are in UTF-16 units. The map emoji takes two, so after bound - 1 letters the text is
    // one unit too long. A cut exactly at the bound would leave half a surrogate pair, so the
    // whole emoji goes and the result is one unit short of the bound.
    const struct {
        const char* name;
        QString written, read;
    } cases[] = {
        {"controls_dropped", QString::fromUtf8("a\x01\x7f b\u0085c\u2028d\te"), "a bcde"},
        {"cut_to_the_bound", QString(5000, 'x'), QString(kMapTextMaxCharacters, 'x')},
        {"a_pair_kept_whole", QString(kMapTextMaxCharacters - 1, 'x') + QString::fromUtf8("🗺"),
         QString(kMapTextMaxCharacters - 1, 'x')},
    };
    for (const auto& c : cases) {
        MapDescription d;
        d.Attribution = c.written;
        d.Licence = c.written;
        // No file is involved, and the test doesn't settle whether writing or parsing trims the
        // text, only that the pair of them does.
        const MapDescription read = ParseMapDescription(MapDescriptionText(d));
        EXPECT_EQ(read.Attribution, c.read) << c.name;
        EXPECT_EQ(read.Licence, c.read) << c.name;
    }
}

// What is not a small regular file counts as no description, and says why;
// the read never waits (a FIFO would, opened as a plain file).
TEST(MapDescription, AFileThatIsNoDescriptionIsPassedOver) {
    fixture::TempDir dir;
    const std::filesystem::path ini = dir.path() / kMapDescriptionFile;
    const std::string credit = "[Map]\nAttribution=Here\n";
    const struct {
        const char* name;
        std::function<void()> make;
        const char* credit;
        const char* problem;  // what the warning says after the file's name
    } cases[] = {
        {"missing", [] {}, "", ""},
        {"small", [&] { fixture::WriteFile(ini, credit); }, "Here", ""},
        {"at_the_bound",
         [&] {
             // The credit lines take 23 bytes and newlines fill the rest, so the file is exactly
             // as large as allowed and still holds a valid credit.
             fixture::WriteFile(
                 ini, credit + std::string(kMapDescriptionMaxBytes - credit.size(), '\n'));
         },
         "Here", ""},
        {"beyond_the_bound",
         [&] {
             // One newline more than the case above, so size alone is what gets the file refused.
             fixture::WriteFile(
                 ini, credit + std::string(kMapDescriptionMaxBytes - credit.size() + 1, '\n'));
         },
         "", "is larger than 64 KiB"},
        {"fifo", [&] { ASSERT_EQ(::mkfifo(ini.c_str(), 0644), 0); }, "", "is not a regular file"},
        {"folder", [&] { std::filesystem::create_directory(ini); }, "", "is not a regular file"},
    };
    for (const auto& c : cases) {
        // Clears whatever the previous case left, be it a file, a FIFO or a folder; mkfifo and the
        // folder case need the name to be free.
        std::filesystem::remove_all(ini);
        // A failed ASSERT inside a case's lambda leaves only that lambda, so the loop still goes
        // on to the checks.
        c.make();
        // Starts non-empty to prove that a read without trouble, or of a missing file, clears the
        // caller's text.
        QString problem = "stale";
        const MapDescription d = ReadMapDescription(dir.path(), &problem);
        EXPECT_EQ(d.Attribution, QString(c.credit)) << c.name;
        if (*c.problem)
            EXPECT_EQ(problem, QString::fromStdString(ini.string()) + ": " + c.problem +
                                   "; the map is shown without its description")
                << c.name;
        else
            EXPECT_EQ(problem, QString()) << c.name;
    }
}

TEST(MapDescription, UnitsBeyondReasonAreNone) {
    // The exact limits aren't pinned: the lower one lies between 1e-5 and 0.001, the upper one
    // between 111000 and 1e7. NaN needs its own case because every ordered comparison with it is
    // false, so a check that only rejects values too small or too large would let it through.
    const struct {
        double metres;
        bool units;
    } cases[] = {{1, true},       {0.001, true}, {111000, true}, {0, false},        {-1, false},
                 {1e-308, false}, {1e-5, false}, {1e7, false},   {INFINITY, false}, {NAN, false}};
    for (const auto& c : cases) {
        MapDescription d;
        d.MetresPerUnit = c.metres;
        EXPECT_EQ(d.HasUnits(), c.units) << c.metres;
    }
}

}  // namespace
