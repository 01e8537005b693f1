#pragma once

// Building a layer figure by figure, in memory: what the city generator,
// the OpenStreetMap import and the tests all do before writing or drawing.
// A figure and its name are added together, so they never drift apart.

#include <cstdint>
#include <string>
#include <vector>

#include "model/Entities.h"

namespace tarvelin {

class LayerBuilder {
  public:
    explicit LayerBuilder(TLayer& layer) : layer_(layer) {}

    // Appends a style (colours 0x00BBGGRR, pattern number or -1); returns its number.
    int Style(int32_t brush, int32_t pen, int32_t pattern = -1);
    TPoligon& Polygon(int style, const std::vector<TMyPoint>& points, const std::string& name);
    TPoliline& Polyline(int style, const std::vector<TMyPoint>& points, float width,
                        const std::string& name);
    // A label whose first character cell's top-left is (x, y), map units.
    TText& Label(float x, float y, float size, int angle, const std::string& text);

    TLayer& layer() { return layer_; }

  private:
    TLayer& layer_;
};

// The angle, in tenths of a degree counter-clockwise on the screen, of text
// running along the direction (dx, dy) (y down), turned so that it never
// reads upside down: within (-90, 90] degrees, -90 folded to 90.
int UprightAngle(double dx, double dy);

// The top-left anchor of a label of the given extent (map units) centred
// along its line on (x, y), turned by `angle` tenths of a degree; the line
// of the centre lies `downFraction` of the height below the label's top.
TMyPoint LabelAnchor(double x, double y, int angle, double width, double height,
                     double downFraction = 0.5);

// A rough width of a label of `size` points: Arial letters average about
// half an em, at 96 dots per inch; counts UTF-8 characters.
double EstimatedTextWidth(const std::string& utf8, double size);

}  // namespace tarvelin
