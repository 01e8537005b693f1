#include "tools/import/OsmImport.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <osmium/area/assembler.hpp>
#include <osmium/area/multipolygon_manager.hpp>
#include <osmium/handler.hpp>
#include <osmium/handler/node_locations_for_ways.hpp>
#include <osmium/index/map/flex_mem.hpp>
#include <osmium/io/any_input.hpp>
#include <osmium/relations/relations_manager.hpp>
#include <osmium/tags/taglist.hpp>
#include <osmium/tags/tags_filter.hpp>
#include <osmium/visitor.hpp>

#include "model/LayerWriter.h"
#include "model/LoadLayer.h"
#include "model/MapLoader.h"
#include "model/TownVars.h"
#include "tools/import/Geometry.h"
#include "tools/import/Naming.h"
#include "tools/import/OutputFolder.h"

namespace fs = std::filesystem;
using namespace osmimport;

namespace {

struct LonLat {
    double lon, lat;
};
using Ring = std::vector<LonLat>;

struct Road {
    std::string name;  // OSM name, UTF-8; empty when unnamed
    int style;
    bool bridge;
    Ring points;
};

struct Area {
    int style;  // Basis style, or -1 for a building
    std::string street, number;
    std::vector<Ring> outers;
    std::vector<std::vector<Ring>> inners;  // per outer
};

struct AddressNode {
    LonLat at;
    std::string street, number;
};

// Road classes: style number, width in metres, colour, drawing rank (low first).
struct RoadClass {
    const char* highway;
    float width;
    int r, g, b;
    int rank;
};
const RoadClass kRoadClasses[] = {
    {"motorway", 22, 233, 144, 160, 9},    {"trunk", 20, 249, 178, 156, 8},
    {"primary", 17, 252, 214, 164, 7},     {"secondary", 15, 247, 240, 170, 6},
    {"tertiary", 13, 255, 255, 250, 5},    {"residential", 10, 255, 255, 255, 4},
    {"unclassified", 9, 254, 254, 254, 4}, {"living_street", 8, 240, 240, 240, 3},
    {"service", 5, 252, 252, 252, 2},      {"pedestrian", 6, 225, 222, 235, 2},
    {"track", 3, 196, 160, 110, 1},        {"footway", 2, 242, 140, 120, 0},
    {"path", 2, 230, 150, 130, 0},         {"cycleway", 2, 120, 140, 250, 0},
    {"steps", 2, 235, 110, 100, 0},        {"bridleway", 2, 110, 170, 110, 0},
    {"road", 9, 250, 250, 250, 4},
};

int RoadStyle(const char* highway) {
    std::string h = highway;
    if (h.ends_with("_link")) h.resize(h.size() - 5);
    for (size_t i = 0; i < std::size(kRoadClasses); ++i)
        if (h == kRoadClasses[i].highway) return static_cast<int>(i);
    return -1;
}

// Basis classes, drawn large to small.
struct AreaClass {
    int r, g, b;
    int pattern;
};
enum BasisStyle {
    kResidential,
    kCommercial,
    kIndustrial,
    kGreen,
    kWood,
    kWater,
    kCemetery,
    kPaving,
    kSport,
    kParking,
    kInstitution,
    kConstruction,
    kBasisClasses
};
const AreaClass kAreaClasses[kBasisClasses] = {
    {232, 228, 220, -1}, {240, 222, 222, -1}, {226, 218, 228, -1}, {205, 235, 176, -1},
    {173, 209, 158, -1}, {170, 211, 223, -1}, {60, 110, 60, 0},    {236, 233, 228, -1},
    {190, 228, 190, -1}, {235, 235, 235, -1}, {245, 238, 200, -1}, {224, 214, 190, -1},
};

int BasisStyleOf(const osmium::TagList& t) {
    auto is = [&](const char* key, std::initializer_list<const char*> values) {
        const char* v = t[key];
        if (!v) return false;
        for (const char* want : values)
            if (std::strcmp(v, want) == 0) return true;
        return false;
    };
    if (is("natural", {"water"}) || is("waterway", {"riverbank", "dock"}) ||
        is("landuse", {"reservoir", "basin"}))
        return kWater;
    if (is("landuse", {"cemetery"}) || is("amenity", {"grave_yard"})) return kCemetery;
    if (is("landuse", {"forest"}) || is("natural", {"wood"})) return kWood;
    if (is("leisure", {"park", "garden", "dog_park"}) ||
        is("landuse",
           {"grass", "meadow", "village_green", "recreation_ground", "flowerbed", "allotments"}) ||
        is("natural", {"grassland", "scrub", "heath"}))
        return kGreen;
    if (is("leisure", {"pitch", "playground", "sports_centre", "stadium", "track"})) return kSport;
    if (is("amenity", {"parking"})) return kParking;
    if (is("amenity", {"school", "university", "college", "kindergarten", "hospital", "clinic"}))
        return kInstitution;
    if (is("place", {"square"}) || is("highway", {"pedestrian"}) ||
        is("area:highway", {"pedestrian"}))
        return kPaving;
    if (is("landuse", {"residential"})) return kResidential;
    if (is("landuse", {"commercial", "retail"})) return kCommercial;
    if (is("landuse", {"industrial", "railway", "garages"})) return kIndustrial;
    if (is("landuse", {"construction", "brownfield"})) return kConstruction;
    return -1;
}

bool IsBuilding(const osmium::TagList& t) {
    const char* b = t["building"];
    return b && std::strcmp(b, "no") != 0;
}

class Collector : public osmium::handler::Handler {
  public:
    std::vector<Road> roads;
    std::vector<Area> areas;
    std::vector<AddressNode> addresses;
    std::map<std::string, size_t>& skipped;
    double minLon = 180, minLat = 90, maxLon = -180, maxLat = -90;

    explicit Collector(std::map<std::string, size_t>& s) : skipped(s) {}

    void node(const osmium::Node& n) {
        const char* number = n.tags()["addr:housenumber"];
        const char* street =
            n.tags()["addr:street"] ? n.tags()["addr:street"] : n.tags()["addr:place"];
        if (number && street && n.location().valid())
            addresses.push_back({{n.location().lon(), n.location().lat()}, street, number});
    }

    void way(const osmium::Way& w) {
        const char* highway = w.tags()["highway"];
        if (!highway || (w.tags()["area"] && std::strcmp(w.tags()["area"], "yes") == 0)) return;
        const int style = RoadStyle(highway);
        if (style < 0) return;
        Road road{w.tags()["name"] ? w.tags()["name"] : "",
                  style,
                  w.tags()["bridge"] && std::strcmp(w.tags()["bridge"], "no") != 0,
                  {}};
        for (const osmium::NodeRef& ref : w.nodes()) {
            if (!ref.location().valid()) {
                ++skipped["ways with nodes missing from the file"];
                return;
            }
            road.points.push_back({ref.location().lon(), ref.location().lat()});
            Widen(road.points.back());
        }
        if (road.points.size() >= 2) roads.push_back(std::move(road));
    }

    void area(const osmium::Area& a) {
        Area out;
        out.style = IsBuilding(a.tags()) ? -1 : BasisStyleOf(a.tags());
        if (!IsBuilding(a.tags()) && out.style < 0) return;
        if (out.style < 0) {
            const char* number = a.tags()["addr:housenumber"];
            const char* street =
                a.tags()["addr:street"] ? a.tags()["addr:street"] : a.tags()["addr:place"];
            if (number && street) {
                out.number = number;
                out.street = street;
            }
        }
        for (const osmium::OuterRing& outer : a.outer_rings()) {
            out.outers.push_back(ToRing(outer));
            out.inners.emplace_back();
            for (const osmium::InnerRing& inner : a.inner_rings(outer))
                out.inners.back().push_back(ToRing(inner));
        }
        if (!out.outers.empty()) areas.push_back(std::move(out));
    }

  private:
    void Widen(LonLat p) {
        minLon = std::min(minLon, p.lon);
        maxLon = std::max(maxLon, p.lon);
        minLat = std::min(minLat, p.lat);
        maxLat = std::max(maxLat, p.lat);
    }
    template <class R>
    Ring ToRing(const R& ring) {
        Ring out;
        for (const osmium::NodeRef& ref : ring) {
            out.push_back({ref.location().lon(), ref.location().lat()});
            Widen(out.back());
        }
        if (out.size() > 1 && out.front().lon == out.back().lon &&
            out.front().lat == out.back().lat)
            out.pop_back();
        return out;
    }
};

// ---- building the layers -------------------------------------------------------

struct Layers5 {
    TLayer roads, basis, homes, numbers, street;
};

void AddStyle(TLayer& l, int r, int g, int b, int pen_r, int pen_g, int pen_b, int pattern = -1) {
    l.BrushColors.push_back({r | (g << 8) | (b << 16)});
    l.PenColors.push_back({pen_r | (pen_g << 8) | (pen_b << 16)});
    l.PatternIndexes.push_back({pattern});
}

std::vector<TMyPoint> ToPoints(const std::vector<MapXY>& xy) {
    std::vector<TMyPoint> out;
    out.reserve(xy.size());
    for (const MapXY& p : xy) out.push_back({static_cast<float>(p.x), static_cast<float>(p.y)});
    return out;
}

void AddPolyline(TLayer& layer, const std::vector<MapXY>& pts, int style, float width,
                 const std::string& name) {
    auto f = std::make_unique<TPoliline>();
    f->Style = style;
    f->Width = width;
    f->Points = ToPoints(pts);
    layer.AddFigure(std::move(f));
    layer.Names.push_back(name);
}

void AddPolygon(TLayer& layer, const std::vector<MapXY>& pts, int style, const std::string& name) {
    auto f = std::make_unique<TPoligon>();
    f->Style = style;
    f->Points = ToPoints(pts);
    layer.AddFigure(std::move(f));
    layer.Names.push_back(name);
}

double TextWidth(const std::string& utf8, double size) {
    size_t chars = 0;
    for (unsigned char c : utf8) chars += (c & 0xC0) != 0x80;
    return chars * 0.55 * size * 96 / 72;
}

void AddLabel(TLayer& layer, MapXY centre, int angle, float size, const std::string& text) {
    const double a = angle / 10.0 * M_PI / 180;
    const double alongX = std::cos(a), alongY = -std::sin(a), downX = std::sin(a),
                 downY = std::cos(a);
    const double w = TextWidth(text, size), h = size * 96.0 / 72;
    auto t = std::make_unique<TText>();
    t->X = static_cast<float>(centre.x - alongX * w / 2 - downX * h * 0.55);
    t->Y = static_cast<float>(centre.y - alongY * w / 2 - downY * h * 0.55);
    t->Size = size;
    t->Angle = angle;
    layer.AddFigure(std::move(t));
    layer.Names.push_back(text);
}

// The longest run of segments that keeps its direction within 12 degrees.
std::pair<MapXY, MapXY> LongestStretch(const std::vector<MapXY>& pts) {
    std::pair<MapXY, MapXY> best{pts.front(), pts.front()};
    double bestLength = 0;
    size_t start = 0;
    for (size_t i = 1; i < pts.size(); ++i) {
        const double h0 =
            std::atan2(pts[start + 1].y - pts[start].y, pts[start + 1].x - pts[start].x);
        const double h1 = std::atan2(pts[i].y - pts[i - 1].y, pts[i].x - pts[i - 1].x);
        double turn = std::abs(h1 - h0);
        if (turn > M_PI) turn = 2 * M_PI - turn;
        if (turn > 12 * M_PI / 180) start = i - 1;
        const double len = std::hypot(pts[i].x - pts[start].x, pts[i].y - pts[start].y);
        if (len > bestLength) {
            bestLength = len;
            best = {pts[start], pts[i]};
        }
    }
    return best;
}

void CheckInput(const std::string& input) {
    std::error_code ec;
    const fs::file_status status = fs::status(input, ec);
    if (status.type() == fs::file_type::not_found) throw ImportError(input + ": no such file");
    if (status.type() == fs::file_type::directory)
        throw ImportError(input + ": is a folder, not an OpenStreetMap extract");
}

// The viewer's own load, on the folder about to take the map's place.
std::optional<std::string> LoadProblem(const fs::path& folder) {
    const MapLoadReport report = LoadMap(folder, nullptr);
    FreeLayers();
    if (report.LoadError) return *report.LoadError;
    if (!report.DataCheckMessages.empty()) return report.DataCheckMessages.front();
    return std::nullopt;
}

}  // namespace

std::vector<std::string> MapFolderFileNames() {
    std::vector<std::string> names;
    for (const std::string& layer : LayerNames) {
        names.push_back(GeometryFilePath("", layer).string());
        names.push_back(NamesFilePath("", layer).string());
    }
    names.push_back("map.ini");
    return names;
}

ImportSummary ImportOsm(const ImportOptions& options, const std::function<void(double)>& progress) {
    ImportSummary summary;
    if (options.bbox) {
        const auto [minLon, minLat, maxLon, maxLat] = *options.bbox;
        if (const auto problem = ExtentProblem(minLon, minLat, maxLon, maxLat))
            throw ImportError("--bbox " + BoxText(minLon, minLat, maxLon, maxLat) + ": " +
                              *problem);
    }
    CheckInput(options.input);
    std::optional<OutputFolder> folder;
    try {
        folder.emplace(options.outDir, MapFolderFileNames(), options.folderFaults);
    } catch (const OutputFolderError& e) {
        throw ImportError(e.what());
    }
    Collector collector(summary.skipped);
    osmium::Box headerBox;
    try {
        const osmium::io::File file{options.input};
        osmium::area::Assembler::config_type config;
        config.create_empty_areas = false;
        osmium::TagsFilter filter{false};
        for (const char* key : {"building", "landuse", "leisure", "natural", "amenity", "waterway",
                                "place", "highway", "area:highway"})
            filter.add_rule(true, key);
        osmium::area::MultipolygonManager<osmium::area::Assembler> areas{config, filter};
        osmium::relations::read_relations(file, areas);

        using Index =
            osmium::index::map::FlexMem<osmium::unsigned_object_id_type, osmium::Location>;
        Index index;
        osmium::handler::NodeLocationsForWays<Index> locations{index};
        locations.ignore_errors();
        osmium::io::Reader reader{file, osmium::io::read_meta::no};
        headerBox = reader.header().box();
        const double size = static_cast<double>(std::max<size_t>(1, reader.file_size()));
        while (osmium::memory::Buffer buffer = reader.read()) {
            osmium::apply(
                buffer, locations, collector,
                areas.handler([&](osmium::memory::Buffer&& b) { osmium::apply(b, collector); }));
            if (progress) progress(std::min(1.0, reader.offset() / size));
        }
        reader.close();
        areas.for_each_incomplete_relation([&](const osmium::relations::RelationHandle&) {
            ++summary.skipped["multipolygons with members missing from the file"];
        });
    } catch (const ImportError&) {
        throw;
    } catch (const std::exception& e) {
        throw ImportError(options.input + ": " + e.what());
    }

    // The extent: --bbox, else the file's box, else what the data covers.
    double minLon = collector.minLon, minLat = collector.minLat, maxLon = collector.maxLon,
           maxLat = collector.maxLat;
    const char* source = "the extent of its data";
    if (options.bbox) {
        minLon = (*options.bbox)[0], minLat = (*options.bbox)[1], maxLon = (*options.bbox)[2],
        maxLat = (*options.bbox)[3];
    } else if (headerBox.bottom_left().is_defined() && headerBox.top_right().is_defined()) {
        // Unchecked: a box beyond the poles is refused below with the reason.
        minLon = headerBox.bottom_left().lon_without_check();
        minLat = headerBox.bottom_left().lat_without_check();
        maxLon = headerBox.top_right().lon_without_check();
        maxLat = headerBox.top_right().lat_without_check();
        source = "its bounding box";
    } else if (!(minLon < maxLon && minLat < maxLat)) {
        throw ImportError(options.input + ": no map data in the extent");
    }
    if (const auto problem = ExtentProblem(minLon, minLat, maxLon, maxLat))
        throw ImportError(options.input + ": " + source + " " +
                          BoxText(minLon, minLat, maxLon, maxLat) +
                          " cannot be mapped: " + *problem);
    const LocalProjection project(minLon, minLat, maxLon, maxLat);
    const double w = project.Width(), h = project.Height();
    summary.width = w;
    summary.height = h;
    auto toXY = [&](const Ring& ring) {
        std::vector<MapXY> out;
        out.reserve(ring.size());
        for (const LonLat& p : ring) out.push_back(project(p.lon, p.lat));
        return out;
    };

    Layers5 l;
    TLayer* all[] = {&l.roads, &l.basis, &l.homes, &l.numbers, &l.street};
    for (int i = 0; i < 5; ++i) {
        all[i]->Name = LayerNames[i];
        all[i]->Visible = true;
    }
    for (const RoadClass& c : kRoadClasses) AddStyle(l.roads, c.r, c.g, c.b, c.r, c.g, c.b);
    for (const AreaClass& c : kAreaClasses)
        AddStyle(l.basis, c.r, c.g, c.b, std::max(0, c.r - 18), std::max(0, c.g - 18),
                 std::max(0, c.b - 18), c.pattern);
    // Roads are drawn again over the land use, which would hide them: the
    // Roads layer comes first, so its own figures end up beneath Basis.
    const int roadStyleBase = static_cast<int>(l.basis.StyleCount());
    for (const RoadClass& c : kRoadClasses) AddStyle(l.basis, c.r, c.g, c.b, c.r, c.g, c.b);
    AddStyle(l.homes, 217, 208, 201, 176, 160, 148);
    AddStyle(l.numbers, 0, 0, 0, 96, 84, 74);
    AddStyle(l.street, 0, 0, 0, 40, 40, 48);
    l.numbers.MinScale = 1.2;
    l.street.MinScale = 0.5;

    EncodeCounts counts;
    auto encode = [&](const std::string& s) { return Encode(s, counts); };

    // Roads, minor classes first so the main streets lie on top.
    std::stable_sort(collector.roads.begin(), collector.roads.end(),
                     [](const Road& a, const Road& b) {
                         return kRoadClasses[a.style].rank < kRoadClasses[b.style].rank;
                     });
    std::vector<std::pair<std::vector<MapXY>, const Road*>> clippedRoads;
    for (const Road& road : collector.roads) {
        const auto parts = ClipPolyline(toXY(road.points), w, h);
        if (parts.empty()) ++summary.skipped["roads outside the extent"];
        for (const auto& part : parts) {
            const std::string name = road.name.empty() ? " " : encode(RoadName(road.name));
            AddPolyline(l.roads, part, road.style, kRoadClasses[road.style].width, name);
            clippedRoads.emplace_back(part, &road);
            ++summary.roads;
            summary.namedRoads += !road.name.empty();
        }
    }

    // Land use, large areas first; then the roads again on top of them.
    struct Piece {
        double area;
        int style;
        std::vector<MapXY> points;
    };
    std::vector<Piece> pieces;
    auto withHoles = [&](const std::vector<MapXY>& outer, const std::vector<Ring>& inners) {
        // Holes join the outline through its first point: with the alternate
        // fill rule the two passes along that seam cancel out.
        std::vector<MapXY> pts = outer;
        if (pts.empty()) return pts;
        for (const Ring& inner : inners) {
            const auto hole = ClipPolygon(toXY(inner), w, h);
            if (hole.empty()) continue;
            pts.push_back(outer.front());
            pts.insert(pts.end(), hole.begin(), hole.end());
            pts.push_back(hole.front());
        }
        return pts;
    };
    std::vector<std::pair<std::vector<MapXY>, const Area*>> buildings;
    for (const Area& a : collector.areas)
        for (size_t k = 0; k < a.outers.size(); ++k) {
            const auto outer = ClipPolygon(toXY(a.outers[k]), w, h);
            if (outer.empty()) {
                ++summary.skipped[a.style < 0 ? "buildings outside the extent"
                                              : "areas outside the extent"];
                continue;
            }
            if (a.style < 0)
                buildings.emplace_back(withHoles(outer, a.inners[k]), &a);
            else
                pieces.push_back({RingArea(outer), a.style, withHoles(outer, a.inners[k])});
        }
    std::stable_sort(pieces.begin(), pieces.end(),
                     [](const Piece& a, const Piece& b) { return a.area > b.area; });
    for (const Piece& p : pieces) AddPolygon(l.basis, p.points, p.style, " ");
    summary.areas = pieces.size();
    for (const auto& [pts, road] : clippedRoads)
        AddPolyline(l.basis, pts, roadStyleBase + road->style, kRoadClasses[road->style].width,
                    " ");

    // Buildings: an address node inside a building without an address gives it one.
    std::vector<MapXY> nodeXY;
    for (const AddressNode& n : collector.addresses) nodeXY.push_back(project(n.at.lon, n.at.lat));
    for (auto& [pts, area] : buildings) {
        std::string street = area->street, number = area->number;
        if (number.empty()) {
            double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
            for (const MapXY& p : pts) {
                x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x),
                y1 = std::max(y1, p.y);
            }
            for (size_t i = 0; i < nodeXY.size(); ++i) {
                const MapXY q = nodeXY[i];
                if (q.x < x0 || q.x > x1 || q.y < y0 || q.y > y1 || !RingContains(pts, q)) continue;
                street = collector.addresses[i].street;
                number = collector.addresses[i].number;
                ++summary.addressesFromNodes;
                break;
            }
        }
        const std::string name = number.empty() ? " " : encode(BuildingName(street, number));
        AddPolygon(l.homes, pts, 0, name);
        ++summary.buildings;
        if (name == " ") continue;
        ++summary.addressedBuildings;
        // The house number inside the building, along its longest side, sized to fit.
        const std::string label = HouseNumber(number);
        size_t longest = 0;
        double longestLength = 0;
        for (size_t i = 0; i + 1 < pts.size(); ++i) {
            const double len = std::hypot(pts[i + 1].x - pts[i].x, pts[i + 1].y - pts[i].y);
            if (len > longestLength) longestLength = len, longest = i;
        }
        const double footprint = RingArea(pts);
        const double across = longestLength > 0 ? footprint / longestLength : 0;
        const double size =
            std::clamp(std::min(across * 0.5,
                                longestLength * 0.75 / std::max<size_t>(1, label.size()) / 0.55) *
                           72 / 96,
                       1.5, 8.0);
        const int angle = longestLength > 0 ? UprightAngle(pts[longest + 1].x - pts[longest].x,
                                                           pts[longest + 1].y - pts[longest].y)
                                            : 0;
        AddLabel(l.numbers, RingCentroid(pts), angle, static_cast<float>(size), encode(label));
        ++summary.numberLabels;
    }

    // Street names along the longest straight stretch of each named part.
    for (const auto& [pts, road] : clippedRoads) {
        if (road->name.empty() || kRoadClasses[road->style].rank == 0) continue;
        const std::string text = StreetLabel(road->name);
        const float size = 9;
        const auto [a, b] = LongestStretch(pts);
        const double len = std::hypot(b.x - a.x, b.y - a.y);
        if (len < TextWidth(text, size) * 1.15) continue;
        AddLabel(l.street, {(a.x + b.x) / 2, (a.y + b.y) / 2}, UprightAngle(b.x - a.x, b.y - a.y),
                 size, encode(text));
        ++summary.streetLabels;
    }
    summary.transliterated = counts.transliterated;
    summary.unencodable = counts.unencodable;

    std::vector<FolderFile> files;
    try {
        for (const TLayer* layer : all) {
            const std::vector<uint8_t> geometry = SerializeLayerGeometry(*layer);
            files.push_back({GeometryFilePath("", layer->Name).string(),
                             std::string(geometry.begin(), geometry.end())});
            files.push_back({NamesFilePath("", layer->Name).string(), SerializeLayerNames(*layer)});
        }
    } catch (const LayerWriteError& e) {
        throw ImportError(options.outDir + ": " + e.what());
    }
    try {
        if (auto warning = folder->Replace(files, LoadProblem)) summary.warning = *warning;
    } catch (const OutputFolderError& e) {
        throw ImportError(e.what());
    }
    return summary;
}
