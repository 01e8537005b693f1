/*
 * Lays out a synthetic town on a warped grid and returns it as five map layers: roads, ground,
 * buildings, house numbers and street names. GenerateCity has City plan the grid, name the streets
 * and draw, and does so once more if the number of buildings is too far off. One random source,
 * seeded from the options, feeds the plan, so an added, dropped or moved draw changes what is
 * drawn after it. Text is UTF-8 while it is put together and Windows-1251 once stored in a layer.
 * WriteCity writes the layers, the map's description and, if asked, places to a folder.
 */
#include "tools/gen/CityGenerator.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <numbers>
#include <stdexcept>
#include <string>

#include "model/LayerBuilder.h"
#include "model/LayerWriter.h"
#include "model/PlaceLoad.h"
#include "model/TownMap.h"
#include "platform/Cp1251.h"
#include "platform/MapDescription.h"
#include "tools/common/FigureParts.h"
#include "tools/gen/PlaceGenerator.h"
#include "tools/gen/Random.h"
#include "tools/gen/StreetNames.h"

using namespace tarvelin;

namespace {

// ---- geometry -------------------------------------------------------------

struct Vec {
    double x = 0, y = 0;
    Vec operator+(Vec o) const { return {x + o.x, y + o.y}; }
    Vec operator-(Vec o) const { return {x - o.x, y - o.y}; }
    Vec operator*(double k) const { return {x * k, y * k}; }
};
double Length(Vec v) { return std::hypot(v.x, v.y); }
// A vector of no length gives (1, 0) instead of a division by zero, so two corners that coincide
// still yield a direction.
Vec Unit(Vec v) {
    const double l = Length(v);
    return l > 0 ? v * (1 / l) : Vec{1, 0};
}
// Positive when b points clockwise from a on the screen, y being down: (1, 0) and (0, 1) give 1.
// AddCourtyard uses the sign to tell a proper yard from one turned inside out.
double Cross(Vec a, Vec b) { return a.x * b.y - a.y * b.x; }
// Interior lies to the right of travel in screen coordinates (y down) for
// corners listed clockwise on the screen.
Vec InwardNormal(Vec u) { return {-u.y, u.x}; }

// Intersection of the lines p + t*u and q + s*v; p when they are parallel.
Vec Intersect(Vec p, Vec u, Vec q, Vec v) {
    // Crossing p + t*u = q + s*v with v removes s and leaves t = Cross(q - p, v) / Cross(u, v).
    // With p (0, 0), u (1, 0), q (5, 3) and v (0, 1) t is 5, so the point is (5, 0). Inset passes
    // unit directions, for which d is the sine of the angle between the lines.
    const double d = Cross(u, v);
    if (std::abs(d) < 1e-9) return p;
    return p + u * (Cross(q - p, v) / d);
}

// The quadrilateral moved inwards by inset[k] along each edge k (k from corner k to k+1).
std::array<Vec, 4> Inset(const std::array<Vec, 4>& q, const std::array<double, 4>& inset) {
    std::array<Vec, 4> out;
    // Each new corner is where the moved edge before it meets the moved edge after it. For a
    // corner at (0, 0) of an upright rectangle, with 7 on the left edge and 5 on the top one, that
    // is (7, 5). The corners must run clockwise on the screen, and insets too large for the shape
    // make the new corners cross over.
    for (int k = 0; k < 4; ++k) {
        const int prev = (k + 3) % 4;
        const Vec up = Unit(q[k] - q[prev]);
        const Vec uk = Unit(q[(k + 1) % 4] - q[k]);
        const Vec pp = q[prev] + InwardNormal(up) * inset[prev];
        const Vec pk = q[k] + InwardNormal(uk) * inset[k];
        out[k] = Intersect(pp, up, pk, uk);
    }
    return out;
}

// ---- the city's layers ------------------------------------------------------

enum RoadStyle {
    // These values are style numbers in the roads layer and must keep the order in which
    // MakeLayers adds its styles. The two enums below depend on the order of the basis and homes
    // styles in the same way.
    kRoadStreet,
    kRoadAvenue,
    kRoadLane,
    kRoadBoulevard,
    kRoadEmbankment,
    kRoadSquare
};
enum BasisStyle { kBlock, kPark, kWater, kPaving, kForest, kCourtyard };
enum HomeStyle { kHouse, kOutbuilding, kPublic };

// Label text height in map units for a given Size: points at 96 dots per inch.
double TextHeight(float size) { return size * 96.0 / 72.0; }

// By TextHeight a street label is 10 * 96 / 72 = 13.3 map units high and a house number 6.7.
constexpr float kStreetLabelSize = 10;
constexpr float kNumberLabelSize = 5;

// The five layers while they are being filled. MakeLayers pairs them with LayerNames in this
// order, and GenerateCity hands them out in it.
struct Layers5 {
    std::unique_ptr<TLayer> roads, basis, homes, numbers, street;
};

// The forest is the one style that passes a pattern; the others keep the default of -1.
void AddStyle(TLayer& layer, int32_t brush, int32_t pen, int pattern = -1) {
    LayerBuilder(layer).Style(brush, pen, pattern);
}

Layers5 MakeLayers() {
    Layers5 l{std::make_unique<TLayer>(), std::make_unique<TLayer>(), std::make_unique<TLayer>(),
              std::make_unique<TLayer>(), std::make_unique<TLayer>()};
    // The order must match LayerNames, which gives each layer its name by position.
    TLayer* all[] = {l.roads.get(), l.basis.get(), l.homes.get(), l.numbers.get(), l.street.get()};
    for (int i = 0; i < 5; ++i) {
        all[i]->Name = LayerNames[i];
        all[i]->Visible = true;
    }
    // Roads: white streets, warm avenues and boulevards.
    AddStyle(*l.roads, Rgb(255, 255, 255), Rgb(255, 255, 255));
    AddStyle(*l.roads, Rgb(255, 228, 150), Rgb(255, 228, 150));
    AddStyle(*l.roads, Rgb(250, 250, 245), Rgb(250, 250, 245));
    AddStyle(*l.roads, Rgb(255, 242, 196), Rgb(255, 242, 196));
    AddStyle(*l.roads, Rgb(253, 253, 253), Rgb(253, 253, 253));
    AddStyle(*l.roads, Rgb(246, 244, 238), Rgb(246, 244, 238));
    // Basis: blocks, parks, water, paving, forest (hatched), courtyard green.
    AddStyle(*l.basis, Rgb(230, 224, 208), Rgb(230, 224, 208));
    AddStyle(*l.basis, Rgb(198, 224, 168), Rgb(176, 206, 146));
    AddStyle(*l.basis, Rgb(164, 202, 236), Rgb(128, 170, 212));
    AddStyle(*l.basis, Rgb(238, 234, 226), Rgb(212, 206, 194));
    AddStyle(*l.basis, Rgb(70, 120, 70), Rgb(52, 96, 52), 0);
    AddStyle(*l.basis, Rgb(218, 230, 198), Rgb(218, 230, 198));
    // Homes: houses, outbuildings, public buildings.
    AddStyle(*l.homes, Rgb(204, 186, 162), Rgb(148, 128, 106));
    AddStyle(*l.homes, Rgb(192, 188, 182), Rgb(142, 138, 132));
    AddStyle(*l.homes, Rgb(214, 172, 150), Rgb(160, 112, 92));
    AddStyle(*l.numbers, Rgb(0, 0, 0), Rgb(92, 70, 50));
    AddStyle(*l.street, Rgb(0, 0, 0), Rgb(40, 40, 48));
    l.roads->MinScale = 0;
    l.basis->MinScale = 0;
    l.homes->MinScale = 0;
    l.numbers->MinScale = 1.4;  // house numbers once a building is some 35 pixels long
    l.street->MinScale = 0.6;   // street names from about 6 points up
    return l;
}

// Layer names and labels are stored as Windows-1251, one byte to a character. AddOddNames relies
// on this when it changes the case of a letter in place.
std::string Win(const std::string& utf8) { return cp1251::FromUtf8(utf8); }

void AddPolygon(TLayer& layer, const std::vector<Vec>& points, int style, const std::string& name) {
    LayerBuilder(layer).Polygon(style, ToPoints(points), name);
}

void AddPolyline(TLayer& layer, const std::vector<Vec>& points, float width, int style,
                 const std::string& name) {
    LayerBuilder(layer).Polyline(style, ToPoints(points), width, name);
}

// A label centred on `centre`, running along `dir`.
void AddLabel(TLayer& layer, Vec centre, Vec dir, float size, const std::string& utf8) {
    // The angle comes first because the anchor depends on it. LabelAnchor turns the centre into
    // the point that Label takes, using an estimated text width, so the centring is approximate.
    const int angle = UprightAngle(dir.x, dir.y);
    const TMyPoint anchor =
        LabelAnchor(centre.x, centre.y, angle, EstimatedTextWidth(utf8, size), TextHeight(size));
    LayerBuilder(layer).Label(anchor.X, anchor.Y, size, angle, Win(utf8));
}

// ---- the plan ---------------------------------------------------------------

enum class Cell { Block, Park, Forest, Square, Water };

// One named run of block sides, or a square. A square numbers its houses through next[0] alone, in
// steps of one.
struct Street {
    StreetKind kind;
    std::string core;      // UTF-8
    int next[2] = {1, 2};  // next house number on the odd and the even side
};

class City {
  public:
    // Makes the grid about as many cells wide as high, at least 2 by 2. For 1000 buildings
    // GenerateCity passes 1000 / 14.5 = 69 cells: the root is 8.3, so 8 columns, and 69 / 8 = 8.6
    // gives 9 rows. namer_ is built from random_, which must therefore be declared before it.
    City(const CityOptions& options, double cells) : random_(options.seed), namer_(random_) {
        cells = std::max(4.0, cells);
        cols_ = std::max(2, static_cast<int>(std::lround(std::sqrt(cells))));
        rows_ = std::max(2, static_cast<int>(std::lround(cells / cols_)));
        layers_ = MakeLayers();
    }

    // The steps depend on each other: names need the river rows from PlanCells, roads and cells
    // need the streets, and the odd names replace those of buildings already drawn. The layers are
    // moved out at the end, so a City can be built once.
    Layers5 Build(CityStats& stats) {
        PlaceNodes();
        PlanCells();
        NameStreets();
        DrawRoads();
        // Cells are drawn row by row from the top left. House numbers come from counters kept per
        // street, so this order makes them rise downwards and to the right across the blocks.
        for (int j = 0; j < rows_; ++j)
            for (int i = 0; i < cols_; ++i) DrawCell(i, j);
        AddOddNames();
        stats.columns = cols_;
        stats.rows = rows_;
        // This counts outbuildings too, while addressed_ counts just the numbered houses. The road
        // count below likewise includes the ring round each square.
        stats.buildings = static_cast<int>(layers_.homes->Figures.size());
        stats.addressedBuildings = addressed_;
        stats.roadSegments = static_cast<int>(layers_.roads->Figures.size());
        stats.streets = static_cast<int>(streets_.size());
        stats.basisPolygons = static_cast<int>(layers_.basis->Figures.size());
        stats.numberLabels = static_cast<int>(layers_.numbers->Figures.size());
        stats.streetLabels = static_cast<int>(layers_.street->Figures.size());
        return std::move(layers_);
    }

  private:
    // The grid's corners, one more each way than the cells, stored row by row.
    Vec& Node(int i, int j) { return nodes_[j * (cols_ + 1) + i]; }
    Cell& CellAt(int i, int j) { return cells_[j * cols_ + i]; }
    // Street of the vertical line i beside row j, of the horizontal line j beside column i.
    int& VStreet(int i, int j) { return vStreet_[i * rows_ + j]; }
    int& HStreet(int j, int i) { return hStreet_[j * cols_ + i]; }

    void PlaceNodes() {
        // The first line of each is the town's border, 40 units in.
        std::vector<double> xs(cols_ + 1, 40.0), ys(rows_ + 1, 40.0);
        for (int i = 1; i <= cols_; ++i) xs[i] = xs[i - 1] + random_.Uniform(170, 250);
        for (int j = 1; j <= rows_; ++j) ys[j] = ys[j - 1] + random_.Uniform(130, 190);
        // Random phases over about one full turn of the sine give each seed its own bends.
        const double phaseX = random_.Uniform(0, 6.28), phaseY = random_.Uniform(0, 6.28);
        nodes_.resize(static_cast<size_t>(cols_ + 1) * static_cast<size_t>(rows_ + 1));
        for (int j = 0; j <= rows_; ++j)
            for (int i = 0; i <= cols_; ++i) {
                // Border nodes get neither jitter nor warp, so the town's outline stays a straight
                // rectangle. Inside, the warp in x depends on the row line alone, so neighbours
                // shift together and a cell loses at most 14 units of width to jitter. Beside the
                // border it can lose 7 + 22 = 29, which leaves 141 of the least 170.
                const bool border = i == 0 || j == 0 || i == cols_ || j == rows_;
                const double jx = border ? 0 : random_.Uniform(-7, 7);
                const double jy = border ? 0 : random_.Uniform(-7, 7);
                // A gentle warp bends the long streets, as in an old town.
                const double wx = border ? 0 : 22 * std::sin(ys[j] / 1100 + phaseX);
                const double wy = border ? 0 : 26 * std::sin(xs[i] / 900 + phaseY);
                Node(i, j) = {xs[i] + jx + wx, ys[j] + jy + wy};
            }
    }

    void PlanCells() {
        cells_.assign(static_cast<size_t>(cols_) * static_cast<size_t>(rows_), Cell::Block);
        // A river every 36 rows, the first near the middle of a small town.
        const int firstRiver = rows_ >= 8 ? std::min(rows_ / 2, 18) : -1;
        // A town of fewer than 8 rows starts at -1 and gets no river. With 9 rows the river is row
        // 4; with 60 the rows are 18 and 54.
        for (int j = firstRiver; j >= 0 && j < rows_; j += 36) riverRows_.push_back(j);
        for (int r : riverRows_)
            for (int i = 0; i < cols_; ++i) CellAt(i, r) = Cell::Water;
        auto nearRiver = [&](int j) {
            for (int r : riverRows_)
                if (std::abs(j - r) <= 1) return true;
            return false;
        };
        for (int j = 0; j < rows_; ++j)
            for (int i = 0; i < cols_; ++i) {
                // River cells are already set and must stay water along the whole row.
                if (CellAt(i, j) != Cell::Block) continue;
                const bool border = i == 0 || j == 0 || i == cols_ - 1 || j == rows_ - 1;
                // A border cell is forest with a chance of 12 %, and a park with 6 % of the
                // remaining 88 %, so about 5 %. Inner cells skip the first draw.
                if (border && random_.Chance(0.12))
                    CellAt(i, j) = Cell::Forest;
                else if (random_.Chance(0.06))
                    CellAt(i, j) = Cell::Park;
            }
        // Squares inside the town, never next to the river or to another square.
        const int squares = std::max(2, cols_ * rows_ / 80);
        // One square per 80 cells, but at least two wanted: 400 cells ask for 5. The limit of 50
        // tries for each ends the loop in a small town where no free place is left. A square may
        // replace a park or a grove.
        for (int tries = 0, made = 0; made < squares && tries < squares * 50; ++tries) {
            const int i = random_.Int(1, std::max(1, cols_ - 2));
            const int j = random_.Int(1, std::max(1, rows_ - 2));
            if (i >= cols_ || j >= rows_ || CellAt(i, j) == Cell::Water || nearRiver(j)) continue;
            bool free = true;
            for (int dj = -1; dj <= 1; ++dj)
                for (int di = -1; di <= 1; ++di) {
                    const int a = i + di, b = j + dj;
                    if (a >= 0 && b >= 0 && a < cols_ && b < rows_ && CellAt(a, b) == Cell::Square)
                        free = false;
                }
            if (!free) continue;
            // The name is taken once the place is settled, so failed tries use up no names. A
            // result of another kind means that the square names have run out.
            const auto named = namer_.Next(StreetKind::Square);
            if (named.kind != StreetKind::Square) break;  // out of one-word square names
            CellAt(i, j) = Cell::Square;
            // DrawSquare and FacingStreet look the street up with the same cell index through
            // at(), which throws when the key is absent, so each Square cell needs its entry here.
            squareStreet_[j * cols_ + i] = NewStreet(named);
            ++made;
        }
    }

    // Returns the street's index. Streets are kept by index throughout because the vector may move
    // its elements as it grows.
    int NewStreet(const StreetNamer::Named& named) {
        streets_.push_back({named.kind, named.core});
        return static_cast<int>(streets_.size()) - 1;
    }

    // Splits every grid line into runs of a few blocks, each a street of its own.
    void NameStreets() {
        vStreet_.assign(static_cast<size_t>(cols_ + 1) * static_cast<size_t>(rows_), -1);
        hStreet_.assign(static_cast<size_t>(rows_ + 1) * static_cast<size_t>(cols_), -1);
        // The lines along a river row r are r, its upper bank, and r + 1, its lower one.
        auto riverSide = [&](int line) {
            for (int r : riverRows_)
                if (line == r || line == r + 1) return true;
            return false;
        };
        for (int i = 0; i <= cols_; ++i) {
            const bool avenue = i % 5 == 2;
            for (int j = 0; j < rows_;) {
                const int len = avenue ? random_.Int(8, 14) : random_.Int(4, 9);
                StreetKind kind = avenue                ? StreetKind::Avenue
                                  : random_.Chance(0.2) ? StreetKind::Lane
                                                        : StreetKind::Street;
                // The street takes the kind that the namer returns, which need not be the one
                // asked for.
                const int s = NewStreet(namer_.Next(kind));
                // The last run is cut at the town's edge: with 9 rows, a run of 5 and then one of
                // 8 leave 4 block sides for the second.
                for (int k = j; k < std::min(rows_, j + len); ++k) VStreet(i, k) = s;
                j += len;
            }
        }
        for (int j = 0; j <= rows_; ++j) {
            const bool boulevard = j % 6 == 3 && !riverSide(j);
            for (int i = 0; i < cols_;) {
                const int len = riverSide(j) || boulevard ? random_.Int(6, 12) : random_.Int(4, 9);
                StreetKind kind = riverSide(j)          ? StreetKind::Embankment
                                  : boulevard           ? StreetKind::Boulevard
                                  : random_.Chance(0.2) ? StreetKind::Lane
                                                        : StreetKind::Street;
                const int s = NewStreet(namer_.Next(kind));
                for (int k = i; k < std::min(cols_, i + len); ++k) HStreet(j, k) = s;
                i += len;
            }
        }
    }

    // Half the road's width is what a street takes from the cell on either side of it, so DrawCell
    // insets each edge by this much.
    float HalfWidth(int street) const { return KindInfo(streets_[street].kind).width / 2; }
    std::string RoadName(int s) const {
        return Win(std::string(KindInfo(streets_[s].kind).roadWord) + " " + streets_[s].core);
    }
    // Stays UTF-8, unlike RoadName, because the width estimate takes it so and AddLabel converts
    // it itself.
    std::string LabelText(int s) const {
        return std::string(KindInfo(streets_[s].kind).labelWord) + " " + streets_[s].core;
    }

    void DrawRoads() {
        TLayer& roads = *layers_.roads;
        // One polyline per block side, so a street is many segments of one name.
        auto drawLine = [&](auto streetAt, auto from, auto to, int count) {
            int runStart = 0;
            for (int k = 0; k < count; ++k) {
                const int s = streetAt(k);
                const auto& info = KindInfo(streets_[s].kind);
                AddPolyline(roads, {from(k), to(k)}, info.width, info.roadStyle, RoadName(s));
                // The test for the last side comes first, so that streetAt is not asked for a side
                // beyond the line. Runs are told apart by street index, not by name.
                const bool runEnds = k + 1 == count || streetAt(k + 1) != s;
                if (!runEnds) continue;
                LabelRun(s, from, to, runStart, k);
                runStart = k + 1;
            }
        };
        for (int i = 0; i <= cols_; ++i)
            drawLine([&](int k) { return VStreet(i, k); }, [&](int k) { return Node(i, k); },
                     [&](int k) { return Node(i, k + 1); }, rows_);
        for (int j = 0; j <= rows_; ++j)
            drawLine([&](int k) { return HStreet(j, k); }, [&](int k) { return Node(k, j); },
                     [&](int k) { return Node(k + 1, j); }, cols_);
    }

    // Street-name labels on every other block side of a run, on the middle one of a short run.
    template <class From, class To>
    void LabelRun(int s, From from, To to, int first, int last) {
        const std::string text = LabelText(s);
        const double width = EstimatedTextWidth(text, kStreetLabelSize);
        for (int k = first; k <= last; ++k) {
            const int n = last - first + 1;
            // A run of one or two sides has its label on the first, a run of three on the middle
            // one, and a run of five on the second and the fourth.
            const bool wanted = n <= 2 ? k == first + (n - 1) / 2 : (k - first) % 2 == 1;
            if (!wanted) continue;
            const Vec a = from(k), b = to(k);
            // A side must be 40 units longer than the text, to keep the label clear of the
            // crossings. A run whose chosen sides are all too short gets no label.
            if (Length(b - a) < width + 40) continue;
            AddLabel(*layers_.street, (a + b) * 0.5, b - a, kStreetLabelSize, text);
        }
    }

    void DrawCell(int i, int j) {
        // Clockwise from the top left, as InwardNormal needs. Edge k runs from corner k to the
        // next one, and the street and inset arrays use the same numbering.
        const std::array<Vec, 4> q = {Node(i, j), Node(i + 1, j), Node(i + 1, j + 1),
                                      Node(i, j + 1)};
        // Edges: 0 top (line j), 1 right (line i+1), 2 bottom (line j+1), 3 left (line i).
        const std::array<int, 4> street = {HStreet(j, i), VStreet(i + 1, j), HStreet(j + 1, i),
                                           VStreet(i, j)};
        std::array<double, 4> inset;
        for (int k = 0; k < 4; ++k) inset[k] = HalfWidth(street[k]);
        const std::array<Vec, 4> block = Inset(q, inset);
        TLayer& basis = *layers_.basis;
        switch (CellAt(i, j)) {
            case Cell::Water:
                return DrawWater(q, inset);
            case Cell::Park: {
                AddPolygon(basis, {block.begin(), block.end()}, kPark, Win("Парк"));
                // The middle of the diagonal serves as the block's centre. In a park of 190 by 140
                // units the pond's radii are 190 * 0.18 = 34 and 140 * 0.15 = 21.
                const Vec c = (block[0] + block[2]) * 0.5;
                AddPolygon(basis,
                           Ellipse(c, Length(block[1] - block[0]) * 0.18,
                                   Length(block[3] - block[0]) * 0.15, 24),
                           kWater, Win("Пруд"));
                return;
            }
            case Cell::Forest:
                AddPolygon(basis, {block.begin(), block.end()}, kForest, Win("Роща"));
                return;
            case Cell::Square:
                return DrawSquare(i, j, q, inset);
            case Cell::Block:
                break;
        }
        AddPolygon(basis, {block.begin(), block.end()}, kBlock, " ");
        DrawBuildings(i, j, block, street);
    }

    // Gives n corners at equal angles without repeating the first at the end. The ring polyline in
    // DrawSquare, in contrast, has to repeat its first point to close.
    static std::vector<Vec> Ellipse(Vec c, double rx, double ry, int n) {
        std::vector<Vec> pts;
        for (int k = 0; k < n; ++k) {
            const double a = 2 * std::numbers::pi * k / n;
            pts.push_back({c.x + rx * std::cos(a), c.y + ry * std::sin(a)});
        }
        return pts;
    }

    void DrawWater(const std::array<Vec, 4>& q, std::array<double, 4> inset) {
        // The banks wave a little; the gaps at the cross streets are the bridges.
        inset[0] += 6;
        inset[2] += 6;
        inset[1] += 2;
        inset[3] += 2;
        const std::array<Vec, 4> w = Inset(q, inset);
        std::vector<Vec> pts;
        const int steps = 8;
        // The upper bank runs from left to right and the lower one back again, so the 18 points
        // form one outline. The waves reach up to 9 units into the water, while both ends stay on
        // the inset corners.
        for (int s = 0; s <= steps; ++s) {
            const double t = static_cast<double>(s) / steps;
            const Vec p = w[0] + (w[1] - w[0]) * t;
            pts.push_back(p + Vec{0, (s == 0 || s == steps) ? 0 : random_.Uniform(0, 9)});
        }
        for (int s = 0; s <= steps; ++s) {
            const double t = static_cast<double>(s) / steps;
            const Vec p = w[2] + (w[3] - w[2]) * t;
            pts.push_back(p - Vec{0, (s == 0 || s == steps) ? 0 : random_.Uniform(0, 9)});
        }
        AddPolygon(*layers_.basis, pts, kWater, Win("Река Тарва"));
    }

    void DrawSquare(int i, int j, const std::array<Vec, 4>& q, const std::array<double, 4>& inset) {
        const int s = squareStreet_.at(j * cols_ + i);
        std::array<double, 4> ring = inset, paving = inset;
        // The ring road is 16 wide and its centre line lies 8 in from the streets' edge, so it
        // covers 0 to 16. The paving starts at 16, just where the road ends.
        for (int k = 0; k < 4; ++k) {
            ring[k] += 8;
            paving[k] += 16;
        }
        const std::array<Vec, 4> r = Inset(q, ring);
        AddPolyline(*layers_.roads, {r[0], r[1], r[2], r[3], r[0]}, 16, kRoadSquare, RoadName(s));
        const std::array<Vec, 4> p = Inset(q, paving);
        AddPolygon(*layers_.basis, {p.begin(), p.end()}, kPaving, Win("Площадь"));
        const Vec c = (p[0] + p[2]) * 0.5;
        AddPolygon(*layers_.basis, Ellipse(c, 22, 22, 20), kPark, Win("Сквер"));
        // The label stands 40 above the centre. With a text height of 13.3 its lower edge is about
        // 33 above it, clear of the garden's radius of 22.
        AddLabel(*layers_.street, c - Vec{0, 40}, p[1] - p[0], kStreetLabelSize, LabelText(s));
    }

    // A house before it has its number. DrawBuildings collects one side's houses first, as they
    // may have to be numbered in reverse.
    struct Plot {
        std::vector<Vec> corners;
        double along;  // position along the street's direction, for numbering
        bool corner;
        int otherStreet;  // for corner houses: the cross street
        Vec front;        // frontage direction, for the label
    };

    // Which street a block side faces: the square's, when the neighbour across is one.
    int FacingStreet(int i, int j, int edge, int street) {
        // The offsets follow the edge numbers: up, right, down, left. At the town's border there
        // is no neighbour, so the street beside the block is kept.
        static const int di[] = {0, 1, 0, -1}, dj[] = {-1, 0, 1, 0};
        const int a = i + di[edge], b = j + dj[edge];
        if (a < 0 || b < 0 || a >= cols_ || b >= rows_) return street;
        if (CellAt(a, b) == Cell::Square) return squareStreet_.at(b * cols_ + a);
        return street;
    }

    void DrawBuildings(int i, int j, const std::array<Vec, 4>& block,
                       const std::array<int, 4>& street) {
        const double setback = 3;
        double maxDepth = 0;
        // Each side sets the corner house at its start; the one at its end belongs to the next
        // side, so no corner is built on twice.
        for (int k = 0; k < 4; ++k) {
            const Vec a = block[k], b = block[(k + 1) % 4];
            const Vec u = Unit(b - a), n = InwardNormal(u);
            const int facing = FacingStreet(i, j, k, street[k]);
            // The side before this one meets it at the starting corner, so its street is the
            // corner house's cross street.
            const int cross = FacingStreet(i, j, (k + 3) % 4, street[(k + 3) % 4]);
            const double len = Length(b - a);
            const double cs = random_.Uniform(14, 20);  // corner house size
            std::vector<Plot> plots;
            // The corner house at the start of this side, along both streets.
            const Vec c0 = a + n * setback + u * setback;
            plots.push_back(
                {{c0, c0 + u * cs, c0 + u * cs + n * cs, c0 + n * cs}, 0, true, cross, u});
            double s = setback + cs + random_.Uniform(2, 6);
            const double end = len - setback - cs - 2;  // where the next corner house begins
            while (true) {
                const bool big = random_.Chance(0.25);
                const double l = big ? random_.Uniform(34, 60) : random_.Uniform(16, 30);
                // A house in the row is no deeper than this side's corner house. maxDepth records
                // the deepest of the row houses over all four sides, which sets how far in the
                // courtyard begins.
                const double d =
                    std::min(cs, big ? random_.Uniform(13, 16) : random_.Uniform(10, 15));
                // The first house that does not fit ends the row, even if a smaller one would have
                // fitted. Its random draws are used up all the same.
                if (s + l > end) break;
                const Vec p0 = a + u * s + n * setback;
                plots.push_back(
                    {{p0, p0 + u * l, p0 + u * l + n * d, p0 + n * d}, s, false, -1, u});
                maxDepth = std::max(maxDepth, d);
                s += l + random_.Uniform(2, 9);
            }
            // Houses are numbered in the street's own direction: down and to the right.
            const bool reversed = k == 2 || k == 3;
            // Travel round the block is clockwise, so the bottom side runs left and the left side
            // runs up; these two are reversed. The top and right sides take even numbers, the
            // others odd. Two blocks facing each other across a street therefore draw on different
            // counters: the one below uses its top side, the one above its bottom side.
            const int side = (k == 0 || k == 1) ? 1 : 0;
            if (reversed) std::reverse(plots.begin(), plots.end());
            for (Plot& plot : plots) AddHouse(plot, facing, side);
        }
        AddCourtyard(block, maxDepth + setback);
    }

    // Hands out the next number on one side of a street and advances that side's counter by 2, or
    // a square's single counter by 1. The reference into streets_ holds because no street is added
    // while houses are drawn.
    std::string NextNumber(int s, int side) {
        Street& st = streets_[s];
        const bool square = st.kind == StreetKind::Square;
        // The infill test needs more than 2, since only then has this counter given out a number
        // to share: the odd side stands at 3 after house 1, the even side at 4 after house 2. An
        // infill house leaves the counter as it is.
        int& next = st.next[square ? 0 : side];
        // Now and then an infill house shares the number before it: 10, 10а.
        if (next > 2 && random_.Chance(0.04))
            return std::to_string(next - (square ? 1 : 2)).append("а");
        const int n = next;
        next += square ? 1 : 2;
        return std::to_string(n);
    }

    void AddHouse(const Plot& plot, int s, int side) {
        std::string number = NextNumber(s, side);
        // Half of the corner houses get a second number after a slash, from the cross street. That
        // street's counter is read but not advanced: at 12 it adds "/10", and a counter not yet
        // used gives 1. Squares are left out, as they count in steps of one.
        if (plot.corner && plot.otherStreet >= 0 && random_.Chance(0.5)) {
            const Street& other = streets_[plot.otherStreet];
            if (other.kind != StreetKind::Square)
                number.append("/").append(std::to_string(std::max(1, other.next[side] - 2)));
        }
        const Street& st = streets_[s];
        std::string name = st.kind == StreetKind::Square ? "пл." : "";
        name.append(st.core).append(" ").append(number);
        AddPolygon(*layers_.homes, plot.corners, kHouse, Win(name));
        ++addressed_;
        // The corners form a rectangle, so the middle of its diagonal is the centre for the
        // number.
        const Vec c = (plot.corners[0] + plot.corners[2]) * 0.5;
        AddLabel(*layers_.numbers, c, plot.front, kNumberLabelSize, number);
    }

    void AddCourtyard(const std::array<Vec, 4>& block, double depth) {
        std::array<double, 4> inset;
        // The yard begins 6 units behind the deepest row house: with a depth of 15 and the setback
        // of 3, the inset is 24.
        inset.fill(depth + 6);
        const std::array<Vec, 4> yard = Inset(block, inset);
        const double w = Length(yard[1] - yard[0]), h = Length(yard[3] - yard[0]);
        // The least size of 40 keeps the random ranges below in order: with w at 40 and bw at 28,
        // the shift may still be 4 to 40 - 28 - 4 = 8. A cross product of zero or less means that
        // the insets have turned the yard inside out.
        if (w < 40 || h < 40 || Cross(yard[1] - yard[0], yard[3] - yard[0]) <= 0) return;
        if (random_.Chance(0.15))
            AddPolygon(*layers_.basis, {yard.begin(), yard.end()}, kCourtyard, " ");
        if (!random_.Chance(0.6)) return;
        const Vec u = Unit(yard[1] - yard[0]), n = InwardNormal(u);
        const double bw = random_.Uniform(10, std::min(28.0, w - 10));
        const double bh = random_.Uniform(8, std::min(20.0, h - 10));
        const Vec p0 =
            yard[0] + u * random_.Uniform(4, w - bw - 4) + n * random_.Uniform(4, h - bh - 4);
        AddPolygon(*layers_.homes, {p0, p0 + u * bw, p0 + u * bw + n * bh, p0 + n * bh},
                   kOutbuilding, " ");
        // The outbuilding just added is the last figure. AddOddNames later gives the first three
        // of these new names.
        courtyardHouses_.push_back(static_cast<int>(layers_.homes->Figures.size()) - 1);
    }

    // A few names that every reader of the map data must cope with.
    void AddOddNames() {
        TLayer& homes = *layers_.homes;
        // Without three outbuildings to rename, no odd names are added at all.
        if (courtyardHouses_.size() < 3) return;
        const int school = courtyardHouses_[0], cinema = courtyardHouses_[1],
                  typo = courtyardHouses_[2];
        homes.Names.Replace(school, Win(" Школа №3"));  // begins with a blank
        homes.Figures[school]->Style = kPublic;
        homes.Names.Replace(cinema, Win("Кинотеатр \"Родина\""));  // ends with a double quote
        homes.Figures[cinema]->Style = kPublic;
        // The same address as another house but for the letter case of its first letter.
        for (size_t f = 0; f < homes.Names.size(); ++f) {
            const std::string_view n = homes.Names[f];
            // 0xC0 to 0xDF are the Cyrillic capitals of Windows-1251, and their small letters lie
            // 0x20 higher: 0xD1 becomes 0xF1. An empty name counts as 0 and is passed over, and so
            // are names with a slash. The search stops at the first match, whose changed copy goes
            // to the third outbuilding.
            const auto first = static_cast<unsigned char>(n.empty() ? 0 : n[0]);
            if (first >= 0xC0 && first <= 0xDF && n.find('/') == std::string::npos) {
                std::string lower(n);
                lower[0] = static_cast<char>(first + 0x20);
                homes.Names.Replace(typo, lower);
                homes.Figures[typo]->Style = kHouse;
                break;
            }
        }
    }

    Random random_;
    StreetNamer namer_;
    int cols_, rows_;
    Layers5 layers_;
    std::vector<Vec> nodes_;
    std::vector<Cell> cells_;
    std::vector<int> riverRows_;
    std::vector<Street> streets_;
    // Indexes into streets_, one for each block side of the vertical and the horizontal lines.
    std::vector<int> vStreet_, hStreet_;
    // From a Square cell's index, row * columns + column, to its street.
    std::map<int, int> squareStreet_;
    std::vector<int> courtyardHouses_;
    int addressed_ = 0;
};

}  // namespace

std::vector<std::unique_ptr<TLayer>> GenerateCity(const CityOptions& options, CityStats* stats) {
    CityStats local;
    // The counts are needed to judge the first plan, so a local set stands in when the caller
    // passes none.
    CityStats& st = stats ? *stats : local;
    // Cells of some 210 x 160 m hold about 14.5 buildings; when the first
    // plan misses the wanted number by more than 3 %, it is made again with
    // the measured yield.
    double cells = options.buildings / 14.5;
    Layers5 l = City(options, cells).Build(st);
    // Asked for 1000 and given 900, the miss of 100 is above 30, so the cells grow by 1000 / 900,
    // from 69 to 76.6. The second town is a new City from the same seed and is kept whatever its
    // count. The test for more than 0 guards the division.
    if (std::abs(st.buildings - options.buildings) > 0.03 * options.buildings && st.buildings > 0) {
        cells *= static_cast<double>(options.buildings) / st.buildings;
        l = City(options, cells).Build(st);
    }
    std::vector<std::unique_ptr<TLayer>> out;
    // WriteCity takes the homes layer as element 2, so this order must stay.
    out.push_back(std::move(l.roads));
    out.push_back(std::move(l.basis));
    out.push_back(std::move(l.homes));
    out.push_back(std::move(l.numbers));
    out.push_back(std::move(l.street));
    return out;
}

MapDescription SyntheticCityDescription() {
    MapDescription d;
    d.Source = "Synthetic city";
    d.MetresPerUnit = 1;  // laid out in metres, on no place of the Earth
    return d;
}

namespace {

// The places' files, and their section after the description's in map.ini.
void WritePlaces(const TLayer& homes, const CityOptions& options,
                 const std::filesystem::path& folder, CityStats& stats) {
    PlaceLayer places;
    GeneratePlaces(homes, options.places, options.seed, places);
    WriteLayerFiles(places.Layer, folder);
    // Appends, so the description must already have been written; opening it any other way would
    // lose that text. Binary mode keeps the line ends as they are on all platforms.
    std::ofstream ini(folder / kMapDescriptionFile, std::ios::app | std::ios::binary);
    ini << "\n" << PlacesIniSection(places);
    // A stream that failed to open stays in a failed state, so this one check covers opening,
    // writing and flushing.
    if (!ini.flush())
        throw std::runtime_error((folder / kMapDescriptionFile).string() + ": cannot be written");
    stats.places = static_cast<int>(places.size());
}

}  // namespace

// Creates the folder if needed before anything is written to it. The description goes before the
// places, which add their section to the same file. A failed write of either throws, and files
// already written stay in the folder.
CityStats WriteCity(const CityOptions& options, const std::filesystem::path& folder) {
    CityStats stats;
    const auto layers = GenerateCity(options, &stats);
    std::filesystem::create_directories(folder);
    for (const auto& layer : layers) WriteLayerFiles(*layer, folder);
    if (!WriteMapDescription(SyntheticCityDescription(), folder))
        throw std::runtime_error((folder / kMapDescriptionFile).string() + ": cannot be written");
    if (options.places > 0) WritePlaces(*layers[2], options, folder, stats);
    return stats;
}
