#!/usr/bin/env python3
"""Draws the program's icon: a garden fence crossed by the sawtooth path that the cipher writes
along. One set of shapes on a 32 x 32 grid gives the 16-colour PNGs, 32 x 32 and, for screens of
twice the density, 64 x 64, and 48 x 48 and 128 x 128 for desktop menus and software centres,
each rastered at its own size, the SVG, and the Windows icon: the 32 x 32 image as a 16-colour
bitmap, as Windows has always shown programs, 16 and 48 pixels for title bars, taskbars and
lists, and 64, 128 and 256 pixels for Explorer's larger views.

Run it from this folder after changing a shape; all the files it writes are committed."""

import struct
import zlib

# The 16 colours of the standard VGA palette, the only ones the PNG may use.
PALETTE = {
    "black": (0, 0, 0), "maroon": (128, 0, 0), "green": (0, 128, 0), "olive": (128, 128, 0),
    "navy": (0, 0, 128), "purple": (128, 0, 128), "teal": (0, 128, 128), "silver": (192, 192, 192),
    "gray": (128, 128, 128), "red": (255, 0, 0), "lime": (0, 255, 0), "yellow": (255, 255, 0),
    "blue": (0, 0, 255), "fuchsia": (255, 0, 255), "aqua": (0, 255, 255), "white": (255, 255, 255),
}
HEX = {name: "#%02x%02x%02x" % rgb for name, rgb in PALETTE.items()}

# Shapes, painted in order. Coordinates are pixel edges: a rect (x, y, w, h) covers pixels
# x .. x+w-1; polygons are filled by pixel centres.
PICKETS = [3, 11, 19, 26]
SHAPES = []
SHAPES.append(("rect", "green", (0, 27, 32, 5)))          # lawn
SHAPES.append(("rect", "lime", (0, 27, 32, 1)))
for x in PICKETS:                                          # pickets with pointed tops
    SHAPES.append(("poly", "black", [(x - 1, 29), (x - 1, 7), (x + 2.5, 2), (x + 6, 7), (x + 6, 29)]))
    SHAPES.append(("poly", "white", [(x, 28), (x, 7.5), (x + 2.5, 4), (x + 5, 7.5), (x + 5, 28)]))
    SHAPES.append(("rect", "silver", (x + 4, 8, 1, 20)))
for y in (11, 21):                                         # rails
    SHAPES.append(("rect", "black", (0, y - 1, 32, 4)))
    SHAPES.append(("rect", "olive", (0, y, 32, 2)))
# The sawtooth: down a column, back up to the top of the next.
SAW = [(2, 6), (9, 24), (9, 6), (16, 24), (16, 6), (23, 24), (23, 6), (30, 24)]
SHAPES.append(("line", "red", SAW))


def inside(poly, px, py):
    crossings = False
    for (x1, y1), (x2, y2) in zip(poly, poly[1:] + poly[:1]):
        if (y1 > py) != (y2 > py) and px < x1 + (py - y1) * (x2 - x1) / (y2 - y1):
            crossings = not crossings
    return crossings


def line_pixels(points, scale):
    points = [(x * scale, y * scale) for x, y in points]
    for (x1, y1), (x2, y2) in zip(points, points[1:]):
        steps = max(1, round(max(abs(x2 - x1), abs(y2 - y1))))
        for i in range(steps + 1):
            yield round(x1 + (x2 - x1) * i / steps), round(y1 + (y2 - y1) * i / steps)


# Rasters the shapes at scale times the grid: polygons and the line are sampled at the finer
# pixels rather than enlarged from the 32 x 32 raster, so their slopes stay smooth.
def raster(scale=1):
    size = round(32 * scale)
    width = max(1, round(2 * scale))
    pixels = [[None] * size for _ in range(size)]
    for kind, colour, geometry in SHAPES:
        if kind == "rect":
            x, y, w, h = geometry
            cells = [(i, j) for j in range(size) for i in range(size)
                     if x <= (i + .5) / scale < x + w and y <= (j + .5) / scale < y + h]
        elif kind == "poly":
            cells = [(i, j) for j in range(size) for i in range(size)
                     if inside(geometry, (i + .5) / scale, (j + .5) / scale)]
        else:
            cells = [(i, y) for x, y in line_pixels(geometry, scale) for i in range(x, x + width)]
        for i, j in cells:
            if 0 <= i < size and 0 <= j < size:
                pixels[j][i] = colour
    return pixels


def png_bytes(pixels):
    names = list(PALETTE)
    index = {name: k for k, name in enumerate(names)}
    transparent = len(names)  # one more entry, fully transparent, for the background
    raw = b"".join(b"\0" + bytes(transparent if p is None else index[p] for p in row)
                   for row in pixels)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(
            ">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    plte = b"".join(bytes(PALETTE[n]) for n in names) + b"\0\0\0"
    trns = b"\xff" * len(names) + b"\0"
    size = len(pixels)
    return (b"\x89PNG\r\n\x1a\n"
            + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 3, 0, 0, 0))
            + chunk(b"PLTE", plte) + chunk(b"tRNS", trns)
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def write_png(path, pixels):
    with open(path, "wb") as f:
        f.write(png_bytes(pixels))


# A 4-bit device-independent bitmap as an icon holds it: the header gives twice the height, for
# the colour rows and then the transparency mask, both bottom row first.
def bmp16_bytes(pixels):
    names = list(PALETTE)
    size = len(pixels)
    header = struct.pack("<IiiHHIIiiII", 40, size, 2 * size, 1, 4, 0, 0, 0, 0, 16, 0)
    palette = b"".join(bytes((b, g, r, 0)) for r, g, b in PALETTE.values())
    colours = b""
    mask = b""
    for row in reversed(pixels):
        indices = [0 if p is None else names.index(p) for p in row]
        line = bytes(indices[i] << 4 | indices[i + 1] for i in range(0, size, 2))
        colours += line + b"\0" * (-len(line) % 4)
        bits = 0
        for p in row:
            bits = bits << 1 | (p is None)
        line = bits.to_bytes(size // 8, "big")
        mask += line + b"\0" * (-len(line) % 4)
    return header + palette + colours + mask


def write_ico(path, images):
    directory = struct.pack("<HHH", 0, 1, len(images))
    offset = len(directory) + 16 * len(images)
    entries = data = b""
    for size, colours, bits, image in images:
        entries += struct.pack("<BBBBHHII", size % 256, size % 256, colours, 0, 1, bits, len(image),
                               offset + len(data))
        data += image
    with open(path, "wb") as f:
        f.write(directory + entries + data)


def write_svg(path):
    out = ['<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32" viewBox="0 0 32 32">',
           '  <title>Gartenzaun- und Sägezahn-Chiffre</title>']
    for kind, colour, geometry in SHAPES:
        if kind == "rect":
            x, y, w, h = geometry
            out.append(f'  <rect x="{x}" y="{y}" width="{w}" height="{h}" fill="{HEX[colour]}"/>')
        elif kind == "poly":
            points = " ".join(f"{x},{y}" for x, y in geometry)
            out.append(f'  <polygon points="{points}" fill="{HEX[colour]}"/>')
        else:
            points = " ".join(f"{x + 1},{y + .5}" for x, y in geometry)
            out.append(f'  <polyline points="{points}" fill="none" stroke="{HEX[colour]}" '
                       'stroke-width="1.6" stroke-linejoin="round" stroke-linecap="round"/>')
    out.append("</svg>")
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(out) + "\n")


if __name__ == "__main__":
    write_png("gartenzaun-32.png", raster())
    write_png("gartenzaun-64.png", raster(2))
    # The sizes the freedesktop icon theme asks of a menu (48) and of software centres (128).
    write_png("gartenzaun-48.png", raster(1.5))
    write_png("gartenzaun-128.png", raster(4))
    write_svg("gartenzaun.svg")
    # Windows asks for 16 and 48 pixels too, for title bars, taskbars and lists.
    write_ico("gartenzaun.ico", [(32, 16, 4, bmp16_bytes(raster()))]
              + [(round(32 * k), 0, 8, png_bytes(raster(k))) for k in (0.5, 1.5, 2, 4, 8)])
