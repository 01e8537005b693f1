#pragma once

// The test name of a shared OpenStreetMap extract: its file name up to the
// first dot, with '-' as '_' ("ru_sergiev-posad_center_zkir.osm" ->
// "ru_sergiev_posad_center_zkir").

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace fixture {

inline std::string SharedExtractName(const testing::TestParamInfo<const char*>& info) {
    std::string n = info.param;
    n = n.substr(0, n.find('.'));
    std::replace(n.begin(), n.end(), '-', '_');
    return n;
}

}  // namespace fixture
