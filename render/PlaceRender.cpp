/*
 * Draws places onto the map buffer, finds the place at a pixel and draws a highlighted symbol on
 * the map image. DrawPlaces collects the places whose symbol box touches the surface, sorts them
 * by prominence, hands out room for names from the most prominent down, and only then paints,
 * symbols before names. The list it returns keeps that order, and PlaceAtPixel relies on it to
 * find the topmost symbol. Symbol pictures come from PlaceLooks, which a caller may keep between
 * renders.
 */
#include "render/PlaceRender.h"

#include <QFont>
#include <QFontMetrics>
#include <algorithm>
#include <array>
#include <map>
#include <unordered_map>

#include "render/FigureDrawing.h"
#include "render/MapRender.h"
#include "render/PlaceSymbols.h"

namespace tarvelin {

namespace {

constexpr int kNameHeight = 11;  // logical pixels
constexpr int kNameGap = 2;      // between the symbol and its name, logical pixels
// Rectangles taken on the surface, found by the cells of a grid they touch,
// so that a place's name is tried against its neighbours alone.
class TakenSpace {
  public:
    // The added column and row cover what is left after the last full cell: a width of 130 gives
    // 130 / 64 + 1 = 3 columns.
    explicit TakenSpace(QSize surface)
        : columns_(surface.width() / kCell + 1),
          rows_(surface.height() / kCell + 1),
          cells_(static_cast<size_t>(columns_) * static_cast<size_t>(rows_)) {}

    // Looking only in the cells of r is enough, because two rectangles that overlap share at least
    // one cell.
    bool IsFree(const QRect& r) const {
        for (const size_t c : CellsOf(r))
            for (const QRect& taken : cells_[c])
                if (taken.intersects(r)) return false;
        return true;
    }
    void Take(const QRect& r) {
        for (const size_t c : CellsOf(r)) cells_[c].push_back(r);
    }

  private:
    static constexpr int kCell = 64;

    // Parts beyond the surface are counted in the border cells, which keeps the indices in range
    // and still gives overlapping rectangles a common cell. With 3 columns, x from 120 to 300
    // gives columns 1 and 2.
    std::vector<size_t> CellsOf(const QRect& r) const {
        const int left = std::clamp(r.left() / kCell, 0, columns_ - 1);
        const int right = std::clamp(r.right() / kCell, 0, columns_ - 1);
        const int top = std::clamp(r.top() / kCell, 0, rows_ - 1);
        const int bottom = std::clamp(r.bottom() / kCell, 0, rows_ - 1);
        std::vector<size_t> cells;
        for (int y = top; y <= bottom; ++y)
            for (int x = left; x <= right; ++x)
                cells.push_back(static_cast<size_t>(y) * static_cast<size_t>(columns_) +
                                static_cast<size_t>(x));
        return cells;
    }

    int columns_, rows_;
    std::vector<std::vector<QRect>> cells_;
};

int Radius(const RenderStyle& style) { return DevicePixels(style, kPlaceSymbolRadius); }

// Any kind other than kUnknownPlaceKind is used as an index without a check, so it must be a valid
// position in PlaceKinds().
PlaceSymbol SymbolOf(int kind) {
    return kind == kUnknownPlaceKind ? PlaceSymbol::Dot
                                     : PlaceKinds()[static_cast<size_t>(kind)].symbol;
}

// The -1 sorts unknown kinds beneath every kind whose prominence is 0 or more.
int ProminenceOf(int kind) {
    return kind == kUnknownPlaceKind ? -1 : PlaceKinds()[static_cast<size_t>(kind)].prominence;
}

// Where a name of that size may go beside a symbol: right, left, below, above.
std::array<QRect, 4> NameSpots(const QRect& symbol, QSize name, int gap) {
    // QRect's right() and bottom() are the last pixels inside, hence the + 1 on those sides only.
    // For a symbol over x 10 to 20 and a gap of 2, a name on the right starts at 23; one 30 wide
    // on the left starts at -22 and ends at 7. Both leave two pixels free.
    const int middle = symbol.center().y() - name.height() / 2;
    const int centre = symbol.center().x() - name.width() / 2;
    return {QRect(QPoint(symbol.right() + 1 + gap, middle), name),
            QRect(QPoint(symbol.left() - gap - name.width(), middle), name),
            QRect(QPoint(centre, symbol.bottom() + 1 + gap), name),
            QRect(QPoint(centre, symbol.top() - gap - name.height()), name)};
}

// Draws the text without a filled background, then puts the canvas's former mode back for whoever
// draws next.
void DrawName(Canvas& canvas, const QRect& spot, int height, TColor color, const QString& text) {
    const bool wasTransparent = canvas.SetTransparentBackground(true);
    canvas.SetFont("Arial", height, color);
    canvas.TextOut(spot.left(), spot.top(), 0, text);
    canvas.SetTransparentBackground(wasTransparent);
}

// How wide the names are: the sum of their characters' advances, each
// measured once, which kerning can only make narrower.
class NameWidths {
  public:
    explicit NameWidths(const QFont& font) : metrics_(font) {}
    int Width(const QString& text) {
        int width = 0;
        for (const QChar c : text) {
            // try_emplace reports whether the character is new, so the font is asked for its
            // advance only the first time.
            auto [it, added] = advances_.try_emplace(c.unicode(), 0);
            if (added) it->second = metrics_.horizontalAdvance(c);
            width += it->second;
        }
        return width;
    }
    int Height() const { return metrics_.height(); }

  private:
    QFontMetrics metrics_;
    std::unordered_map<char16_t, int> advances_;
};

// A style number outside the list, negative ones included, falls back to the unknown kind's disc
// colour for a fill and to the common name colour otherwise.
TColor StyleColor(const TLayer& layer, int32_t style, bool fill) {
    const auto& list = fill ? layer.BrushColors : layer.PenColors;
    return style >= 0 && static_cast<size_t>(style) < list.size()
               ? layer.GetStyleColor(list[static_cast<size_t>(style)])
               : (fill ? PlaceDiscColor(kUnknownPlaceKind) : kPlaceNameColor);
}

}  // namespace

const QImage& PlaceLooks::Look(const PlaceLayer& places, size_t place, const RenderStyle& style,
                               bool highlighted) {
    const int32_t s = places.Layer.Figures[place]->Style;
    // The key holds the style but not the kind, and the symbol is taken from the first place asked
    // about, so places that share a style must share a kind. Ratio and format are in the key
    // because the picture is made for them.
    const auto [it, added] = looks_.try_emplace({s, highlighted, style.Ratio, style.Format});
    if (added)
        it->second =
            PlaceSymbolPicture(Radius(style), style.Ratio, SymbolOf(places.KindOf(place)),
                               StyleColor(places.Layer, s, true), highlighted, style.Format);
    // The reference survives later additions, since std::map does not move its entries, but not a
    // call to Forget.
    return it->second;
}

std::vector<DrawnPlace> DrawPlaces(const PlaceLayer& places, const View& view,
                                   const RenderStyle& style, Bitmap& target, PlaceLooks* looks) {
    if (target.IsEmpty() || places.empty() || !IsShown(places.Layer, view)) return {};
    const QRect surface(0, 0, target.Width(), target.Height());
    const int radius = Radius(style);
    std::vector<DrawnPlace> drawn;
    for (size_t i = 0; i < places.size(); ++i) {
        const TMyPoint p = places.At(i);
        const QRect box = PlaceSymbolBox(
            QPoint(view.MapToBufferX(p.X, style.Ratio), view.MapToBufferY(p.Y, style.Ratio)),
            radius);
        if (box.intersects(surface)) drawn.push_back({static_cast<int>(i), box, {}});
    }
    // The least prominent first: drawn beneath, and their names placed last.
    std::stable_sort(drawn.begin(), drawn.end(), [&](const DrawnPlace& a, const DrawnPlace& b) {
        // The sort is stable, so places of equal prominence keep their layer order, and among them
        // the later one lies on top and gets its name placed first.
        return ProminenceOf(places.KindOf(static_cast<size_t>(a.index))) <
               ProminenceOf(places.KindOf(static_cast<size_t>(b.index)));
    });

    TakenSpace taken(surface.size());
    // Every drawn symbol takes its room before the first name is placed, so a prominent place's
    // name cannot cover a lesser place's symbol.
    for (const DrawnPlace& d : drawn) taken.Take(d.symbol);
    QFont font("Arial");
    const int height = DevicePixels(style, kNameHeight);
    font.setPixelSize(height);
    font.setStyleStrategy(QFont::NoAntialias);
    NameWidths widths(font);
    const int gap = DevicePixels(style, kNameGap);
    // names[k] belongs to drawn[k], so drawn must not be reordered from here on.
    std::vector<QString> names(drawn.size());
    // The test comes before the decrement takes effect in the body, so three places give k = 2, 1,
    // 0 and the unsigned index never wraps inside the loop.
    for (size_t k = drawn.size(); k-- > 0;) {
        DrawnPlace& d = drawn[k];
        names[k] = DisplayName(places.Layer, d.index);
        if (names[k].trimmed().isEmpty()) continue;
        // The first free spot wins. If all four are taken, d.name stays empty and the last loop
        // skips this place's name, while its symbol is still drawn.
        const QSize size(widths.Width(names[k]), widths.Height());
        for (const QRect& spot : NameSpots(d.symbol, size, gap))
            if (taken.IsFree(spot)) {
                taken.Take(spot);
                d.name = spot;
                break;
            }
    }

    Canvas& canvas = target.GetCanvas();
    // Places of one style look alike: each look is drawn once.
    PlaceLooks ownLooks;
    // Without a caller's store, the pictures live in ownLooks and last for this call only.
    PlaceLooks& kept = looks ? *looks : ownLooks;
    for (const DrawnPlace& d : drawn)
        DrawPlaceSymbol(canvas, d.symbol.center(),
                        kept.Look(places, static_cast<size_t>(d.index), style, false));
    for (size_t k = 0; k < drawn.size(); ++k)
        if (!drawn[k].name.isEmpty())
            DrawName(
                canvas, drawn[k].name, height,
                StyleColor(places.Layer,
                           places.Layer.Figures[static_cast<size_t>(drawn[k].index)]->Style, false),
                names[k]);
    return drawn;
}

int PlaceAtPixel(const std::vector<DrawnPlace>& drawn, QPoint pixel) {
    // Walks from the last drawn, which lies on top. The whole symbol box counts as a hit, and the
    // name does not.
    for (auto it = drawn.rbegin(); it != drawn.rend(); ++it)
        if (it->symbol.contains(pixel)) return it->index;
    return -1;
}

void DrawPlaceHighlight(const PlaceLayer& places, int index, const View& view,
                        const RenderStyle& style, Canvas& image, PlaceLooks* looks) {
    // An index out of range draws nothing, which covers the -1 that PlaceAtPixel returns for no
    // place. Whether the layer is shown is not asked here, unlike in DrawPlaces.
    if (index < 0 || static_cast<size_t>(index) >= places.size()) return;
    const TMyPoint p = places.At(static_cast<size_t>(index));
    // Image coordinates, not the buffer coordinates of DrawPlaces, so a DrawnPlace's symbol box
    // cannot be reused here.
    const QPoint centre(view.MapToImageX(p.X, style.Ratio), view.MapToImageY(p.Y, style.Ratio));
    PlaceLooks ownLooks;
    PlaceLooks& kept = looks ? *looks : ownLooks;
    DrawPlaceSymbol(image, centre, kept.Look(places, static_cast<size_t>(index), style, true));
}

}  // namespace tarvelin
