"""Mapnik map XML that draws a map's shapefiles as the viewer draws its layers.

Everything that depends on the view's Scale (pixels per map unit) is worked
out here, so the XML is made once per view: line widths (width x Scale,
rounded halves to even), label pixel sizes, the pattern tile's size and
which layers are shown (a layer only while Scale > its minimum scale).

Aliasing: Mapnik's AGG renderer takes gamma-method="threshold" with gamma 0.5
as "a pixel is either covered or not", which gives hard edges for fills,
outlines and lines. Its text has no such switch: labels stay antialiased.
"""

import math
import os
from xml.sax.saxutils import escape, quoteattr

import mapnik

from .layer_files import KIND_POLYGON, KIND_POLYLINE
from .shapefiles import KIND_SUFFIX, shapefile_base

# Map and layers share one projected reference, so Mapnik does not reproject;
# the numbers are map units whatever it calls them.
SRS = "+proj=merc +a=6378137 +b=6378137 +lat_ts=0 +lon_0=0 +x_0=0 +y_0=0 +k=1 +units=m +no_defs"

# The viewer's background (its string resource 1): colour 0x00BBGGRR.
BACKGROUND = 11460846

FACE = "Liberation Sans Regular"  # what "Arial" resolves to on Debian
LABEL_DPI = 96
PATTERN_TILE_MAP_UNITS = 70
# Labels are drawn from anchors off the image too: how far (pixels) Mapnik
# looks beyond the image for features.
BUFFER_PIXELS = 512

ALIASED_FILL = 'gamma="0.5" gamma-method="threshold"'
ALIASED_LINE = 'stroke-gamma="0.5" stroke-gamma-method="threshold"'


def colour(value):
    """#rrggbb of a colour stored as 0x00BBGGRR."""
    return "#%02x%02x%02x" % (value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF)


def line_pixels(width, scale):
    return int(round(width * scale))


def label_pixels(size, scale):
    """Font height in pixels: points (Size x Scale, truncated) at 96 dots per inch,
    halves away from zero; 0 leaves it to the font system, whose usual is 12."""
    points = math.trunc(size * scale)
    px = points * LABEL_DPI / 72.0
    px = int(math.floor(px + 0.5)) if px >= 0 else int(math.ceil(px - 0.5))
    return px if px > 0 else 12


def write_pattern_tile(folder, side):
    """The fill pattern (two black crosses on dark green, 21 x 20) stretched
    to side x side pixels without smoothing, as a PNG; returns its path."""
    picture = [[0] * 21 for _ in range(20)]
    for cx, cy in ((5, 5), (15, 14)):
        for y in range(cy - 3, cy + 4):
            picture[y][cx] = 1
        for x in range(cx - 2, cx + 3):
            picture[cy - 1][x] = 1
    colours = (mapnik.Color(0, 100, 0), mapnik.Color(0, 0, 0))
    tile = mapnik.Image(side, side)
    for y in range(side):
        row = picture[y * 20 // side]
        for x in range(side):
            tile.set_pixel(x, y, colours[row[x * 21 // side]])
    path = os.path.join(folder, f"pattern-{side}.png")
    tile.save(path, "png32")
    return path


def _bands(values, to_pixels):
    """Groups a field's values by what they come to in pixels at this view.

    Yields (pixels, filter) per group, the filter a range of the field
    bounded halfway between neighbouring values of other groups, so that it
    never compares floats for equality (dBASE stores them as decimal text).
    """
    ordered = sorted(set(values))
    groups = []  # [pixels, lowest value, highest value]
    for v in ordered:
        px = to_pixels(v)
        if groups and groups[-1][0] == px:
            groups[-1][2] = v
        else:
            groups.append([px, v, v])
    for i, (px, low, high) in enumerate(groups):
        terms = []
        if i > 0:
            terms.append(f">= {(groups[i - 1][2] + low) / 2!r}")
        if i + 1 < len(groups):
            terms.append(f"< {(high + groups[i + 1][1]) / 2!r}")
        yield px, terms


def _band_filter(style_number, field, terms):
    return " and ".join([f"[style] = {style_number}"] + [f"[{field}] {t}" for t in terms])


def _polygon_rules(layer, scale, folder):
    side = int(round(PATTERN_TILE_MAP_UNITS * scale))
    tile = None
    rules = []
    for s, style in enumerate(layer.styles):
        outline = f'<LineSymbolizer stroke="{colour(style.pen)}" stroke-width="1" {ALIASED_LINE}/>'
        if style.pattern != -1 and side > 0:
            tile = tile or write_pattern_tile(folder, side)
            fill = f'<PolygonPatternSymbolizer file={quoteattr(tile)} alignment="global" {ALIASED_FILL}/>'
        else:
            # A scale too small for a tile of one pixel fills with the style's colour.
            fill = f'<PolygonSymbolizer fill="{colour(style.brush)}" {ALIASED_FILL}/>'
        rules.append(f"<Rule><Filter>[style] = {s}</Filter>{fill}{outline}</Rule>")
    return rules


def _polyline_rules(layer, scale):
    rules = []
    for s in sorted({p.style for p in layer.polylines}):
        pen = colour(layer.styles[s].pen)
        widths = (p.width for p in layer.polylines if p.style == s)
        for px, terms in _bands(widths, lambda w: line_pixels(w, scale)):
            rules.append(
                f"<Rule><Filter>{_band_filter(s, 'width', terms)}</Filter>"
                f'<LineSymbolizer stroke="{pen}" stroke-width="{px}" '
                f'stroke-linecap="round" stroke-linejoin="round" {ALIASED_LINE}/></Rule>'
            )
    return rules


def _text(pen, size_px):
    # The anchor is the top-left corner of the first character cell and the
    # text turns about it, counter-clockwise. Right and bottom alignment put
    # the text's box below and right of the anchor; rotate-displacement turns
    # that offset with the text, so the box turns about its corner.
    return (
        f'<TextSymbolizer face-name="{FACE}" size="{size_px}" fill="{pen}" '
        f'allow-overlap="true" placement="point" '
        f'horizontal-alignment="right" vertical-alignment="bottom" '
        f'orientation="[angle] / 10.0" rotate-displacement="true">[text]</TextSymbolizer>'
    )


def _label_rules(layer, scale):
    rules = []
    for s in sorted({t.style for t in layer.labels}):
        pen = colour(layer.styles[s].pen) if s < len(layer.styles) else "#000000"
        sizes = (t.size for t in layer.labels if t.style == s)
        for px, terms in _bands(sizes, lambda size: label_pixels(size, scale)):
            rules.append(f"<Rule><Filter>{_band_filter(s, 'size', terms)}</Filter>{_text(pen, px)}</Rule>")
    return rules


def layer_shown(layer, scale):
    return layer.visible and scale > layer.min_scale


def map_xml(layers, shape_folder, scale, tile_folder):
    """The map for one view; only the layers shown at that scale are in it."""
    styles, map_layers = [], []
    for layer in layers:
        if not layer_shown(layer, scale):
            continue
        # Within a layer the viewer draws in file order; here kinds go one
        # shapefile after another, in the order each kind first appears.
        for kind in dict.fromkeys(layer.kinds):
            base = shapefile_base(shape_folder, layer.name, kind)
            if not os.path.exists(base + ".shp"):
                continue
            name = f"{layer.name}_{KIND_SUFFIX[kind]}"
            if kind == KIND_POLYGON:
                rules = _polygon_rules(layer, scale, tile_folder)
            elif kind == KIND_POLYLINE:
                rules = _polyline_rules(layer, scale)
            else:
                rules = _label_rules(layer, scale)
            styles.append(f'<Style name="{name}">{"".join(rules)}</Style>')
            map_layers.append(
                f'<Layer name="{name}" srs="{SRS}"><StyleName>{name}</StyleName>'
                f'<Datasource><Parameter name="type">shape</Parameter>'
                f"<Parameter name=\"file\">{escape(base)}.shp</Parameter>"
                f'<Parameter name="encoding">utf-8</Parameter></Datasource></Layer>'
            )
    return (
        f'<?xml version="1.0" encoding="utf-8"?>'
        f'<Map srs="{SRS}" background-color="{colour(BACKGROUND)}" buffer-size="{BUFFER_PIXELS}">'
        f'{"".join(styles)}{"".join(map_layers)}</Map>'
    )


def view_box(view, width, height):
    """Mapnik's envelope of the view: y negated, as in the shapefiles."""
    scale, off_x, off_y = view["scale"], view["off_x"], view["off_y"]
    return mapnik.Box2d(
        off_x / scale, -(off_y + height) / scale, (off_x + width) / scale, -off_y / scale
    )


def make_map(layers, shape_folder, view, width, height, tile_folder):
    m = mapnik.Map(width, height)
    mapnik.load_map_from_string(m, map_xml(layers, shape_folder, view["scale"], tile_folder), True)
    m.zoom_to_box(view_box(view, width, height))
    return m
