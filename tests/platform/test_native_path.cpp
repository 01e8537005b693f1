#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <random>

#include "platform/NativePath.h"
#include "tests/support/LayerFixture.h"
#include "tests/support/RunTool.h"

using namespace tarvelin;

namespace {

// Text of these UTF-16 code units.
QString Units(std::initializer_list<char16_t> units) {
    QString text;
    for (char16_t u : units) text += QChar(u);
    return text;
}

TEST(NativePath, NamesComeBackByteForByte) {
    const struct {
        const char* name;
        std::string bytes;
        QString text;  // what the bytes read as
    } cases[] = {
        {"ascii", "Tarvelin", "Tarvelin"},
        {"utf8_cyrillic", "\xD0\x9A\xD0\xB0\xD1\x80\xD1\x82\xD0\xB0", QString::fromUtf8("Карта")},
        {"utf8_beyond_the_bmp", "\xF0\x9F\x97\xBA", QString::fromUtf8("\xF0\x9F\x97\xBA")},
        {"latin1_e_acute", "caf\xE9", QString("caf") + QChar(0xDCE9)},
        {"cp1251_word", "\xCA\xE0\xF0\xF2\xE0", Units({0xDCCA, 0xDCE0, 0xDCF0, 0xDCF2, 0xDCE0})},
        {"overlong_slash", "\xC0\xAF", Units({0xDCC0, 0xDCAF})},
        {"encoded_surrogate", "\xED\xB3\xA9", Units({0xDCED, 0xDCB3, 0xDCA9})},
        {"cut_short", "a\xD0", QString("a") + QChar(0xDCD0)},
        {"empty", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TextOfBytes(c.bytes), c.text);
        EXPECT_EQ(BytesOfText(c.text), c.bytes);
        EXPECT_EQ(PathOfText(TextOfPath(c.bytes)).native(), c.bytes);
    }
    // Qt's own conversion loses the byte: the reason for all this.
    EXPECT_NE(QFile::encodeName(QFile::decodeName("caf\xE9")).toStdString(), "caf\xE9");
}

TEST(NativePath, AnyBytesRoundTrip) {
    std::mt19937 random(20);
    std::uniform_int_distribution<int> byte(1, 255), length(0, 12);
    for (int i = 0; i < 2000; ++i) {
        std::string bytes(static_cast<size_t>(length(random)), ' ');
        for (char& b : bytes) b = static_cast<char>(byte(random));
        ASSERT_EQ(BytesOfText(TextOfBytes(bytes)), bytes) << i;
    }
}

// Text that escapes no byte, as any valid string, gives its UTF-8; a stray
// surrogate of its own, which no byte gives, gives U+FFFD.
TEST(NativePath, TextIsWrittenAsUtf8) {
    const QString valid = QString::fromUtf8("Садовая ул. 12, café");
    EXPECT_EQ(BytesOfText(valid), valid.toStdString());
    EXPECT_EQ(BytesOfText(QString("a") + QChar(0xD800) + "b"),
              "a\xEF\xBF\xBD"
              "b");
    EXPECT_EQ(BytesOfText(QString(QChar(0xDC41))), "\xEF\xBF\xBD");
}

TEST(NativePath, ArgumentsAndDroppedFiles) {
    std::string program = "townmap", folder = "/tmp/caf\xE9";
    char* argv[] = {program.data(), folder.data()};
    const QStringList texts = ArgumentTexts(2, argv);
    ASSERT_EQ(texts.size(), 2);
    EXPECT_EQ(PathOfText(texts[1]).native(), folder);
    EXPECT_EQ(PathOfLocalUrl(QUrl("file:///tmp/caf%E9")).native(), folder);
    EXPECT_EQ(PathOfLocalUrl(QUrl::fromLocalFile(QString::fromUtf8("/tmp/Карта"))).native(),
              "/tmp/\xD0\x9A\xD0\xB0\xD1\x80\xD1\x82\xD0\xB0");
}

// Run again from a copy of this program in a folder whose name is no UTF-8,
// the program's folder is that folder, byte for byte: the viewer's map
// folder is found beside it.
TEST(NativePath, TheProgramsFolderKeepsItsBytes) {
    constexpr const char* kExpected = "TARVELIN_EXPECTED_PROGRAM_FOLDER";
    if (const char* expected = std::getenv(kExpected)) {
        EXPECT_EQ(ProgramFolder().native(), expected);
        return;
    }
    EXPECT_EQ(ProgramFolder(), PathOfText(QCoreApplication::applicationDirPath()));
    fixture::TempDir dir;
    const std::filesystem::path folder = dir.path() / "caf\xE9";
    std::filesystem::create_directory(folder);
    const std::filesystem::path copy = folder / "platform_tests";
    std::filesystem::copy_file("/proc/self/exe", copy);
    std::filesystem::permissions(copy, std::filesystem::perms::owner_exec,
                                 std::filesystem::perm_options::add);
    // The test's own threads are gtest's one: nothing reads the environment meanwhile.
    setenv(kExpected, folder.c_str(), 1);  // NOLINT(concurrency-mt-unsafe)
    const fixture::ToolRun run = fixture::RunTool(
        copy.native(), {"--gtest_filter=NativePath.TheProgramsFolderKeepsItsBytes"});
    unsetenv(kExpected);  // NOLINT(concurrency-mt-unsafe)
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_NE(run.out.find("[  PASSED  ] 1 test"), std::string::npos) << run.out;
}

}  // namespace
