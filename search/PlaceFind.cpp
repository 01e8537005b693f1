/*
 * Tests a point against each building's bounds and then its outline, and shows a place by
 * selecting the building so found and framing the place's own point.
 */
#include "search/PlaceFind.h"

#include "model/Rounding.h"
#include "search/Directory.h"
#include "search/Selection.h"

namespace tarvelin {

namespace {

// Even-odd: whether a ray from the point to the right crosses the outline an odd number of times.
bool OutlineHolds(const TPoligon& shape, TMyPoint p) {
    bool inside = false;
    const size_t n = shape.Points.size();
    // j trails i and starts at the last point, so the edge that closes the ring is tested too.
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const TMyPoint a = shape.Points[i], b = shape.Points[j];
        // An edge level with the ray fails the first test, so the division by b.Y - a.Y is not
        // reached with zero.
        if ((a.Y > p.Y) != (b.Y > p.Y) && p.X < (static_cast<double>(b.X) - a.X) * (p.Y - a.Y) /
                                                        (static_cast<double>(b.Y) - a.Y) +
                                                    a.X)
            inside = !inside;
    }
    return inside;
}

}  // namespace

const TFigure* BuildingAt(const TownMap& map, TMyPoint point) {
    for (const auto& f : map.Layer(LayerRole::Homes).Figures) {
        if (f->Kind != KindPolygon) continue;
        const auto& shape = static_cast<const TPoligon&>(*f);
        if (shape.Points.size() < 3) continue;
        const TMapRect r = shape.GetBounds();
        const double x = point.X, y = point.Y;
        // The margin of one unit only lets more outlines through to the exact test.
        if (x < r.Left - 1.0 || x > r.Right + 1.0 || y < r.Top - 1.0 || y > r.Bottom + 1.0)
            continue;
        if (OutlineHolds(shape, point)) return f.get();
    }
    return nullptr;
}

View ShowPlaceView(const TownMap& map, size_t place, QSize image, FigureRefs& selection) {
    const TMyPoint p = map.Places().At(place);
    ClearSelection(selection);
    if (const TFigure* building = BuildingAt(map, p))
        SelectByName(selection, *building->Layer, building->Index);
    const int32_t x = tarvelin::RoundToInt32(p.X), y = tarvelin::RoundToInt32(p.Y);
    // A box of no size: the place is both of its corners.
    return BuildingFindView({x, y, x, y}, image);
}

}  // namespace tarvelin
