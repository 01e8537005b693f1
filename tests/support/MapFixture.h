#pragma once

// Builds the five layers in memory, figure by figure, for tests of
// drawing, picking and selection.

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "model/TownVars.h"
#include "render/Selection.h"

namespace fixture {

using Points = std::initializer_list<std::pair<float, float>>;

class MapBuilder {
  public:
    // Five empty, shown layers; bounds and view reset; nothing selected.
    MapBuilder() {
        FreeLayers();
        ClearSelection();
        MapMinX = MapMinY = MapMaxX = MapMaxY = 0;
        for (const auto& name : LayerNames) {
            auto layer = std::make_unique<TLayer>();
            layer->Name = name;
            layer->Visible = true;
            Layers.push_back(std::move(layer));
        }
    }
    ~MapBuilder() {
        ClearSelection();
        FreeLayers();
    }

    TLayer& Layer(int i) { return *Layers[static_cast<size_t>(i)]; }

    // Appends a style; returns its number.
    int Style(int layer, int brush, int pen, int pattern = -1) {
        TLayer& l = Layer(layer);
        l.BrushColors.push_back({brush});
        l.PenColors.push_back({pen});
        l.PatternIndexes.push_back({pattern});
        return static_cast<int>(l.BrushColors.size()) - 1;
    }

    TPoligon& Polygon(int layer, int style, Points points, const std::string& name = "") {
        auto p = std::make_unique<TPoligon>();
        Fill(*p, style, points);
        Layer(layer).Names.push_back(name);
        return Layer(layer).AddFigure(std::move(p));
    }
    TPoliline& Polyline(int layer, int style, Points points, float width,
                        const std::string& name = "") {
        auto p = std::make_unique<TPoliline>();
        Fill(*p, style, points);
        p->Width = width;
        Layer(layer).Names.push_back(name);
        return Layer(layer).AddFigure(std::move(p));
    }
    TText& Text(int layer, float x, float y, float size, int angle, const std::string& text) {
        auto t = std::make_unique<TText>();
        t->X = x;
        t->Y = y;
        t->Size = size;
        t->Angle = angle;
        Layer(layer).Names.push_back(text);
        return Layer(layer).AddFigure(std::move(t));
    }

  private:
    static void Widen(float x, float y) {
        if (MapMinX > x) MapMinX = static_cast<int32_t>(x);
        if (MapMaxX < x) MapMaxX = static_cast<int32_t>(x);
        if (MapMinY > y) MapMinY = static_cast<int32_t>(y);
        if (MapMaxY < y) MapMaxY = static_cast<int32_t>(y);
    }
    void Fill(TPoligon& p, int style, Points points) {
        p.Style = style;
        for (auto [x, y] : points) {
            p.Points.push_back({x, y});
            Widen(x, y);
        }
    }
};

}  // namespace fixture
