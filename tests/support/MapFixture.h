#pragma once

// Builds a map in memory, figure by figure, for tests of drawing, picking,
// selection and the lists: five empty, shown layers to add styles and
// figures to, the bounds widened as the load widens them.

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/LayerBuilder.h"
#include "model/TownMap.h"

namespace fixture {

using Points = std::initializer_list<std::pair<float, float>>;

class MapBuilder {
  public:
    MapBuilder() : map_(std::make_shared<tarvelin::TownMap>()) {
        for (tarvelin::LayerRole role : tarvelin::kLayerRoles) map_->Layer(role).Visible = true;
    }

    tarvelin::TownMap& Map() { return *map_; }
    const tarvelin::TownMap& Map() const { return *map_; }
    // The map to hand to a display or a window, which keep it alive.
    std::shared_ptr<const tarvelin::TownMap> Shared() const { return map_; }

    // Layers by position in drawing order: 0 roads, 1 basis, 2 homes, 3 numbers, 4 street.
    tarvelin::TLayer& Layer(int i) {
        return map_->Layer(tarvelin::kLayerRoles[static_cast<size_t>(i)]);
    }

    // Appends a style; returns its number.
    int Style(int layer, int brush, int pen, int pattern = -1) {
        return tarvelin::LayerBuilder(Layer(layer)).Style(brush, pen, pattern);
    }

    tarvelin::TPoligon& Polygon(int layer, int style, Points points, const std::string& name = "") {
        return tarvelin::LayerBuilder(Layer(layer)).Polygon(style, Widened(points), name);
    }
    tarvelin::TPoliline& Polyline(int layer, int style, Points points, float width,
                                  const std::string& name = "") {
        return tarvelin::LayerBuilder(Layer(layer)).Polyline(style, Widened(points), width, name);
    }
    tarvelin::TText& Text(int layer, float x, float y, float size, int angle,
                          const std::string& text) {
        return tarvelin::LayerBuilder(Layer(layer)).Label(x, y, size, angle, text);
    }
    // A place of the kind of that id at (x, y), in a shown places layer;
    // returns its index. The bounds are the five layers' alone.
    int Place(const std::string& kind, float x, float y, const std::string& name) {
        tarvelin::PlaceLayer& places = map_->Places();
        places.Layer.Visible = true;
        tarvelin::LayerBuilder(places.Layer)
            .Polygon(places.StyleOf(tarvelin::PlaceKindOf(kind)), {{x, y}}, name);
        return static_cast<int>(places.size()) - 1;
    }

  private:
    // The points, with the bounds widened by them as the load widens them.
    std::vector<tarvelin::TMyPoint> Widened(Points points) {
        std::vector<tarvelin::TMyPoint> out;
        for (auto [x, y] : points) {
            out.push_back({x, y});
            map_->Widen(x, y);
        }
        return out;
    }

    std::shared_ptr<tarvelin::TownMap> map_;
};

}  // namespace fixture
