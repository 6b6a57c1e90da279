#!/usr/bin/env python3
"""Draws the program's icon, a signature card with a quill, as SVG and as PNGs of every
size the hicolor theme asks for, from one set of shapes, so that they never differ. Plain
Python, no image library. The drawn files are kept in the source tree, so that a build
needs no Python and the icons do not change under a packager.

    scripts/icon.py data/icons/hicolor
"""
import os
import struct
import sys
import zlib

NAME = "org.quillbox.Quillbox"
SIZE = 48  # the size the shapes are given in
PNG_SIZES = (16, 22, 24, 32, 48, 64, 128, 256)

# (kind, colour, geometry); later shapes lie over earlier ones.
SHAPES = [
    ("rect", "#3465a4", (2, 2, 44, 44, 8)),     # x, y, width, height, corner radius
    ("rect", "#ffffff", (9, 8, 28, 33, 2)),
    ("rect", "#888a85", (13, 13, 20, 2.5, 1)),
    ("rect", "#888a85", (13, 18, 16, 2.5, 1)),
    ("rect", "#888a85", (13, 23, 18, 2.5, 1)),
    ("rect", "#cc0000", (13, 29, 6, 2.5, 1)),   # the "-- " line
    ("rect", "#204a87", (13, 34, 14, 2.5, 1)),
    ("polygon", "#f57900", ((43, 5), (46, 8), (27, 33), (23, 34), (24, 30))),
    ("polygon", "#2e3436", ((24, 30), (27, 33), (23, 34))),
]


def svg():
    parts = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" '
             'viewBox="0 0 %d %d">' % (SIZE, SIZE, SIZE, SIZE)]
    for kind, colour, geometry in SHAPES:
        if kind == "rect":
            x, y, width, height, radius = geometry
            parts.append('  <rect x="%g" y="%g" width="%g" height="%g" rx="%g" fill="%s"/>'
                         % (x, y, width, height, radius, colour))
        else:
            points = " ".join("%g,%g" % point for point in geometry)
            parts.append('  <polygon points="%s" fill="%s"/>' % (points, colour))
    parts.append("</svg>")
    return "\n".join(parts) + "\n"


def inside_rect(px, py, geometry):
    x, y, width, height, radius = geometry
    if not (x <= px <= x + width and y <= py <= y + height):
        return False
    cx = min(max(px, x + radius), x + width - radius)
    cy = min(max(py, y + radius), y + height - radius)
    return (px - cx) ** 2 + (py - cy) ** 2 <= radius ** 2


def inside_polygon(px, py, points):
    inside = False
    for (x1, y1), (x2, y2) in zip(points, points[1:] + points[:1]):
        if (y1 > py) != (y2 > py) and px < x1 + (py - y1) * (x2 - x1) / (y2 - y1):
            inside = not inside
    return inside


def rgb(colour):
    return tuple(int(colour[i:i + 2], 16) for i in (1, 3, 5))


def png(size):
    samples = 4  # per side of a pixel
    scale = SIZE / size
    rows = []
    for row in range(size):
        line = bytearray([0])  # no filter
        for column in range(size):
            total = [0, 0, 0, 0]
            for sy in range(samples):
                for sx in range(samples):
                    px = (column + (sx + 0.5) / samples) * scale
                    py = (row + (sy + 0.5) / samples) * scale
                    found = None
                    for kind, colour, geometry in SHAPES:
                        test = inside_rect if kind == "rect" else inside_polygon
                        if test(px, py, geometry):
                            found = colour
                    if found:
                        r, g, b = rgb(found)
                        total[0] += r
                        total[1] += g
                        total[2] += b
                        total[3] += 255
            covered = total[3] // 255
            if covered:
                line += bytes([total[0] // covered, total[1] // covered, total[2] // covered,
                               total[3] // (samples * samples)])
            else:
                line += bytes(4)
        rows.append(bytes(line))

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data
                + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
            + chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b""))


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as out:
        out.write(data)


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: icon.py HICOLOR_FOLDER")
    theme = sys.argv[1]
    write(os.path.join(theme, "scalable", "apps", NAME + ".svg"), svg().encode("ascii"))
    for size in PNG_SIZES:
        write(os.path.join(theme, "%dx%d" % (size, size), "apps", NAME + ".png"), png(size))


if __name__ == "__main__":
    main()
