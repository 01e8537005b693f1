#pragma once

// The map object model: a layer owns its figures, their names and its style
// tables; a figure is a filled polygon, an open polyline with a width, or a
// rotated text label. Names are kept as the Windows-1251 bytes of the data
// files and compared byte for byte.

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

class TLayer;

// One corner of a polygon or polyline, in map units (x right, y down).
struct TMyPoint {
    float X = 0;
    float Y = 0;
};

// One entry of a layer's style lists: a colour 0x00BBGGRR, or in
// PatternIndexes a fill-pattern number (-1 for none).
struct TMyColor {
    int32_t Color = 0;
};

// Integer rectangle in map units; Right and Bottom are the largest
// coordinates themselves, not one beyond.
struct TMapRect {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;
    friend bool operator==(const TMapRect&, const TMapRect&) = default;
};

struct TMapPoint {
    int32_t X = 0;
    int32_t Y = 0;
    friend bool operator==(const TMapPoint&, const TMapPoint&) = default;
};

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

class TFigure {
  public:
    virtual ~TFigure() = default;

    // Bounding rectangle of the rounded point coordinates. Needs at least one point.
    virtual TMapRect GetBounds() const = 0;
    // Centre of GetBounds(), each half-extent rounded halves to even before it is added.
    virtual TMapPoint GetCenter() const = 0;

    uint8_t Kind = 0;   // KindPolygon, KindPolyline or KindText; agrees with the class
    int32_t Index = 0;  // position in Layer->Figures, and so the line of its name
    int32_t Style = 0;  // index into the layer's style lists; 0 for a text
    TLayer* Layer = nullptr;

  protected:
    explicit TFigure(uint8_t kind) : Kind(kind) {}
};

class TPoligon : public TFigure {
  public:
    TPoligon() : TFigure(KindPolygon) {}
    TMapRect GetBounds() const override;
    TMapPoint GetCenter() const override;

    std::vector<TMyPoint> Points;  // closed from the last point back to the first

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
    TMapRect GetBounds() const override { throw AbstractMethodError(); }
    TMapPoint GetCenter() const override { throw AbstractMethodError(); }

    float X = 0;  // top-left of the first character cell, map units
    float Y = 0;
    float Size = 0;     // map units; the font is Size x Scale points, truncated
    int32_t Angle = 0;  // tenths of a degree, counter-clockwise on the screen
};

// Figures referred to, not owned, in an order that matters (drawing order,
// selection order).
using FigureRefs = std::vector<const TFigure*>;

class TLayer {
  public:
    TLayer() = default;
    TLayer(const TLayer&) = delete;
    TLayer& operator=(const TLayer&) = delete;

    int32_t GetStyleColor(const TMyColor& entry) const { return entry.Color; }
    void SetStyleColor(TMyColor& entry, int32_t value) const { entry.Color = value; }

    // Appends a figure, setting its Layer and Index.
    template <class Figure>
    Figure& AddFigure(std::unique_ptr<Figure> figure) {
        figure->Layer = this;
        figure->Index = static_cast<int32_t>(Figures.size());
        Figure& ref = *figure;
        Figures.push_back(std::move(figure));
        return ref;
    }

    size_t StyleCount() const { return BrushColors.size(); }
    // The name of figure `index`; empty for a figure beyond the names (a
    // layer that failed the data check).
    const std::string& NameOf(size_t index) const;

    std::string Name;
    bool Visible = false;
    double MinScale = 0;             // drawn only while Scale is strictly greater
    std::vector<std::string> Names;  // one per figure, Windows-1251 bytes
    std::vector<std::unique_ptr<TFigure>> Figures;
    std::vector<TMyColor> BrushColors;
    std::vector<TMyColor> PenColors;
    std::vector<TMyColor> PatternIndexes;
};
