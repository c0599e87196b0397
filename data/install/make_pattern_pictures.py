#!/usr/bin/python3
"""Draws the illustrations of the pattern-design form ("Design Blast Holes") into the installation
directory as 8-bit Windows bitmaps: the two grid types (pbh_grid_square.bmp, pbh_grid_triangle.bmp),
the hole lengths of the "Create Between" options (pbh_between_bench_top.bmp and
pbh_between_low_topo.bmp for the first option, pbh_topo_to_bench.bmp, pbh_two_surfaces.bmp) and
the numbering from a start hole (pbh_numbering.bmp). Run it from any directory; it writes beside
itself, byte for byte the same at every run. Standard library only."""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))

WHITE, BLACK, GREY, BROWN, BLUE, RED, GREEN, SAND = range(8)
PALETTE = [
    (255, 255, 255),  # background
    (0, 0, 0),  # outlines
    (128, 128, 128),  # bench levels
    (150, 90, 40),  # topography
    (0, 70, 200),  # holes
    (210, 30, 30),  # start hole, direction
    (0, 150, 60),  # blast perimeter
    (240, 225, 180),  # rock of the bench
]


class Picture:
    def __init__(self, width, height):
        self.width, self.height = width, height
        self.pixels = [[WHITE] * width for _ in range(height)]

    def dot(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y][x] = colour

    def line(self, x0, y0, x1, y1, colour, dashed=False):
        dx, dy = abs(x1 - x0), -abs(y1 - y0)
        sx, sy = (1 if x0 < x1 else -1), (1 if y0 < y1 else -1)
        err, step = dx + dy, 0
        while True:
            if not dashed or (step // 3) % 2 == 0:
                self.dot(x0, y0, colour)
            if (x0, y0) == (x1, y1):
                return
            step += 1
            e2 = 2 * err
            if e2 >= dy:
                err += dy
                x0 += sx
            if e2 <= dx:
                err += dx
                y0 += sy

    def polyline(self, points, colour, dashed=False):
        for (x0, y0), (x1, y1) in zip(points, points[1:]):
            self.line(x0, y0, x1, y1, colour, dashed)

    def disc(self, cx, cy, r, colour):
        for y in range(cy - r, cy + r + 1):
            for x in range(cx - r, cx + r + 1):
                if (x - cx) ** 2 + (y - cy) ** 2 <= r * r + r:
                    self.dot(x, y, colour)

    def fill_between(self, upper, lower, colour):
        """Fills each column from one surface (one y per column) down to another."""
        for x in range(self.width):
            for y in range(upper(x), lower(x) + 1):
                self.dot(x, y, colour)

    def hole(self, x, top, bottom):
        for y in range(top, bottom + 1):
            self.dot(x, y, BLUE)
            self.dot(x + 1, y, BLUE)

    def save(self, name):
        row = (self.width + 3) // 4 * 4
        body = b"".join(bytes(self.pixels[y]) + bytes(row - self.width) for y in reversed(range(self.height)))
        palette = b"".join(bytes((b, g, r, 0)) for r, g, b in PALETTE) + bytes(4 * (256 - len(PALETTE)))
        offset = 14 + 40 + len(palette)
        header = struct.pack("<2sIHHI", b"BM", offset + len(body), 0, 0, offset)
        info = struct.pack("<IiiHHIIiiII", 40, self.width, self.height, 1, 8, 0, len(body), 3780, 3780, 256, 0)
        with open(os.path.join(HERE, name), "wb") as out:
            out.write(header + info + palette + body)


def grid(name, staggered):
    """Holes laid in a blast perimeter: in rows and columns, or every other row shifted half a space."""
    p = Picture(89, 80)
    outline = [(8, 10), (80, 6), (84, 70), (12, 74), (8, 10)]
    p.polyline(outline, GREEN)
    for j, y in enumerate(range(18, 70, 12)):
        shift = 6 if staggered and j % 2 else 0
        for x in range(20 + shift, 76, 12):
            p.disc(x, y, 2, BLUE)
    p.save(name)


BENCH_TOP, BENCH_BASE, SUBDRILL = 24, 66, 76


def section(name, topography, lower=None, from_bench_top=False):
    """A bench in section: the rock below the topography, the bench top and base, and the holes from
    where they are collared to the subdrill below the base (or down to a lower surface)."""
    p = Picture(97, 89)
    p.fill_between(topography, (lambda x: BENCH_BASE) if lower is None else lower, SAND)
    p.line(0, BENCH_TOP, 96, BENCH_TOP, GREY, dashed=True)
    p.line(0, BENCH_BASE, 96, BENCH_BASE, GREY)
    p.polyline([(x, topography(x)) for x in range(97)], BROWN)
    if lower is not None:
        p.polyline([(x, lower(x)) for x in range(97)], BLACK)
    for x in range(12, 90, 14):
        top = max(BENCH_TOP, topography(x)) if from_bench_top else topography(x)
        bottom = SUBDRILL if lower is None else lower(x)
        p.hole(x, top, bottom)
    p.save(name)


def numbering(name):
    """Holes numbered from a start hole column by column, up one and down the next, along the
    direction; beside it the directions 0, 90, 180 and 270."""
    p = Picture(281, 104)
    columns, rows = range(20, 200, 30), range(84, 10, -24)
    for i, x in enumerate(columns):
        ys = list(rows) if i % 2 == 0 else list(reversed(rows))
        p.polyline([(x, ys[0]), (x, ys[-1])], GREY)
        if i + 1 < len(columns):
            p.line(x, ys[-1], x + 30, ys[-1], GREY)
        for y in ys:
            p.disc(x, y, 3, BLUE)
    p.disc(columns[0], rows[0], 5, RED)
    # The direction: from the start hole along the rows.
    p.line(20, 99, 190, 99, RED)
    p.polyline([(184, 95), (190, 99), (184, 103)], RED)
    # The compass: 0 to the east of the start, then 90, 180, 270.
    cx, cy = 245, 52
    for dx, dy in ((1, 0), (0, -1), (-1, 0), (0, 1)):
        p.line(cx, cy, cx + 26 * dx, cy + 26 * dy, BLACK)
    p.line(cx, cy, cx + 30, cy, RED)
    p.polyline([(cx + 24, cy - 5), (cx + 30, cy), (cx + 24, cy + 5)], RED)
    p.disc(cx, cy, 3, RED)
    p.save(name)


def main():
    grid("pbh_grid_square.bmp", staggered=False)
    grid("pbh_grid_triangle.bmp", staggered=True)
    section("pbh_between_bench_top.bmp", lambda x: 12 + x // 16, from_bench_top=True)
    section("pbh_between_low_topo.bmp", lambda x: 10 + x * 2 // 5, from_bench_top=True)
    section("pbh_topo_to_bench.bmp", lambda x: 30 - abs(x - 40) // 4)
    section("pbh_two_surfaces.bmp", lambda x: 16 + x // 12, lower=lambda x: 58 + x // 14)
    numbering("pbh_numbering.bmp")


if __name__ == "__main__":
    main()
