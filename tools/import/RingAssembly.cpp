/*
 * Joins an area's runs of points end to end into rings and open chains. An index from places to
 * run ends lets a line find what meets it without a scan of the runs. A run leaves the index as
 * soon as a line takes it, so none is used twice. Rings are stored without their closing point.
 */
#include "tools/import/RingAssembly.h"

#include <algorithm>
#include <map>
#include <optional>
#include <utility>

namespace osmimport {

namespace {

using Place = std::pair<double, double>;
Place PlaceOf(const LonLat& p) { return {p.lon, p.lat}; }

// Exact equality, in step with the index's keys: ends that differ in the last digit do not meet.
bool SamePlace(const LonLat& a, const LonLat& b) { return a.lon == b.lon && a.lat == b.lat; }

}  // namespace

void JoinRuns(std::vector<MemberRun> runs, OsmCutArea& out) {
    // The runs not yet used, by the place of each of their ends.
    std::multimap<Place, size_t> ends;
    std::vector<bool> used(runs.size(), false);
    for (size_t i = 0; i < runs.size(); ++i) {
        // Fewer than two points give nothing to join, and front() below needs at least one.
        if (runs[i].points.size() < 2) {
            used[i] = true;
            continue;
        }
        ends.emplace(PlaceOf(runs[i].points.front()), i);
        ends.emplace(PlaceOf(runs[i].points.back()), i);
    }
    auto takeEnds = [&](size_t i) {
        // A closed run is indexed twice under one place; each of the two passes erases one entry.
        for (const LonLat& end : {runs[i].points.front(), runs[i].points.back()}) {
            auto [first, last] = ends.equal_range(PlaceOf(end));
            for (auto it = first; it != last; ++it)
                if (it->second == i) {
                    ends.erase(it);
                    break;
                }
        }
        used[i] = true;
    };
    // The unused run with an end at `at`, or none.
    auto nextAt = [&](const LonLat& at) -> std::optional<size_t> {
        const auto it = ends.find(PlaceOf(at));
        if (it == ends.end()) return std::nullopt;
        return it->second;
    };

    for (size_t start = 0; start < runs.size(); ++start) {
        if (used[start]) continue;
        // Comes before the move, since takeEnds reads the run's points.
        takeEnds(start);
        LonLatRing line = std::move(runs[start].points);
        const bool inner = runs[start].inner;
        const auto closed = [&] { return SamePlace(line.front(), line.back()); };
        // Grow at the back, then at the front, until nothing meets an end.
        for (int side = 0; side < 2 && !closed(); ++side) {
            if (side == 1) std::reverse(line.begin(), line.end());
            while (!closed()) {
                const std::optional<size_t> next = nextAt(line.back());
                if (!next) break;
                takeEnds(*next);
                LonLatRing& more = runs[*next].points;
                if (!SamePlace(more.front(), line.back())) std::reverse(more.begin(), more.end());
                // Skips the first point, which the line already ends with.
                line.insert(line.end(), more.begin() + 1, more.end());
            }
        }
        if (!closed()) {
            out.chains.push_back(std::move(line));
        } else if (line.size() >= 4) {
            // A B C A, the smallest ring kept, is stored as A B C; A B A encloses nothing and is
            // dropped.
            line.pop_back();
            (inner ? out.inners : out.outers).push_back(std::move(line));
        }
    }
}

}  // namespace osmimport
