"""Both renderers end to end: each view rendered by a process of its own, from
its start to the PNG written, tarvelin-render (which loads the whole map)
and a Python process driving Mapnik on the indexed shapefiles, one after the
other in turns, so that both see the machine alike."""

import os
import statistics
import subprocess
import sys
import time

from .styles import map_xml, view_box

_PEER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "peer_process.py")


def _timed(command, env=None):
    start = time.perf_counter()
    subprocess.run(command, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env)
    return (time.perf_counter() - start) * 1e3


class EndToEnd:
    def __init__(self, tools, python, width, height, runs):
        self.tools, self.python = tools, python
        self.width, self.height, self.runs = width, height, runs

    def time_view(self, city, layers, shapes, view, work):
        """Median milliseconds (ours, Mapnik's) over the runs, after one
        untimed run of each that fills the system's file cache."""
        xml = os.path.join(work, f"e2e-{view['scale']:.6g}.xml")
        with open(xml, "w", encoding="utf-8") as f:
            f.write(map_xml(layers, shapes, view["scale"], work))
        box = view_box(view, self.width, self.height)
        ours_cmd = [
            os.path.join(self.tools.bin, "tarvelin-render"), city,
            "--size", f"{self.width}x{self.height}",
            "--view", "%r,%d,%d" % (view["scale"], view["off_x"], view["off_y"]),
            "-o", os.path.join(work, "e2e-ours.png"),
        ]
        peer_cmd = [
            self.python, _PEER, xml, str(self.width), str(self.height),
            repr(box.minx), repr(box.miny), repr(box.maxx), repr(box.maxy),
            os.path.join(work, "e2e-mapnik.png"),
        ]
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
        _timed(ours_cmd, env)
        _timed(peer_cmd)
        ours, peer = [], []
        for _ in range(self.runs):
            ours.append(_timed(ours_cmd, env))
            peer.append(_timed(peer_cmd))
        return statistics.median(ours), statistics.median(peer)


def print_table(rows):
    header = ("N", "view", "scale", "tarvelin-render ms", "mapnik ms", "ours/mapnik", "cores", "load")
    widths = [max(len(str(r[i])) for r in [header, *rows]) for i in range(len(header))]
    for r in [header, *rows]:
        print("  ".join(str(cell).rjust(w) for cell, w in zip(r, widths)))
    sys.stdout.flush()
