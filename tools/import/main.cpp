// tarvelin-import INPUT OUT_DIR [--bbox MINLON,MINLAT,MAXLON,MAXLAT]
// Turns an OpenStreetMap extract (.osm, .osm.gz, .osm.bz2, .osm.pbf) into
// the viewer's data folder, with its map.ini. Exits with 0 on success, 1 on
// a failure (one line on stderr), 2 on a wrong command line.

#include <array>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>

#include "platform/NativePath.h"
#include "tools/common/CommandLine.h"
#include "tools/common/GuardedMain.h"
#include "tools/import/Geometry.h"
#include "tools/import/OsmImport.h"

using namespace tarvelin;

namespace {

// Declared ahead so that main can stand above the definition; both sit in the unnamed namespace
// and so name the same function.
int Run(int argc, char** argv);

}  // namespace

int main(int argc, char** argv) {
    return GuardedMain("tarvelin-import", [&] { return Run(argc, argv); });
}

namespace {

// Four numbers separated by commas; their range is checked apart, with the reasons.
std::optional<std::array<double, 4>> BoxValue(const QString& text) {
    // An empty part is kept by the split, so "30,,31,60" still has four parts and fails at the
    // number check, while "30,59,31" fails at the count.
    const QStringList parts = text.split(',');
    if (parts.size() != 4) return std::nullopt;
    std::array<double, 4> box;
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        // Sets ok to false for text that is no number; the value alone could not tell that from a
        // real 0.
        box[i] = parts[i].trimmed().toDouble(&ok);
        if (!ok) return std::nullopt;
    }
    return box;
}

// Reads the command line, then imports and reports. A wrong command line returns before the import
// starts; from the try block on, an exception ends as one line on standard error and exit status
// 1.
int Run(int argc, char** argv) {
    ToolCommandLine command(
        "tarvelin-import",
        "Turns an OpenStreetMap extract into the viewer's data folder: the five layers and "
        "map.ini. The folder is replaced as a whole, and only when it is missing, empty or holds "
        "nothing but a map's files.\n"
        "Exit status: 0 done, 1 failed (one line on standard error says why), 2 a wrong command "
        "line.");
    // A reference to the parser inside command: the arguments and options added here are the ones
    // command.Parse works with.
    QCommandLineParser& parser = command.parser();
    parser.addPositionalArgument("INPUT", "The extract: .osm.pbf, .osm, .osm.gz or .osm.bz2.");
    parser.addPositionalArgument("OUT_DIR", "The data folder to write.");
    parser.addOption({"bbox",
                      "The map's extent in degrees; without it, the file's own bounding box, "
                      "else what its data covers.",
                      "MINLON,MINLAT,MAXLON,MAXLAT"});
    if (const auto status = command.Parse(argc, argv)) return *status;
    // Has to pass before the positional arguments are read by index below.
    if (const auto status = command.CheckPositionals({"INPUT", "OUT_DIR"})) return *status;
    ImportOptions options;
    // The names' own bytes, whatever their encoding.
    options.input = BytesOfText(parser.positionalArguments()[0]);
    options.outDir = BytesOfText(parser.positionalArguments()[1]);
    if (parser.isSet("bbox")) {
        // Empty when the text is not four numbers, so it is tested before it is taken apart.
        // "30,59,31,60" gives west 30, south 59, east 31, north 60.
        options.bbox = BoxValue(parser.value("bbox"));
        if (!options.bbox) return command.RefuseValue("bbox", "MINLON,MINLAT,MAXLON,MAXLAT");
        const auto [west, south, east, north] = *options.bbox;
        if (const auto problem = ExtentProblem(west, south, east, north))
            return command.Refuse("--bbox: '" + parser.value("bbox") +
                                  "': " + QString::fromStdString(*problem));
    }

    // Serves two ends: the delay before the bar appears and the time in the report.
    const auto start = std::chrono::steady_clock::now();
    // Remembers that a bar was drawn, and so that standard error stands in the middle of a line
    // that needs a line break before other text.
    bool shown = false;
    auto progress = [&](double fraction) {
        // A bar only for inputs that take more than a second.
        if (std::chrono::steady_clock::now() - start < std::chrono::seconds(1)) return;
        // Of 40 cells, a fraction of 0.5 fills 20 and leaves 20 blank. The fraction has to lie
        // within 0 and 1, or one of the two string lengths would be negative.
        const int filled = static_cast<int>(fraction * 40);
        // The carriage return puts each bar over the one before; the fixed width of the cells and
        // the percentage leaves no remains of it.
        std::fprintf(stderr, "\rreading [%s%s] %3d%%", std::string(filled, '#').c_str(),
                     std::string(40 - filled, ' ').c_str(), static_cast<int>(fraction * 100));
        shown = true;
    };
    try {
        const ImportSummary s = ImportOsm(options, progress);
        if (shown) std::fprintf(stderr, "\n");
        // Taken before the report is printed, so it covers the import alone.
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("%s: %.0f x %.0f m in %.2f s\n", options.outDir.c_str(), s.width, s.height,
                    seconds);
        std::printf("  name: %s\n", s.mapName.c_str());
        std::printf("  buildings: %zu (%zu with an address, %zu of them from an address point)\n",
                    s.buildings, s.addressedBuildings, s.addressesFromNodes);
        std::printf("  roads: %zu (%zu named); areas: %zu\n", s.roads, s.namedRoads, s.areas);
        std::printf("  waterways: %zu; rails: %zu; areas closed along the map's edge: %zu\n",
                    s.waterways, s.rails, s.closedAlongEdge);
        for (const auto& [kind, count] : s.lines)
            std::printf("  drawn: %zu %s\n", count, kind.c_str());
        std::printf("  labels: %zu house numbers, %zu street names\n", s.numberLabels,
                    s.streetLabels);
        // Adds up the kinds while their list is built, as the line prints the total first: counts
        // of 3 and 2 give "places: 5 (3 ..., 2 ...)", and no kinds give no brackets.
        size_t places = 0;
        std::string kinds;
        for (const auto& [kind, count] : s.places) {
            places += count;
            if (!kinds.empty()) kinds += ", ";
            kinds.append(std::to_string(count)).append(" ").append(kind);
        }
        std::printf("  places: %zu%s%s%s\n", places, kinds.empty() ? "" : " (", kinds.c_str(),
                    kinds.empty() ? "" : ")");
        if (s.encoding == NameEncoding::Utf8)
            std::printf("  names: UTF-8 (%zu names hold characters Windows-1251 lacks)\n",
                        s.namesWindows1251Lacks);
        else
            std::printf("  names: Windows-1251\n");
        std::printf("  streets: %s (%zu of %zu named roads carry a Russian kind of way)\n",
                    s.showKinds ? "listed with their kinds" : "listed by their own names",
                    s.roadsWithKind, s.namedRoads);
        std::printf(
            "  names changed: %zu control characters made blanks, %zu malformed UTF-8 sequences "
            "made U+FFFD, %zu names composed to NFC\n",
            s.controlCharacters, s.invalidUtf8, s.normalised);
        for (const auto& [reason, count] : s.skipped)
            std::printf("  skipped: %zu %s\n", count, reason.c_str());
        // Goes to standard error, apart from the report, and leaves the exit status at 0.
        if (!s.warning.empty())
            std::fprintf(stderr, "tarvelin-import: warning: %s\n", s.warning.c_str());
    } catch (const std::exception& e) {
        if (shown) std::fprintf(stderr, "\n");
        std::fprintf(stderr, "tarvelin-import: %s\n", e.what());
        return 1;
    }
    return 0;
}

}  // namespace
