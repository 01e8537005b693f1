/*
 * Reads the extract in two passes over the same input. The first collects the multipolygon
 * relations; the second fills in the ways' node locations and feeds nodes, ways and assembled
 * areas to one Collector, which appends them to the OsmExtract. Relations still incomplete after
 * that become cut areas, made from the member ways that did turn up. XML input goes through a
 * CheckedXmlInput set up anew for each pass, while other formats are opened directly. Failures
 * while reading leave ReadOsm as ImportError.
 */
#include "tools/import/OsmRead.h"

#include <algorithm>
#include <cstring>
#include <iterator>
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
#include <string>

#include "model/PlaceKinds.h"
#include "tools/import/OsmImport.h"
#include "tools/import/PlaceTags.h"
#include "tools/import/RingAssembly.h"

using namespace tarvelin;

namespace osmimport {

namespace {

// Keys that make an area the map shows: land use, water, a building.
const char* const kAreaKeys[] = {"building",     "landuse",  "leisure",         "natural",
                                 "amenity",      "waterway", "place",           "highway",
                                 "area:highway", "railway",  "public_transport"};
// Keys the later stages read, of areas and of ways.
const char* const kAreaTagsKept[] = {
    "building",         "landuse",     "leisure",          "natural",      "amenity",
    "waterway",         "place",       "highway",          "area:highway", "railway",
    "public_transport", "addr:street", "addr:housenumber", "addr:place"};
const char* const kWayTagsKept[] = {"highway", "area",   "name", "waterway",
                                    "railway", "tunnel", "layer"};

// Copies the values of the listed keys that are present, because a TagList points into a read
// buffer that does not outlive its round of the reading loop.
template <size_t N>
Tags Keep(const osmium::TagList& all, const char* const (&keys)[N]) {
    Tags kept;
    for (const char* key : keys)
        if (const char* value = all[key]) kept.Add(key, value);
    return kept;
}

bool HasAreaKey(const osmium::TagList& tags) {
    return std::any_of(std::begin(kAreaKeys), std::end(kAreaKeys),
                       [&](const char* key) { return tags[key] != nullptr; });
}

// The stretches of a way between nodes missing from the file.
std::vector<MemberRun> Runs(const osmium::Way& way, bool inner) {
    // Begins with one empty run, so back() is valid from the first node on.
    std::vector<MemberRun> runs(1, MemberRun{{}, inner});
    for (const osmium::NodeRef& ref : way.nodes()) {
        if (ref.location().valid()) {
            runs.back().points.push_back({ref.location().lon(), ref.location().lat()});
        } else if (!runs.back().points.empty()) {
            // Opens a new run only if the current one has points, so several missing nodes in a
            // row make one gap. With nodes 1, 2, 4, 5 and 7 present and 3 and 6 missing, the runs
            // are 1-2, 4-5 and 7.
            runs.push_back({{}, inner});
        }
    }
    // A lone point, such as 7 above, has no stretch to draw and is dropped.
    std::erase_if(runs, [](const MemberRun& run) { return run.points.size() < 2; });
    return runs;
}

// What the file holds of a multipolygon with members missing.
OsmCutArea CutMultipolygon(
    const osmium::Relation& relation,
    const osmium::area::MultipolygonManager<osmium::area::Assembler>& areas) {
    std::vector<MemberRun> runs;
    for (const osmium::RelationMember& member : relation.members()) {
        if (member.type() != osmium::item_type::way) continue;
        const osmium::Way* way = areas.get_member_way(member.ref());
        // Null for a member way the file does not hold, which is the usual reason for the relation
        // to end up here.
        if (!way) continue;
        // Any role other than exactly "inner" counts as outer, the empty role included.
        for (MemberRun& run : Runs(*way, std::strcmp(member.role(), "inner") == 0))
            runs.push_back(std::move(run));
    }
    OsmCutArea area{Keep(relation.tags(), kAreaTagsKept), {}, {}, {}};
    JoinRuns(std::move(runs), area);
    return area;
}

template <class R>
LonLatRing ToRing(const R& ring) {
    LonLatRing out;
    for (const osmium::NodeRef& ref : ring)
        out.push_back({ref.location().lon(), ref.location().lat()});
    // The size check keeps a ring of one point from being compared with itself and emptied.
    if (out.size() > 1 && out.front().lon == out.back().lon && out.front().lat == out.back().lat)
        out.pop_back();
    return out;
}

// The kind of place the tags make, or kUnknownPlaceKind; a place needs a name.
int PointOfInterestKind(const osmium::TagList& tags) {
    const char* name = tags["name"];
    if (!name || !*name) return kUnknownPlaceKind;
    // The tag list wants a null-terminated key, hence the temporary string. The pointer returned
    // belongs to the tags, not to that string.
    return PlaceKindOfTags([&](std::string_view key) { return tags[std::string(key).c_str()]; });
}

// Receives the objects of the second pass and appends what the import needs to the extract.
// libosmium calls node, way and area by these names and signatures. It holds only a reference, so
// the extract must outlive it.
class Collector : public osmium::handler::Handler {
  public:
    explicit Collector(OsmExtract& out) : out_(out) {}

    void node(const osmium::Node& n) {
        const char* number = n.tags()["addr:housenumber"];
        const char* street =
            n.tags()["addr:street"] ? n.tags()["addr:street"] : n.tags()["addr:place"];
        if (number && street && n.location().valid())
            out_.addresses.push_back({{n.location().lon(), n.location().lat()}, street, number});
        // The three checks are independent: one node may be recorded as an address, as a place and
        // as a point of interest.
        const char* place = n.tags()["place"];
        const char* name = n.tags()["name"];
        if (place && name && n.location().valid()) {
            const char* population = n.tags()["population"];
            out_.places.push_back({{n.location().lon(), n.location().lat()},
                                   name,
                                   place,
                                   population ? population : ""});
        }
        // A known kind implies a name that is present and not empty, so `name` can be used below
        // without another check. The node becomes one outer ring of one point with one empty list
        // of inner rings, which keeps the two vectors equally long.
        const int kind = PointOfInterestKind(n.tags());
        if (kind != kUnknownPlaceKind && n.location().valid())
            out_.pointsOfInterest.push_back(
                {kind, name, {{{n.location().lon(), n.location().lat()}}}, {{}}});
    }

    void way(const osmium::Way& w) {
        // Both checks come before the return below, as a closed way with none of its three tags, a
        // building for instance, may still be a cut area or a place.
        KeepIfCutArea(w);
        KeepIfPointOfInterestOutline(w);
        if (!w.tags()["highway"] && !w.tags()["waterway"] && !w.tags()["railway"]) return;
        OsmWay way{Keep(w.tags(), kWayTagsKept), {}, false};
        for (const osmium::NodeRef& ref : w.nodes()) {
            if (!ref.location().valid()) {
                way.missingNodes = true;
                // Points after the gap are given up: with the third of five nodes missing, the way
                // keeps two points. It is recorded even when no point is left.
                break;
            }
            way.points.push_back({ref.location().lon(), ref.location().lat()});
        }
        out_.ways.push_back(std::move(way));
    }

    void area(const osmium::Area& a) {
        OsmArea area{Keep(a.tags(), kAreaTagsKept), {}, {}};
        for (const osmium::OuterRing& outer : a.outer_rings()) {
            area.outers.push_back(ToRing(outer));
            // Added for each outer ring, even one without holes, so that inners[i] belongs to
            // outers[i].
            area.inners.emplace_back();
            for (const osmium::InnerRing& inner : a.inner_rings(outer))
                area.inners.back().push_back(ToRing(inner));
        }
        // Must come before the area is moved into the extract, since the place copies its rings.
        if (const int kind = PointOfInterestKind(a.tags()); kind != kUnknownPlaceKind)
            out_.pointsOfInterest.push_back({kind, a.tags()["name"], area.outers, area.inners});
        out_.areas.push_back(std::move(area));
    }

  private:
    // A closed way whole in the file that is a place but none of the map's
    // areas: the assembler, which makes only those, leaves it to us.
    void KeepIfPointOfInterestOutline(const osmium::Way& w) {
        const osmium::WayNodeList& nodes = w.nodes();
        // Four nodes are a triangle with its first node repeated. Closure is judged by node ids,
        // and a way with an area key is left out because the assembler deals with those.
        if (nodes.size() < 4 || nodes.front().ref() != nodes.back().ref() || HasAreaKey(w.tags()))
            return;
        const int kind = PointOfInterestKind(w.tags());
        if (kind == kUnknownPlaceKind ||
            !std::all_of(nodes.begin(), nodes.end(),
                         [](const osmium::NodeRef& ref) { return ref.location().valid(); }))
            return;
        out_.pointsOfInterest.push_back({kind, w.tags()["name"], {ToRing(nodes)}, {{}}});
    }

    // A closed way of an area with nodes missing: the assembler skips it.
    void KeepIfCutArea(const osmium::Way& w) {
        const osmium::WayNodeList& nodes = w.nodes();
        // The reverse of the outline check above: here the way needs an area key and at least one
        // node without a location. Comparing ids finds it closed even when the shared end node is
        // itself missing.
        if (nodes.size() < 4 || nodes.front().ref() != nodes.back().ref() ||
            w.tags().has_tag("area", "no") || !HasAreaKey(w.tags()) ||
            std::all_of(nodes.begin(), nodes.end(),
                        [](const osmium::NodeRef& ref) { return ref.location().valid(); }))
            return;
        std::vector<MemberRun> runs = Runs(w, false);
        // Happens when no two neighbouring nodes have locations; nothing of the outline can then
        // be drawn.
        if (runs.empty()) return;
        OsmCutArea area{Keep(w.tags(), kAreaTagsKept), {}, {}, {}};
        JoinRuns(std::move(runs), area);
        out_.cutAreas.push_back(std::move(area));
    }

    OsmExtract& out_;
};

}  // namespace

void Tags::Add(std::string key, std::string value) {
    tags_.emplace_back(std::move(key), std::move(value));
}

// The pointer refers to a string held here and is good only until the tags are added to, moved or
// destroyed.
const char* Tags::operator[](std::string_view key) const {
    for (const auto& [k, v] : tags_)
        if (k == key) return v.c_str();
    return nullptr;
}

OsmExtract ReadOsm(const std::string& input, const std::function<void(double)>& progress,
                   const InputBounds& bounds) {
    OsmExtract extract;
    Collector collector(extract);
    try {
        const osmium::io::File given{input};
        // XML is read through the bounds' check; a PBF file's blocks have bounds of their own.
        const bool xml = given.format() == osmium::io::file_format::xml;
        std::optional<CheckedXmlInput> checked;
        // Opens the input for one pass. For XML it makes a new checker, which must live until
        // finishPass, and names the format outright so that it is not derived from the checker's
        // path.
        auto pass = [&] {
            if (!xml) return osmium::io::File{input};
            checked.emplace(input, static_cast<int>(given.compression()), bounds);
            return osmium::io::File{checked->Path(), "osm"};
        };
        // The check's problem explains a reader's failure on the text it cut short.
        auto finishPass = [&] {
            if (!checked) return;
            // Finish is asked after successful passes too, so a problem the parser did not notice
            // still stops the import. The checker is released before the throw; without a problem
            // the caller rethrows the reader's own error.
            const std::optional<std::string> problem = checked->Finish();
            checked.reset();
            if (problem) throw ImportError(input + ": " + *problem);
        };

        osmium::area::Assembler::config_type config;
        // An area whose rings cannot be assembled is then not delivered at all, rather than
        // delivered without rings.
        config.create_empty_areas = false;
        // Rejects by default and accepts on any of the area keys. HasAreaKey uses the same list,
        // so the assembler and the Collector agree on which ways are areas.
        osmium::TagsFilter filter{false};
        for (const char* key : kAreaKeys) filter.add_rule(true, key);
        osmium::area::MultipolygonManager<osmium::area::Assembler> areas{config, filter};
        try {
            // The manager must know the relations, and so which member ways to keep, before the
            // second pass brings the ways.
            osmium::relations::read_relations(pass(), areas);
        } catch (const std::exception&) {
            finishPass();
            throw;
        }
        finishPass();

        using Index =
            osmium::index::map::FlexMem<osmium::unsigned_object_id_type, osmium::Location>;
        Index index;
        osmium::handler::NodeLocationsForWays<Index> locations{index};
        // Without this a way with a node missing from the file would throw. Such nodes keep an
        // invalid location instead, which the valid() checks in Runs and the Collector depend on.
        locations.ignore_errors();
        try {
            osmium::io::Reader reader{pass(), osmium::io::read_meta::no};
            const osmium::io::Header header = reader.header();
            // Falls back to the replication timestamp, and to an empty string when the header has
            // neither.
            extract.timestamp =
                header.get("timestamp", header.get("osmosis_replication_timestamp"));
            const osmium::Box box = header.box();
            if (box.bottom_left().is_defined() && box.top_right().is_defined())
                extract.box = {
                    box.bottom_left().lon_without_check(), box.bottom_left().lat_without_check(),
                    box.top_right().lon_without_check(), box.top_right().lat_without_check()};
            // At least 1, so that a size of zero does not lead to a division by zero in the
            // progress.
            const double size = static_cast<double>(std::max<size_t>(1, reader.file_size()));
            while (osmium::memory::Buffer buffer = reader.read()) {
                // The order matters: for each object the locations handler runs first, so the
                // Collector and the area manager see ways whose nodes already have coordinates.
                // Assembled areas arrive in buffers of their own and go to the same Collector.
                osmium::apply(buffer, locations, collector,
                              areas.handler([&](osmium::memory::Buffer&& b) {
                                  osmium::apply(b, collector);
                              }));
                if (progress)
                    progress(checked ? checked->Fraction()
                                     : std::min(1.0, static_cast<double>(reader.offset()) / size));
            }
            // Closing explicitly lets a late read error be thrown here; the reader's destructor
            // would swallow it.
            reader.close();
        } catch (const std::exception&) {
            finishPass();
            throw;
        }
        finishPass();
        // Only after the whole second pass is it settled which relations lack members. The manager
        // still holds the member ways it found, and CutMultipolygon takes them from there.
        areas.for_each_incomplete_relation([&](const osmium::relations::RelationHandle& handle) {
            extract.cutAreas.push_back(CutMultipolygon(*handle, areas));
        });
    } catch (const ImportError&) {
        // Passed on unchanged, as its message already names the input; the handler below would put
        // the name in front a second time.
        throw;
    } catch (const std::exception& e) {
        throw ImportError(input + ": " + e.what());
    }
    return extract;
}

}  // namespace osmimport
