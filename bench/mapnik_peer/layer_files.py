"""Reads a layer's .lyr and .ppy files as the viewer's loader does.

A .lyr file is little-endian single floats only: the style table, the figure
count, the hide flag, the minimum scale, then the figure records. Counts,
styles, kinds and angles are read rounded, halves to even (Python's round()).
A .ppy file is Windows-1251 text, one name per line (CR LF, CR or LF), cut
at the first NUL.
"""

import array
import os
import sys
from dataclasses import dataclass, field

LAYER_NAMES = ("Roads", "Basis", "Homes", "Numbers", "Street")

KIND_POLYGON = 0
KIND_POLYLINE = 1
KIND_TEXT = 2


@dataclass
class Style:
    brush: int  # colour 0x00BBGGRR
    pen: int
    pattern: int  # -1 for none, else an index into the fill patterns


@dataclass
class Shape:
    """A polygon or polyline: points in map units, y growing downwards."""

    style: int
    points: list  # [(x, y), ...]
    width: float = 0.0  # polylines only, map units


@dataclass
class Label:
    x: float  # top-left corner of the first character cell, map units
    y: float
    size: float  # points at Scale 1
    angle: int  # tenths of a degree, counter-clockwise
    text: str
    style: int = 0


@dataclass
class Layer:
    name: str
    styles: list = field(default_factory=list)
    visible: bool = True
    min_scale: float = 0.0
    polygons: list = field(default_factory=list)
    polylines: list = field(default_factory=list)
    labels: list = field(default_factory=list)
    # Kinds in file order; the viewer draws figures in this order.
    kinds: list = field(default_factory=list)


class _Floats:
    def __init__(self, data):
        self.values = array.array("f")
        self.values.frombytes(data[: len(data) // 4 * 4])
        if sys.byteorder == "big":
            self.values.byteswap()
        self.pos = 0

    def left(self):
        return len(self.values) - self.pos

    def next(self):
        v = self.values[self.pos]
        self.pos += 1
        return v

    def rounded(self):
        return int(round(self.next()))


def _read_shape(floats, with_width):
    if floats.left() < 2:
        return None
    count = max(floats.rounded(), 0)
    style = floats.rounded()
    if floats.left() < 2 * count + (1 if with_width else 0):
        return None
    v = floats.values
    start = floats.pos
    points = list(zip(v[start : start + 2 * count : 2], v[start + 1 : start + 2 * count : 2]))
    floats.pos += 2 * count
    shape = Shape(style, points)
    if with_width:
        shape.width = floats.next()
    return shape


def _parse_geometry(data, layer):
    """Fills the layer from the .lyr bytes; a file cut short keeps what was whole."""
    floats = _Floats(data)
    if floats.left() < 1:
        return []
    for _ in range(max(floats.rounded(), 0)):
        if floats.left() < 3:
            return []
        layer.styles.append(Style(floats.rounded(), floats.rounded(), floats.rounded()))
    if floats.left() < 3:
        return []
    figure_count = floats.rounded()
    hide = floats.next()
    layer.visible = hide == 0 or hide != hide  # NaN shows the layer too
    layer.min_scale = floats.next()
    anchors = []
    for _ in range(max(figure_count, 0)):
        if floats.left() < 1:
            break
        kind = floats.rounded() & 0xFF
        if kind in (KIND_POLYGON, KIND_POLYLINE):
            shape = _read_shape(floats, kind == KIND_POLYLINE)
            if shape is None:
                break
            (layer.polygons if kind == KIND_POLYGON else layer.polylines).append(shape)
        elif kind == KIND_TEXT:
            if floats.left() < 4:
                break
            anchors.append((floats.next(), floats.next(), floats.next(), floats.rounded()))
        else:
            continue  # an unknown kind is the kind float alone
        layer.kinds.append(kind)
    return anchors


def parse_names(data):
    """The names of a .ppy file's bytes, as Windows-1251 bytes."""
    nul = data.find(b"\0")
    if nul >= 0:
        data = data[:nul]
    lines = data.replace(b"\r\n", b"\n").replace(b"\r", b"\n").split(b"\n")
    if lines and lines[-1] == b"":
        lines.pop()  # the line end after the last name
    return lines


def read_layer(folder, name):
    layer = Layer(name)
    with open(os.path.join(folder, name + ".lyr"), "rb") as f:
        anchors = _parse_geometry(f.read(), layer)
    with open(os.path.join(folder, name + ".ppy"), "rb") as f:
        names = parse_names(f.read())
    # A text's name is its label; figure i of any kind has name i.
    text_indexes = [i for i, k in enumerate(layer.kinds) if k == KIND_TEXT]
    for (x, y, size, angle), i in zip(anchors, text_indexes):
        text = names[i].decode("cp1251", errors="replace") if i < len(names) else ""
        layer.labels.append(Label(x, y, size, angle, text))
    return layer


def read_map(folder):
    return [read_layer(folder, name) for name in LAYER_NAMES]
