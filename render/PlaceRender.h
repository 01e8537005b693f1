#pragma once

// Drawing the places over the map, after the Street layer and only where
// the places layer is shown (visible, and the scale above its minimum):
// each as its kind's symbol at its point, its name beside it where the name
// covers neither another place's name nor a symbol. A pure function of its
// inputs, like RenderMap.

#include <QImage>
#include <QPoint>
#include <QRect>
#include <compare>
#include <map>
#include <vector>

#include "model/PlaceLayer.h"
#include "platform/Bitmap.h"
#include "render/RenderStyle.h"
#include "render/View.h"

namespace tarvelin {

struct DrawnPlace {
    int index;     // in the places layer
    QRect symbol;  // the symbol's pixels, device pixels of the surface drawn on
    QRect name;    // the name's, or empty where it found no room
};

// The symbols of a places layer's styles as pictures, each drawn once and
// kept for the next render. One serves one layer and one thread; its owner
// forgets them with the layer.
class PlaceLooks {
  public:
    // Place `place`'s symbol as the style draws it, highlighted or not.
    const QImage& Look(const PlaceLayer& places, size_t place, const RenderStyle& style,
                       bool highlighted);
    void Forget() { looks_.clear(); }

  private:
    struct Key {
        int32_t style;
        bool highlighted;
        double ratio;
        PixelFormat format;
        auto operator<=>(const Key&) const = default;
    };
    std::map<Key, QImage> looks_;
};

// Draws the places onto the map buffer at `view` (as RenderMap draws the
// figures: map point p at view.MapToBuffer(p), times the style's ratio) and
// returns those drawn, in drawing order: the less prominent kinds first, so
// that a station's symbol lies over a kiosk's. Nothing when the layer is not
// shown at the view. With `looks` (of this layer), the symbols drawn before
// are not drawn again; the pixels are the same.
std::vector<DrawnPlace> DrawPlaces(const PlaceLayer& places, const View& view,
                                   const RenderStyle& style, Bitmap& target,
                                   PlaceLooks* looks = nullptr);

// The place on top whose symbol holds device pixel `pixel` of the surface
// they were drawn on, or -1.
int PlaceAtPixel(const std::vector<DrawnPlace>& drawn, QPoint pixel);

// Draws place `index`'s symbol highlighted onto the map image, in image
// coordinates (view.MapToImage, times the ratio).
void DrawPlaceHighlight(const PlaceLayer& places, int index, const View& view,
                        const RenderStyle& style, Canvas& image, PlaceLooks* looks = nullptr);

}  // namespace tarvelin
