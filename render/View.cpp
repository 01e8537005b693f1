#include "render/View.h"

namespace tarvelin {

using tarvelin::RoundToInt32;

View FitWholeMap(View view, const MapBounds& map, QSize image) {
    const int64_t ex = map.ExtentX(), ey = map.ExtentY();
    if (ex == 0 && ey == 0) {
        view.Scale = 1;
        return view;
    }
    const double ratioX = ex ? static_cast<double>(image.width()) / ex : 0;
    const double ratioY = ey ? static_cast<double>(image.height()) / ey : 0;
    view.Scale = ratioY > ratioX ? ratioY : ratioX;
    return view;
}

View ClampView(View v, const MapBounds& map, QSize image) {
    const int w = image.width(), h = image.height();
    if (w > map.ExtentX() * v.Scale) v = FitWholeMap(v, map, image);
    if (h > map.ExtentY() * v.Scale) v = FitWholeMap(v, map, image);
    // Compared in map units, strictly: an edge exactly on the map's edge stays.
    if ((static_cast<double>(v.GlobalOffX) + w) / v.Scale > map.MapMaxX)
        v.GlobalOffX = RoundToInt32(map.MapMaxX * v.Scale - w);
    if ((static_cast<double>(v.GlobalOffY) + h) / v.Scale > map.MapMaxY)
        v.GlobalOffY = RoundToInt32(map.MapMaxY * v.Scale - h);
    // The left (top) clamp runs last and wins over the right (bottom) one.
    if (v.GlobalOffX / v.Scale < map.MapMinX) v.GlobalOffX = RoundToInt32(map.MapMinX * v.Scale);
    if (v.GlobalOffY / v.Scale < map.MapMinY) v.GlobalOffY = RoundToInt32(map.MapMinY * v.Scale);
    return v;
}

}  // namespace tarvelin
