#!/usr/bin/python3
"""Our map render beside Mapnik's on the same generated cities.

Run by hand, with Debian's Python (its python3-mapnik is not in other Pythons):

    /usr/bin/python3 bench/compare_mapnik.py [--sizes 10000,200000,1000000]
        [--views 0,1] [--images DIR] [--work-dir DIR] [--mapnik-runs 7]
        [--repetitions 3] [--bench-template 'BM_RenderMap/{n}/{v}']
        [--bench-single-template 'BM_RenderMapSingleThread/{n}/{v}'] [--no-build]
        [--end-to-end] [--bin DIR]

It builds the project (scripts/build.sh), installs python3-mapnik,
python3-gdal and mapnik-utils when they are missing, generates each city
with tarvelin-gen (seed 1, N buildings) into the work folder, writes its
layers as indexed shapefiles, and prints one table: per city size N and
view V, our median render time from tarvelin-bench-render (all cores and
one core), Mapnik's median of --mapnik-runs renders after a first one that
warms its caches (shown apart), and the ratios. A case the benchmark
program does not have shows "n/a".

Views, both 1920 x 1080: V0 the whole map as the viewer first shows it,
V1 Scale 1 centred on the middle of the map's bounds; the clamped view comes
from tarvelin-render. --images DIR keeps each view's two pictures and a
side-by-side pair (ours left) for checking that both show the same.

--end-to-end times whole processes instead, each view rendered from the
process's start to its PNG written: tarvelin-render (loading the whole map)
against a Python process that loads the Mapnik map of the indexed shapefiles,
renders and writes it, in turns, --mapnik-runs times each; the table gives
both medians, their ratio, the cores and the load average.

Writing the shapefiles takes long for big cities (minutes for 1,000,000
buildings); they are kept in the work folder and reused while newer than
the city's layer files.
"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DEBIAN_PYTHON = "/usr/bin/python3"
PEER_PACKAGES = ("python3-mapnik", "python3-gdal", "mapnik-utils")
WIDTH, HEIGHT = 1920, 1080


def _peer_ready():
    try:
        import mapnik  # noqa: F401
        from osgeo import ogr  # noqa: F401
    except ImportError:
        return False
    return shutil.which("shapeindex") is not None


def ensure_peer():
    """Installs Mapnik, GDAL's Python and shapeindex if needed; Mapnik's Python
    module only exists for Debian's own interpreter, so it restarts under it."""
    if _peer_ready():
        return
    subprocess.run([os.path.join(ROOT, "scripts", "install-deps.sh"), *PEER_PACKAGES], check=True)
    if _peer_ready():
        return
    if os.path.realpath(sys.executable) != os.path.realpath(DEBIAN_PYTHON) and os.path.exists(
        DEBIAN_PYTHON
    ):
        os.execv(DEBIAN_PYTHON, [DEBIAN_PYTHON, os.path.abspath(__file__), *sys.argv[1:]])
    sys.exit("compare_mapnik: mapnik or osgeo cannot be imported; run it with " + DEBIAN_PYTHON)


def parse_args():
    p = argparse.ArgumentParser(description="Our map render time beside Mapnik's.")
    p.add_argument("--sizes", default="10000,200000,1000000", help="building counts, comma-separated")
    p.add_argument("--views", default="0,1", help="0 whole map, 1 street level")
    p.add_argument("--images", help="folder for each view's pictures and side-by-side pair")
    p.add_argument(
        "--work-dir",
        default=os.path.join(tempfile.gettempdir(), "tarvelin-mapnik"),
        help="cities and shapefiles (kept between runs)",
    )
    p.add_argument("--mapnik-runs", type=int, default=7, help="timed Mapnik renders per view")
    p.add_argument("--repetitions", type=int, default=3, help="benchmark repetitions")
    p.add_argument("--bench-template", default="BM_RenderMap/{n}/{v}")
    p.add_argument("--bench-single-template", default="BM_RenderMapSingleThread/{n}/{v}")
    p.add_argument("--regenerate", action="store_true", help="write the cities and shapefiles anew")
    p.add_argument("--no-build", action="store_true", help="use build/bin as it is")
    p.add_argument("--end-to-end", action="store_true", help="time whole processes, start to PNG")
    p.add_argument("--bin", help="the programs to time (default build/bin; implies --no-build)")
    args = p.parse_args()
    args.sizes = [int(s) for s in args.sizes.split(",") if s]
    args.views = [int(v) for v in args.views.split(",") if v]
    if args.bin:
        args.no_build = True
    args.bin = os.path.abspath(args.bin or os.path.join(ROOT, "build", "bin"))
    if any(v not in (0, 1) for v in args.views):
        p.error("--views takes 0 and 1")
    if args.mapnik_runs < 1:
        p.error("--mapnik-runs must be at least 1")
    return args


def main():
    args = parse_args()
    ensure_peer()
    if not args.no_build:
        subprocess.run([os.path.join(ROOT, "scripts", "build.sh")], check=True, stdout=subprocess.DEVNULL)
    sys.dont_write_bytecode = True  # no __pycache__ in the source tree
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    from mapnik_peer.comparison import Comparison

    Comparison(args, ROOT, WIDTH, HEIGHT).run()


if __name__ == "__main__":
    main()
