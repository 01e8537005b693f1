"""Times Mapnik's render of one view and writes its picture."""

import statistics
import time

import mapnik

from .styles import make_map


class PeerTiming:
    def __init__(self, first_ms, median_ms):
        self.first_ms = first_ms  # the first render, which also fills Mapnik's caches
        self.median_ms = median_ms


def time_view(layers, shape_folder, view, width, height, runs, picture_path=None):
    """The map (and so its datasources) is made once; only render() is timed."""
    m = make_map(layers, shape_folder, view, width, height, shape_folder)
    image = mapnik.Image(width, height)
    times = []
    for _ in range(runs + 1):
        start = time.perf_counter()
        mapnik.render(m, image)
        times.append((time.perf_counter() - start) * 1e3)
    if picture_path:
        image.save(picture_path, "png32")
    return PeerTiming(times[0], statistics.median(times[1:]))


def save_pair(left_path, right_path, out_path, gap=8):
    """The two pictures side by side, left first, on white."""
    left, right = mapnik.Image.open(left_path), mapnik.Image.open(right_path)
    pair = mapnik.Image(left.width() + gap + right.width(), max(left.height(), right.height()))
    pair.fill(mapnik.Color("white"))
    pair.composite(left, mapnik.CompositeOp.src_over, 1.0, 0, 0)
    pair.composite(right, mapnik.CompositeOp.src_over, 1.0, left.width() + gap, 0)
    pair.save(out_path, "png32")
