#pragma once

// Builds the bytes of layer files from a description, so each test writes
// just the few floats it needs, odd ones included (counts of 2.5, a NaN
// hide flag, a truncated record).

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "model/TownMap.h"

namespace fixture {

inline constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

class Lyr {
  public:
    Lyr& F(float v) {
        char le[4];
        std::memcpy(le, &v, 4);  // the machines we build for are little-endian
        bytes_.append(le, 4);
        return *this;
    }
    Lyr& Fs(std::initializer_list<float> vs) {
        for (float v : vs) F(v);
        return *this;
    }
    // Style count, entries {brush, pen, pattern}, figure count, hide flag, minimum scale.
    Lyr& Header(std::initializer_list<std::initializer_list<float>> styles, float figures,
                float hide = 0, float minScale = 0) {
        F(static_cast<float>(styles.size()));
        for (auto s : styles) Fs(s);
        return Fs({figures, hide, minScale});
    }
    Lyr& Polygon(float style, std::initializer_list<std::pair<float, float>> points) {
        Fs({0, static_cast<float>(points.size()), style});
        for (auto [x, y] : points) Fs({x, y});
        return *this;
    }
    Lyr& Polyline(float style, std::initializer_list<std::pair<float, float>> points, float width) {
        Fs({1, static_cast<float>(points.size()), style});
        for (auto [x, y] : points) Fs({x, y});
        return F(width);
    }
    Lyr& Text(float x, float y, float size, float angle) { return Fs({2, x, y, size, angle}); }
    Lyr& Truncate(size_t size) {
        bytes_.resize(size);
        return *this;
    }

    size_t size() const { return bytes_.size(); }
    const uint8_t* data() const { return reinterpret_cast<const uint8_t*>(bytes_.data()); }

  private:
    std::string bytes_;
};

// Names joined with CR LF, each line ended.
inline std::string Ppy(std::initializer_list<std::string> names) {
    std::string s;
    for (const auto& n : names) s += n + "\r\n";
    return s;
}

// A fresh folder under the system's temporary directory, removed at the end.
class TempDir {
  public:
    TempDir() {
        std::random_device rd;
        path_ = std::filesystem::temp_directory_path() /
                ("tarvelin-test-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

inline void WriteFile(const std::filesystem::path& path, const void* data, size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
}
inline void WriteFile(const std::filesystem::path& path, const std::string& text) {
    WriteFile(path, text.data(), text.size());
}
// The file's bytes; empty when it cannot be read.
inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Writes Name.lyr and Name.ppy for one layer.
inline void WriteLayer(const std::filesystem::path& folder, const std::string& name, const Lyr& lyr,
                       const std::string& ppy) {
    WriteFile(folder / (name + ".lyr"), lyr.data(), lyr.size());
    WriteFile(folder / (name + ".ppy"), ppy);
}

// Writes the five layers' files, every layer with those figures and names.
inline void WriteFiveLayers(const std::filesystem::path& folder, const Lyr& lyr,
                            const std::string& ppy) {
    for (const std::string& name : tarvelin::LayerNames) WriteLayer(folder, name, lyr, ppy);
}

// Five good layers with one figure each, named after its layer ("Roads"...).
inline void WriteGoodMap(const std::filesystem::path& folder) {
    for (const std::string& name : tarvelin::LayerNames)
        WriteLayer(folder, name, Lyr().Header({{1, 2, -1}}, 1).Polygon(0, {{10, 20}}), Ppy({name}));
}

// A complete, empty layer: no styles, no figures, shown.
inline Lyr EmptyLayer() { return Lyr().Header({}, 0); }

}  // namespace fixture
