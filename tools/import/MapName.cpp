#include "tools/import/MapName.h"

#include <array>
#include <cmath>
#include <filesystem>
#include <limits>
#include <numbers>
#include <string_view>

namespace osmimport {

namespace {

// The kinds of place that name a map, the highest first.
constexpr std::array<std::string_view, 4> kPlaceRanks = {"city", "town", "village", "suburb"};
// The extensions an extract's file name carries.
constexpr std::array<std::string_view, 7> kExtractExtensions = {".pbf", ".osm", ".gz", ".bz2",
                                                                ".xml", ".o5m", ".opl"};

// 0 for the highest rank; kPlaceRanks.size() for a place that names no map.
size_t RankOf(const std::string& place) {
    size_t rank = 0;
    while (rank < kPlaceRanks.size() && kPlaceRanks[rank] != place) ++rank;
    return rank;
}

bool Inside(const LonLat& at, const Box& box) {
    return at.lon >= box[0] && at.lon <= box[2] && at.lat >= box[1] && at.lat <= box[3];
}

// Squared distance to the box's middle in degrees of latitude: a degree of
// longitude counts as much of one as it spans there.
double DistanceToMiddle(const LonLat& at, const Box& box) {
    const double midLon = (box[0] + box[2]) / 2, midLat = (box[1] + box[3]) / 2;
    const double dx = (at.lon - midLon) * std::cos(midLat * std::numbers::pi / 180);
    const double dy = at.lat - midLat;
    return dx * dx + dy * dy;
}

std::string FileNameWithoutExtensions(const std::string& input) {
    std::filesystem::path name = std::filesystem::path(input).filename();
    for (;;) {
        const std::string extension = name.extension().string();
        bool known = false;
        for (std::string_view e : kExtractExtensions) known = known || extension == e;
        if (!known || name.stem().empty()) break;
        name = name.stem();
    }
    return name.string();
}

}  // namespace

unsigned long long PopulationOf(const std::string& tag) {
    unsigned long long n = 0;
    for (const char c : tag) {
        if (c >= '0' && c <= '9') {
            if (n > (std::numeric_limits<unsigned long long>::max() - 9) / 10) return n;
            n = n * 10 + static_cast<unsigned>(c - '0');
        } else if (c != ' ' && c != ',' && c != '.' && c != '\'') {
            break;  // "5000 (2010)", "~300": the number before the note
        }
    }
    return n;
}

std::string MapName(const std::vector<OsmPlace>& places, const Box& extent,
                    const std::string& input) {
    const OsmPlace* best = nullptr;
    size_t bestRank = kPlaceRanks.size();
    unsigned long long bestPopulation = 0;
    double bestDistance = 0;
    for (const OsmPlace& p : places) {
        const size_t rank = RankOf(p.place);
        if (rank == kPlaceRanks.size() || p.name.empty() || !Inside(p.at, extent)) continue;
        const unsigned long long population = PopulationOf(p.population);
        const double distance = DistanceToMiddle(p.at, extent);
        const bool better =
            !best || rank < bestRank ||
            (rank == bestRank && (population > bestPopulation ||
                                  (population == bestPopulation && distance < bestDistance)));
        if (!better) continue;
        best = &p;
        bestRank = rank;
        bestPopulation = population;
        bestDistance = distance;
    }
    return best ? best->name : FileNameWithoutExtensions(input);
}

}  // namespace osmimport
