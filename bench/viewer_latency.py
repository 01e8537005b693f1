#!/usr/bin/python3
"""The real viewer's latency as a user meets it, on an X display (Xvfb).

    /usr/bin/python3 bench/viewer_latency.py [--bin build/bin] [--buildings 1000000]
        [--display :82] [--rounds 5] [--xvfb]

Starts `townmap` on a generated city (tarvelin-gen, seed 1) with a settings
store of its own, so it opens on the whole map, and times:

- launch: from starting the process to the first map on the screen;
- zoom from the whole view: a click of the zoom-in tool in the map's middle;
- zoom at street level: the same click once the scale is 1 or more (labels on);
- whole map again: "Вся карта" after a zoom in from the whole view that the
  same button showed before;
- pan release: the release that ends a drag of 300 pixels (trace only).

Each time runs from the moment the input is sent (XTest) to the moment the
map's pixels change on the screen, found by reading a patch of the screen
through Xlib every millisecond. With TOWNMAP_TRACE=1 a viewer that traces says when
it showed each map; where it does, the time to that line is given as well
(a pan's release changes no pixel, so only the trace times it). --xvfb
starts an Xvfb of 1920 x 1080 on the display first. The table gives the
median of the rounds, with the core count and the load average.
"""

import argparse
import ctypes
import ctypes.util
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TITLE = "Городская информационная система"
SAND = (238, 224, 174)  # the map's background
PANEL_HEIGHT = 57  # the toolbar panel above the map image
TOOL_CENTRES = {"pan": (28, 29), "zoom in": (80, 29), "whole map": (244, 29)}


class Screen:
    """Pixels of the root window through Xlib, read straight from the server,
    and the pointer moved and its button pressed through XTest: xdotool, a
    process of its own per input, takes longer than many a render."""

    def __init__(self, display):
        self.x = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11"))
        self.x.XOpenDisplay.restype = ctypes.c_void_p
        self.x.XDefaultRootWindow.restype = ctypes.c_ulong
        self.x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.x.XGetImage.restype = ctypes.c_void_p
        self.x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                     ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        self.x.XGetPixel.restype = ctypes.c_ulong
        self.x.XGetPixel.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
        self.x.XDestroyImage.argtypes = [ctypes.c_void_p]
        self.x.XFlush.argtypes = [ctypes.c_void_p]
        self.dpy = self.x.XOpenDisplay(display.encode())
        if not self.dpy:
            sys.exit(f"viewer_latency: cannot open display {display}")
        self.root = self.x.XDefaultRootWindow(self.dpy)
        self.xtest = ctypes.cdll.LoadLibrary(ctypes.util.find_library("Xtst"))
        self.xtest.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int,
                                                    ctypes.c_int, ctypes.c_ulong]
        self.xtest.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int,
                                                    ctypes.c_ulong]

    def move(self, x, y):
        self.xtest.XTestFakeMotionEvent(self.dpy, -1, x, y, 0)
        self.x.XFlush(self.dpy)

    def button(self, down):
        self.xtest.XTestFakeButtonEvent(self.dpy, 1, 1 if down else 0, 0)
        self.x.XFlush(self.dpy)

    def click(self, x=None, y=None):
        if x is not None:
            self.move(x, y)
        self.button(True)
        self.button(False)

    def patch(self, x, y, w=48, h=48, step=6):
        """The patch's pixels, every `step`-th one, as (r, g, b)."""
        image = self.x.XGetImage(self.dpy, self.root, x, y, w, h, 0xFFFFFFFF, 2)  # ZPixmap
        if not image:
            return ()
        pixels = []
        for py in range(0, h, step):
            for px in range(0, w, step):
                v = self.x.XGetPixel(image, px, py)
                pixels.append(((v >> 16) & 255, (v >> 8) & 255, v & 255))
        self.x.XDestroyImage(image)
        return tuple(pixels)


class Viewer:
    """One running viewer, its trace lines collected as they come."""

    def __init__(self, bin_dir, city, display):
        self.config = tempfile.mkdtemp(prefix="tarvelin-latency-")
        env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb", TOWNMAP_TRACE="1",
                   XDG_CONFIG_HOME=self.config)
        self.lines = []  # (monotonic ms, scale) of each "map shown"
        self.started = time.monotonic() * 1e3
        self.process = subprocess.Popen([os.path.join(bin_dir, "townmap"), city], env=env,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                                        text=True)
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        pattern = re.compile(r"map shown at scale ([\d.e+-]+) \(monotonic ([\d.]+) ms\)")
        for line in self.process.stderr:
            m = pattern.search(line)
            if m:
                self.lines.append((float(m.group(2)), float(m.group(1))))

    def shown_after(self, t, timeout=0.5):
        """Monotonic ms of the first map shown after t, waiting up to timeout s."""
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            for at, _ in self.lines:
                if at > t:
                    return at
            time.sleep(0.001)
        return None

    def scale(self):
        return self.lines[-1][1] if self.lines else None

    def close(self):
        self.process.terminate()
        try:
            self.process.wait(10)
        except subprocess.TimeoutExpired:
            self.process.kill()
        shutil.rmtree(self.config, ignore_errors=True)


def patches(screen, where):
    return tuple(screen.patch(x, y, step=4) for x, y in where)


def until_changed(screen, where, before, timeout=5.0):
    """Monotonic ms when the patches first differ from `before`, or None."""
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        if patches(screen, where) != before:
            return time.monotonic() * 1e3
        time.sleep(0.001)
    return None


def timed_input(screen, viewer, where, act):
    """(screen ms, trace ms) from sending the input to the map changing."""
    before = patches(screen, where)
    t0 = time.monotonic() * 1e3
    act()
    seen = until_changed(screen, where, before)
    traced = viewer.shown_after(t0)
    return (seen - t0 if seen else None), (traced - t0 if traced else None)


def one_round(bin_dir, city, display, screen, size):
    width, height = size
    middle = (width // 2, PANEL_HEIGHT + (height - PANEL_HEIGHT) // 2)
    # Patches about the middle, where every zoom and the whole map change pixels.
    patch = [(middle[0] + dx - 24, middle[1] + dy - 24) for dx, dy in ((0, 0), (-300, -200), (300, 200))]
    launch_patch = (120, PANEL_HEIGHT + 120)
    root = set(screen.patch(*launch_patch))
    row = {}
    t0 = time.monotonic() * 1e3
    viewer = Viewer(bin_dir, city, display)
    try:
        # Launch: a patch of the map beside the splash shows the map, which
        # has more than one colour or its background, where the root and the
        # bare window have one colour each.
        end = time.monotonic() + 60
        while time.monotonic() < end:
            seen = set(screen.patch(*launch_patch))
            if SAND in seen or (len(seen) > 1 and not seen & root):
                break
            time.sleep(0.001)
        row["launch"] = (time.monotonic() * 1e3 - t0, None)
        traced = viewer.shown_after(t0, timeout=5)
        row["launch"] = (row["launch"][0], traced - t0 if traced else None)
        time.sleep(1.0)  # the lists and the index, built after the first map
        screen.click(*TOOL_CENTRES["zoom in"])
        screen.move(*middle)
        time.sleep(0.3)
        row["zoom from the whole view"] = timed_input(screen, viewer, patch, screen.click)
        for _ in range(20):  # on to street level
            time.sleep(0.3)
            if viewer.scale() is not None and viewer.scale() >= 1:
                break
            timed_input(screen, viewer, patch, screen.click)
        time.sleep(0.3)
        row["zoom at street level"] = timed_input(screen, viewer, patch, screen.click)
        # The whole map, drawn once from here, zoomed in from, and shown again.
        for timed in (False, True):
            time.sleep(0.3)
            screen.move(*TOOL_CENTRES["whole map"])
            time.sleep(0.1)
            took = timed_input(screen, viewer, patch, screen.click)
            if timed:
                row["whole map again"] = took
            time.sleep(0.3)
            screen.click(*TOOL_CENTRES["zoom in"])
            screen.move(*middle)
            for _ in range(4 if not timed else 8):
                time.sleep(0.3)
                timed_input(screen, viewer, patch, screen.click)
        screen.click(*TOOL_CENTRES["pan"])
        screen.move(*middle)
        time.sleep(0.3)
        screen.button(True)
        for step in range(1, 11):
            screen.move(middle[0] + 30 * step, middle[1])
            time.sleep(0.02)
        time.sleep(0.3)
        t = time.monotonic() * 1e3
        screen.button(False)
        traced = viewer.shown_after(t, timeout=2)
        row["pan release"] = (None, traced - t if traced else None)
    finally:
        viewer.close()
    return row


def main():
    p = argparse.ArgumentParser(description="The real viewer's latency under X.")
    p.add_argument("--bin", default=os.path.join(ROOT, "build", "bin"))
    p.add_argument("--buildings", type=int, default=1000000)
    p.add_argument("--display", default=":82")
    p.add_argument("--rounds", type=int, default=5)
    p.add_argument("--xvfb", action="store_true", help="start Xvfb on the display first")
    p.add_argument("--city", help="the city's folder (generated there when missing)")
    args = p.parse_args()
    size = (1920, 1080)
    os.environ["DISPLAY"] = args.display  # for xdotool too
    xvfb = None
    if args.xvfb:
        xvfb = subprocess.Popen(["Xvfb", args.display, "-screen", "0", f"{size[0]}x{size[1]}x24"],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(1)
    try:
        city = args.city or os.path.join(tempfile.gettempdir(), f"tarvelin-latency-city-{args.buildings}")
        if not os.path.exists(os.path.join(city, "Street.ppy")):
            subprocess.run([os.path.join(args.bin, "tarvelin-gen"), city, "--seed", "1",
                            "--buildings", str(args.buildings)], check=True, stdout=subprocess.DEVNULL)
        screen = Screen(args.display)
        rows = [one_round(args.bin, city, args.display, screen, size) for _ in range(args.rounds)]
    finally:
        if xvfb:
            xvfb.terminate()
    print(f"viewer {args.bin}, city of {args.buildings} buildings, {args.rounds} rounds, "
          f"{os.cpu_count()} cores, load {os.getloadavg()[0]:.1f}")
    print(f"{'':28}{'screen ms':>12}{'trace ms':>12}")
    for name in rows[0]:
        cells = []
        for k in (0, 1):
            values = [r[name][k] for r in rows if r[name][k] is not None]
            cells.append(f"{statistics.median(values):12.1f}" if values else f"{'n/a':>12}")
        print(f"{name:28}{''.join(cells)}")


if __name__ == "__main__":
    main()
