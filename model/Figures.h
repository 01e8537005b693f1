#pragma once

// The three kinds of figure: a filled polygon, an open polyline with a width,
// and a rotated text label. A figure is a record of 24 bytes that its layer
// keeps in place (model/FigureList.h); a polygon's points lie in the layer's
// point store and the figure looks at them. No kind has a virtual function,
// so a figure is plain data: Kind alone tells which class it is.
//
// Layer and Index read as the fields they are, but are not stored in the
// record: the list holding it knows them from where it keeps it. So they
// mean something only for a figure its layer holds (TLayer::AddFigure); a
// figure made to be added has none yet.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "model/MapGeometry.h"
#include "model/PointSpan.h"

namespace tarvelin {

class TLayer;

// Raised by GetBounds/GetCenter of a figure without points.
class ListIndexError : public std::out_of_range {
  public:
    explicit ListIndexError(int index)
        : std::out_of_range("List index out of bounds (" + std::to_string(index) + ")") {}
};

// Raised by GetBounds/GetCenter of a text figure, which has no geometry of its own.
class AbstractMethodError : public std::logic_error {
  public:
    AbstractMethodError() : std::logic_error("Abstract Error") {}
};

enum : uint8_t { KindPolygon = 0, KindPolyline = 1, KindText = 2 };

// Only the three kinds below are ever made: the constructor is theirs alone.
class TFigure {
  public:
    // Bounding rectangle of the rounded point coordinates. Needs at least one
    // point; a text has none and raises AbstractMethodError.
    TMapRect GetBounds() const;
    // Centre of GetBounds(), each half-extent rounded halves to even before it is added.
    TMapPoint GetCenter() const;

    // The layer that holds the figure, read through the list that keeps it.
    class LayerField {
      public:
        operator TLayer*() const;
        TLayer* operator->() const { return *this; }
        TLayer& operator*() const { return *static_cast<TLayer*>(*this); }
    };
    // The figure's position in Layer->Figures, and so the line of its name.
    class IndexField {
      public:
        operator int32_t() const;
        template <class Stream>
        friend Stream& operator<<(Stream& out, const IndexField& index) {
            return out << static_cast<int32_t>(index);
        }
    };

    uint8_t Kind = 0;   // KindPolygon, KindPolyline or KindText; agrees with the class
    int32_t Style = 0;  // index into the layer's style lists; 0 for a text
    [[no_unique_address]] LayerField Layer;
    [[no_unique_address]] IndexField Index;

  protected:
    explicit TFigure(uint8_t kind) : Kind(kind) {}
};

class TPoligon : public TFigure {
  public:
    TPoligon() : TFigure(KindPolygon) {}
    TMapRect GetBounds() const;
    TMapPoint GetCenter() const;

    // Closed from the last point back to the first. [[no_unique_address]]
    // lets a polyline's Width sit in the span's tail padding, so that every
    // kind of figure takes 24 bytes.
    [[no_unique_address]] PointSpan Points;

  protected:
    explicit TPoligon(uint8_t kind) : TFigure(kind) {}
};

class TPoliline : public TPoligon {
  public:
    TPoliline() : TPoligon(KindPolyline) {}

    float Width = 0;  // map units; the pen is Width x Scale pixels, rounded
};

class TText : public TFigure {
  public:
    TText() : TFigure(KindText) {}
    TMapRect GetBounds() const { throw AbstractMethodError(); }
    TMapPoint GetCenter() const { throw AbstractMethodError(); }

    float X = 0;  // top-left of the first character cell, map units
    float Y = 0;
    float Size = 0;     // map units; the font is Size x Scale points, truncated
    int32_t Angle = 0;  // tenths of a degree, counter-clockwise on the screen
};

static_assert(sizeof(TPoliline) == sizeof(TPoligon), "the width shares the span's padding");
static_assert(sizeof(TPoligon) == 24 && sizeof(TText) == 24, "a figure is a record of 24 bytes");
// Figures are kept in raw slots and never destroyed one by one.
static_assert(std::is_trivially_destructible_v<TPoligon> &&
              std::is_trivially_destructible_v<TPoliline> &&
              std::is_trivially_destructible_v<TText>);

}  // namespace tarvelin
