// An XML extract's bounds: no token the reader would keep longer than the
// bound, no compressed file that unpacks to far more than an extract does.
// The bombs are the real ones scaled down, with bounds lowered to match.

#include <bzlib.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/LayerFixture.h"
#include "tests/support/RunTool.h"
#include "tools/import/BoundedXml.h"
#include "tools/import/OsmImport.h"

using namespace tarvelin;

namespace {

namespace fs = std::filesystem;
using osmimport::InputBounds;
using osmimport::XmlTokenCheck;

std::string Fixture(const char* name) { return (fs::path(TARVELIN_TEST_FIXTURES) / name).string(); }

// An ASSERT in here ends only this helper: the failure is recorded, but the calling test goes on
// with whatever file was left.
void WriteGzip(const fs::path& path, const std::string& text) {
    gzFile out = gzopen(path.c_str(), "wb9");
    ASSERT_NE(out, nullptr);
    // The text goes in by pieces of at most 1 MiB, since gzwrite takes an unsigned length and
    // returns an int.
    for (size_t at = 0; at < text.size(); at += 1 << 20) {
        const size_t n = std::min<size_t>(1 << 20, text.size() - at);
        ASSERT_EQ(gzwrite(out, text.data() + at, static_cast<unsigned>(n)), static_cast<int>(n));
    }
    // Closing flushes what zlib still holds, so a write can fail as late as here.
    ASSERT_EQ(gzclose(out), Z_OK);
}

void WriteBzip2(const fs::path& path, const std::string& text) {
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    int error = BZ_OK;
    BZFILE* out = BZ2_bzWriteOpen(&error, file, 9, 0, 0);
    ASSERT_EQ(error, BZ_OK);
    // The length is passed as an int and in one call, so the text must stay below 2 GiB.
    BZ2_bzWrite(&error, out, const_cast<char*>(text.data()), static_cast<int>(text.size()));
    ASSERT_EQ(error, BZ_OK);
    BZ2_bzWriteClose(&error, out, 0, nullptr, nullptr);
    ASSERT_EQ(error, BZ_OK);
    // BZ2_bzWriteClose ends the compressed stream but leaves the FILE open, so it is closed
    // separately.
    std::fclose(file);
}

// The check says the same however the text is cut into chunks.
TEST(XmlTokenCheck, TokensUpToTheBoundPassAndLongerOnesAreNamed) {
    const std::string head = "<?xml version=\"1.0\"?>\n<osm version=\"0.6\">\n";
    // A token's length includes its delimiters. "<!--" and "-->" take 7 bytes, so 57 dashes make
    // exactly 64 and pass, while 58 letters make 65 and fail. The bodies made of '>', ']' or '-'
    // show that a character that is only part of an ending does not end the token early.
    const struct {
        const char* name;
        std::string text;
        const char* problem;  // empty: none
    } cases[] = {
        {"an_extract", fixture::ReadFile(Fixture("small.osm")), ""},
        {"a_comment_at_the_bound", head + "<!--" + std::string(57, '-') + "-->", ""},
        {"a_comment_beyond", head + "<!--" + std::string(58, 'x') + "-->",
         "holds an XML comment longer than 64 bytes"},
        {"an_unended_comment", head + "<!-- " + std::string(500, '>'),
         "holds an XML comment longer than 64 bytes"},
        {"quoted_brackets_in_a_tag", head + "<tag k=\"a>b\" v='<c>'/>", ""},
        {"a_long_attribute", head + "<tag k=\"" + std::string(100, '>') + "\"/>",
         "holds an XML tag longer than 64 bytes"},
        {"a_long_run_of_text", head + std::string(65, ' '),
         "holds a run of text longer than 64 bytes"},
        {"a_long_cdata", head + "<![CDATA[" + std::string(60, ']') + "]]>",
         "holds a CDATA section longer than 64 bytes"},
        {"a_long_instruction", head + "<?pi " + std::string(60, '>') + "?>",
         "holds a processing instruction longer than 64 bytes"},
        {"a_document_type", "<!DOCTYPE osm [<!ENTITY a \"b\">]><osm/>",
         "holds a document type or other declaration"},
    };
    for (const auto& c : cases)
        for (const size_t chunk : {size_t{1}, size_t{7}, c.text.size()}) {
            // A new check for each chunk size, so nothing carries over from the previous run. In
            // chunks of 1 byte even "-->" arrives in three calls, and the check has to remember
            // where it was. The fixture gets a bound of 400, the made-up texts are measured for
            // 64.
            XmlTokenCheck check(c.name == std::string("an_extract") ? 400 : 64);
            std::optional<std::string> problem;
            for (size_t at = 0; at < c.text.size() && !problem; at += chunk)
                problem = check.Feed(std::string_view(c.text).substr(at, chunk));
            if (!*c.problem) {
                EXPECT_EQ(problem, std::nullopt) << c.name << " in chunks of " << chunk;
            } else {
                ASSERT_TRUE(problem) << c.name << " in chunks of " << chunk;
                // rfind from position 0 asks whether the message starts with the expected words;
                // it may go on after them.
                EXPECT_EQ(problem->rfind(c.problem, 0), 0u) << *problem;
            }
        }
}

// One input that must be refused: `write` stores `text` as `file` in a fresh folder, the import
// runs with `bounds`, and its error must be the input's path, a colon and then `said`.
struct BombCase {
    const char* name;
    const char* file;
    void (*write)(const fs::path&, const std::string&);
    std::string text;
    InputBounds bounds;
    const char* said;
};

// The fixture with `inside` after its first line.
std::string FixtureWith(const std::string& inside) {
    std::string text = fixture::ReadFile(Fixture("small.osm"));
    // Without a newline find gives npos, and npos + 1 is 0, so the insertion would land at the
    // very front.
    return text.insert(text.find('\n') + 1, inside);
}

// Gives the plain file the same signature as the two packers, so that it fits BombCase::write.
void WritePlain(const fs::path& path, const std::string& text) { fixture::WriteFile(path, text); }

// A small file whose comment would grow the reader's memory by its whole
// length fails at the bound, with the reason, and writes nothing.
TEST(BoundedImport, BombsFailAtTheBoundWithTheirReason) {
    // The first number is the token bound, which the messages show as 4 KiB. The case of many
    // nodes lowers the second from 100 to 10 and expects the complaint about the unpacked size
    // instead.
    const InputBounds small{4096, 100, uint64_t{64} * 1024};
    const std::string comment = "<!--" + std::string(1 << 20, ' ') + "-->\n";
    std::string nodes;
    // Each line is 43 bytes, so 6977 of them pass 300,000. No single tag comes near 4096 bytes,
    // which leaves only the total size to object to.
    for (int i = 0; nodes.size() < 300'000; ++i)
        nodes += "<node id=\"" + std::to_string(1000 + i) + "\" lat=\"55.755\" lon=\"37.61\"/>\n";
    const BombCase cases[] = {
        {"gzip_comment", "bomb.osm.gz", WriteGzip, FixtureWith(comment), small,
         "holds an XML comment longer than 4 KiB"},
        {"bzip2_comment", "bomb.osm.bz2", WriteBzip2, FixtureWith(comment), small,
         "holds an XML comment longer than 4 KiB"},
        {"plain_comment", "bomb.osm", WritePlain, FixtureWith(comment), small,
         "holds an XML comment longer than 4 KiB"},
        {"gzip_text", "text.osm.gz", WriteGzip, FixtureWith(std::string(1 << 20, '\n')), small,
         "holds a run of text longer than 4 KiB"},
        {"gzip_of_many_nodes", "nodes.osm.gz", WriteGzip, FixtureWith(nodes),
         InputBounds{4096, 10, uint64_t{64} * 1024}, "unpacks to more than"},
    };
    for (const BombCase& c : cases) {
        fixture::TempDir dir;
        const fs::path input = dir.path() / c.file;
        c.write(input, c.text);
        ImportOptions options{.input = input.string(),
                              .outDir = (dir.path() / "city").string(),
                              .inputBounds = c.bounds};
        try {
            ImportOsm(options);
            // Records the failure without leaving the loop, so the output folder and the remaining
            // cases are still checked.
            ADD_FAILURE() << c.name << ": imported";
        } catch (const ImportError& e) {
            const std::string said = e.what();
            EXPECT_EQ(said.rfind(input.string() + ": " + c.said, 0), 0u) << c.name << ": " << said;
        }
        EXPECT_FALSE(fs::exists(dir.path() / "city")) << c.name;
    }
}

// Packed or not, an extract within the bounds gives the very same map.
TEST(BoundedImport, PackedExtractsImportAsThePlainOne) {
    fixture::TempDir dir;
    const std::string text = fixture::ReadFile(Fixture("small.osm"));
    // The unpacked import comes first, as its files are the reference for both packed ones.
    ImportOsm({Fixture("small.osm"), (dir.path() / "plain").string()});
    WriteGzip(dir.path() / "small.osm.gz", text);
    WriteBzip2(dir.path() / "small.osm.bz2", text);
    for (const char* packed : {"small.osm.gz", "small.osm.bz2"}) {
        const std::string out = (dir.path() / (std::string(packed) + ".map")).string();
        double lastProgress = 0;
        ImportOsm({(dir.path() / packed).string(), out}, [&](double f) { lastProgress = f; });
        for (const char* file : {"Roads.lyr", "Homes.lyr", "Homes.ppy", "Street.ppy"})
            EXPECT_EQ(fixture::ReadFile(fs::path(out) / file),
                      fixture::ReadFile(dir.path() / "plain" / file))
                << packed << " " << file;
        // The value starts at 0, so an import that never reported its progress would fail here
        // too.
        EXPECT_GT(lastProgress, 0.5) << packed;
    }
}

// The real bound, on a bomb of a real kind: a few kilobytes unpacking to a
// comment of 64 MiB end the import at once, with its reason.
TEST(BoundedImport, TheCommandStopsABombAtOnce) {
    fixture::TempDir dir;
    const fs::path bomb = dir.path() / "bomb.osm.gz";
    WriteGzip(bomb, FixtureWith("<!--" + std::string(64 << 20, 'x') + "-->\n"));
    // Makes sure the input is a bomb at all: 64 MiB from under 200,000 bytes is more than 335 to
    // 1.
    ASSERT_LT(fs::file_size(bomb), 200'000u);
    const fixture::ToolRun run =
        fixture::RunTool(TARVELIN_IMPORT_BIN, {bomb.string(), (dir.path() / "city").string()}, 60);
    EXPECT_EQ(run.exitCode, 1) << run.err;
    // No bounds are handed over, so the 1 MiB in the message is the command's own. The words are
    // looked for anywhere in the output, as the folder's path comes before the file name.
    EXPECT_NE(run.err.find("bomb.osm.gz: holds an XML comment longer than 1 MiB"),
              std::string::npos)
        << run.err;
    EXPECT_FALSE(fs::exists(dir.path() / "city"));
}

}  // namespace
