#include <gtest/gtest.h>

#include "model/TownMap.h"
#include "tests/support/LayerFixture.h"
#include "tools/summary/MapSummary.h"

using fixture::Lyr;

namespace {

TEST(Inspect, SummarisesTheLoadedMap) {
    fixture::TempDir dir;
    fixture::WriteLayer(
        dir.path(), "Roads",
        Lyr().Header({{1, 2, -1}}, 2, 0, 0.5f).Polyline(0, {{0, 0}, {30, 40}}, 5).Text(1, 1, 2, 0),
        fixture::Ppy({"\xD3\xEB\xE8\xF6\xE0 \xCC\xE8\xF0\xE0", "a"}));
    fixture::WriteLayer(dir.path(), "Basis",
                        Lyr().Header({}, 1, 1).Polygon(0, {{-5, 7}, {1, 2}, {3, 4}}),
                        fixture::Ppy({}));
    const MapLoad load = LoadMap(dir.path(), nullptr);
    const MapLoadReport& report = load.Report;
    const std::string json = MapSummaryJson(load.Map, report);
    EXPECT_NE(json.find(R"("bounds":[-5,0,30,40])"), std::string::npos) << json;
    EXPECT_NE(json.find(R"("data_check":["Error load data  #1"])"), std::string::npos) << json;
    EXPECT_NE(json.find(R"("load_error":"Cannot open file )"), std::string::npos) << json;
    EXPECT_NE(json.find(R"({"name":"Roads","visible":true,"min_scale":0.5,"styles":1,"figures":2,)"
                        R"("polygons":0,"polylines":1,"texts":1,"names":2,"points":2})"),
              std::string::npos)
        << json;
    EXPECT_NE(json.find(R"({"name":"Basis","visible":false,"min_scale":0,"styles":0,"figures":1,)"
                        R"("polygons":1,"polylines":0,"texts":0,"names":0,"points":3})"),
              std::string::npos)
        << json;
}

}  // namespace
