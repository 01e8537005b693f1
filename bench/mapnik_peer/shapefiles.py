"""Writes a map's layers as shapefiles that Mapnik's shape datasource reads.

One shapefile per layer and kind of figure (a shapefile holds one geometry
type), in file order, with the style number as a field. Map y grows
downwards and Mapnik's grows upwards, so y is written negated: the picture
comes out the same way up as the viewer's.
"""

import os
import struct
import subprocess

from osgeo import ogr, osr

from .layer_files import KIND_POLYGON, KIND_POLYLINE, KIND_TEXT

ogr.UseExceptions()

# Shapefile names per kind; compare_mapnik's styles refer to these.
KIND_SUFFIX = {KIND_POLYGON: "polygons", KIND_POLYLINE: "polylines", KIND_TEXT: "labels"}

_WKB_POLYGON = 3
_WKB_LINESTRING = 2


def shapefile_base(folder, layer_name, kind):
    return os.path.join(folder, f"{layer_name}_{KIND_SUFFIX[kind]}")


def _flat_coords(points):
    coords = []
    for x, y in points:
        coords.append(x)
        coords.append(-y)
    return coords


def _polygon_wkb(points):
    # A closed ring: the viewer closes the outline itself.
    ring = list(points) + [points[0]]
    return struct.pack(f"<BIII{2 * len(ring)}d", 1, _WKB_POLYGON, 1, len(ring), *_flat_coords(ring))


def _line_wkb(points):
    return struct.pack(f"<BII{2 * len(points)}d", 1, _WKB_LINESTRING, len(points), *_flat_coords(points))


def _point(label):
    p = ogr.Geometry(ogr.wkbPoint)
    p.AddPoint_2D(label.x, -label.y)
    return p


def _create(path, geometry_type, fields):
    driver = ogr.GetDriverByName("ESRI Shapefile")
    if os.path.exists(path + ".shp"):
        driver.DeleteDataSource(path + ".shp")
    source = driver.CreateDataSource(path + ".shp")
    srs = osr.SpatialReference()
    srs.SetLocalCS("map units")
    layer = source.CreateLayer(os.path.basename(path), srs, geometry_type, ["ENCODING=UTF-8"])
    for name, field_type, width in fields:
        definition = ogr.FieldDefn(name, field_type)
        if width:
            definition.SetWidth(width)
        layer.CreateField(definition)
    return source, layer


def _write(path, geometry_type, fields, rows):
    """rows yields (geometry, {field: value}); returns how many were written."""
    source, layer = _create(path, geometry_type, fields)
    definition = layer.GetLayerDefn()
    count = 0
    for geometry, values in rows:
        feature = ogr.Feature(definition)
        for name, value in values.items():
            feature.SetField(name, value)
        feature.SetGeometryDirectly(geometry)
        layer.CreateFeature(feature)
        count += 1
    source = None  # closing the data source flushes the files
    return count


def write_layer(folder, layer):
    """Writes the layer's shapefiles and their spatial indexes; returns the kinds written."""
    written = []
    # Fewer than 3 points fills nothing, fewer than 2 draws no line.
    polygons = [s for s in layer.polygons if len(s.points) >= 3]
    polylines = [s for s in layer.polylines if len(s.points) >= 2]
    if polygons:
        _write(
            shapefile_base(folder, layer.name, KIND_POLYGON),
            ogr.wkbPolygon,
            [("style", ogr.OFTInteger, 0)],
            ((ogr.CreateGeometryFromWkb(_polygon_wkb(s.points)), {"style": s.style}) for s in polygons),
        )
        written.append(KIND_POLYGON)
    if polylines:
        _write(
            shapefile_base(folder, layer.name, KIND_POLYLINE),
            ogr.wkbLineString,
            [("style", ogr.OFTInteger, 0), ("width", ogr.OFTReal, 0)],
            (
                (ogr.CreateGeometryFromWkb(_line_wkb(s.points)), {"style": s.style, "width": s.width})
                for s in polylines
            ),
        )
        written.append(KIND_POLYLINE)
    if layer.labels:
        # A dBASE text field is fixed-width: as wide as the longest label, at most 254 bytes.
        text_bytes = min(max(len(t.text.encode("utf-8")) for t in layer.labels), 254)
        _write(
            shapefile_base(folder, layer.name, KIND_TEXT),
            ogr.wkbPoint,
            [
                ("style", ogr.OFTInteger, 0),
                ("size", ogr.OFTReal, 0),
                ("angle", ogr.OFTInteger, 0),
                ("text", ogr.OFTString, max(text_bytes, 1)),
            ],
            (
                (_point(t), {"style": t.style, "size": t.size, "angle": t.angle, "text": t.text})
                for t in layer.labels
            ),
        )
        written.append(KIND_TEXT)
    for kind in written:
        # shapeindex reports its progress on both streams; keep it for a failure.
        done = subprocess.run(
            ["shapeindex", shapefile_base(folder, layer.name, kind) + ".shp"],
            capture_output=True,
            text=True,
        )
        if done.returncode != 0:
            raise RuntimeError("shapeindex failed:\n" + done.stdout + done.stderr)
    return written
