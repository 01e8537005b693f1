/*
 * Runs LoadMap on folders written for each test and compares the map, the report and the calls
 * made to an observer. Five layers load in a fixed order, each with a progress step and a check of
 * its figures against its names. A failed check is noted and the load goes on, an error inside a
 * layer ends the load there, and a style that points nowhere adds a warning. One test expects all
 * of this to stay the same when each layer is read as a job of its own.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <future>

#include "model/MapLoader.h"
#include "model/TownMap.h"
#include "tests/support/LayerFixture.h"

using namespace tarvelin;

using fixture::Lyr;

namespace {

// Keeps what LoadMap tells its observer, in the order of the calls. messages and layers are filled
// together, so entry i of one belongs to entry i of the other.
class RecordingObserver : public MapLoadObserver {
  public:
    void SetProgress(int position) override { progress.push_back(position); }
    void ShowDataCheckMessage(int layerIndex, const std::string& message) override {
        layers.push_back(layerIndex);
        messages.push_back(message);
    }
    void ProcessPendingEvents() override { ++pumps; }

    std::vector<int> progress;
    std::vector<std::string> messages;
    std::vector<int> layers;  // of the messages
    int pumps = 0;
};

// GoogleTest builds a new fixture for each test, so a test starts with its own TempDir and an
// observer that has recorded nothing.
class LoadMapTest : public testing::Test {
  protected:
    fixture::TempDir dir;
    RecordingObserver observer;
};

TEST_F(LoadMapTest, LoadsFiveLayersInOrderWithProgress) {
    fixture::WriteGoodMap(dir.path());
    const MapLoad load = LoadMap(dir.path(), &observer);
    const MapLoadReport& report = load.Report;
    EXPECT_FALSE(report.LoadError);
    EXPECT_TRUE(report.LoadedCleanly());
    EXPECT_FALSE(report.TerminateRequested);
    EXPECT_TRUE(observer.messages.empty());
    // Five layers divide 100 into six parts, so the last one stands at 83 and not at 100.
    EXPECT_EQ(observer.progress, (std::vector<int>{17, 33, 50, 67, 83}));
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(load.Map.Layers()[i]->Name, LayerNames[i]);
        EXPECT_EQ(load.Map.Layers()[i]->Names, std::vector<std::string>{LayerNames[i]});
    }
    EXPECT_EQ(load.Map.MapMaxX, 10);
    EXPECT_EQ(load.Map.MapMaxY, 20);
}

TEST_F(LoadMapTest, MismatchInTheFirstLayerStillLoadsTheRest) {
    fixture::WriteGoodMap(dir.path());
    // Two names for one figure. The number in the message is the layer's place in the load order,
    // where Roads is 0.
    fixture::WriteFile(dir.path() / "Roads.ppy", fixture::Ppy({"a", "b"}));
    const MapLoad load = LoadMap(dir.path(), &observer);
    const MapLoadReport& report = load.Report;
    EXPECT_EQ(observer.messages, std::vector<std::string>{"Error load data  #0"});
    EXPECT_EQ(observer.layers, std::vector<int>{0});
    EXPECT_EQ(report.DataCheckMessages, observer.messages);
    EXPECT_FALSE(report.LoadedCleanly());
    // The mismatch sets TerminateRequested, yet all five layers still take their progress step.
    EXPECT_TRUE(report.TerminateRequested);
    EXPECT_EQ(observer.progress.size(), 5u);
    EXPECT_EQ(load.Map.Layers()[4]->Figures.size(), 1u);
}

TEST_F(LoadMapTest, TruncatedGeometryFailsTheDataCheckEvenWhenCountsAgree) {
    fixture::WriteGoodMap(dir.path());
    // Announces two figures, holds one; the names file has one line for it.
    fixture::WriteLayer(dir.path(), "Homes", Lyr().Header({}, 2).Polygon(0, {{1, 1}}),
                        fixture::Ppy({"x"}));
    const MapLoad load = LoadMap(dir.path(), &observer);
    const MapLoadReport& report = load.Report;
    // Figures and names agree at one each, so the check cannot rest on the counts alone; it also
    // has to take in that the geometry ended too soon.
    EXPECT_EQ(load.Map.Layers()[2]->Figures.size(), load.Map.Layers()[2]->Names.size());
    EXPECT_EQ(observer.messages, std::vector<std::string>{"Error load data  #2"});
    EXPECT_EQ(observer.layers, std::vector<int>{2});
    EXPECT_TRUE(report.TerminateRequested);
}

TEST_F(LoadMapTest, MissingNamesFileEndsTheLoopAtThatLayer) {
    fixture::WriteGoodMap(dir.path());
    // Homes is layer 2, so layers 0 and 1 are complete. Its geometry is read before its names,
    // which is why its one figure stays in the map while the layers after it remain empty.
    std::filesystem::remove(dir.path() / "Homes.ppy");
    const MapLoad load = LoadMap(dir.path(), &observer);
    const MapLoadReport& report = load.Report;
    ASSERT_TRUE(report.LoadError);
    EXPECT_EQ(*report.LoadError, "Cannot open file " + (dir.path() / "Homes.ppy").string() + ".");
    EXPECT_EQ(report.Fault.What, LoadFault::Kind::FileOpen);
    EXPECT_EQ(report.Fault.FullPath, (dir.path() / "Homes.ppy").string());
    EXPECT_EQ(report.FailedLayer, 2);
    EXPECT_FALSE(report.LoadedCleanly());
    EXPECT_EQ(observer.progress, (std::vector<int>{17, 33}));  // no step for the failed layer
    EXPECT_TRUE(observer.messages.empty());                    // and no data check
    // A load error and a failed data check are separate results: this one is told through
    // LoadError and leaves TerminateRequested false.
    EXPECT_FALSE(report.TerminateRequested);
    EXPECT_EQ(load.Map.Layers()[2]->Figures.size(), 1u);
    EXPECT_TRUE(load.Map.Layers()[2]->Names.empty());
    EXPECT_TRUE(load.Map.Layers()[3]->Figures.empty());
    EXPECT_TRUE(load.Map.Layers()[4]->Figures.empty());
}

TEST_F(LoadMapTest, BadNumberEndsTheLoopLikeAMissingFile) {
    fixture::WriteGoodMap(dir.path());
    // The data is a style count of 0 and then a NaN where the figure count belongs, so the bad
    // number sits at byte 4.
    fixture::WriteLayer(dir.path(), "Basis", Lyr().Fs({0, fixture::kNaN}), fixture::Ppy({}));
    const MapLoad load = LoadMap(dir.path(), &observer);
    const MapLoadReport& report = load.Report;
    ASSERT_TRUE(report.LoadError);
    EXPECT_NE(report.LoadError->find("Basis.lyr at byte offset 4."), std::string::npos)
        << *report.LoadError;
    // The same, part by part: each part is in the message.
    EXPECT_EQ(report.Fault.What, LoadFault::Kind::BadNumber);
    EXPECT_EQ(report.Fault.ByteOffset, 4u);
    EXPECT_EQ(report.Fault.Number, "NaN");
    EXPECT_NE(report.LoadError->find("Bad number NaN in file " + report.Fault.FullPath),
              std::string::npos);
    EXPECT_EQ(report.FailedLayer, 1);
    EXPECT_EQ(observer.progress, std::vector<int>{17});
}

TEST_F(LoadMapTest, MissingFolderReportsTheFirstFile) {
    // The observer may be null; the returned MapLoad still carries the whole report. With no file
    // read, the bounds keep their starting value of 0.
    const MapLoad load = LoadMap(dir.path() / "nowhere", nullptr);
    const MapLoadReport& report = load.Report;
    ASSERT_TRUE(report.LoadError);
    EXPECT_NE(report.LoadError->find("Roads.lyr."), std::string::npos);
    EXPECT_EQ(load.Map.MapMinX, 0);
    EXPECT_EQ(load.Map.MapMaxX, 0);
}

// A FIFO or a device in place of a layer file would block the load for ever.
TEST_F(LoadMapTest, ALayerFileThatIsNotARegularFileIsALoadError) {
    fixture::WriteGoodMap(dir.path());
    const auto fifo = dir.path() / "Basis.lyr";
    // mkfifo fails if the path exists, so the regular file has to go first.
    std::filesystem::remove(fifo);
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const MapLoad load = LoadMap(dir.path(), &observer);
    const MapLoadReport& report = load.Report;
    ASSERT_TRUE(report.LoadError);
    EXPECT_EQ(*report.LoadError, "Cannot open file " + fifo.string() + ".");
    EXPECT_EQ(report.FailedLayer, 1);
}

// The load accepts style and pattern numbers that point nowhere, and names
// each affected layer once.
TEST_F(LoadMapTest, StylesThatPointNowhereAreReportedPerLayer) {
    fixture::WriteGoodMap(dir.path());
    // Homes has styles 0 to 2, so the figures with 99 and -1 are counted and the one with 0 is
    // not. Of the patterns, 99 and -7 are counted while -1 is accepted. Numbers has no styles at
    // all, so even the style 0 of its texts points nowhere.
    fixture::WriteLayer(dir.path(), "Homes",
                        Lyr()
                            .Header({{1, 2, -1}, {3, 4, 99}, {5, 6, -7}}, 3)
                            .Polygon(0, {{1, 1}})
                            .Polygon(99, {{2, 2}})
                            .Polygon(-1, {{3, 3}}),
                        fixture::Ppy({"a", "b", "c"}));
    fixture::WriteLayer(dir.path(), "Numbers",
                        Lyr().Header({}, 2).Text(1, 1, 5, 0).Text(2, 2, 5, 0),
                        fixture::Ppy({"1", "2"}));
    const MapLoad load = LoadMap(dir.path(), &observer);
    const MapLoadReport& report = load.Report;
    EXPECT_FALSE(report.LoadError);
    EXPECT_TRUE(report.DataCheckMessages.empty());
    // Style warnings do not spoil a clean load and are kept apart from the data check messages.
    EXPECT_TRUE(report.LoadedCleanly());
    EXPECT_EQ(report.StyleWarnings,
              (std::vector<std::string>{
                  "Layer Homes: 2 figures use a style the layer does not have (first: figure 1, "
                  "style 99).",
                  "Layer Homes: 2 styles name a fill pattern that does not exist (first: style 1, "
                  "pattern 99); filled plainly.",
                  "Layer Numbers: 2 figures use a style the layer does not have (first: figure 0, "
                  "style 0)."}));
    // The same, part by part, for a message in another language.
    ASSERT_EQ(report.StyleFaults.size(), 3u);
    const StyleFault& pattern = report.StyleFaults[1];
    EXPECT_EQ(pattern.Layer, "Homes");
    EXPECT_EQ(pattern.What, StyleFault::Kind::MissingPattern);
    EXPECT_EQ(pattern.Count, 2u);
    // First is the place of the first affected style and FirstNumber the pattern it names; Count
    // also takes in the later style with -7.
    EXPECT_EQ(pattern.First, 1u);
    EXPECT_EQ(pattern.FirstNumber, 99);
    // StyleWarnings[i] is the wording of StyleFaults[i], so the two lists must keep the same order
    // and length.
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(StyleWarning(report.StyleFaults[i]), report.StyleWarnings[i]);
    fixture::WriteGoodMap(dir.path());
    EXPECT_TRUE(LoadMap(dir.path(), &observer).Report.StyleWarnings.empty());
}

// A folder whose map.ini declares UTF-8: names are its bytes, each layer and
// the map read them so, and a byte order mark is no part of the first name.
TEST_F(LoadMapTest, AUtf8FolderKeepsItsBytes) {
    fixture::WriteGoodMap(dir.path());
    fixture::WriteFile(dir.path() / "map.ini", std::string("[Names]\nEncoding=UTF-8\n"));
    // The literal is split because a hex escape takes in all the hex digits that follow, and the e
    // of the next part is one.
    const std::string street =
        "Sendlinger Stra\xC3\x9F"
        "e 25";
    fixture::WriteLayer(dir.path(), "Homes", Lyr().Header({{1, 2, -1}}, 1).Polygon(0, {{1, 1}}),
                        "\xEF\xBB\xBF" + fixture::Ppy({street}));
    const MapLoad load = LoadMap(dir.path(), &observer);
    EXPECT_TRUE(load.Report.LoadedCleanly()) << load.Report.LoadError.value_or("");
    EXPECT_EQ(load.Map.Encoding(), NameEncoding::Utf8);
    EXPECT_EQ(load.Map.Layer(LayerRole::Homes).Names, std::vector<std::string>{street});
    for (const auto& layer : load.Map.Layers()) EXPECT_EQ(layer->NamesEncoding, NameEncoding::Utf8);
}

// The offset counts from the start of the file, byte order mark included, and names the lead byte
// of the broken sequence. In the second row the mark takes bytes 0 to 2 and the a byte 3, so the
// 0xC3 without a continuation byte is at 4. In the first row, ok and its line end fill bytes 0 to
// 3.
TEST_F(LoadMapTest, AMalformedUtf8NamesFileIsALoadErrorAtItsByte) {
    const struct {
        const char* name;
        std::string names;
        size_t offset;
    } cases[] = {
        {"a Windows-1251 name", fixture::Ppy({"ok", "\xD1\xE0\xE4"}), 4},
        {"after a byte order mark",
         "\xEF\xBB\xBF"
         "a\xC3(\r\n",
         4},
        {"cut short at the end", "Caf\xC3", 3},
    };
    for (const auto& c : cases) {
        fixture::WriteGoodMap(dir.path());
        fixture::WriteFile(dir.path() / "map.ini", std::string("[Names]\nEncoding=UTF-8\n"));
        fixture::WriteFile(dir.path() / "Basis.ppy", c.names);
        const MapLoadReport report = LoadMap(dir.path(), nullptr).Report;
        ASSERT_TRUE(report.LoadError) << c.name;
        EXPECT_EQ(*report.LoadError, "File " + (dir.path() / "Basis.ppy").string() +
                                         " is not valid UTF-8 at byte offset " +
                                         std::to_string(c.offset) + ".")
            << c.name;
        EXPECT_EQ(report.FailedLayer, 1) << c.name;
        EXPECT_EQ(report.Fault.What, LoadFault::Kind::BadText) << c.name;
        EXPECT_EQ(report.Fault.ByteOffset, c.offset) << c.name;
    }
    // The same bytes in a folder of Windows-1251, as every folder without the key is.
    std::filesystem::remove(dir.path() / "map.ini");
    // Basis.ppy still holds the last row's bytes. They load now because in a single-byte encoding
    // no byte waits for another to complete it.
    const MapLoad load = LoadMap(dir.path(), nullptr);
    EXPECT_FALSE(load.Report.LoadError);
    EXPECT_EQ(load.Map.Encoding(), NameEncoding::Windows1251);
}

TEST_F(LoadMapTest, AnEncodingItDoesNotKnowLoadsNoLayer) {
    fixture::WriteGoodMap(dir.path());
    fixture::WriteFile(dir.path() / "map.ini", std::string("[Names]\nEncoding=KOI8-R\n"));
    const MapLoad load = LoadMap(dir.path(), &observer);
    ASSERT_TRUE(load.Report.LoadError);
    EXPECT_NE(load.Report.LoadError->find((dir.path() / "map.ini").string() + " at line 2"),
              std::string::npos)
        << *load.Report.LoadError;
    EXPECT_EQ(load.Report.FailedLayer, -1);
    EXPECT_EQ(load.Report.Fault.What, LoadFault::Kind::BadSetting);
    EXPECT_EQ(load.Report.Fault.Value, "KOI8-R");
    EXPECT_EQ(load.Report.Fault.Line, 2u);
    EXPECT_TRUE(observer.progress.empty());
    for (const auto& layer : load.Map.Layers()) EXPECT_TRUE(layer->Figures.empty());
}

// Each layer read as a job of its own tells and reports what a load of one
// layer after the other does, in the same order, and makes the same map.
TEST_F(LoadMapTest, LayersReadAtOnceReportAsOneAfterTheOther) {
    // std::launch::async makes each job run as if on a thread of its own; without it the library
    // may put a job off until its future is waited for, and the layers might not be read at once.
    const StartJob apart = [](std::function<void()> job) {
        return std::async(std::launch::async, std::move(job));
    };
    const struct {
        const char* name;
        std::function<void(const std::filesystem::path&)> spoil;
    } cases[] = {
        {"good", [](const std::filesystem::path&) {}},
        {"bounds from every layer",
         [](const std::filesystem::path& d) {
             // The extremes come from different layers: 900.5 and 900.4 both round to 900, and the
             // 78.6 in Basis gives 79, above the 78 from Street. Bounds gathered apart have to
             // merge into the same result.
             fixture::WriteLayer(d, "Roads", Lyr().Header({}, 1).Polygon(0, {{900.5, -3.5}}),
                                 fixture::Ppy({"r"}));
             fixture::WriteLayer(d, "Street", Lyr().Header({}, 1).Polygon(0, {{900.4, 77.5}}),
                                 fixture::Ppy({"s"}));
             fixture::WriteLayer(d, "Basis", Lyr().Header({}, 1).Polygon(0, {{-2.5, 78.6}}),
                                 fixture::Ppy({"b"}));
         }},
        {"two mismatches",
         [](const std::filesystem::path& d) {
             fixture::WriteFile(d / "Basis.ppy", fixture::Ppy({"a", "b"}));
             fixture::WriteFile(d / "Street.ppy", fixture::Ppy({}));
         }},
        {"a missing names file after a mismatch",
         [](const std::filesystem::path& d) {
             fixture::WriteFile(d / "Roads.ppy", fixture::Ppy({}));
             std::filesystem::remove(d / "Homes.ppy");
         }},
        {"the first of two errors",
         [](const std::filesystem::path& d) {
             // Basis comes before Numbers in the load order, so its bad number is the error to
             // report even if the job for Numbers fails sooner.
             fixture::WriteLayer(d, "Basis", Lyr().Fs({0, fixture::kNaN}), fixture::Ppy({}));
             std::filesystem::remove(d / "Numbers.lyr");
         }},
        {"a truncated last layer",
         [](const std::filesystem::path& d) {
             fixture::WriteLayer(d, "Street", Lyr().Header({}, 2).Polygon(0, {{1, 1}}),
                                 fixture::Ppy({"x"}));
         }},
    };
    for (const auto& c : cases) {
        fixture::TempDir folder;
        fixture::WriteGoodMap(folder.path());
        c.spoil(folder.path());
        RecordingObserver one, all;
        // This load, given no way to start jobs, is the model for the next one. Both read the same
        // folder, so the paths inside the error texts are equal too.
        const MapLoad a = LoadMap(folder.path(), &one);
        const MapLoad b = LoadMap(folder.path(), &all, apart);
        EXPECT_EQ(one.progress, all.progress) << c.name;
        EXPECT_EQ(one.messages, all.messages) << c.name;
        EXPECT_EQ(a.Report.LoadError, b.Report.LoadError) << c.name;
        EXPECT_EQ(a.Report.FailedLayer, b.Report.FailedLayer) << c.name;
        EXPECT_EQ(a.Report.DataCheckMessages, b.Report.DataCheckMessages) << c.name;
        EXPECT_EQ(a.Report.TerminateRequested, b.Report.TerminateRequested) << c.name;
        EXPECT_EQ(a.Report.StyleWarnings, b.Report.StyleWarnings) << c.name;
        EXPECT_EQ(a.Map.MapMinX, b.Map.MapMinX) << c.name;
        EXPECT_EQ(a.Map.MapMinY, b.Map.MapMinY) << c.name;
        EXPECT_EQ(a.Map.MapMaxX, b.Map.MapMaxX) << c.name;
        EXPECT_EQ(a.Map.MapMaxY, b.Map.MapMaxY) << c.name;
        // After an error the later layers stay empty in a load of one after the other, so figures
        // that a job had already read for them must not show up in the map either.
        for (LayerRole role : kLayerRoles) {
            EXPECT_EQ(a.Map.Layer(role).Figures.size(), b.Map.Layer(role).Figures.size())
                << c.name << " " << LayerName(role);
            EXPECT_EQ(a.Map.Layer(role).Names, b.Map.Layer(role).Names)
                << c.name << " " << LayerName(role);
        }
    }
}

TEST(Progress, PositionsAndMessage) {
    // The position is 100 * (index + 1) / (count + 1), rounded: 100 / 6 gives 17, 500 / 6 gives
    // 83, and 300 / 8 is the half that goes to 38.
    EXPECT_EQ(ProgressPosition(0, 5), 17);
    EXPECT_EQ(ProgressPosition(4, 5), 83);
    EXPECT_EQ(ProgressPosition(0, 1), 50);
    EXPECT_EQ(ProgressPosition(2, 7), 38);  // 37.5 rounds to even
    EXPECT_EQ(DataCheckMessage(3), "Error load data  #3");
}

}  // namespace
