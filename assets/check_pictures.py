#!/usr/bin/env python3
"""Flags pictures of the pack that are cut off at their edges or that would get a dark
ring when scaled.

A shape that reaches the edge of its picture is usually cut off there (a badge whose top
scallops lose their round tops, an outline with one side missing). Pictures that are meant
to run to their edges are listed in BLEED below with the edges and the reason; add yours
there.
A see-through pixel beside the drawing must carry the colour of a neighbour that shows
(gen/clear.py): one left black, as the SVG renderer leaves it, is mixed into the outline
by linear scaling.
Prints one line per problem and exits 1 if there was any. The pictures are read on a
process per core.

usage: check_pictures.py PACKDIR [--jobs N]
"""

import argparse
import concurrent.futures
import fnmatch
import os
import sys
import zlib

import numpy
from PIL import Image, UnidentifiedImageError

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen.clear import uncoloured  # noqa: E402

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


def read_rgba(path):
    """The picture as a rows x columns x RGBA array, or raises ValueError."""
    try:
        with Image.open(path) as picture:
            if picture.format != "PNG":
                raise ValueError("not a PNG")
            return numpy.array(picture.convert("RGBA"))
    except UnidentifiedImageError:
        raise ValueError("not a PNG")
    except (SyntaxError, zlib.error) as e:  # a damaged chunk or stream
        raise ValueError(str(e))


def touching(alpha):
    """The edges (top, bottom, left, right) on which an opaque pixel lies."""
    opaque = alpha >= OPAQUE
    sides = {"top": opaque[0], "bottom": opaque[-1], "left": opaque[:, 0], "right": opaque[:, -1]}
    return [side for side in ALL if sides[side].any()]


def cores():
    """The cores this process may run on (a taskset narrows them)."""
    try:
        return len(os.sched_getaffinity(0))
    except AttributeError:
        return os.cpu_count() or 1


def problems_of(pack, name):
    """The lines for one picture: none when it passes."""
    try:
        pixels = read_rgba(os.path.join(pack, name))
    except (OSError, ValueError) as e:
        return ["%s: unreadable: %s" % (name, e)]
    found = []
    edges = [e for e in touching(pixels[..., 3]) if e not in allowed(name)]
    if edges:
        found.append("%s: opaque at the %s edge of the picture (cut off? or list it in "
                     "BLEED in assets/check_pictures.py)" % (name, ", ".join(edges)))
    dark = uncoloured(pixels)
    if dark:
        found.append("%s: %d see-through pixels beside the drawing are not of its colour (black as "
                     "rendered?): scaled, its outline would get a dark ring; gen/clear.py colours them"
                     % (name, dark))
    return found


def check(pack, jobs=None):
    names = []
    for folder, _, files in sorted(os.walk(pack)):
        for f in sorted(files):
            if f.endswith(".png"):
                names.append(os.path.relpath(os.path.join(folder, f), pack).replace(os.sep, "/"))
    jobs = jobs or cores()
    if jobs == 1:
        found = [problems_of(pack, n) for n in names]
    else:
        # The largest first, so that no worker is left with a big picture at the end.
        def size(n):
            try:
                return os.path.getsize(os.path.join(pack, n))
            except OSError:
                return 0
        order = sorted(names, key=size, reverse=True)
        with concurrent.futures.ProcessPoolExecutor(max_workers=jobs) as pool:
            by_name = dict(zip(order, pool.map(problems_of, [pack] * len(order), order)))
        found = [by_name[n] for n in names]
    return [line for lines in found for line in lines]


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
