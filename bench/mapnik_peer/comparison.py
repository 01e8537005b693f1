"""One comparison run: cities, shapefiles, views, both renderers' times, the table."""

import os
import sys
import tempfile
import time

from .end_to_end import EndToEnd, print_table
from .layer_files import LAYER_NAMES, read_map
from .peer_render import save_pair, time_view
from .project_tools import Tools
from .shapefiles import write_layer

VIEW_NAMES = {0: "whole", 1: "street"}


def _log(text):
    print(text, file=sys.stderr, flush=True)


def _newest_mtime(folder, suffixes):
    return max(
        os.path.getmtime(os.path.join(folder, n + s)) for n in LAYER_NAMES for s in suffixes
    )


def _fmt(value, digits=1):
    return "n/a" if value is None else f"{value:.{digits}f}"


def _ratio(a, b):
    return None if a is None or not b else a / b


class Comparison:
    def __init__(self, args, root, width, height):
        self.args = args
        self.width, self.height = width, height
        self.tools = Tools(args.bin)
        self.rows = []

    def city(self, n):
        """The city's data folder, generated when missing."""
        folder = os.path.join(self.args.work_dir, f"city-{n}")
        if self.args.regenerate or not os.path.exists(os.path.join(folder, "Street.ppy")):
            start = time.perf_counter()
            self.tools.generate(folder, n)
            _log(f"N={n}: city generated in {time.perf_counter() - start:.1f} s")
        return folder

    def shapefiles(self, n, city, layers):
        """The city's shapefiles, written when missing or older than its layer files."""
        folder = os.path.join(self.args.work_dir, f"shapes-{n}")
        stamp = os.path.join(folder, "complete")
        if (
            not self.args.regenerate
            and os.path.exists(stamp)
            and os.path.getmtime(stamp) >= _newest_mtime(city, (".lyr", ".ppy"))
        ):
            return folder
        os.makedirs(folder, exist_ok=True)
        if os.path.exists(stamp):
            os.remove(stamp)
        start = time.perf_counter()
        for layer in layers:
            write_layer(folder, layer)
        open(stamp, "w").close()
        _log(f"N={n}: shapefiles and indexes written in {time.perf_counter() - start:.1f} s")
        return folder

    def view(self, v, city, picture):
        """The clamped view {"scale", "off_x", "off_y"} that our renderer shows."""
        if v == 0:
            return self.tools.render(city, self.width, self.height, picture)
        minx, miny, maxx, maxy = self.tools.bounds(city)
        off = (round((minx + maxx) / 2 - self.width / 2), round((miny + maxy) / 2 - self.height / 2))
        return self.tools.render(city, self.width, self.height, picture, (1.0, *off))

    def picture_paths(self, n, v, scratch):
        folder = self.args.images or scratch
        base = os.path.join(folder, f"city-{n}-v{v}")
        return base + "-tarvelin.png", base + "-mapnik.png", base + "-pair.png"

    def run(self):
        if self.args.end_to_end:
            return self.run_end_to_end()
        if self.args.images:
            os.makedirs(self.args.images, exist_ok=True)
        with tempfile.TemporaryDirectory(prefix="tarvelin-mapnik-views-") as scratch:
            views, peer = self.render_views(scratch)
        ours = self.our_times()
        self.print_table(views, peer, ours)

    def run_end_to_end(self):
        timing = EndToEnd(self.tools, sys.executable, self.width, self.height, self.args.mapnik_runs)
        rows = []
        with tempfile.TemporaryDirectory(prefix="tarvelin-mapnik-e2e-") as work:
            for n in self.args.sizes:
                city = self.city(n)
                layers = read_map(city)
                shapes = self.shapefiles(n, city, layers)
                for v in self.args.views:
                    view = self.view(v, city, os.path.join(work, "view.png"))
                    ours, peer = timing.time_view(city, layers, shapes, view, work)
                    _log(f"N={n} V{v}: tarvelin-render {ours:.1f} ms, Mapnik {peer:.1f} ms")
                    rows.append(
                        (n, f"V{v} {VIEW_NAMES[v]}", f"{view['scale']:.4g}", f"{ours:.1f}",
                         f"{peer:.1f}", f"{ours / peer:.2f}", os.cpu_count(),
                         f"{os.getloadavg()[0]:.1f}")
                    )
        print_table(rows)

    def render_views(self, scratch):
        """Each view's clamped value and Mapnik's times for it."""
        views, peer = {}, {}
        for n in self.args.sizes:
            city = self.city(n)
            start = time.perf_counter()
            layers = read_map(city)
            _log(f"N={n}: layers read in {time.perf_counter() - start:.1f} s")
            shapes = self.shapefiles(n, city, layers)
            for v in self.args.views:
                ours_png, peer_png, pair_png = self.picture_paths(n, v, scratch)
                views[n, v] = self.view(v, city, ours_png)
                peer[n, v] = time_view(
                    layers, shapes, views[n, v], self.width, self.height, self.args.mapnik_runs,
                    peer_png if self.args.images else None,
                )
                if self.args.images:
                    save_pair(ours_png, peer_png, pair_png)
                _log(f"N={n} V{v}: view {views[n, v]}, Mapnik {peer[n, v].median_ms:.1f} ms")
        return views, peer

    def our_times(self):
        names = {}
        for n in self.args.sizes:
            for v in self.args.views:
                names[self.args.bench_template.format(n=n, v=v)] = (n, v, "all")
                names[self.args.bench_single_template.format(n=n, v=v)] = (n, v, "one")
        _log("running tarvelin-bench-render ...")
        medians = self.tools.benchmark_medians(list(names), self.args.repetitions)
        return {names[name]: ms for name, ms in medians.items()}

    def print_table(self, views, peer, ours):
        header = (
            "N",
            "view",
            "scale",
            "project ms",
            "project 1-core ms",
            "mapnik ms",
            "mapnik 1st ms",
            "project/mapnik",
            "1-core/mapnik",
            "cores",
        )
        rows = []
        for n in self.args.sizes:
            for v in self.args.views:
                all_cores, one_core = ours.get((n, v, "all")), ours.get((n, v, "one"))
                p = peer[n, v]
                rows.append(
                    (
                        str(n),
                        f"V{v} {VIEW_NAMES[v]}",
                        f"{views[n, v]['scale']:.4g}",
                        _fmt(all_cores),
                        _fmt(one_core),
                        _fmt(p.median_ms),
                        _fmt(p.first_ms),
                        _fmt(_ratio(all_cores, p.median_ms), 2),
                        _fmt(_ratio(one_core, p.median_ms), 2),
                        str(os.cpu_count()),
                    )
                )
        widths = [max(len(r[i]) for r in [header, *rows]) for i in range(len(header))]
        for r in [header, *rows]:
            print("  ".join(cell.rjust(w) for cell, w in zip(r, widths)))
