#!/usr/bin/python3
"""The speed and memory figures of two builds of the project side by side:
an old tree's build folder and a new one's, measured in one run, in turns
(old, new, old, new, ...), several rounds, medians per build.

    /usr/bin/python3 bench/compare_builds.py OLD_BUILD NEW_BUILD [--rounds 3]
        [--display :85] [--skip mapnik,viewer,memory]

OLD_BUILD and NEW_BUILD are build folders (their bin/ holds the programs).
Prints one table: each figure, its value for the old and the new build, and
the command that measured it; with the machine's core count and the load
average at each round. A benchmark one of the builds does not have shows
"n/a". What it measures:

- tarvelin-bench-render: BM_RenderMap/N/V (all cores) and
  BM_RenderMapSingleThread/N/V, V 0 whole view and 1 street level, at 200,000
  and 1,000,000 buildings; BM_ZoomStep, BM_PanRelease and BM_WholeViewAgain
  at 1,000,000 where the build has them;
- the CPU time (task-clock) and page faults of one street render, banded and
  on one thread: `perf stat` of two runs of the benchmark that differ only in
  their iterations, the difference divided by the difference of iterations;
- tarvelin-bench-load: BM_LoadMap/N and BM_BareReadAndSum/N;
- tarvelin-bench-startup: BM_LaunchToFirstMap/1000000 and its render count;
- tarvelin-render of the 10,000-building city at 64 x 64: the whole process,
  and (TOWNMAP_TRACE=1) its first figure drawn, from the process's start;
- bench/compare_mapnik.py --end-to-end on the 1,000,000 street view
  (needs python3-mapnik; skip with --skip mapnik);
- bench/viewer_latency.py under Xvfb on the display given (skip: viewer);
- the viewer's resident memory at 1,000,000 buildings against the city's
  file bytes, 4 s after its window appears (skip: memory).
"""

import argparse
import json
import os
import re
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
SIZES = (200000, 1000000)
OFFSCREEN = dict(os.environ, QT_QPA_PLATFORM="offscreen")


def load():
    return os.getloadavg()[0]


def run(command, env=OFFSCREEN, **kw):
    return subprocess.run(command, env=env, capture_output=True, text=True, **kw)


def bench(bin_dir, program, pattern, extra=()):
    """{name: (real ms, counters)} of one run of the benchmark program."""
    path = os.path.join(bin_dir, program)
    if not os.path.exists(path):
        return {}
    out = run([path, f"--benchmark_filter={pattern}", "--benchmark_format=json", *extra])
    try:
        report = json.loads(out.stdout)
    except json.JSONDecodeError:
        return {}
    scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}
    result = {}
    for b in report.get("benchmarks", []):
        if b.get("error_occurred"):
            continue
        name = re.sub(r"(/manual_time|/iterations:\d+)$", "", b["name"])
        result[name] = (b["real_time"] * scale[b["time_unit"]], b)
    return result


def perf_per_iteration(bin_dir, name):
    """(task-clock ms, page faults) of one iteration of a render benchmark."""
    samples = []
    for min_time in ("0.05", "1.5"):
        with tempfile.NamedTemporaryFile(suffix=".json") as out:
            perf = run(["perf", "stat", "-x", ",", "-e", "task-clock,page-faults",
                        os.path.join(bin_dir, "tarvelin-bench-render"),
                        f"--benchmark_filter=^{re.escape(name)}$",
                        f"--benchmark_min_time={min_time}",
                        f"--benchmark_out={out.name}", "--benchmark_out_format=json"])
            try:
                iterations = json.load(open(out.name))["benchmarks"][0]["iterations"]
            except (ValueError, KeyError, IndexError):
                return None
        clock = faults = None
        for line in perf.stderr.splitlines():
            cells = line.split(",")
            if len(cells) > 2 and cells[2] == "task-clock":
                clock = float(cells[0])
            if len(cells) > 2 and cells[2] == "page-faults":
                faults = float(cells[0])
        if clock is None or faults is None:
            return None
        samples.append((iterations, clock, faults))
    (i0, c0, f0), (i1, c1, f1) = samples
    if i1 <= i0:
        return None
    return (c1 - c0) / (i1 - i0), (f1 - f0) / (i1 - i0)


def trace_first_figure(bin_dir, city):
    """(whole process ms, first figure ms from the process's start or None)."""
    env = dict(OFFSCREEN, TOWNMAP_TRACE="1")
    out_png = os.path.join(tempfile.gettempdir(), "compare-builds-64.png")
    t0 = time.monotonic() * 1e3
    p = run([os.path.join(bin_dir, "tarvelin-render"), city, "--size", "64x64", "-o", out_png], env)
    total = time.monotonic() * 1e3 - t0
    m = re.search(r"first figure drawn \(monotonic ([\d.]+) ms\)", p.stderr)
    return total, (float(m.group(1)) - t0 if m else None)


def viewer_memory(bin_dir, city, display):
    """Resident bytes of the viewer 4 s after its window appears, or None."""
    env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb",
               XDG_CONFIG_HOME=tempfile.mkdtemp(prefix="compare-builds-"))
    viewer = subprocess.Popen([os.path.join(bin_dir, "townmap"), city], env=env,
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        found = run(["timeout", "60", "xdotool", "search", "--sync", "--name",
                     "Городская информационная система"], env)
        if found.returncode != 0:
            return None
        time.sleep(4)
        with open(f"/proc/{viewer.pid}/status") as status:
            for line in status:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1]) * 1024
    finally:
        viewer.terminate()
        viewer.wait(10)
    return None


def city_folder(bin_dir, buildings):
    folder = os.path.join(tempfile.gettempdir(), f"compare-builds-city-{buildings}")
    if not os.path.exists(os.path.join(folder, "Street.ppy")):
        run([os.path.join(bin_dir, "tarvelin-gen"), folder, "--seed", "1",
             "--buildings", str(buildings)], check=True)
    return folder


class Table:
    def __init__(self):
        self.values = {}  # (figure) -> {"old": [..], "new": [..]}
        self.commands = {}

    def add(self, figure, build, value, command):
        if value is None:
            return
        self.values.setdefault(figure, {"old": [], "new": []})[build].append(value)
        self.commands.setdefault(figure, command)

    def median(self, figure, build):
        v = self.values.get(figure, {}).get(build, [])
        return statistics.median(v) if v else None

    def ratio(self, figure, a, b, build):
        x, y = self.median(a, build), self.median(b, build)
        if x is not None and y:
            self.values.setdefault(figure, {"old": [], "new": []})[build] = [x / y]
            self.commands.setdefault(figure, f"{a} / {b}")

    def print(self, rounds_info):
        print(rounds_info)
        width = max(len(f) for f in self.values)
        print(f"{'figure':{width}}  {'old':>12}  {'new':>12}  command")
        for figure in self.values:
            cells = []
            for build in ("old", "new"):
                m = self.median(figure, build)
                cells.append(f"{m:12.3f}" if m is not None else f"{'n/a':>12}")
            print(f"{figure:{width}}  {cells[0]}  {cells[1]}  {self.commands[figure]}")


def measure_round(table, build, bin_dir, args):
    render_names = [f"BM_RenderMap/{n}/{v}" for n in SIZES for v in (0, 1)]
    render_names += [f"BM_RenderMapSingleThread/{n}/{v}" for n in SIZES for v in (0, 1)]
    render_names += ["BM_ZoomStep/1000000", "BM_PanRelease/1000000", "BM_WholeViewAgain/1000000"]
    pattern = "^(" + "|".join(re.escape(n) for n in render_names) + ")(/iterations:[0-9]+)?$"
    results = bench(bin_dir, "tarvelin-bench-render", pattern)
    for name in render_names:
        if name in results:
            table.add(f"{name} ms", build, results[name][0], "tarvelin-bench-render")
            if name == "BM_ZoomStep/1000000" and "repeat_ms" in results[name][1]:
                table.add("BM_ZoomStep/1000000 repeat_ms", build, results[name][1]["repeat_ms"],
                          "tarvelin-bench-render (counter)")
    for n in SIZES:
        for kind in ("BM_RenderMap", "BM_RenderMapSingleThread"):
            usage = perf_per_iteration(bin_dir, f"{kind}/{n}/1")
            if usage:
                cmd = f"perf stat -e task-clock,page-faults tarvelin-bench-render {kind}/{n}/1"
                table.add(f"{kind}/{n}/1 CPU ms per render", build, usage[0], cmd)
                table.add(f"{kind}/{n}/1 page faults per render", build, usage[1], cmd)
    loads = bench(bin_dir, "tarvelin-bench-load", "^BM_(LoadMap|BareReadAndSum)/(200000|1000000)$")
    for name, (ms, _) in loads.items():
        table.add(f"{name} ms", build, ms, "tarvelin-bench-load")
    startup = bench(bin_dir, "tarvelin-bench-startup", "^BM_LaunchToFirstMap/1000000/")
    for name, (ms, b) in startup.items():
        table.add(f"{name} ms (offscreen)", build, ms, "tarvelin-bench-startup")
        table.add(f"{name} renders", build, b.get("renders"), "tarvelin-bench-startup (counter)")
    small = city_folder(bin_dir, 10000)
    total, first = trace_first_figure(bin_dir, small)
    table.add("tarvelin-render 10k 64x64 whole process ms", build, total,
              "tarvelin-render CITY10K --size 64x64 -o OUT.png")
    table.add("tarvelin-render 10k first figure ms from start", build, first,
              "TOWNMAP_TRACE=1 tarvelin-render CITY10K --size 64x64 -o OUT.png")
    if "mapnik" not in args.skip:
        out = run(["/usr/bin/python3", os.path.join(HERE, "compare_mapnik.py"), "--end-to-end",
                   "--sizes", "1000000", "--views", "1", "--mapnik-runs", "3", "--bin", bin_dir],
                  env=dict(os.environ))
        for line in out.stdout.splitlines():
            cells = line.split()
            if cells and cells[0] == "1000000":
                cmd = "compare_mapnik.py --end-to-end --sizes 1000000 --views 1"
                table.add("e2e tarvelin-render 1M street ms", build, float(cells[4]), cmd)
                table.add("e2e Mapnik 1M street ms", build, float(cells[5]), cmd)
                table.add("e2e tarvelin-render / Mapnik", build, float(cells[6]), cmd)
    large = city_folder(bin_dir, 1000000)
    if "viewer" not in args.skip:
        out = run(["/usr/bin/python3", os.path.join(HERE, "viewer_latency.py"), "--bin", bin_dir,
                   "--city", large, "--display", args.display, "--rounds", "1"],
                  env=dict(os.environ))
        for line in out.stdout.splitlines():
            m = re.match(r"(launch|zoom from the whole view|zoom at street level|whole map again"
                         r"|pan release)\s+(\S+)\s+(\S+)", line)
            if m:
                for label, cell in (("screen", m.group(2)), ("trace", m.group(3))):
                    if cell != "n/a":
                        table.add(f"viewer 1M {m.group(1)} ms ({label})", build, float(cell),
                                  "viewer_latency.py --buildings 1000000")
    if "memory" not in args.skip:
        rss = viewer_memory(bin_dir, large, args.display)
        files = sum(os.path.getsize(os.path.join(large, f)) for f in os.listdir(large))
        table.add("viewer 1M resident / file bytes", build, rss / files if rss else None,
                  "townmap CITY1M; VmRSS 4 s after the window shows")


def main():
    p = argparse.ArgumentParser(description="Two builds' figures side by side.")
    p.add_argument("old")
    p.add_argument("new")
    p.add_argument("--rounds", type=int, default=3)
    p.add_argument("--display", default=":85", help="an X display to use (Xvfb is started on it)")
    p.add_argument("--skip", default="", help="comma-separated: mapnik, viewer, memory")
    args = p.parse_args()
    args.skip = set(filter(None, args.skip.split(",")))
    xvfb = None
    if not {"viewer", "memory"} <= args.skip:
        xvfb = subprocess.Popen(["Xvfb", args.display, "-screen", "0", "1920x1080x24"],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(1)
    table, info = Table(), []
    try:
        for r in range(args.rounds):
            for build, folder in (("old", args.old), ("new", args.new)):
                before = load()
                measure_round(table, build, os.path.join(os.path.abspath(folder), "bin"), args)
                info.append(f"round {r + 1} {build}: load {before:.1f} -> {load():.1f}")
                print(info[-1], file=sys.stderr, flush=True)
    finally:
        if xvfb:
            xvfb.terminate()
    for n in SIZES:
        for v in (0, 1):
            for build in ("old", "new"):
                table.ratio(f"banded / single, N={n} V{v}", f"BM_RenderMap/{n}/{v} ms",
                            f"BM_RenderMapSingleThread/{n}/{v} ms", build)
        for build in ("old", "new"):
            table.ratio(f"street CPU banded / single, N={n}", f"BM_RenderMap/{n}/1 CPU ms per render",
                        f"BM_RenderMapSingleThread/{n}/1 CPU ms per render", build)
            table.ratio(f"load / bare read, N={n}", f"BM_LoadMap/{n} ms", f"BM_BareReadAndSum/{n} ms",
                        build)
    for build in ("old", "new"):
        table.ratio("load 1M / load 200k", "BM_LoadMap/1000000 ms", "BM_LoadMap/200000 ms", build)
        table.ratio("BM_ZoomStep/1M / BM_RenderMap/1M/1", "BM_ZoomStep/1000000 ms",
                    "BM_RenderMap/1000000/1 ms", build)
        table.ratio("BM_ZoomStep/1M / its repeat", "BM_ZoomStep/1000000 ms",
                    "BM_ZoomStep/1000000 repeat_ms", build)
        table.ratio("BM_PanRelease/1M / BM_RenderMap/1M/1", "BM_PanRelease/1000000 ms",
                    "BM_RenderMap/1000000/1 ms", build)
        table.ratio("BM_WholeViewAgain/1M / BM_RenderMap/1M/0", "BM_WholeViewAgain/1000000 ms",
                    "BM_RenderMap/1000000/0 ms", build)
    table.print(f"cores {os.cpu_count()}; " + "; ".join(info))


if __name__ == "__main__":
    main()
