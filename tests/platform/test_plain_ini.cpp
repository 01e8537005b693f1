/*
 * Pins down the INI dialect of PlainIni from three sides: its own output parsed again, lines as a
 * person would type them, and files produced by QSettings. Values are single plain texts, so
 * commas, semicolons and equals signs inside them have no meaning. Backslash escapes count only
 * within a value that is quoted as a whole. Parsing works on bytes in memory; only the QSettings
 * test needs a file.
 */
#include <gtest/gtest.h>

#include <QSettings>
#include <QTemporaryDir>

#include "platform/PlainIni.h"

using namespace tarvelin;

namespace {

// Texts a value may hold, each with what makes it hard to keep.
const char* const kHardValues[] = {
    "",
    "plain",
    "© Test contributors, a rather long credit",  // a comma: QSettings reads a list
    "a; b",                                       // QSettings: a comment from ';'
    "k=v==w",
    "\"quoted\"",
    "\"",
    "say \"hi\" twice \"",
    "\"a\" and \"b\"",
    " leading space",
    "trailing space ",
    "\ttab first",
    "tab\tinside",
    "line\nbreak",
    "carriage\rreturn",
    "back\\slash \\n not a break",
    "ends with a backslash\\",
    "\\\"",
    "Улица Садовая, ё",
    "#not a comment",
    ";nor this",
    "[not a group]",
    "@at",
    "a map 🗺 of emoji",
    "\x01\x7f control",
};

TEST(PlainIni, EveryValueComesBackAsWritten) {
    PlainIni ini;
    int i = 0;
    // Keys are numbered by position, so the loop that reads them back must restart i at 0 and walk
    // the same array.
    for (const char* v : kHardValues) ini.SetValue("Map", QString("Key%1").arg(i++), v);
    // Shares its key name with the first hard value, which shows that equal keys in different
    // groups stay apart.
    ini.SetValue("Other", "Key0", "another group");
    const PlainIni read = PlainIni::Parse(ini.ToText());
    i = 0;
    for (const char* v : kHardValues)
        EXPECT_EQ(read.Value("Map", QString("Key%1").arg(i++)), QString::fromUtf8(v)) << v;
    EXPECT_EQ(read.Value("Other", "Key0"), QString("another group"));
    // A missing key or group gives nullopt, which differs from the empty string stored as the
    // first hard value.
    EXPECT_EQ(read.Value("Map", "Missing"), std::nullopt);
    EXPECT_EQ(read.Value("Missing", "Key0"), std::nullopt);
}

TEST(PlainIni, HandWrittenValuesArePlainTexts) {
    const struct {
        const char* name;
        const char* line;  // in group [Map], key Attribution
        const char* value;
    } cases[] = {
        {"comma", "Attribution=© Test contributors, a rather long credit",
         "© Test contributors, a rather long credit"},
        {"spaces_around", "  Attribution =  spaced , value  ", "spaced , value"},
        {"semicolon", "Attribution=x ; y", "x ; y"},
        {"equals", "Attribution=a=b", "a=b"},
        {"quotes_inside", "Attribution=say \"hi\"", "say \"hi\""},
        {"quoted", "Attribution=\"quoted, with \\\"escapes\\\" \\\\ and\\tab\"",
         "quoted, with \"escapes\" \\ and\tab"},
        {"quoted_spaces", "Attribution=\"  kept  \"", "  kept  "},
        {"two_quoted_parts", "Attribution=\"a\" and \"b\"", "\"a\" and \"b\""},
        {"backslashes_unquoted", "Attribution=C:\\new\\dir", "C:\\new\\dir"},
        {"unknown_escape_in_quotes", "Attribution=\"a\\qb\"", "a\\qb"},
        {"empty", "Attribution=", ""},
        {"tab_separated", "Attribution\t=\tvalue", "value"},
    };
    for (const auto& c : cases) {
        const PlainIni ini = PlainIni::Parse(QByteArray("[Map]\n") + c.line + "\n");
        EXPECT_EQ(ini.Value("Map", "Attribution"), QString::fromUtf8(c.value)) << c.name;
    }
}

TEST(PlainIni, GroupsCommentsAndLineEnds) {
    // The text opens with a UTF-8 byte order mark, which mustn't become part of the key Top. Lines
    // end in CR LF, a lone CR or LF, and the last one has no end at all. The lone CR after "first"
    // must split the line, and the spaces inside "[ Box ]" aren't part of the name.
    const PlainIni ini = PlainIni::Parse(
        "\xEF\xBB\xBFTop=before any group\r\n"
        "; a comment\r\n"
        "# another\r\n"
        "[Map]\r\n"
        "Source=first\r"
        "not a key line\n"
        "=no key\n"
        "Source=last\n"
        "[ Box ]\n"
        "West=1.5\n"
        "[Projection]\n"
        "Source=of another group");
    // A key ahead of the first group header is filed under General.
    EXPECT_EQ(ini.Value("General", "Top"), QString("before any group"));
    // Source occurs twice in this group, and the later line wins.
    EXPECT_EQ(ini.Value("Map", "Source"), QString("last"));
    EXPECT_EQ(ini.Value("Box", "West"), QString("1.5"));
    EXPECT_EQ(ini.Value("Projection", "Source"), QString("of another group"));
    EXPECT_EQ(ini.Value("Map", "; a comment"), std::nullopt);
    // "=no key" is skipped, not stored under an empty key.
    EXPECT_EQ(ini.Value("Map", ""), std::nullopt);
}

// Map folders written before this reader were written by QSettings: what
// it wrote of its texts reads the same (a value with a comma or a semicolon
// in quotes, with escapes inside; any other as it stands).
TEST(PlainIni, ReadsWhatQSettingsWrote) {
    const char* const values[] = {
        "© OpenStreetMap contributors",
        "ODbL 1.0",
        "2020-07-14T21:21:02Z",
        "Synthetic city",
        "a, b; c = d",
        "say \"hi\", \\ and \t, then",
        " spaces at the ends ",
        "Улица ё",
    };
    const QTemporaryDir dir;
    const QString path = dir.filePath("map.ini");
    {
        // QSettings splits the key at the slash, so Map/Key0 lands as Key0 in group [Map].
        QSettings settings(path, QSettings::IniFormat);
        for (size_t i = 0; i < std::size(values); ++i)
            settings.setValue(QString("Map/Key%1").arg(i), QString::fromUtf8(values[i]));
        // Forces the write now, so that status() reports a failure of the file itself before
        // anything is read.
        settings.sync();
        ASSERT_EQ(settings.status(), QSettings::NoError);
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const PlainIni ini = PlainIni::Parse(file.readAll());
    for (size_t i = 0; i < std::size(values); ++i)
        EXPECT_EQ(ini.Value("Map", QString("Key%1").arg(i)), QString::fromUtf8(values[i]))
            << values[i];
}

}  // namespace
