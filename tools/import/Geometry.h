#pragma once

// Map geometry for the import: the local projection into metres and cutting
// figures to the extract's box.

#include <optional>
#include <span>
#include <string>
#include <vector>

struct MapXY {
    double x = 0, y = 0;
};

// Longitude and latitude to metres: x to the east from the box's west edge,
// y to the south from its north edge, scaled at the box's middle latitude.
class LocalProjection {
  public:
    LocalProjection(double minLon, double minLat, double maxLon, double maxLat);
    MapXY operator()(double lon, double lat) const;
    double Width() const;  // of the box, metres
    double Height() const;
    // The scale of the whole box: metres per degree along a parallel at its
    // middle latitude, and along a meridian.
    double MetresPerDegreeLon() const { return metresPerDegreeLon_; }
    double MetresPerDegreeLat() const { return metresPerDegreeLat_; }

  private:
    double minLon_, maxLat_, metresPerDegreeLon_, metresPerDegreeLat_, width_, height_;
};

// What makes a box unfit to be the map's extent, or nothing. Longitudes lie
// within ±180 and latitudes within ±85 (nearer the poles one scale for the
// whole box is meaningless), each minimum below its maximum, and the box in
// metres must fit the layer files, whose point coordinates are single floats
// that round to 32-bit integers.
std::optional<std::string> ExtentProblem(double minLon, double minLat, double maxLon,
                                         double maxLat);
// "MINLON,MINLAT,MAXLON,MAXLAT", as --bbox takes it.
std::string BoxText(double minLon, double minLat, double maxLon, double maxLat);

// The parts of a polyline inside the rectangle [0, w] x [0, h].
std::vector<std::vector<MapXY>> ClipPolyline(const std::vector<MapXY>& line, double w, double h);
// A polygon cut to the rectangle (empty when nothing of it lies inside).
std::vector<MapXY> ClipPolygon(const std::vector<MapXY>& ring, double w, double h);

double RingArea(const std::vector<MapXY>& ring);  // absolute, square metres
MapXY RingCentroid(const std::vector<MapXY>& ring);
bool RingContains(std::span<const MapXY> ring, MapXY p);
