"""Runs the project's own programs: the city generator, the inspector, the
headless renderer and the render benchmark."""

import json
import os
import re
import statistics
import subprocess

_TO_MS = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}


class Tools:
    def __init__(self, bin_folder):
        self.bin = bin_folder

    def _run(self, program, *args):
        result = subprocess.run(
            [os.path.join(self.bin, program), *args],
            check=True,
            capture_output=True,
            text=True,
            env=dict(os.environ, QT_QPA_PLATFORM="offscreen"),
        )
        return result.stdout

    def generate(self, folder, buildings, seed=1):
        self._run("tarvelin-gen", folder, "--seed", str(seed), "--buildings", str(buildings))

    def bounds(self, folder):
        """[minx, miny, maxx, maxy] of the map, in map units."""
        return json.loads(self._run("tarvelin-inspect", folder))["bounds"]

    def render(self, folder, width, height, out_png, view=None):
        """Renders as the viewer does; returns the view after clamping:
        {"scale", "off_x", "off_y"} (image pixel = map x * scale - off_x)."""
        args = [folder, "--size", f"{width}x{height}", "-o", out_png]
        if view is not None:
            args += ["--view", "%r,%d,%d" % view]
        return json.loads(self._run("tarvelin-render", *args).strip().splitlines()[-1])

    def benchmark_medians(self, case_names, repetitions):
        """Median real time in ms per benchmark case, in one run of the program;
        a case the program does not have is left out."""
        if not case_names:
            return {}
        pattern = "^(" + "|".join(re.escape(n) for n in case_names) + ")$"
        result = subprocess.run(
            [
                os.path.join(self.bin, "tarvelin-bench-render"),
                "--benchmark_filter=" + pattern,
                "--benchmark_format=json",
                f"--benchmark_repetitions={repetitions}",
            ],
            capture_output=True,
            text=True,
            env=dict(os.environ, QT_QPA_PLATFORM="offscreen"),
        )
        # A filter that matches nothing makes the program fail without JSON.
        try:
            report = json.loads(result.stdout)
        except json.JSONDecodeError:
            return {}
        times = {}
        for run in report.get("benchmarks", []):
            if run.get("run_type") == "aggregate" or run.get("error_occurred"):
                continue
            name = run.get("run_name", run["name"])
            times.setdefault(name, []).append(run["real_time"] * _TO_MS[run["time_unit"]])
        return {name: statistics.median(t) for name, t in times.items() if name in case_names}
