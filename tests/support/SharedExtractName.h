#pragma once

// The shared OpenStreetMap extracts that the import's tests run on, and
// their names as test names.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace fixture {

// Every shared extract: Russian, German, Liechtenstein's and Monaco's.
inline constexpr const char* kSharedExtracts[] = {
    "ru_moscow_basmanny_valhalla.osm.pbf", "ru_moscow_danilovsky_zkir.osm",
    "ru_sergiev-posad_center_zkir.osm",    "ru_moscow_ostankino_graphhopper.osm.gz",
    "li_liechtenstein_valhalla.osm.pbf",   "de_bayreuth_north_graphhopper.osm.gz",
    "mc_monaco_graphhopper.osm.gz",
};

// The test name of a shared extract: its file name up to the first dot,
// with '-' as '_' ("ru_sergiev-posad_center_zkir.osm" -> "ru_sergiev_posad_center_zkir").
inline std::string SharedExtractName(const testing::TestParamInfo<const char*>& info) {
    std::string n = info.param;
    n = n.substr(0, n.find('.'));
    std::replace(n.begin(), n.end(), '-', '_');
    return n;
}

}  // namespace fixture
