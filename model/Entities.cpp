#include "model/Entities.h"

#include "model/Rounding.h"

namespace tarvelin {

using tarvelin::RoundToInt32;

// Kind stands in for a virtual call: it always agrees with the class.
TMapRect TFigure::GetBounds() const {
    if (Kind == KindText) return static_cast<const TText&>(*this).GetBounds();
    return static_cast<const TPoligon&>(*this).GetBounds();
}

TMapPoint TFigure::GetCenter() const {
    if (Kind == KindText) return static_cast<const TText&>(*this).GetCenter();
    return static_cast<const TPoligon&>(*this).GetCenter();
}

TMapRect TPoligon::GetBounds() const {
    if (Points.empty()) throw ListIndexError(0);
    TMapRect r;
    r.Left = r.Right = RoundToInt32(Points[0].X);
    r.Top = r.Bottom = RoundToInt32(Points[0].Y);
    for (size_t i = 1; i < Points.size(); ++i) {
        const int32_t x = RoundToInt32(Points[i].X);
        const int32_t y = RoundToInt32(Points[i].Y);
        if (x > r.Right) r.Right = x;
        if (y > r.Bottom) r.Bottom = y;
        if (x < r.Left) r.Left = x;
        if (y < r.Top) r.Top = y;
    }
    return r;
}

TMapPoint TPoligon::GetCenter() const {
    const TMapRect r = GetBounds();
    // Each half is rounded on its own before it is added: a width of 5 adds 2.
    const double halfW = (static_cast<double>(r.Right) - r.Left) / 2;
    const double halfH = (static_cast<double>(r.Bottom) - r.Top) / 2;
    return {RoundToInt32(r.Left + tarvelin::RoundHalfEven(halfW)),
            RoundToInt32(r.Top + tarvelin::RoundHalfEven(halfH))};
}

}  // namespace tarvelin
