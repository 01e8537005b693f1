// `cmake --install` into a prefix of one's own: the viewer beside its map and
// its translations, the tools in bin/ and running from there, their manual
// pages, the desktop entry, the software centre's entry under the same id, and
// the icons; the entries as their validators read them.

#include <gtest/gtest.h>
#include <unistd.h>

#include <QImage>
#include <QTranslator>
#include <QXmlStreamReader>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/LayerFixture.h"
#include "tests/support/RunTool.h"

using namespace tarvelin;

namespace {

namespace fs = std::filesystem;

const std::string kAppId = TARVELIN_APP_ID;
const fs::path kHome = TARVELIN_INSTALL_HOME;  // the viewer's folder, under the prefix
const fs::path kBinDir = TARVELIN_INSTALL_BINDIR;
const fs::path kDataDir = TARVELIN_INSTALL_DATADIR;
const fs::path kManDir = TARVELIN_INSTALL_MANDIR;
// What bin/ holds: the viewer's link and the tools.
const char* const kPrograms[] = {"townmap", "tarvelin-import", "tarvelin-render",
                                 "tarvelin-inspect"};

// A prefix that the build was installed into.
class Installed : public testing::Test {
  protected:
    void SetUp() override {
        const fixture::ToolRun install = fixture::RunTool(
            TARVELIN_CMAKE_COMMAND, {"--install", TARVELIN_BUILD_DIR, "--prefix", prefix()});
        ASSERT_EQ(install.exitCode, 0) << install.out << install.err;
    }
    std::string prefix() const { return dir_.path().string(); }
    fs::path At(const fs::path& relative) const { return dir_.path() / relative; }

  private:
    fixture::TempDir dir_;
};

// The text between <tag> and </tag>, the first time it occurs.
std::string Element(const std::string& xml, const std::string& tag) {
    const std::string open = "<" + tag + ">", close = "</" + tag + ">";
    const size_t from = xml.find(open);
    if (from == std::string::npos) return {};
    const size_t start = from + open.size();
    return xml.substr(start, xml.find(close, start) - start);
}

bool WellFormedXml(const std::string& text) {
    QXmlStreamReader xml(QByteArray::fromStdString(text));
    while (!xml.atEnd()) xml.readNext();
    return !xml.hasError();
}

// The program `name` where PATH finds it, or empty.
std::string OnPath(const char* name) {
    const char* path = std::getenv("PATH");
    for (std::string_view rest = path ? path : ""; !rest.empty();) {
        const size_t colon = rest.find(':');
        const fs::path candidate = fs::path(rest.substr(0, colon)) / name;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
        rest = colon == std::string_view::npos ? "" : rest.substr(colon + 1);
    }
    return {};
}

TEST_F(Installed, EveryFileTheReadmeUses) {
    const fs::path applications = kDataDir / "applications", icons = kDataDir / "icons/hicolor";
    const struct {
        fs::path file;
        bool program;
    } files[] = {
        {kHome / "townmap", true},
        {kBinDir / "tarvelin-import", true},
        {kBinDir / "tarvelin-render", true},
        {kBinDir / "tarvelin-inspect", true},
        {kHome / "Tarvelin/Homes.lyr", false},
        {kHome / "Tarvelin/Homes.ppy", false},
        {kHome / "Tarvelin/map.ini", false},
        {kHome / "translations/tarvelin_de.qm", false},
        {kHome / "translations/tarvelin_en.qm", false},
        {kHome / "translations/qt_supplement_ru.qm", false},
        {applications / (kAppId + ".desktop"), false},
        {kDataDir / "metainfo" / (kAppId + ".metainfo.xml"), false},
        {icons / "scalable/apps/townmap.svg", false},
    };
    for (const auto& f : files) {
        EXPECT_TRUE(fs::is_regular_file(At(f.file))) << f.file;
        EXPECT_EQ(::access(At(f.file).c_str(), X_OK) == 0, f.program) << f.file;
    }
    // The icon at every size of the theme's, from its smallest up to the software centre's.
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        const fs::path icon = icons / QString("%1x%1").arg(size).toStdString() / "apps/townmap.png";
        const QImage image(QString::fromStdString(At(icon).string()));
        EXPECT_EQ(image.size(), QSize(size, size)) << icon;
        EXPECT_TRUE(image.hasAlphaChannel()) << icon;
    }
    // The viewer is started through bin/ and finds its map beside its own file.
    EXPECT_TRUE(fs::is_symlink(At(kBinDir / "townmap")));
    EXPECT_TRUE(fs::equivalent(At(kBinDir / "townmap"), At(kHome / "townmap")));

    // The entries name one another: the desktop entry by the id, the icon by its file name.
    const std::string desktop = fixture::ReadFile(At(applications / (kAppId + ".desktop")));
    // A file manager offers it for folders and hands it the one chosen; the
    // shell knows its windows by their class, the application's name.
    for (const char* line : {"Exec=townmap %f", "Icon=townmap", "MimeType=inode/directory;",
                             "StartupWMClass=Tarvelin"}) {
        std::string wanted = "\n";
        wanted += line;
        wanted += '\n';
        EXPECT_NE(desktop.find(wanted), std::string::npos) << line << " in\n" << desktop;
    }
    const std::string metainfo =
        fixture::ReadFile(At(kDataDir / "metainfo" / (kAppId + ".metainfo.xml")));
    EXPECT_TRUE(WellFormedXml(metainfo));
    EXPECT_EQ(Element(metainfo, "id"), kAppId);
    EXPECT_NE(metainfo.find(">" + kAppId + ".desktop</launchable>"), std::string::npos);
    const std::string svg = fixture::ReadFile(At(icons / "scalable/apps/townmap.svg"));
    EXPECT_TRUE(WellFormedXml(svg));
    EXPECT_NE(svg.find("<svg "), std::string::npos);

    // The translations beside the viewer, where it looks for them.
    const struct {
        const char* file;
        const char* wholeMap;
    } translations[] = {{"tarvelin_de.qm", "Ganze Karte (Pos1)"},
                        {"tarvelin_en.qm", "Whole map (Home)"}};
    for (const auto& t : translations) {
        QTranslator translator;
        ASSERT_TRUE(
            translator.load(QString::fromStdString(At(kHome / "translations" / t.file).string())))
            << t.file;
        EXPECT_EQ(translator.translate("TForm1", "Вся карта (Home)").toStdString(), t.wholeMap);
    }
}

// What a software centre shows beside the name: the home page, the release, the screenshots.
TEST_F(Installed, MetainfoNamesItsHomeReleaseAndScreenshots) {
    const std::string metainfo =
        fixture::ReadFile(At(kDataDir / "metainfo" / (kAppId + ".metainfo.xml")));
    EXPECT_NE(metainfo.find("<url type=\"homepage\">https://"), std::string::npos);
    EXPECT_NE(metainfo.find("<release version=\"" TARVELIN_VERSION "\" date=\""), std::string::npos)
        << "the release of this build, " TARVELIN_VERSION;
    EXPECT_NE(metainfo.find("<screenshot type=\"default\">"), std::string::npos);
    EXPECT_NE(Element(metainfo, "caption"), "");
}

TEST_F(Installed, ToolsRunFromTheirFolder) {
    const fixture::ToolRun version =
        fixture::RunTool(At(kBinDir / "tarvelin-inspect"), {"--version"});
    EXPECT_EQ(version.exitCode, 0) << version.err;
    EXPECT_EQ(version.out, "tarvelin-inspect " TARVELIN_VERSION "\n");
    // The installed map loads cleanly with the installed tools.
    const std::string city = At(kHome / "Tarvelin").string();
    EXPECT_EQ(fixture::RunTool(At(kBinDir / "tarvelin-inspect"), {city}).exitCode, 0);
    const std::string png = At("city.png").string();
    EXPECT_EQ(
        fixture::RunTool(At(kBinDir / "tarvelin-render"), {city, "--size", "64x48", "-o", png})
            .exitCode,
        0);
    EXPECT_TRUE(fs::is_regular_file(png));
}

// Text as a manual page's source writes it: each hyphen-minus escaped.
std::string RoffText(const std::string& text) {
    std::string roff;
    for (char c : text) {
        if (c == '-') roff += '\\';
        roff += c;
    }
    return roff;
}

// Every option a program's --help names is in its manual page, which says what it is.
TEST_F(Installed, ManualPageForEveryProgram) {
    const std::regex option("--[a-z][a-z-]*");
    for (const char* program : kPrograms) {
        SCOPED_TRACE(program);
        const std::string page =
            fixture::ReadFile(At(kManDir / "man1" / (std::string(program) + ".1")));
        ASSERT_FALSE(page.empty());
        std::string title = program;
        for (char& c : title) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        EXPECT_EQ(page.rfind(".TH " + title + " 1 ", 0), 0u) << "a page of section 1";
        // The name line that whatis and apropos read.
        EXPECT_NE(page.find(".SH NAME\n" + std::string(program) + " \\- "), std::string::npos);
        const fixture::ToolRun help = fixture::RunTool(At(kBinDir / program), {"--help"});
        ASSERT_EQ(help.exitCode, 0) << help.err;
        int options = 0;
        for (std::sregex_iterator it(help.out.begin(), help.out.end(), option), end; it != end;
             ++it, ++options) {
            EXPECT_NE(page.find(RoffText(it->str())), std::string::npos)
                << it->str() << " is not in the page";
        }
        EXPECT_GE(options, 2) << "--help and --version at least";
    }
}

TEST_F(Installed, DesktopEntryValidates) {
    const std::string validate = OnPath("desktop-file-validate");
    if (validate.empty())
        GTEST_SKIP() << "desktop-file-validate is not installed (Debian package "
                        "desktop-file-utils): the desktop entry is not validated";
    const fs::path entry = At(kDataDir / "applications" / (kAppId + ".desktop"));
    const fixture::ToolRun run = fixture::RunTool(validate, {entry.string()});
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_EQ(run.out + run.err, "") << "no error, warning or hint";
}

TEST_F(Installed, MetainfoValidates) {
    const std::string appstreamcli = OnPath("appstreamcli");
    if (appstreamcli.empty())
        GTEST_SKIP() << "appstreamcli is not installed (Debian package appstream): the software "
                        "centre's entry is not validated";
    const std::string metainfo = At(kDataDir / "metainfo" / (kAppId + ".metainfo.xml")).string();
    const fixture::ToolRun file =
        fixture::RunTool(appstreamcli, {"validate", "--no-net", "--pedantic", metainfo});
    EXPECT_EQ(file.exitCode, 0) << file.out << file.err;
    // Every note, pedantic ones too, but one: the id keeps the organisation's capital letter.
    const std::regex note("[EWIP]: \\S+ ([a-z0-9-]+).*");
    int notes = 0;
    std::istringstream lines(file.out);
    for (std::string line; std::getline(lines, line);) {
        std::smatch match;
        if (!std::regex_match(line, match, note)) continue;
        EXPECT_EQ(match[1].str(), "cid-contains-uppercase-letter") << file.out;
        ++notes;
    }
    EXPECT_LE(notes, 1) << file.out;
    // The tree: the entry together with the desktop entry and the icon it names.
    const fixture::ToolRun tree =
        fixture::RunTool(appstreamcli, {"validate-tree", "--no-net", prefix()});
    EXPECT_EQ(tree.exitCode, 0) << tree.out << tree.err;
}

}  // namespace
