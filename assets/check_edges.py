#!/usr/bin/env python3
"""Flags pictures of the pack whose opaque pixels touch the edge of their canvas.

A shape that reaches the edge of its picture is usually cut off there (a badge whose top
scallops lose their round tops, an outline with one side missing). Pictures that are meant
to run to their edges are listed in BLEED below with the edges and the reason; add yours
there.
Prints one line per picture and exits 1 if there was any. The pictures are read on a
process per core: reading them is nearly all the time.

usage: check_edges.py PACKDIR [--jobs N]
"""

import argparse
import concurrent.futures
import fnmatch
import os
import struct
import sys
import zlib

ALL = ("top", "bottom", "left", "right")

# Pictures meant to run to their edges: (paths in the pack as shell patterns, the edges
# that may be opaque, why). Extend it for a picture of yours that bleeds on purpose.
BLEED = [
    ("*/bg.png", ALL, "backgrounds fill the screen or their panel"),
    ("black.png", ALL, "the black band over the top edge is a solid fill"),
    ("frame.png", ALL, "the photo border runs round the screen's edge"),
    ("flash.png", ALL, "the camera's flash is a solid fill over the whole screen"),
    ("levelUp/shade.png", ALL, "the shade dims the whole screen behind the panel"),
    ("Adloading/strip.png", ALL, "the loading bar's track, filled to its ends"),
    ("JavaSide/interstitial.png", ALL, "the placeholder advertisement fills the window"),
    ("SelectionHorse/carriage.png", ("left",), "the shaft reaches on to the pony"),
    ("SelectionRainBoo/rainbow.png", ("bottom",), "the rainbow's feet run down behind the clouds"),
    ("MakingBurger/counter.png", ALL, "the kitchen counter runs across the whole screen"),
    ("Spa/tub.png", ("bottom",), "the bath tub stands on the bottom edge of the screen"),
    ("Playing/garden.png", ALL, "the garden is the playing scene's background"),
    ("NailPolishApply/eyeclose.png", ("left", "right"), "the closed lids span the eye whites side to side"),
]

# Alpha from which a pixel counts as opaque: anti-aliased rims stay below it.
OPAQUE = 128


def allowed(name):
    """The edges on which the picture may be opaque."""
    edges = set()
    for pattern, sides, _ in BLEED:
        if fnmatch.fnmatch(name, pattern):
            edges.update(sides)
    return edges


def decode_png(path):
    """(width, height, channels, rows of every channel's values) of an 8-bit PNG, or raises
    ValueError."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    pos, idat, header = 8, [], None
    while pos + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat.append(body)
        elif kind == b"IEND":
            break
        pos += 12 + length
    if header is None:
        raise ValueError("no IHDR")
    width, height, depth, colour, _, _, interlace = header
    channels = {0: 1, 2: 3, 4: 2, 6: 4}.get(colour)
    if depth != 8 or channels is None or interlace:
        raise ValueError("not an 8-bit grey, RGB or RGBA picture without interlacing")
    raw = zlib.decompress(b"".join(idat))
    stride = width * channels
    rows, prev = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = prev[i]
            c = prev[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        prev = line
        rows.append(line)
    return width, height, channels, rows


def read_png(path):
    """(width, height, rows of alpha values) of an 8-bit PNG, or raises ValueError."""
    width, height, channels, rows = decode_png(path)
    if channels in (2, 4):
        return width, height, [row[channels - 1::channels] for row in rows]
    return width, height, [bytes([255]) * width for _ in rows]


def touching(path):
    """The edges (top, bottom, left, right) on which an opaque pixel lies."""
    width, height, alpha = read_png(path)
    edges = []
    if any(v >= OPAQUE for v in alpha[0]):
        edges.append("top")
    if any(v >= OPAQUE for v in alpha[-1]):
        edges.append("bottom")
    if any(row[0] >= OPAQUE for row in alpha):
        edges.append("left")
    if any(row[width - 1] >= OPAQUE for row in alpha):
        edges.append("right")
    return edges


def cores():
    """The cores this process may run on (a taskset narrows them)."""
    try:
        return len(os.sched_getaffinity(0))
    except AttributeError:
        return os.cpu_count() or 1


def problem_of(pack, name):
    """The line for one picture, or None when it passes."""
    try:
        edges = [e for e in touching(os.path.join(pack, name)) if e not in allowed(name)]
    except (OSError, ValueError, zlib.error) as e:
        return "%s: unreadable: %s" % (name, e)
    if edges:
        return ("%s: opaque at the %s edge of the picture (cut off? or list it in "
                "BLEED in assets/check_edges.py)" % (name, ", ".join(edges)))
    return None


def check(pack, jobs=None):
    names = []
    for folder, _, files in sorted(os.walk(pack)):
        for f in sorted(files):
            if f.endswith(".png"):
                names.append(os.path.relpath(os.path.join(folder, f), pack).replace(os.sep, "/"))
    jobs = jobs or cores()
    if jobs == 1:
        found = [problem_of(pack, n) for n in names]
    else:
        # The largest first, so that no worker is left with a big picture at the end.
        def size(n):
            try:
                return os.path.getsize(os.path.join(pack, n))
            except OSError:
                return 0
        order = sorted(names, key=size, reverse=True)
        with concurrent.futures.ProcessPoolExecutor(max_workers=jobs) as pool:
            by_name = dict(zip(order, pool.map(problem_of, [pack] * len(order), order)))
        found = [by_name[n] for n in names]
    return [p for p in found if p]


def main(argv):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("pack")
    ap.add_argument("--jobs", type=int, default=cores(), help="processes reading pictures (default: one a core)")
    opts = ap.parse_args(argv[1:])
    problems = check(opts.pack, max(1, opts.jobs))
    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
