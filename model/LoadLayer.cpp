#include "model/LoadLayer.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <span>
#include <sstream>

#include "model/FileBytes.h"
#include "model/LargeMemory.h"
#include "model/Rounding.h"
#include "model/Utf8.h"

namespace tarvelin {

using tarvelin::RoundsToInt32;
using tarvelin::RoundToInt32;

namespace {

std::string DescribeFloat(float v) {
    if (std::isnan(v)) return "NaN";
    std::ostringstream s;
    s.precision(9);
    s << v;
    return s.str();
}

// Walks a buffer of little-endian single floats.
class FloatCursor {
  public:
    FloatCursor(const uint8_t* data, size_t size, const std::string& fileName)
        : data_(data), size_(size), fileName_(fileName) {}

    // True when at least n more whole floats remain.
    bool Has(uint64_t n) const { return (size_ - pos_) / 4 >= n; }

    float Next() {
        uint32_t bits;
        std::memcpy(&bits, data_ + pos_, 4);
        if constexpr (std::endian::native == std::endian::big) bits = __builtin_bswap32(bits);
        pos_ += 4;
        return std::bit_cast<float>(bits);
    }

    // A field read rounded: halves to even, and it must fit 32 bits.
    int32_t NextRounded() {
        const size_t offset = pos_;
        const float v = Next();
        if (!RoundsToInt32(v)) throw BadNumberError(fileName_, offset, v);
        return RoundToInt32(v);
    }

    // `out.size()` points, each x then y, read as coordinates, and `bounds`
    // widened by them. At the first bad coordinate it throws, `bounds`
    // widened by the points before its own, as reading them one by one does.
    void NextPoints(std::span<TMyPoint> out, MapBounds& bounds) {
        const size_t start = pos_;
        if (out.empty()) return;
        if constexpr (std::endian::native == std::endian::little && sizeof(TMyPoint) == 8) {
            std::memcpy(static_cast<void*>(out.data()), data_ + pos_, out.size() * 8);
            pos_ += out.size() * 8;
        } else {
            for (TMyPoint& p : out) {
                p.X = Next();
                p.Y = Next();
            }
        }
        // The bounds depend only on the extremes: each bound ends as the
        // rounded extreme however the points come.
        float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
        bool good = true;
        for (const TMyPoint& p : out) {
            // Both tested for every point, without a branch: this loop is the load's hottest.
            good &= static_cast<int>(RoundsToInt32(p.X)) & static_cast<int>(RoundsToInt32(p.Y));
            minX = std::min(minX, p.X);
            maxX = std::max(maxX, p.X);
            minY = std::min(minY, p.Y);
            maxY = std::max(maxY, p.Y);
        }
        if (!good) {
            size_t bad = 0;
            while (RoundsToInt32(bad % 2 ? out[bad / 2].Y : out[bad / 2].X)) ++bad;
            for (size_t i = 0; i < bad / 2; ++i) bounds.Widen(out[i].X, out[i].Y);
            throw BadNumberError(fileName_, start + 4 * bad,
                                 bad % 2 ? out[bad / 2].Y : out[bad / 2].X);
        }
        bounds.Widen(minX, minY);
        bounds.Widen(maxX, maxY);
    }

  private:
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
    const std::string& fileName_;
};

// Reads the point count, style and points of a polygon or polyline record
// (the kind already read). Returns false, making nothing, when the record is cut short.
template <class Figure>
bool ReadPointFigure(FloatCursor& in, TLayer& layer, MapBounds& bounds) {
    constexpr uint64_t trailing = std::is_same_v<Figure, TPoliline> ? 1 : 0;
    if (!in.Has(1)) return false;
    const int32_t count = in.NextRounded();
    if (!in.Has(1)) return false;
    const int32_t style = in.NextRounded();
    const uint64_t n = count > 0 ? static_cast<uint64_t>(count) : 0;
    if (!in.Has(2 * n + trailing)) return false;

    Figure figure;
    figure.Style = style;
    const std::span<TMyPoint> points = layer.PointRoom(n);
    in.NextPoints(points, bounds);
    figure.Points = PointSpan(points.data(), points.size());
    if constexpr (trailing) figure.Width = in.Next();
    layer.AddFigure(figure);
    return true;
}

bool ReadTextFigure(FloatCursor& in, TLayer& layer) {
    if (!in.Has(4)) return false;
    TText text;
    text.X = in.Next();
    text.Y = in.Next();
    text.Size = in.Next();
    text.Angle = in.NextRounded();
    layer.AddFigure(text);
    return true;
}

// The whole file as bytes of type Byte; a file of more than `largest` bytes
// raises FileTooLargeError before anything is read.
template <class Byte>
std::vector<Byte> ReadWhole(const std::filesystem::path& path,
                            uint64_t largest = std::numeric_limits<uint64_t>::max()) {
    // Only a regular file is read: a FIFO or a device would block the load
    // or never end.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) throw FileOpenError(FullPath(path));
    std::ifstream in(path, std::ios::binary);
    if (!in) throw FileOpenError(FullPath(path));
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 0) throw FileOpenError(FullPath(path));
    if (static_cast<uint64_t>(size) > largest) throw FileTooLargeError(FullPath(path));
    std::vector<Byte> bytes(static_cast<size_t>(size));
    in.seekg(0);
    if (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), size))
        throw FileOpenError(FullPath(path));
    return bytes;
}

// A UTF-8 names text loses its byte order mark, and must be well formed up
// to its end or its first NUL, which ends it.
void CheckNamesText(std::vector<char>& text, NameEncoding encoding, const std::string& fileName) {
    if (encoding != NameEncoding::Utf8) return;
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    const bool marked = std::string_view(text.data(), text.size()).starts_with(kByteOrderMark);
    if (marked) text.erase(text.begin(), text.begin() + kByteOrderMark.size());
    std::string_view kept(text.data(), text.size());
    kept = kept.substr(0, kept.find('\0'));
    const size_t bad = utf8::MalformedAt(kept);
    if (bad != std::string_view::npos)
        throw BadTextError(fileName, bad + (marked ? kByteOrderMark.size() : 0));
}

}  // namespace

std::string FullPath(const std::filesystem::path& path) {
    std::error_code ec;
    auto abs = std::filesystem::absolute(path, ec);
    return (ec ? path : abs).lexically_normal().string();
}

BadNumberError::BadNumberError(const std::string& fullPath, size_t byteOffset, float value)
    : LoadError("Bad number " + DescribeFloat(value) + " in file " + fullPath + " at byte offset " +
                    std::to_string(byteOffset) + ".",
                {LoadFault::Kind::BadNumber, fullPath, byteOffset, DescribeFloat(value)}) {}

std::filesystem::path GeometryFilePath(const std::filesystem::path& dataFolder,
                                       const std::string& layerName) {
    return dataFolder / (layerName + ".lyr");
}

std::filesystem::path NamesFilePath(const std::filesystem::path& dataFolder,
                                    const std::string& layerName) {
    return dataFolder / (layerName + ".ppy");
}

std::vector<uint8_t> ReadWholeFile(const std::filesystem::path& path, uint64_t largest) {
    return ReadWhole<uint8_t>(path, largest);
}

bool ParseLayerGeometry(const uint8_t* data, size_t size, TLayer& layer, MapBounds& bounds,
                        const std::string& fileName, const EventPump& pump) {
    FloatCursor in(data, size, fileName);

    if (!in.Has(1)) return false;
    const int32_t styleCount = in.NextRounded();
    for (int32_t s = 0; s < styleCount; ++s) {
        if (!in.Has(3)) return false;
        const int32_t brush = in.NextRounded();
        const int32_t pen = in.NextRounded();
        const int32_t pattern = in.NextRounded();
        layer.BrushColors.push_back({brush});
        layer.PenColors.push_back({pen});
        layer.PatternIndexes.push_back({pattern});
    }

    if (!in.Has(1)) return false;
    const int32_t figureCount = in.NextRounded();
    if (!in.Has(1)) return false;
    const float hideFlag = in.Next();
    // NaN shows the layer as well: only a non-zero number hides it.
    layer.Visible = hideFlag == 0 || std::isnan(hideFlag);
    if (!in.Has(1)) return false;
    layer.MinScale = in.Next();

    for (int32_t r = 0; r < figureCount; ++r) {
        if (pump) pump();
        if (!in.Has(1)) return false;
        const uint8_t kind = static_cast<uint8_t>(static_cast<uint32_t>(in.NextRounded()) & 0xFF);
        bool whole = true;
        switch (kind) {
            case KindPolygon:
                whole = ReadPointFigure<TPoligon>(in, layer, bounds);
                break;
            case KindPolyline:
                whole = ReadPointFigure<TPoliline>(in, layer, bounds);
                break;
            case KindText:
                whole = ReadTextFigure(in, layer);
                break;
            default:
                break;  // an unknown kind is the kind float alone
        }
        if (!whole) return false;
    }
    return true;
}

NameList ParseLayerNames(std::string_view text, NameEncoding encoding,
                         const std::string& fileName) {
    std::vector<char> bytes(text.begin(), text.end());
    CheckNamesText(bytes, encoding, fileName);
    return NameList::FromLines(std::move(bytes));
}

bool LoadLayerGeometry(TLayer& layer, MapBounds& bounds, const std::filesystem::path& dataFolder,
                       const EventPump& pump) {
    const auto path = GeometryFilePath(dataFolder, layer.Name);
    // Read once, front to back: mapped, not copied, where the system lets it.
    std::error_code ec;
    FileBytes bytes;
    if (!std::filesystem::is_regular_file(path, ec) || !bytes.Open(path))
        throw FileOpenError(FullPath(path));
    const bool complete =
        ParseLayerGeometry(bytes.data(), bytes.size(), layer, bounds, FullPath(path), pump);
    layer.Trim();
    return complete;
}

NameList LoadLayerNames(const std::string& layerName, NameEncoding encoding,
                        const std::filesystem::path& dataFolder) {
    const auto path = NamesFilePath(dataFolder, layerName);
    std::error_code ec;
    FileBytes bytes;
    if (!std::filesystem::is_regular_file(path, ec) || !bytes.Open(path))
        throw FileOpenError(FullPath(path));
    if (bytes.size() > NameList::kLargestText) throw FileTooLargeError(FullPath(path));
    const auto* text = reinterpret_cast<const char*>(bytes.data());
    std::vector<char> names;
    names.reserve(bytes.size());
    large_memory::AdviseHugePages(names.data(), bytes.size());
    names.assign(text, text + bytes.size());
    CheckNamesText(names, encoding, FullPath(path));
    return NameList::FromLines(std::move(names));
}

bool LoadLayer(TLayer& layer, MapBounds& bounds, const std::filesystem::path& dataFolder,
               const EventPump& pump) {
    const bool complete = LoadLayerGeometry(layer, bounds, dataFolder, pump);
    layer.Names = LoadLayerNames(layer.Name, layer.NamesEncoding, dataFolder);
    return complete;
}

}  // namespace tarvelin
