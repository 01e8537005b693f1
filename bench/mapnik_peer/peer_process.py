"""One Mapnik render as its own process, from start to the PNG written: what
a user who renders a view with Mapnik's Python binding waits for.

    /usr/bin/python3 peer_process.py MAP.xml WIDTH HEIGHT MINX MINY MAXX MAXY OUT.png
"""

import sys

import mapnik


def main():
    xml, width, height = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
    box = mapnik.Box2d(*(float(v) for v in sys.argv[4:8]))
    m = mapnik.Map(width, height)
    mapnik.load_map(m, xml, True)
    m.zoom_to_box(box)
    mapnik.render_to_file(m, sys.argv[8], "png32")


if __name__ == "__main__":
    main()
