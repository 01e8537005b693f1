// libFuzzer target for the whole way from layer files to the screen: the
// input becomes the five layers' files, which are loaded as at start-up;
// the map is drawn at the whole-map view, at the view stored strings taken
// from the input would give and at a requested view, into a small image;
// points of it are picked, by the plain and the indexed search, which must
// agree; the street and house lists are built, and every entry must lead
// somewhere; both finds run, and the matcher answers typed text.
//
// Input: five pairs of little-endian 16-bit sizes (each layer's .lyr and
// .ppy, in load order), the files' bytes, then: a depth byte, a requested
// view (a double scale and two 32-bit offsets), the stored view's three
// texts on three lines, a NUL, pick points as 16-bit pairs, a typed query
// after a second NUL, and the folder's map.ini after a third (none when
// empty: names in Windows-1251, kinds shown). Whatever the input lacks is
// taken as empty.

#include <QGuiApplication>
#include <QString>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "model/MapLoader.h"
#include "render/MapRender.h"
#include "render/Picking.h"
#include "render/StoredView.h"
#include "search/AddressMatcher.h"
#include "search/Directories.h"
#include "search/Directory.h"
#include "search/EntryForms.h"
#include "tests/support/StreetByStreet.h"

using namespace tarvelin;

namespace {

// A broken invariant: says which, then stops as a crash.
[[noreturn]] void Broken(const char* what, int line) {
    std::fprintf(stderr, "fuzz_pipeline.cpp:%d: %s\n", line, what);
    std::abort();
}
#define CHECK(condition) ((condition) ? void() : Broken(#condition, __LINE__))

class Reader {
  public:
    Reader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    std::string Take(size_t n) {
        n = std::min(n, size_ - pos_);
        std::string out(reinterpret_cast<const char*>(data_ + pos_), n);
        pos_ += n;
        return out;
    }
    template <class T>
    T Value() {
        T v{};
        const std::string bytes = Take(sizeof(T));
        std::memcpy(&v, bytes.data(), bytes.size());
        return v;
    }
    // Up to the next NUL (consumed) or the end.
    std::string UntilNul() {
        std::string out;
        while (pos_ < size_ && data_[pos_] != 0) out += static_cast<char>(data_[pos_++]);
        if (pos_ < size_) ++pos_;
        return out;
    }
    bool Done() const { return pos_ >= size_; }

  private:
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
};

const std::filesystem::path& Folder() {
    static const std::filesystem::path folder = [] {
        auto f = std::filesystem::temp_directory_path() /
                 ("tarvelin-fuzz-pipeline-" + std::to_string(getpid()));
        std::filesystem::create_directories(f);
        return f;
    }();
    return folder;
}

void Write(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

constexpr QSize kImage(160, 120);
// Large enough to hold the image 1000 pixels in, as the map buffer does.
constexpr QSize kBuffer(1200, 1200);

// Renders and composes the image as the window does (no shift), then picks.
void RenderAndPick(const TownMap& map, const RenderStyle& style, View view,
                   const FigureRefs& selection, const std::vector<QPoint>& points) {
    view = ClampView(view, map, kImage);
    // Kept between runs, as the window keeps its buffers; the format may change.
    static Bitmap buffer, pickBuffer;
    for (Bitmap* b : {&buffer, &pickBuffer}) {
        b->SetPixelFormat(style.Format);
        b->SetSize(kBuffer.width(), kBuffer.height());
    }
    const DrawnMap drawn = RenderMap(map, view, style, buffer);
    CHECK(drawn.DrawnFigures.size() == drawn.DrawnBoxes.size());
    Bitmap image(kImage.width(), kImage.height(), PixelFormat::Rgb24);
    image.GetCanvas().CopyRect(QPoint(0, 0), buffer,
                               QRect(QPoint(kBufferMargin, kBufferMargin), kImage),
                               style.BackgroundColor);
    FigureDrawer highlight(view, style, kBuffer);
    for (const TFigure* f : selection)
        highlight.DrawHighlight(*f->Layer, f->Index, image.GetCanvas(),
                                TownMap::IsRoads(*f->Layer));
    const PickScene scene{map, style, view, kBuffer, drawn, selection, image.GetCanvas()};
    FastPicker picker;
    for (const QPoint& p : points)
        CHECK(picker.Pick(scene, pickBuffer, p.x(), p.y()) ==
              PickFigurePlain(scene, pickBuffer, p.x(), p.y()));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!QCoreApplication::instance()) {
        int argc = 1;
        static char name[] = "fuzz_pipeline";
        static char* args[] = {name, nullptr};
        char** argv = args;
        LLVMFuzzerInitialize(&argc, &argv);
    }
    Reader in(data, size);
    uint16_t sizes[2 * kLayerCount];
    for (uint16_t& s : sizes) s = in.Value<uint16_t>();
    for (size_t i = 0; i < kLayerCount; ++i) {
        Write(Folder() / (LayerNames[i] + ".lyr"), in.Take(sizes[2 * i]));
        Write(Folder() / (LayerNames[i] + ".ppy"), in.Take(sizes[2 * i + 1]));
    }
    const uint8_t depth = in.Value<uint8_t>();
    const double scale = in.Value<double>();
    const int32_t offX = in.Value<int32_t>(), offY = in.Value<int32_t>();
    const QStringList stored = QString::fromLatin1(in.UntilNul()).split('\n');
    std::vector<QPoint> points;
    for (const std::string& p = in.UntilNul();
         points.size() * 4 + 4 <= p.size() && points.size() < 8;) {
        uint16_t xy[2];
        std::memcpy(xy, p.data() + points.size() * 4, 4);
        points.emplace_back(xy[0] % kImage.width(), xy[1] % kImage.height());
    }
    const QString query = QString::fromUtf8(in.UntilNul());
    const std::string ini = in.UntilNul();
    if (ini.empty())
        std::filesystem::remove(Folder() / kMapNamingFile);
    else
        Write(Folder() / kMapNamingFile, ini);

    const MapLoad load = LoadMap(Folder(), nullptr);
    const TownMap& map = load.Map;
    CHECK(map.MapMinX <= 0 && map.MapMinY <= 0 && map.MapMaxX >= 0 && map.MapMaxY >= 0);
    const RenderStyle style = MakeRenderStyle(depth % 3 == 0 ? 8 : depth % 3 == 1 ? 16 : 32, 96);

    auto storedText = [&](int i) -> std::optional<QString> {
        if (i >= stored.size()) return std::nullopt;
        return stored[i];
    };
    const View whole = FitWholeMap(View{}, map, kImage);
    const View fromStore =
        ViewFromStoredText(storedText(0), storedText(1), storedText(2), map, kImage, '.');
    // A stored scale comes down to the largest; a missing one is the whole map's.
    CHECK(fromStore.Scale <= std::max(kLargestScale, whole.Scale));
    FigureRefs selection;
    RenderAndPick(map, style, whole, selection, points);
    RenderAndPick(map, style, fromStore, selection, points);
    RenderAndPick(map, style, View{scale, offX, offY}, selection, points);

    // Every entry the lists offer leads somewhere.
    const std::vector<std::string> streets = SortedStreets(StreetEntries(map), map.Naming());
    std::vector<search::StreetWithHouses> lists;
    for (size_t s = 0; s < streets.size() && s < 8; ++s) {
        CHECK(ShowStreetEntryView(map, streets[s], kImage, selection).has_value());
        std::vector<std::string> houses =
            SortedForDisplay(HouseEntries(map, streets[s]), map.Encoding());
        for (size_t h = 0; h < houses.size() && h < 8; ++h) {
            const auto view = ShowBuildingView(
                map, BuildingName(streets[s], houses[h], map.Encoding()), kImage, selection);
            CHECK(view.has_value());
            if (h == 0) RenderAndPick(map, style, *view, selection, points);
        }
        lists.push_back({streets[s], std::move(houses)});
    }
    // What the list shows of a street leads back to an entry shown alike.
    for (size_t s = 0; s < streets.size() && s < 8; ++s) {
        const std::string_view text = entry_forms::ShownStreet(streets[s], map.Naming());
        CHECK(entry_forms::ShownStreet(StreetEntryShownAs(streets, map.Naming(), std::string(text)),
                                       map.Naming()) == text);
    }
    // The one pass the window fills its lists from gives the same lists.
    const Directories directories = BuildDirectories(map);
    CHECK(directories.streets == streets);
    for (size_t s = 0; s < lists.size(); ++s) CHECK(directories.HousesAt(s) == lists[s].houses);
    const auto matcher = MakeAddressMatcher(directories);
    for (const search::AddressMatch& m : matcher->Find(query)) {
        CHECK(!m.street.empty());
        CHECK(m.streetIndex < directories.streets.size() &&
              directories.streets[m.streetIndex] == m.street);
        CHECK(m.houseIndex == search::kNoHouse ||
              directories.HousesAt(m.streetIndex).at(m.houseIndex) == m.house);
    }
    return 0;
}
