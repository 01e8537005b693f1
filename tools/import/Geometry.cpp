/*
 * Turns degrees into metres on a flat box and cuts lines and rings to that box. Coordinates first
 * go through the projection, whose origin is the north-west corner with y growing southwards; the
 * clipping functions then work against [0, w] x [0, h] in those metres. The ring functions take a
 * ring without a repeated closing point, as they join the last point to the first themselves, and
 * accept either winding.
 */
#include "tools/import/Geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>

#include "model/Rounding.h"

using namespace tarvelin;

namespace {
constexpr double kEarthRadius = 6371008.8;  // mean radius, metres
constexpr double kMetresPerDegree = kEarthRadius * std::numbers::pi / 180;
}  // namespace

LocalProjection::LocalProjection(double minLon, double minLat, double maxLon, double maxLat)
    : minLon_(minLon), maxLat_(maxLat) {
    // A degree of longitude shrinks with the cosine of the latitude: for a box from 59 to 61 the
    // middle is 60, so it counts half as many metres as a degree of latitude.
    const double midLat = (minLat + maxLat) / 2 * std::numbers::pi / 180;
    metresPerDegreeLon_ = kMetresPerDegree * std::cos(midLat);
    metresPerDegreeLat_ = kMetresPerDegree;
    width_ = (maxLon - minLon) * metresPerDegreeLon_;
    height_ = (maxLat - minLat) * metresPerDegreeLat_;
}

MapXY LocalProjection::operator()(double lon, double lat) const {
    return {(lon - minLon_) * metresPerDegreeLon_, (maxLat_ - lat) * metresPerDegreeLat_};
}

double LocalProjection::Width() const { return width_; }
double LocalProjection::Height() const { return height_; }

std::optional<std::string> ExtentProblem(double minLon, double minLat, double maxLon,
                                         double maxLat) {
    auto within = [](double v, double limit) { return v >= -limit && v <= limit; };  // NaN fails
    if (!within(minLon, 180) || !within(maxLon, 180))
        return "longitudes must lie between -180 and 180";
    if (!within(minLat, 85) || !within(maxLat, 85)) return "latitudes must lie between -85 and 85";
    // Written as a negated less-than so that equal edges, a box without width, are refused too.
    if (!(minLon < maxLon)) return "the west edge must lie west of the east edge";
    if (!(minLat < maxLat)) return "the south edge must lie south of the north edge";
    const LocalProjection projection(minLon, minLat, maxLon, maxLat);
    if (!tarvelin::RoundsToInt32(static_cast<float>(projection.Width())) ||
        !tarvelin::RoundsToInt32(static_cast<float>(projection.Height())))
        return "the box is too large for the map's coordinates";
    return std::nullopt;
}

std::string BoxText(double minLon, double minLat, double maxLon, double maxLat) {
    std::ostringstream out;
    // Ten significant digits keep seven decimals of a three-digit longitude; the stream's default
    // of six would move the box's edges.
    out.precision(10);
    out << minLon << ',' << minLat << ',' << maxLon << ',' << maxLat;
    return out.str();
}

// Each segment is cut on its own and joined to the part in progress; a part ends where the line
// leaves the rectangle, so one line may give several parts or none.
std::vector<std::vector<MapXY>> ClipPolyline(const std::vector<MapXY>& line, double w, double h) {
    std::vector<std::vector<MapXY>> parts;
    std::vector<MapXY> current;
    auto flush = [&] {
        if (current.size() >= 2) parts.push_back(current);
        current.clear();
    };
    for (size_t i = 0; i + 1 < line.size(); ++i) {
        // Liang-Barsky on one segment.
        MapXY a = line[i], b = line[i + 1];
        double t0 = 0, t1 = 1;
        const double dx = b.x - a.x, dy = b.y - a.y;
        // Side k allows the parameters t with p[k] * t <= q[k]. With w = 10, a segment from x = -5
        // to x = 15 has dx = 20, so t0 = 5 / 20 = 0.25 and t1 = 15 / 20 = 0.75, which cuts it to x
        // = 0 and x = 10.
        const double p[4] = {-dx, dx, -dy, dy}, q[4] = {a.x, w - a.x, a.y, h - a.y};
        bool inside = true;
        for (int k = 0; k < 4 && inside; ++k) {
            // Parallel to this side: no t can change the answer, and dividing would be by zero.
            if (p[k] == 0) {
                inside = q[k] >= 0;
                continue;
            }
            const double t = q[k] / p[k];
            if (p[k] < 0)
                t0 = std::max(t0, t);
            else
                t1 = std::min(t1, t);
            inside = t0 <= t1;
        }
        if (!inside) {
            flush();
            continue;
        }
        const MapXY from{a.x + t0 * dx, a.y + t0 * dy}, to{a.x + t1 * dx, a.y + t1 * dy};
        if (current.empty())
            current.push_back(from);
        else if (t0 > 0) {
            flush();
            current.push_back(from);
        }
        current.push_back(to);
        // The segment was cut before its end, so the line has left the rectangle here and the next
        // point inside must start a new part.
        if (t1 < 1) flush();
    }
    flush();
    return parts;
}

// Each side cuts what the previous one left. The result is a single ring even where the figure
// leaves and re-enters, its pieces then being linked along the side.
std::vector<MapXY> ClipPolygon(const std::vector<MapXY>& ring, double w, double h) {
    // Sutherland-Hodgman against the four sides.
    std::vector<MapXY> out = ring;
    auto clip = [&](auto inside, auto cross) {
        std::vector<MapXY> in;
        in.swap(out);
        for (size_t i = 0; i < in.size(); ++i) {
            const MapXY a = in[i], b = in[(i + 1) % in.size()];
            const bool ia = inside(a), ib = inside(b);
            if (ia) out.push_back(a);
            // `cross` runs only when the ends lie on different sides, so its divisor is never
            // zero. From x = -2 to x = 6 the west side gives t = -2 / -8 = 0.25, hence x = 0.
            if (ia != ib) out.push_back(cross(a, b));
        }
    };
    auto along = [](MapXY a, MapXY b, double t) {
        return MapXY{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    };
    clip([](MapXY p) { return p.x >= 0; },
         [&](MapXY a, MapXY b) { return along(a, b, a.x / (a.x - b.x)); });
    clip([&](MapXY p) { return p.x <= w; },
         [&](MapXY a, MapXY b) { return along(a, b, (w - a.x) / (b.x - a.x)); });
    clip([](MapXY p) { return p.y >= 0; },
         [&](MapXY a, MapXY b) { return along(a, b, a.y / (a.y - b.y)); });
    clip([&](MapXY p) { return p.y <= h; },
         [&](MapXY a, MapXY b) { return along(a, b, (h - a.y) / (b.y - a.y)); });
    if (out.size() < 3) out.clear();
    return out;
}

double RingArea(const std::vector<MapXY>& r) {
    double a = 0;
    for (size_t i = 0; i < r.size(); ++i) {
        const MapXY p = r[i], q = r[(i + 1) % r.size()];
        a += p.x * q.y - q.x * p.y;
    }
    return std::abs(a) / 2;
}

MapXY RingCentroid(const std::vector<MapXY>& r) {
    double a = 0, cx = 0, cy = 0;
    for (size_t i = 0; i < r.size(); ++i) {
        const MapXY p = r[i], q = r[(i + 1) % r.size()];
        const double f = p.x * q.y - q.x * p.y;
        a += f;
        cx += (p.x + q.x) * f;
        cy += (p.y + q.y) * f;
    }
    // A ring with practically no area, such as points on one line, would divide by nearly zero, so
    // the mean of its points stands in; an empty ring gives (0, 0).
    if (std::abs(a) < 1e-9) {
        MapXY m;
        for (const MapXY& p : r) {
            m.x += p.x / r.size();
            m.y += p.y / r.size();
        }
        return m;
    }
    // `a` is twice the signed area, so the usual divisor of six areas becomes 3a, and the
    // winding's sign cancels. A square of side 2 at the origin has a = 8 and cx = 24, giving x =
    // 1.
    return {cx / (3 * a), cy / (3 * a)};
}

// Counts the edges crossed by a ray towards greater x; an odd count means inside. The strict test
// on y counts a corner shared by two edges consistently and skips level edges, which also keeps
// the division from zero. An empty ring contains nothing.
bool RingContains(std::span<const MapXY> r, MapXY p) {
    bool in = false;
    for (size_t i = 0, j = r.size() - 1; i < r.size(); j = i++)
        if ((r[i].y > p.y) != (r[j].y > p.y) &&
            p.x < (r[j].x - r[i].x) * (p.y - r[i].y) / (r[j].y - r[i].y) + r[i].x)
            in = !in;
    return in;
}
