#!/usr/bin/env python3
"""The yardstick of the holes3d benchmark: the same work done with numpy, as one would write it.

Reads FOLDER/col.dm, sur.dm, ass.dm and zone.dm (the stand-in's Datamine files, as datamine_bench
writes them), merges the assay and zone intervals of each hole so that every boundary of both is
kept, desurveys every piece by the minimum curvature method (LENGTH, X, Y, Z and A0, B0 at the
middle, XSTART ... ZEND at the ends) and writes the columns to FOLDER/bha_numpy.bin.

Usage: python3 holes3d_numpy.py FOLDER [--check]
With --check it also reads FOLDER/bha.dm (holes3d's output) and prints the largest difference of
each numeric field, to show that both did the same work.

The benchmark's data is clean (no absent depths, no overlaps, a station at the collar of every
hole), so the checks holes3d makes on its input are left out here; the yardstick is the arithmetic
and the data movement.
"""
import struct
import sys

import numpy as np

DEG = np.pi / 180.0
ABSENT = -1.0e30


def read_dm(path):
    """The columns of a Datamine file of the stand-in (format 4), by field name."""
    data = open(path, "rb").read()
    if data[:8] != b"OXVDM004":
        raise SystemExit(path + ": not a file of the current format")
    count, rows, block_rows = struct.unpack_from("<IQI", data, 8)
    at = 24
    fields = []
    for _ in range(count):
        kind, flags, width, name_length = struct.unpack_from("<ccHH", data, at)
        at += 6
        name = data[at:at + name_length].decode()
        at += name_length
        size = width if kind == b"A" else 8
        default = data[at:at + size]
        at += size
        fields.append((name, kind == b"A", width, flags[0] & 1, default))
    at += 4  # the header's checksum
    block_rows = max(1, min(block_rows, rows))
    parts = {f[0]: [] for f in fields}
    for first in range(0, rows, block_rows):
        n = min(block_rows, rows - first)
        for name, alpha, width, implicit, _ in fields:
            if implicit:
                continue
            size = n * (width if alpha else 8)
            dtype = np.dtype("S%d" % width) if alpha else np.dtype("<f8")
            parts[name].append(np.frombuffer(data, dtype, n, at))
            at += size + 4
    columns = {}
    for name, alpha, width, implicit, default in fields:
        if implicit:
            dtype = np.dtype("S%d" % width) if alpha else np.dtype("<f8")
            columns[name] = np.full(rows, np.frombuffer(default, dtype)[0])
        else:
            columns[name] = np.concatenate(parts[name]) if parts[name] else np.empty(0)
    return columns


def unit_directions(bearing, dip):
    b, d = bearing * DEG, dip * DEG
    return np.sin(b) * np.cos(d), np.cos(b) * np.cos(d), -np.sin(d)


def sinc(x):
    with np.errstate(invalid="ignore", divide="ignore"):
        return np.where(np.abs(x) < 1e-3, 1 - x * x / 6 * (1 - x * x / 20), np.sin(x) / x)


def ratio_factor(x):
    with np.errstate(invalid="ignore", divide="ignore"):
        return np.where(np.abs(x) < 1e-3, 1 + x * x / 12 * (1 + x * x / 10), np.tan(x / 2) / (x / 2))


def dogleg(a, b):
    """The angle between unit directions a and b (tuples of x, y and z arrays)."""
    cx = a[1] * b[2] - a[2] * b[1]
    cy = a[2] * b[0] - a[0] * b[2]
    cz = a[0] * b[1] - a[1] * b[0]
    return np.arctan2(np.sqrt(cx * cx + cy * cy + cz * cz), a[0] * b[0] + a[1] * b[1] + a[2] * b[2])


def turned(a, b, beta, f):
    whole = sinc(beta)
    wa = (1 - f) * sinc((1 - f) * beta) / whole
    wb = f * sinc(f * beta) / whole
    return tuple(wa * a[k] + wb * b[k] for k in range(3))


def pick(v, i):
    return tuple(c[i] for c in v)


class Paths:
    """Every hole's minimum-curvature path: nodes at the stations, positions by cumulative chords."""

    def __init__(self, hole, at, bearing, dip, collars):
        order = np.lexsort((at, hole))
        self.hole, self.at, self.bearing = hole[order], at[order], bearing[order]
        self.t = unit_directions(self.bearing, dip[order])
        first = np.r_[True, self.hole[1:] != self.hole[:-1]]
        assert np.all(self.at[first] == 0), "the yardstick takes holes surveyed at the collar"
        self.last = np.r_[self.hole[1:] != self.hole[:-1], True]
        s = np.r_[0.0, np.diff(self.at)]
        s[first] = 0
        previous = np.r_[0, np.arange(len(at) - 1)]
        chords = self.chord(pick(self.t, previous), self.t, s, np.where(first, 1.0, s))
        # The position of each node: its collar plus the chords of its hole so far.
        start = np.maximum.accumulate(np.where(first, np.arange(len(at)), 0))
        self.p = []
        for k in range(3):
            total = np.cumsum(chords[k])
            self.p.append(collars[k][self.hole] + total - total[start])
        self.key_scale = (np.max(at) + 1e6) if len(at) else 1.0
        self.keys = self.hole * self.key_scale + self.at

    @staticmethod
    def chord(ta, tb, s, length):
        beta = dogleg(ta, tb)
        straight = (beta == 0) | (beta > np.pi - 1e-9)
        f = s / length
        t = turned(ta, tb, np.where(straight, 1.0, beta), f)
        half = s / 2 * ratio_factor(beta * f)
        return tuple(np.where(straight, s * ta[k], half * (ta[k] + t[k])) for k in range(3))

    def section(self, hole, depth):
        return np.searchsorted(self.keys, hole * self.key_scale + depth, "right") - 1

    def position(self, hole, depth):
        i = self.section(hole, depth)
        s = depth - self.at[i]
        inside = ~self.last[i] & (s > 0)
        j = np.minimum(i + 1, len(self.at) - 1)
        length = np.where(inside, self.at[j] - self.at[i], 1.0)
        ta = pick(self.t, i)
        along = self.chord(ta, pick(self.t, j), np.where(inside, s, 0.0), length)
        return tuple(self.p[k][i] + np.where(inside, along[k], s * ta[k]) for k in range(3))

    def direction(self, hole, depth):
        i = self.section(hole, depth)
        j = np.minimum(i + 1, len(self.at) - 1)
        inside = ~self.last[i] & (depth > self.at[i])
        length = np.where(inside, self.at[j] - self.at[i], 1.0)
        ta, tb = pick(self.t, i), pick(self.t, j)
        beta = dogleg(ta, tb)
        bends = inside & (beta != 0) & (beta <= np.pi - 1e-9)
        bent = turned(ta, tb, np.where(bends, beta, 1.0), (depth - self.at[i]) / length)
        t = tuple(np.where(bends, bent[k], ta[k]) for k in range(3))
        bearing = np.where(inside & (depth - self.at[i] > length / 2), self.bearing[j], self.bearing[i])
        horizontal = np.hypot(t[0], t[1])
        dip = np.arctan2(-t[2], horizontal) / DEG
        turned_bearing = np.arctan2(t[0], t[1]) / DEG
        turned_bearing = np.where(turned_bearing < 0, turned_bearing + 360, turned_bearing)
        return np.where(horizontal < 1e-9, bearing, turned_bearing), dip


def main():
    folder = sys.argv[1]
    col, sur = read_dm(folder + "/col.dm"), read_dm(folder + "/sur.dm")
    files = [read_dm(folder + "/ass.dm"), read_dm(folder + "/zone.dm")]
    ids = col["BHID"]
    by_id = np.argsort(ids, kind="stable")

    def hole_of(bhid):
        return by_id[np.searchsorted(ids[by_id], bhid)]

    collars = (col["XCOLLAR"], col["YCOLLAR"], col["ZCOLLAR"])
    paths = Paths(hole_of(sur["BHID"]), sur["AT"], sur["BRG"], sur["DIP"], collars)

    # Every boundary of both files, once per hole, in hole and depth order; a piece between two
    # neighbours is kept where a file covers it.
    scale = paths.key_scale
    holes = [hole_of(f["BHID"]) for f in files]
    bounds = np.unique(np.concatenate([np.concatenate([h * scale + f["FROM"], h * scale + f["TO"]])
                                       for h, f in zip(holes, files)]))
    piece_hole = np.floor(bounds[:-1] / scale).astype(np.int64)
    same_hole = piece_hole == np.floor(bounds[1:] / scale).astype(np.int64)
    low, high = bounds[:-1][same_hole], bounds[1:][same_hole]
    piece_hole = piece_hole[same_hole]
    covering = []
    for h, f in zip(holes, files):
        order = np.argsort(h * scale + f["FROM"], kind="stable")
        starts = (h * scale + f["FROM"])[order]
        r = np.searchsorted(starts, low, "right") - 1
        ok = (r >= 0) & ((h * scale + f["TO"])[order][np.maximum(r, 0)] > low)
        covering.append(np.where(ok, order[np.maximum(r, 0)], -1))
    keep = np.any(np.stack(covering) >= 0, axis=0)
    low, high, piece_hole = low[keep], high[keep], piece_hole[keep]
    covering = [c[keep] for c in covering]
    from_ = low - piece_hole * scale
    to = high - piece_hole * scale

    out = {"BHID": ids[piece_hole], "FROM": from_, "TO": to}
    for c, f in zip(covering, files):
        for name, values in f.items():
            if name in ("BHID", "FROM", "TO"):
                continue
            blank = b"" if values.dtype.kind == "S" else ABSENT
            out[name] = np.where(c >= 0, values[np.maximum(c, 0)], blank).astype(values.dtype)
    for k, name in enumerate(("XCOLLAR", "YCOLLAR", "ZCOLLAR")):
        out[name] = collars[k][piece_hole]
    middle = (from_ + to) / 2
    centre = paths.position(piece_hole, middle)
    bearing, dip = paths.direction(piece_hole, middle)
    start, end = paths.position(piece_hole, from_), paths.position(piece_hole, to)
    out.update({"LENGTH": to - from_, "X": centre[0], "Y": centre[1], "Z": centre[2], "A0": bearing, "B0": dip,
                "XSTART": start[0], "YSTART": start[1], "ZSTART": start[2], "XEND": end[0], "YEND": end[1],
                "ZEND": end[2]})
    with open(folder + "/bha_numpy.bin", "wb") as file:
        for values in out.values():
            values.tofile(file)

    if "--check" in sys.argv:
        theirs = read_dm(folder + "/bha.dm")
        print("records", len(from_), len(theirs["FROM"]))
        for name, values in out.items():
            if name not in theirs:
                continue
            if values.dtype.kind == "S":
                print(name, "same" if np.array_equal(np.char.rstrip(values), np.char.rstrip(theirs[name]))
                      else "DIFFERENT")
            else:
                print(name, np.max(np.abs(values - theirs[name])))


main()
