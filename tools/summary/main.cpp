// tarvelin-inspect DIR                                       JSON summary of the map
// tarvelin-inspect DIR --streets                             street entries, one a line
// tarvelin-inspect DIR --houses "STREET"                     that street's house entries
// tarvelin-inspect DIR --find-building "STREET" "HOUSE" --size WxH
// tarvelin-inspect DIR --find-street "STREET" --size WxH     the view a find sets, as JSON
// tarvelin-inspect DIR --search "TEXT" [--view S,X,Y --size WxH]
//                                                            the address field's matches, as JSON
// Loads the five layers from DIR as the viewer does. Text is UTF-8.

#include <cstdio>
#include <string>

#include "model/MapLoader.h"
#include "platform/NativePath.h"
#include "render/View.h"
#include "tools/common/CommandLine.h"
#include "tools/common/GuardedMain.h"
#include "tools/summary/MapSummary.h"

using namespace tarvelin;

namespace {

// The largest image side a find is asked about, in pixels.
constexpr int kLargestSide = 20000;

int Run(int argc, char** argv);

// The map point in the middle of the image at the view (fitted to the whole
// map without one, and clamped as a render clamps it); the middle of the
// map's bounds without an image.
std::pair<double, double> SearchMiddle(const TownMap& map, const std::optional<ViewOption>& view,
                                       const std::optional<QSize>& image) {
    if (!image)
        return {(static_cast<double>(map.MapMinX) + map.MapMaxX) / 2,
                (static_cast<double>(map.MapMinY) + map.MapMaxY) / 2};
    const View shown = ClampView(
        view ? View{view->scale, view->offX, view->offY} : FitWholeMap(View{}, map, *image), map,
        *image);
    return {shown.ImageToMapX(image->width() / 2), shown.ImageToMapY(image->height() / 2)};
}

}  // namespace

int main(int argc, char** argv) {
    return GuardedMain("tarvelin-inspect", [&] { return Run(argc, argv); });
}

namespace {

int Run(int argc, char** argv) {
    ToolCommandLine command(
        "tarvelin-inspect",
        "Loads a data folder as the viewer does and prints, as UTF-8:\n"
        "  DIR                                         a JSON summary of the map\n"
        "  DIR --streets                               the street list, one entry a line\n"
        "  DIR --houses STREET                         that street's house list\n"
        "  DIR --find-building STREET HOUSE --size WxH the view the find sets, as JSON\n"
        "  DIR --find-street STREET --size WxH         the same for a street\n"
        "  DIR --search TEXT [--view S,X,Y --size WxH] the address field's matches (addresses\n"
        "                                              and places), as JSON; the places nearest\n"
        "                                              the middle of that view first\n"
        "Exit status: 1 when the map does not load cleanly (the output is written all the "
        "same), 2 a wrong command line.");
    QCommandLineParser& parser = command.parser();
    parser.addPositionalArgument("DIR", "The data folder.");
    parser.addPositionalArgument("[HOUSE]", "The house entry, with --find-building.");
    parser.addOptions({
        {"streets", "Prints the street list."},
        {"houses", "Prints the house list of that street entry.", "STREET"},
        {"find-building", "The view that finding that building sets.", "STREET"},
        {"find-street", "The view that finding that street sets.", "STREET"},
        {"search", "The address field's ranked matches of typed text.", "TEXT"},
        {"size", "The map image's size the finds and the search work on, pixels.", "WxH"},
        {"view",
         "With --search: the view whose middle the nearest places are near, as tarvelin-render "
         "takes it; the whole map fitted without it.",
         "SCALE,OFFX,OFFY"},
    });
    if (const auto status = command.Parse(argc, argv)) return *status;
    QString mode;
    for (const char* m : {"streets", "houses", "find-building", "find-street", "search"}) {
        if (!parser.isSet(m)) continue;
        if (!mode.isEmpty())
            return command.Refuse("--" + mode + " and --" + m + " exclude each other");
        mode = m;
    }
    const bool finding = mode == "find-building" || mode == "find-street";
    const std::optional<int> badPositionals = mode == "find-building"
                                                  ? command.CheckPositionals({"DIR", "HOUSE"})
                                                  : command.CheckPositionals({"DIR"});
    if (badPositionals) return *badPositionals;
    const bool searching = mode == "search";
    if (finding && !parser.isSet("size")) return command.Refuse("missing --size WxH for --" + mode);
    if (!finding && !searching && parser.isSet("size"))
        return command.Refuse("--size is for --find-building, --find-street and --search only");
    if (!searching && parser.isSet("view")) return command.Refuse("--view is for --search only");
    if (parser.isSet("view") && !parser.isSet("size"))
        return command.Refuse("missing --size WxH for --view");
    std::optional<ViewOption> view;
    if (parser.isSet("view") &&
        (!(view = ViewValue(parser.value("view"))) || !(view->scale > 0 && view->scale < 1e6)))
        return command.RefuseValue("view", "SCALE,OFFX,OFFY with a scale above 0");
    std::optional<QSize> image;
    if (parser.isSet("size")) {
        image = SizeValue(parser.value("size"));
        if (!image || image->width() > kLargestSide || image->height() > kLargestSide)
            return command.RefuseValue(
                "size", QString("WIDTHxHEIGHT of at most %1 pixels a side").arg(kLargestSide));
    }
    const std::filesystem::path dir = PathOfText(parser.positionalArguments().front());
    const MapLoad load = LoadMap(dir, nullptr);
    const TownMap& map = load.Map;
    const MapLoadReport& report = load.Report;
    // The output is written all the same; a map that did not load cleanly
    // is a failure for whoever scripts this.
    const int status = report.LoadedCleanly() ? 0 : 1;
    if (report.PlacesWarning)
        std::fprintf(stderr, "tarvelin-inspect: warning: %s\n", report.PlacesWarning->c_str());
    if (mode.isEmpty()) {
        std::printf("%s\n", MapSummaryJson(map, report).c_str());
        return status;
    }
    if (report.LoadError) std::fprintf(stderr, "tarvelin-inspect: %s\n", report.LoadError->c_str());
    if (mode == "streets") {
        for (const std::string& line : StreetLines(map)) std::printf("%s\n", line.c_str());
        return status;
    }
    const std::string street = parser.value(mode).toStdString();
    if (mode == "houses") {
        for (const std::string& line : HouseLines(map, street)) std::printf("%s\n", line.c_str());
    } else if (mode == "search") {
        const auto [x, y] = SearchMiddle(map, view, image);
        std::printf("%s\n", SearchJson(map, parser.value("search").toStdString(), x, y).c_str());
    } else if (mode == "find-building") {
        const std::string house = parser.positionalArguments()[1].toStdString();
        std::printf("%s\n", FindBuildingJson(map, street, house, *image).c_str());
    } else {
        std::printf("%s\n", FindStreetJson(map, street, *image).c_str());
    }
    return status;
}

}  // namespace
