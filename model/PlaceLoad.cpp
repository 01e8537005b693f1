/*
 * Loads a folder's optional places into a layer of its own, tests it in Problem, then turns the
 * map.ini text into one kind per style. The caller gets the layer only when every step has passed;
 * otherwise it gets a fault and its English text, or nothing at all when the folder has neither
 * file. PlacesIniSection writes the form that StyleKindsFromIni reads, so kinds survive a round
 * trip.
 */
#include "model/PlaceLoad.h"

#include <charconv>

#include "model/IniSection.h"
#include "model/MapNaming.h"

namespace tarvelin {

namespace {

constexpr std::string_view kKindKey = "Kind";

// Links are not followed, so a dangling link counts as present and the load is tried. A status
// that cannot be read counts as absent; nothing is thrown.
bool Exists(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

// What makes the loaded layer no layer of places, or nothing.
std::optional<PlacesFault> Problem(const PlaceLayer& places, bool complete,
                                   const std::filesystem::path& folder) {
    using Kind = PlacesFault::Kind;
    const std::string geometry = FullPath(GeometryFilePath(folder, kPlacesLayerName));
    // Tested first, since a geometry file cut short can also leave fewer figures than names, and
    // the count would then get the blame.
    if (!complete) return PlacesFault{Kind::CutShort, {}, geometry, 0, 0};
    const TLayer& layer = places.Layer;
    if (layer.Names.size() != layer.Figures.size())
        return PlacesFault{Kind::NameCount,
                           {},
                           FullPath(NamesFilePath(folder, kPlacesLayerName)),
                           static_cast<int64_t>(layer.Names.size()),
                           static_cast<int64_t>(layer.Figures.size())};
    for (const auto& f : layer.Figures) {
        // The kind is tested before the cast, which holds only for polygons. PlaceLayer::At relies
        // on the one point.
        if (f->Kind != KindPolygon || static_cast<const TPoligon&>(*f).Points.size() != 1)
            return PlacesFault{Kind::NotAPoint, {}, geometry, f->Index, 0};
        if (f->Style < 0 || static_cast<size_t>(f->Style) >= layer.StyleCount())
            return PlacesFault{Kind::MissingStyle, {}, geometry, f->Index, f->Style};
    }
    return std::nullopt;
}

}  // namespace

std::string PlacesFaultText(const PlacesFault& fault) {
    const std::string place = "Place " + std::to_string(fault.First) + " of " + fault.FullPath;
    switch (fault.What) {
        // No text here: LoadPlaces takes the warning for a load fault from the exception itself.
        case PlacesFault::Kind::Load:
            break;
        case PlacesFault::Kind::CutShort:
            return "File " + fault.FullPath + " ends before its last place.";
        case PlacesFault::Kind::NameCount:
            return "File " + fault.FullPath + " holds " + std::to_string(fault.First) +
                   " names for " + std::to_string(fault.Second) + " places.";
        case PlacesFault::Kind::NotAPoint:
            return place + " is not a single point.";
        case PlacesFault::Kind::MissingStyle:
            return place + " uses style " + std::to_string(fault.Second) +
                   ", which the layer does not have.";
    }
    return {};
}

std::vector<int> StyleKindsFromIni(std::string_view ini, size_t styleCount) {
    std::vector<int> kinds(styleCount, kUnknownPlaceKind);
    for (const auto& [key, value, line] : IniSectionEntries(ini, kPlacesLayerName)) {
        if (!key.starts_with(kKindKey)) continue;
        size_t style = 0;
        const char* digits = key.data() + kKindKey.size();
        const auto [end, error] = std::from_chars(digits, key.data() + key.size(), style);
        // The whole rest of the key must be a number below styleCount. With 3 styles, "Kind2" is
        // taken, while "Kind", "Kind1x" and "Kind3" are skipped and their lines change nothing.
        if (error != std::errc() || end != key.data() + key.size() || digits == end ||
            style >= styleCount)
            continue;
        // When two keys name the same style, the later entry wins.
        kinds[style] = PlaceKindOf(value);
    }
    return kinds;
}

std::string PlacesIniSection(const PlaceLayer& places) {
    if (places.StyleKinds.empty()) return {};
    std::string section = "[" + kPlacesLayerName + "]\n";
    const auto kinds = PlaceKinds();
    for (size_t s = 0; s < places.StyleKinds.size(); ++s) {
        const int kind = places.StyleKinds[s];
        // Skipped because -1 is no index into the table. Reading back restores it, as a style
        // without a key stays unknown: kinds {4, -1, 0} give Kind0 and Kind2 only.
        if (kind == kUnknownPlaceKind) continue;
        section += std::string(kKindKey) + std::to_string(s) + "=" +
                   kinds[static_cast<size_t>(kind)].id + "\n";
    }
    return section;
}

PlacesLoad LoadPlaces(const std::filesystem::path& folder, NameEncoding encoding,
                      const EventPump& pump) {
    PlacesLoad load;
    // One file without the other is not "no places": the load goes on.
    if (!Exists(GeometryFilePath(folder, kPlacesLayerName)) &&
        !Exists(NamesFilePath(folder, kPlacesLayerName)))
        return load;
    auto places = std::make_unique<PlaceLayer>();
    places->Layer.NamesEncoding = encoding;
    std::string ini;
    try {
        MapBounds unused;
        const bool complete = LoadLayer(places->Layer, unused, folder, pump);
        if ((load.fault = Problem(*places, complete, folder))) {
            load.warning = PlacesFaultText(*load.fault);
            return load;
        }
        // A map.ini the load takes for none names no kinds.
        ini = MapIniText(folder).value_or("");
    } catch (const LoadError& e) {
        load.fault = PlacesFault{PlacesFault::Kind::Load, e.Fault(), e.Fault().FullPath, 0, 0};
        load.warning = e.what();
        return load;
    }
    // Sized by the layer's own style count, so every style number that passed Problem has an
    // entry.
    places->StyleKinds = StyleKindsFromIni(ini, places->Layer.StyleCount());
    load.places = std::move(places);
    return load;
}

}  // namespace tarvelin
