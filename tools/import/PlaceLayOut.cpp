/*
 * Places each point of interest on the map as a named one-point shape, or counts in `skipped` why
 * it was left out. A point gets its spot first, then its cleaned and perhaps respelt name, and is
 * then compared with the places already kept under that kind and name. Failing a step ends the
 * work on that point. Earlier points win over later ones, so the order of the input decides which
 * of two near duplicates stays.
 */
#include "tools/import/PlaceLayOut.h"

#include <unicode/translit.h>
#include <unicode/unistr.h>

#include <cmath>
#include <optional>

#include "model/LayerBuilder.h"
#include "platform/Cp1251.h"
#include "tools/import/InscribedCircle.h"

using namespace tarvelin;

namespace osmimport {
namespace {

// Places are drawn from the street names' scale on.
constexpr double kPlacesMinScale = 0.5;
// Two places of one kind and name nearer than this are one (metres).
constexpr double kSamePlace = 100;

using Ring = std::vector<MapXY>;

// Where a place goes on the map, or nothing for one outside it.
std::optional<MapXY> PlaceSpot(const OsmPointOfInterest& point, const LocalProjection& project,
                               InscribedCircleFinder& circles) {
    const double w = project.Width(), h = project.Height();
    const auto toXY = [&](const LonLatRing& ring) {
        Ring out;
        for (const LonLat& p : ring) out.push_back(project(p.lon, p.lat));
        return out;
    };
    // A node comes as one outer ring with a single vertex. One exactly on the map's edge is kept.
    if (point.outers.size() == 1 && point.outers.front().size() == 1) {
        const LonLat& at = point.outers.front().front();
        const MapXY p = project(at.lon, at.lat);
        if (p.x < 0 || p.y < 0 || p.x > w || p.y > h) return std::nullopt;
        return p;
    }
    // The largest piece of the area inside the map, and the holes in it.
    std::optional<size_t> largest;
    Ring outline;
    double largestArea = 0;
    for (size_t i = 0; i < point.outers.size(); ++i) {
        // Clipping comes before measuring, so only the area inside the map counts: an outline with
        // 50 of its 900 inside loses to one with all its 200 inside.
        Ring piece = ClipPolygon(toXY(point.outers[i]), w, h);
        const double area = piece.size() >= 3 ? RingArea(piece) : 0;
        // The strict comparison from 0 keeps out pieces clipped to nothing, and leaves the first
        // of two equal ones in place.
        if (area > largestArea) largest = i, largestArea = area, outline = std::move(piece);
    }
    if (!largest) return std::nullopt;
    std::vector<Ring> holes;
    // Holes belong to the outer ring of the same index, and that list may be the shorter one. They
    // are passed on unclipped.
    if (*largest < point.inners.size())
        for (const LonLatRing& inner : point.inners[*largest]) holes.push_back(toXY(inner));
    // The centroid stands in when no circle is found or its centre lies off the outline; it takes
    // no account of the holes.
    if (const std::optional<Circle> circle = circles.Find(outline, holes);
        circle && RingContains(outline, circle->centre))
        return circle->centre;
    return RingCentroid(outline);
}

}  // namespace

// Defined here because the header only declares the transliterator, and deleting it through the
// unique_ptr needs the complete type.
Windows1251Speller::Windows1251Speller() = default;
Windows1251Speller::~Windows1251Speller() = default;

std::optional<std::string> Windows1251Speller::Spell(const std::string& utf8) {
    size_t lacking = 0;
    std::string bytes = cp1251::FromUtf8(utf8, &lacking);
    if (lacking == 0) return bytes;
    // Made at the first name that needs it. After a failure it stays null, so the next such name
    // tries again.
    if (!latin_) {
        UErrorCode status = U_ZERO_ERROR;
        latin_.reset(icu::Transliterator::createInstance("Latin-ASCII", UTRANS_FORWARD, status));
        if (U_FAILURE(status)) latin_.reset();
        if (!latin_) return std::nullopt;
    }
    icu::UnicodeString spelt;
    const icu::UnicodeString name = icu::UnicodeString::fromUTF8(utf8);
    // Goes by whole code points, so a surrogate pair is not split. Only characters the code page
    // lacks are transliterated; the Cyrillic around them stays as it is.
    for (int32_t at = 0; at < name.length(); at = name.moveIndex32(at, 1)) {
        const UChar32 c = name.char32At(at);
        icu::UnicodeString one(c);
        if (cp1251::FromUnicode(static_cast<char32_t>(c)) < 0) latin_->transliterate(one);
        spelt += one;
    }
    std::string text;
    spelt.toUTF8String(text);
    lacking = 0;
    bytes = cp1251::FromUtf8(text, &lacking);
    // A character the transform left unchanged, such as "東", is still lacking here and fails the
    // whole name.
    if (lacking > 0) return std::nullopt;
    return bytes;
}

std::unique_ptr<PlaceLayer> LayOutPlaces(const std::vector<OsmPointOfInterest>& points,
                                         const Box& extent, NameEncoding encoding,
                                         NameChanges& changes,
                                         std::map<std::string, size_t>& skipped) {
    const LocalProjection project(extent[0], extent[1], extent[2], extent[3]);
    InscribedCircleFinder circles;
    Windows1251Speller speller;
    auto places = std::make_unique<PlaceLayer>();
    places->Layer.Visible = true;
    places->Layer.MinScale = kPlacesMinScale;
    LayerBuilder layer(places->Layer);
    // Per kind and name, where the places kept lie.
    std::map<std::pair<int, std::string>, std::vector<MapXY>> kept;
    for (const OsmPointOfInterest& point : points) {
        const std::optional<MapXY> spot = PlaceSpot(point, project, circles);
        if (!spot) {
            ++skipped["places outside the map"];
            continue;
        }
        std::string name = CleanName(point.name, changes);
        if (encoding == NameEncoding::Windows1251) {
            std::optional<std::string> spelt = speller.Spell(name);
            if (!spelt) {
                ++skipped["places whose names Windows-1251 cannot spell"];
                continue;
            }
            name = std::move(*spelt);
        }
        // The key holds the name as written to the map, so "Bô" and "Bo" of one kind share a list
        // on a Windows-1251 map.
        std::vector<MapXY>& same = kept[{point.kind, name}];
        // Compared with kept places only: of three in a line at 0, 80 and 160 m, the second is
        // dropped and the third stays, being 160 m from the first.
        if (std::any_of(same.begin(), same.end(), [&](MapXY p) {
                return std::hypot(p.x - spot->x, p.y - spot->y) < kSamePlace;
            })) {
            ++skipped["places of a kind and name kept close by"];
            continue;
        }
        same.push_back(*spot);
        layer.Polygon(places->StyleOf(point.kind),
                      {{static_cast<float>(spot->x), static_cast<float>(spot->y)}}, name);
    }
    return places;
}

}  // namespace osmimport
