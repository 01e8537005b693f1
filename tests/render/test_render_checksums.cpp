// Renders of the sample city and the 200,000-building city at fixed views,
// through tarvelin-render, compared with checksums of their decoded pixels.
// The sample city is drawn as it was made before it had places, and as it is
// bundled, with them.
// The map is drawn without antialiasing, its labels too, so its pixels are
// the same on every machine that has the same fonts. A change that means to
// alter pixels updates this table and says why.

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QImage>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/support/FontCheck.h"
#include "tests/support/LayerFixture.h"
#include "tests/support/RunTool.h"

using namespace tarvelin;

namespace {

const std::string kBin = TARVELIN_BIN_DIR;

// First 16 hex digits of the SHA-1 of the pixels, row by row, as 0xAARRGGBB.
std::string PixelChecksum(const QImage& picture) {
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (int y = 0; y < image.height(); ++y)
        hash.addData(QByteArrayView(reinterpret_cast<const char*>(image.constScanLine(y)),
                                    static_cast<qsizetype>(image.width()) * 4));
    return hash.result().toHex().left(16).toStdString();
}

enum class City { Sample, SampleWithPlaces, Large };

// A city of tarvelin-gen of that many buildings and no places, written once
// per test program.
const std::filesystem::path& GeneratedCity(const char* buildings) {
    static std::map<std::string, fixture::TempDir> dirs;
    fixture::TempDir& dir = dirs[buildings];
    if (!std::filesystem::exists(dir.path() / "Homes.lyr")) {
        const std::vector<std::string> args{dir.path().string(), "--seed", "1", "--buildings",
                                            buildings};
        EXPECT_EQ(fixture::RunTool(kBin + "/tarvelin-gen", args).exitCode, 0);
    }
    return dir.path();
}

std::string FolderOf(City city) {
    switch (city) {
        case City::Sample:
            return GeneratedCity("4500").string();
        case City::SampleWithPlaces:
            return kBin + "/Tarvelin";
        case City::Large:
            return GeneratedCity("200000").string();
    }
    return {};
}

struct View {
    const char* name;
    City city;
    std::vector<std::string> args;
    const char* checksum;
    bool labels;  // draws house numbers or street names
};

const View kViews[] = {
    {"sample whole map", City::Sample, {"--size", "1920x1080"}, "d8e15a160be819e6", false},
    {"sample street level",
     City::Sample,
     {"--size", "1920x1080", "--view", "1,889,879"},
     "939f5f847c04d1db",
     true},
    {"sample closest, with labels",
     City::Sample,
     {"--size", "1920x1080", "--view", "3.6,6000,4000"},
     "f1e37bc517653f44",
     true},
    {"sample 16-bit",
     City::Sample,
     {"--size", "1920x1080", "--view", "1,889,879", "--depth", "16"},
     "e640ca8a390a4250",
     true},
    {"sample building selected",
     City::Sample,
     {"--size", "1920x1080", "--select", "Homes,2000"},
     "f82a42b106fc2964",
     false},
    {"sample road selected",
     City::Sample,
     {"--size", "1920x1080", "--view", "1.4,0,1900", "--select", "Roads,10"},
     "a3e407138d66b84c",
     true},
    {"sample far corner",
     City::Sample,
     {"--size", "1920x1080", "--view", "2,99999,99999"},
     "266cfae45bc490f1",
     true},
    {"sample forest pattern",
     City::Sample,
     {"--size", "1280x800", "--view", "1.2,2500,0"},
     "c19332346b5646f0",
     true},
    {"sample 3840x2160", City::Sample, {"--size", "3840x2160"}, "6a8413e7025b3098", true},
    {"sample small window",
     City::Sample,
     {"--size", "640x480", "--view", "0.3,100,100"},
     "014dbeb1e68cf665",
     false},
    // The bundled city's places: drawn from street level on, not at the whole view.
    {"places, whole map",
     City::SampleWithPlaces,
     {"--size", "1920x1080"},
     "d8e15a160be819e6",
     false},
    {"places, street level",
     City::SampleWithPlaces,
     {"--size", "1920x1080", "--view", "1,889,879"},
     "bee5e76a1ab1eebc",
     true},
    {"places, 16-bit",
     City::SampleWithPlaces,
     {"--size", "1920x1080", "--view", "1,889,879", "--depth", "16"},
     "17d311ec3e548734",
     true},
    {"places, two device pixels to the pixel",
     City::SampleWithPlaces,
     {"--size", "960x540", "--view", "1,889,879", "--ratio", "2"},
     "4a76dcfc69d8acf1",
     true},
    {"large whole map", City::Large, {"--size", "1920x1080"}, "e2a55d3f1ab51687", false},
    {"large street level",
     City::Large,
     {"--size", "1920x1080", "--view", "1,10688,8450"},
     "d122db7e9c3abac1",
     true},
};

void ExpectSamePixels(bool labels) {
    fixture::TempDir out;
    for (const View& v : kViews) {
        if (v.labels != labels) continue;
        const std::string dir = FolderOf(v.city);
        const std::string png = (out.path() / "view.png").string();
        std::vector<std::string> args{dir};
        args.insert(args.end(), v.args.begin(), v.args.end());
        args.insert(args.end(), {"-o", png});
        const fixture::ToolRun run = fixture::RunTool(kBin + "/tarvelin-render", args);
        ASSERT_EQ(run.exitCode, 0) << v.name;
        const QImage image(QString::fromStdString(png));
        ASSERT_FALSE(image.isNull()) << v.name;
        EXPECT_EQ(PixelChecksum(image), v.checksum) << v.name;
    }
}

TEST(RenderChecksums, FixedViewsWithoutLabelsGiveTheSamePixels) { ExpectSamePixels(false); }

// The labels are drawn in "Arial", which the font system resolves to a face it has.
TEST(RenderChecksums, FixedViewsWithLabelsGiveTheSamePixels) {
    const std::string face = fixture::FaceDiffers({fixture::Face("Arial")}, "Liberation Sans");
    if (!face.empty()) GTEST_SKIP() << face;
    ExpectSamePixels(true);
}

}  // namespace
