/*
 * Turns a layer into a run of little-endian floats for the geometry and a text of lines for the
 * names, then writes each to its own file. Figures and names go out in list order, and position
 * alone links them. Counts, colours and other integers pass through PutExact, which throws rather
 * than store a rounded value.
 */
#include "model/LayerWriter.h"

#include <bit>
#include <cstring>
#include <fstream>

#include "model/LoadLayer.h"

namespace tarvelin {

namespace {

// Integers up to 2^24 are the ones a single float holds exactly.
constexpr int64_t kLargestExactCount = 1 << 24;

// Appends to a vector it only refers to, so that vector must outlive the sink.
class FloatSink {
  public:
    explicit FloatSink(std::vector<uint8_t>& out) : out_(out) {}

    void Put(float v) {
        uint32_t bits = std::bit_cast<uint32_t>(v);
        if constexpr (std::endian::native == std::endian::big) bits = __builtin_bswap32(bits);
        const size_t at = out_.size();
        out_.resize(at + 4);
        std::memcpy(out_.data() + at, &bits, 4);
    }

    void PutExact(int64_t v, const char* what) {
        // Beyond this range neighbouring integers share a float: 16777217 would be stored as
        // 16777216.
        if (v > kLargestExactCount || v < -kLargestExactCount)
            throw LayerWriteError(std::string(what) + " " + std::to_string(v) +
                                  " does not fit a single float exactly");
        Put(static_cast<float>(v));
    }

  private:
    std::vector<uint8_t>& out_;
};

void WriteBytes(const std::filesystem::path& path, const void* data, size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    // Closing flushes the buffer, so the check after it also catches a failure of the last bytes,
    // as well as a failed open.
    out.close();
    if (!out)
        throw std::filesystem::filesystem_error("cannot write", path,
                                                std::make_error_code(std::errc::io_error));
}

}  // namespace

std::vector<uint8_t> SerializeLayerGeometry(const TLayer& layer) {
    std::vector<uint8_t> bytes;
    FloatSink out(bytes);
    const size_t styles = layer.BrushColors.size();
    // The loop below indexes all three lists with one counter, so unequal lengths would read past
    // the end of the shorter.
    if (layer.PenColors.size() != styles || layer.PatternIndexes.size() != styles)
        throw LayerWriteError("layer " + layer.Name + ": style lists differ in length");
    out.PutExact(static_cast<int64_t>(styles), "style count");
    for (size_t s = 0; s < styles; ++s) {
        // Every 24-bit colour is exact in a float; the pattern number is small.
        out.PutExact(layer.BrushColors[s].Color, "colour");
        out.PutExact(layer.PenColors[s].Color, "colour");
        out.PutExact(layer.PatternIndexes[s].Color, "pattern number");
    }
    out.PutExact(static_cast<int64_t>(layer.Figures.size()), "figure count");
    // The stored flag is inverted: 0 means visible.
    out.Put(layer.Visible ? 0.0f : 1.0f);
    out.Put(static_cast<float>(layer.MinScale));
    for (const auto& figure : layer.Figures) {
        // Kind comes first because it decides the layout of the rest. A text takes 5 floats, 20
        // bytes; a polygon of 4 points takes 3 + 8 floats, 44 bytes; a polyline of 4 points takes
        // 48.
        out.Put(figure->Kind);
        if (figure->Kind == KindText) {
            const auto& text = static_cast<const TText&>(*figure);
            out.Put(text.X);
            out.Put(text.Y);
            out.Put(text.Size);
            out.PutExact(text.Angle, "angle");
            continue;
        }
        // A polyline derives from TPoligon, so both kinds share this path and only the width at
        // the end differs.
        const auto& shape = static_cast<const TPoligon&>(*figure);
        out.PutExact(static_cast<int64_t>(shape.Points.size()), "point count");
        out.PutExact(shape.Style, "style number");
        for (const TMyPoint& p : shape.Points) {
            out.Put(p.X);
            out.Put(p.Y);
        }
        if (figure->Kind == KindPolyline) out.Put(static_cast<const TPoliline&>(shape).Width);
    }
    return bytes;
}

std::string SerializeLayerNames(const TLayer& layer) {
    std::string text;
    for (const std::string_view name : layer.Names) {
        // The length 3 is given because a plain literal would end at its NUL and leave that
        // character unchecked. A line end inside a name would shift the names after it onto the
        // wrong figures.
        if (name.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos)
            throw LayerWriteError("layer " + layer.Name + ": a name holds a line end or NUL");
        text += name;
        text += "\r\n";
    }
    return text;
}

void WriteLayerFiles(const TLayer& layer, const std::filesystem::path& folder) {
    // Both texts are built before a file is opened, so a layer that cannot be stored throws while
    // the existing files are still untouched.
    const std::vector<uint8_t> geometry = SerializeLayerGeometry(layer);
    const std::string names = SerializeLayerNames(layer);
    WriteBytes(GeometryFilePath(folder, layer.Name), geometry.data(), geometry.size());
    WriteBytes(NamesFilePath(folder, layer.Name), names.data(), names.size());
}

}  // namespace tarvelin
