#include <gtest/gtest.h>

#include "tests/support/LayerFixture.h"
#include "ui/LoadErrorMessage.h"

namespace {

TEST(LoadErrorMessage, SaysInRussianWhereTheMapWasLookedFor) {
    fixture::TempDir dir;
    const std::filesystem::path folder = dir.path() / "Tarvelin/";
    std::filesystem::create_directories(folder);
    fixture::WriteLayer(folder, "Homes", fixture::EmptyLayer(), "");
    fixture::WriteFile(folder / "Basis.lyr", "");  // its names file is missing
    const std::string shown = folder.string();
    const struct {
        const char* name;
        std::filesystem::path folder;
        std::string layer;
        std::string wantSecondLine;  // empty: the loader's text alone
    } cases[] = {
        {"no_folder", dir.path() / "Elsewhere/", "Roads",
         "Не найдена папка с картой: " + (dir.path() / "Elsewhere/").string()},
        {"no_geometry_file", folder, "Roads", "В папке с картой нет файла Roads.lyr: " + shown},
        {"no_names_file", folder, "Basis", "В папке с картой нет файла Basis.ppy: " + shown},
        {"both_files_there", folder, "Homes", ""},
        {"no_layer_named", folder, "", ""},
    };
    const std::string loaderText = "Cannot open file /some/file.";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string message = LoadErrorMessage(loaderText, c.folder, c.layer).toStdString();
        EXPECT_EQ(message,
                  c.wantSecondLine.empty() ? loaderText : loaderText + "\n" + c.wantSecondLine);
    }
}

}  // namespace
