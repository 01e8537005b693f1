#!/usr/bin/env python3
"""Writes the whole-pipeline fuzz target's seed corpus from the layer files
of small generated cities and a few odd hand-made maps.

Usage: make_pipeline_corpus.py OUT_DIR CITY_DIR [CITY_DIR ...]"""
import os
import struct
import sys

LAYERS = ["Roads", "Basis", "Homes", "Numbers", "Street"]


def f(*vs):
    return struct.pack("<%df" % len(vs), *vs)


def pack(files, depth=2, view=(1.0, 0, 0), stored=("", "", ""), points=(), query="", ini=b""):
    """files: {layer: (lyr bytes, ppy bytes)}; ini: the folder's map.ini, none when empty"""
    head = b""
    body = b""
    for name in LAYERS:
        lyr, ppy = files.get(name, (f(0, 0, 0, 0), b""))
        lyr, ppy = lyr[:65535], ppy[:65535]
        head += struct.pack("<HH", len(lyr), len(ppy))
        body += lyr + ppy
    tail = bytes([depth]) + struct.pack("<dii", *view)
    tail += "\n".join(stored).encode("latin-1") + b"\0"
    tail += b"".join(struct.pack("<HH", x, y) for x, y in points) + b"\0"
    tail += query.encode("utf-8")
    if ini:
        tail += b"\0" + ini
    return head + body + tail


def city(folder):
    return {n: (open(os.path.join(folder, n + ".lyr"), "rb").read(),
                open(os.path.join(folder, n + ".ppy"), "rb").read()) for n in LAYERS}


def cp(text):
    return text.encode("cp1251")


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    seeds = {}
    picks = [(10, 10), (80, 60), (150, 110), (40, 90)]
    for k, folder in enumerate(sys.argv[2:]):
        c = city(folder)
        seeds["city%d_whole" % k] = pack(c, 2, (0.0, 0, 0), ("", "", ""), picks, "садовая 1")
        seeds["city%d_near" % k] = pack(c, 1, (1.4, 300, 200), ("120", "80", "2.2"), picks, "ул. мира")
        seeds["city%d_huge_scale" % k] = pack(c, 0, (1000.0, 0, 0), ("0", "0", "1E+308"), picks, "12")
    # A house of an out-of-range style, a road of style -1, labels without styles,
    # a pattern that does not exist, and a polygon among the roads.
    odd = {
        "Roads": (f(1, 16777215, 8421504, -1, 2, 0, 0) + f(1, 2, -1, 0, 0, 100, 50, 6)
                  + f(0, 3, 0, 10, 10, 60, 10, 60, 40), cp("Улица Садовая\r\nПлощадь Речная\r\n")),
        "Basis": (f(1, 65280, 32768, 99, 1, 0, 0) + f(0, 3, 0, 0, 0, 200, 0, 200, 100), b" \r\n"),
        "Homes": (f(1, 12632256, 8421504, -7, 2, 0, 0) + f(0, 4, 99, 20, 20, 40, 20, 40, 40, 20, 40)
                  + f(0, 4, 0, 50, 20, 70, 20, 70, 40, 50, 40), cp("Садовая 12\r\nпл.Речная 3\r\n")),
        "Numbers": (f(0, 1, 0, 0) + f(2, 25, 25, 5, 900), b"12\r\n"),
        "Street": (f(0, 1, 0, 0) + f(2, 5, 5, 10, -450), cp("ул. Садовая\r\n")),
    }
    seeds["odd_styles"] = pack(odd, 1, (2.0, 40, 20), ("-5", "x", "0,875"), picks, "садовая 12")
    seeds["empty"] = pack({}, 2)
    # The same cities in UTF-8, and one of them with its kinds not shown.
    utf8 = b"[Names]\nEncoding=UTF-8\n"
    for k, folder in enumerate(sys.argv[2:]):
        c = {n: (lyr, ppy.decode("cp1251").encode("utf-8")) for n, (lyr, ppy) in city(folder).items()}
        seeds["city%d_utf8" % k] = pack(c, 2, (0.0, 0, 0), ("", "", ""), picks, "sadovaya 1", utf8)
        seeds["city%d_utf8_no_kinds" % k] = pack(c, 1, (1.4, 300, 200), ("", "", ""), picks,
                                                 "садовая 1", utf8 + b"ShowKinds=false\n")
    # A German town's names, one of them malformed in the last layer, and a
    # map.ini whose encoding the load does not know.
    german = dict(odd)
    german["Roads"] = (odd["Roads"][0], "Улица Sendlinger Straße\r\nПлощадь Marien\r\nУлица Marienplatz\r\n".encode("utf-8"))
    german["Homes"] = (odd["Homes"][0], "Sendlinger Straße 25\r\nпл.Marien 3\r\n".encode("utf-8"))
    german["Street"] = (odd["Street"][0], "Löwengrube".encode("utf-8"))
    seeds["german_no_kinds"] = pack(german, 2, (2.0, 40, 20), ("", "", ""), picks,
                                    "sendlinger str. 25", utf8 + b"ShowKinds=false\n")
    broken = dict(german)
    broken["Street"] = (odd["Street"][0], b"L\xf6wengrube")
    seeds["german_malformed"] = pack(broken, 2, (2.0, 40, 20), ("", "", ""), picks, "loewengrube", utf8)
    seeds["bad_encoding"] = pack(german, 2, (2.0, 40, 20), ("", "", ""), picks, "x",
                                 b"[Names]\nEncoding=KOI8-R\n")
    for name, data in seeds.items():
        with open(os.path.join(out, name), "wb") as fh:
            fh.write(data)


main()
