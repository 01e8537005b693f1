#!/usr/bin/env python3
"""Writes the loader's seed corpus: hand-made edge cases of the layer file
formats. The tiny generated city (tarvelin-gen --buildings 10) is added by
scripts/make-fuzz-corpus.sh."""
import os
import struct
import sys

out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "corpus")
os.makedirs(out, exist_ok=True)
nan = float("nan")


def f(*vs):
    return struct.pack("<%df" % len(vs), *vs)


seeds = {
    "empty_layer.lyr": f(0, 0, 0, 0),
    "styles_and_kinds.lyr": f(2, 11460846, 255, -1, 65280, 0, 0, 5, 0, 1.5)
    + f(0, 3, 1, 1, 2, 3, 4, 5, 6)
    + f(1, 2, 0, 10, 20, 30, 40, 6.5)
    + f(2, 7, 8, 9, 450)
    + f(3)
    + f(256, 1, 0, 900.5, -2.5),
    "half_counts.lyr": f(0, 2.5, 0, 0, 0, 3.5, 0, 1, 1, 2, 2, 3, 3, 4, 4, 0, 0, 0),
    "nan_hide_flag.lyr": f(0, 1, nan, 0, 2, 1, 2, 3, 0),
    "negative_zero.lyr": f(-1, 1, -0.0, 0.25, 0, 0, 0),
    "truncated_points.lyr": f(0, 1, 0, 0, 0, 2e9, 0),
    "truncated_text.lyr": f(0, 1, 0, 0, 2, 1, 2),
    "bad_number.lyr": f(0, nan, 0, 0),
    "names_mixed_line_ends.ppy": b"a\r\nb\rc\n\nd\r\r\ne",
    "names_cp1251.ppy": "Садовая 12\r\nпл.Речная 3\r\n Школа\r\nКинотеатр \"Родина\"\r\n".encode("cp1251"),
    "names_nul.ppy": b"a\r\nb\x00c\r\n",
    "names_utf8.ppy": "\ufeffSendlinger Straße 25\r\nΟδός Αθηνάς 4\r\n銀座通り 6\r\nпл.Речная 3\r\n".encode("utf-8"),
    "names_utf8_malformed.ppy": b"Caf\xc3\xa9\r\nStra\xdfe\r\n\xe2\x82\r\n\xed\xa0\x80\r\n",
    "map_ini_names.ini": b"[Map]\nSource=OpenStreetMap\n\n[Names]\nEncoding=UTF-8\nShowKinds=false\n",
    "map_ini_bad_encoding.ini": b"\xef\xbb\xbf[Names]\r\nEncoding=KOI8-R\r\n",
}
for name, data in seeds.items():
    with open(os.path.join(out, name), "wb") as fh:
        fh.write(data)
