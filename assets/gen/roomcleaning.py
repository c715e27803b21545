"""Room cleaning: the princess's bedroom "RoomCleaning.csb" with papers, dirt, brushes and two
messy boxes; the dustbin "RoomDustDrop.csb", the window flower "Roomflower.csb", the close-ups
"RoomPencilBoxFill.csb" and "RoomFlowerBox.csb", and the scene's sounds.

The game drags the papers and brushes, fades the dirt, moves the girl and shows or hides the
boxes, so no timeline touches those properties: papers and boxes pulse by scale and rotation,
and each brush is a sized node (what the game moves and hit-tests) whose picture child slides
in and wiggles."""

import math
import random

from . import audio
from .common import H, OUTLINE, W, Y, circle, ellipse, group, heart_path, outlined, path, raised, rect, star, svg
from .layout import animation, instance, layout, node, sprite
from .shared import check, chime, pulse, tr, whoosh, wiggle

FLOOR = 330  # where the wall meets the floor, in layout y

# Rest places the game also knows: papers, brushes (with their release anchors).
PAPERS = [(419.75, 168.8), (335.73, 222.02), (198.3, 160.87), (93.37, 190.15)]
BRUSH_REST = [(698.62, 19.1), (614.41, 315.02), (611.29, 106)]
BRUSH_ANCHOR = [[0.49, 0], [0.5, 1], [0.5, 0.5]]
BRUSH_SIZE = [(84, 176), (150, 104), (124, 96)]
# The dirt: web under the hint hand at (319.5, 559), dust under (363, 188.5), two mud puddles.
SPOTS = [(320, 468), (363, 176), (540, 252), (842, 176)]
SPOT_SIZE = [(150, 112), (150, 76), (128, 70), (128, 70)]
DUSTBIN = (706.5, 126)  # under the hint hand at (706.5, 224.5)
DUSTBIN_SIZE = (120, 128)
SHELF_Y = 446
BOXES = [(470, SHELF_Y), (600, SHELF_Y)]  # messy pencil box, messy flower vase (tidy ones alike)
GIRL_DOOR = (878.71, 329.14)
GIRL_START = (GIRL_DOOR[0] + 1100, GIRL_DOOR[1])  # outside, where she walks out to
CLOSEUP = (480, 330)

P = "RoomCleaning/"


# ---- pictures ---------------------------------------------------------------------------------


def room():
    body = [rect(0, 0, W, Y(FLOOR), fill="cream")]
    for x in range(18, W, 64):  # soft wallpaper stripes with little hearts
        body.append(rect(x, 0, 22, Y(FLOOR), fill="lilac", extra='opacity="0.45"'))
    for i, x in enumerate(range(61, W, 64)):
        for y in range(40 + (i % 2) * 45, Y(FLOOR) - 20, 90):
            body.append(path(heart_path(x, y, 6), fill="blush"))
    # floor boards, wider towards the front
    body.append(rect(0, Y(FLOOR), W, FLOOR, fill="peach"))
    rows = [Y(FLOOR), 350, 392, 442, 500, 566, 640]
    rnd = random.Random(5)
    for i, (a, b) in enumerate(zip(rows, rows[1:])):
        body.append(path("M0,%g H%d" % (b, W), stroke="caramel", width=2.5, extra='opacity="0.55"'))
        off = rnd.uniform(0, 200)
        for x in range(int(off), W, 230 + 20 * i):
            body.append(path("M%g,%g V%g" % (x, a + 3, b - 3), stroke="caramel", width=2.5, extra='opacity="0.55"'))
    # rug
    body.append(ellipse(470, Y(150), 250, 66, fill="lilac", stroke=OUTLINE, width=3))
    body.append(ellipse(470, Y(150), 226, 52, stroke="plum", width=4, extra='stroke-dasharray="2 14"'))
    # skirting board
    body.append(rect(-10, Y(FLOOR) - 14, W + 20, 18, 6, fill="cloud", stroke=OUTLINE, width=3))
    body += window(60, 40, 180, 160)
    body += bed()
    body += shelf()
    body += wall_picture(715, 140)
    body += door(792, 78, 156, 232)
    return svg(W, H, body)


def window(x, y, w, h):
    body = [rect(x - 8, y - 8, w + 16, h + 16, 22, fill="cloud", stroke=OUTLINE, width=4),
            rect(x, y, w, h, 16, fill="sky", stroke=OUTLINE, width=3),
            circle(x + w - 40, y + 38, 20, fill="sunflower", stroke=OUTLINE, width=3),
            group([ellipse(x + 62, y + 70, 34, 14, fill="cloud"), circle(x + 50, y + 62, 15, fill="cloud"),
                   circle(x + 72, y + 58, 18, fill="cloud")]),
            path("M%g,%g Q%g,%g %g,%g Q%g,%g %g,%g" % (x, y + h - 30, x + 40, y + h - 55, x + 90, y + h - 34,
                                                      x + 140, y + h - 56, x + w, y + h - 36), fill="mint"),
            rect(x + w / 2 - 5, y, 10, h, 3, fill="cloud", stroke=OUTLINE, width=2.5),
            rect(x, y + h / 2 - 5, w, 10, 3, fill="cloud", stroke=OUTLINE, width=2.5),
            rect(x - 18, y + h + 4, w + 36, 14, 6, fill="caramel", stroke=OUTLINE, width=3)]
    # curtains, tied back
    for side in (-1, 1):
        cx = x - 14 if side < 0 else x + w + 14
        d = ("M%g,%g Q%g,%g %g,%g Q%g,%g %g,%g L%g,%g Q%g,%g %g,%g Z" % (
            cx - 22 * side, y - 22, cx + 26 * side, y + 40, cx + 8 * side, y + 96,
            cx + 30 * side, y + 140, cx + 10 * side, y + h - 6,
            cx - 30 * side, y + h - 6, cx - 40 * side, y + 80, cx - 22 * side, y - 22))
        body.append(path(d, fill="rose", stroke=OUTLINE, width=3))
        body.append(path("M%g,%g Q%g,%g %g,%g" % (cx - 20 * side, y + 10, cx - 12 * side, y + 70,
                                                  cx - 20 * side, y + h - 14), stroke="berry", width=2.5))
        body.append(circle(cx + 6 * side, y + 96, 7, fill="sunflower", stroke=OUTLINE, width=2.5))
    body.append(rect(x - 50, y - 30, w + 100, 12, 6, fill="caramel", stroke=OUTLINE, width=3))
    return body


def bed():
    body = [rect(22, 232, 64, 168, 26, fill="caramel", stroke=OUTLINE, width=4),      # headboard
            circle(54, 270, 12, fill="blush", stroke=OUTLINE, width=2.5),
            path(heart_path(54, 271, 6), fill="berry"),
            rect(272, 300, 40, 96, 16, fill="caramel", stroke=OUTLINE, width=4),     # foot board
            rect(40, 348, 272, 34, 12, fill="caramel", stroke=OUTLINE, width=4),     # frame
            rect(46, 380, 16, 18, 5, fill="cocoa"), rect(290, 380, 16, 18, 5, fill="cocoa"),
            rect(52, 306, 240, 48, 20, fill="cloud", stroke=OUTLINE, width=4),       # mattress
            ellipse(100, 306, 42, 22, fill="cloud", stroke=OUTLINE, width=3.5),      # pillow
            path("M140,300 Q200,288 284,296 Q300,298 300,316 L300,352 Q300,362 288,362 L150,362 "
                 "Q136,362 134,348 Z", fill="rose", stroke=OUTLINE, width=4)]            # blanket
    for x, y in ((170, 318), (210, 336), (250, 314), (280, 340), (160, 346), (236, 352)):
        body.append(circle(x, y, 5, fill="blush"))
    body.append(path("M140,300 Q150,326 146,350", stroke="berry", width=2.5))
    return body


def shelf():
    y = Y(SHELF_Y)
    return [path("M420,%g V%g Q420,%g 440,%g" % (y + 8, y + 34, y + 14, y + 14), stroke=OUTLINE, width=7),
            path("M650,%g V%g Q650,%g 630,%g" % (y + 8, y + 34, y + 14, y + 14), stroke=OUTLINE, width=7),
            path("M420,%g V%g Q420,%g 440,%g" % (y + 8, y + 34, y + 14, y + 14), stroke="caramel", width=3),
            path("M650,%g V%g Q650,%g 630,%g" % (y + 8, y + 34, y + 14, y + 14), stroke="caramel", width=3),
            rect(398, y, 276, 14, 6, fill="caramel", stroke=OUTLINE, width=3)]


def wall_picture(cx, cy):
    return [rect(cx - 40, cy - 34, 80, 68, 14, fill="sunflower", stroke=OUTLINE, width=3),
            rect(cx - 30, cy - 24, 60, 48, 8, fill="sky", stroke=OUTLINE, width=2.5),
            path("M%g,%g Q%g,%g %g,%g Q%g,%g %g,%g Z" % (cx - 30, cy + 24, cx - 10, cy - 2, cx + 4, cy + 10,
                                                       cx + 18, cy - 4, cx + 30, cy + 24), fill="leaf"),
            circle(cx + 14, cy - 10, 7, fill="cloud")]


def door(x, y, w, h):
    return [rect(x - 10, y - 10, w + 20, h + 10, 20, fill="cloud", stroke=OUTLINE, width=4),
            rect(x, y, w, h, 14, fill="caramel", stroke=OUTLINE, width=4),
            rect(x + 18, y + 18, w - 36, h * 0.38, 12, stroke=OUTLINE, width=2.5, fill="#D59C70"),
            rect(x + 18, y + 30 + h * 0.38, w - 36, h * 0.42, 12, stroke=OUTLINE, width=2.5, fill="#D59C70"),
            path(heart_path(x + w / 2, y + 18 + h * 0.19, 14), fill="blush", stroke=OUTLINE, width=2.5),
            circle(x + 22, y + h * 0.55, 9, fill="sunflower", stroke=OUTLINE, width=3)]


def crumple(w, h, fill, line, seed):
    rnd = random.Random(seed)
    cx, cy, n = w / 2, h / 2 + 2, 11
    pts = []
    for i in range(n):
        a = 2 * math.pi * i / n + rnd.uniform(-0.12, 0.12)
        r = rnd.uniform(0.82, 1.0)
        pts.append((cx + math.cos(a) * (w / 2 - 5) * r, cy + math.sin(a) * (h / 2 - 6) * r))
    d = "M" + " L".join("%g,%g" % p for p in pts) + " Z"
    body = [path(d, fill=OUTLINE, extra='transform="translate(0,3)"'), path(d, fill=fill, stroke=OUTLINE, width=3)]
    for _ in range(4):  # creases
        a = rnd.uniform(0, 2 * math.pi)
        x1, y1 = cx + math.cos(a) * rnd.uniform(4, 14), cy + math.sin(a) * rnd.uniform(4, 10)
        x2, y2 = cx + math.cos(a) * (w / 2 - 12), cy + math.sin(a) * (h / 2 - 12)
        body.append(polyline_path([(x1, y1), ((x1 + x2) / 2 + rnd.uniform(-5, 5), (y1 + y2) / 2 + rnd.uniform(-5, 5)),
                                   (x2, y2)], line))
    body.append(path("M%g,%g Q%g,%g %g,%g" % (cx - w * 0.3, cy - h * 0.12, cx - w * 0.22, cy - h * 0.3,
                                              cx - w * 0.05, cy - h * 0.34), stroke="cloud", width=3,
                     extra='opacity="0.7"'))
    return svg(w, h, body)


def polyline_path(pts, colour):
    return path("M" + " L".join("%g,%g" % p for p in pts), stroke=colour, width=2.2)


PAPER_LOOKS = [("paper", "sky"), ("blush", "rose"), ("butter", "sunflower"), ("mint", "leaf")]
PAPER_W, PAPER_H = 80, 70


def web():
    w, h = SPOT_SIZE[0]
    cx, cy = w / 2, 48
    rx, ry = w / 2 - 4, h / 2 - 4
    body = [ellipse(cx, h / 2, rx, ry, fill="stone", extra='opacity="0.55"')]
    spokes = [math.radians(a) for a in (-170, -130, -95, -60, -20, 15, 60, 100, 140, 175)]

    def inside(x, y):
        return ((x - cx) / rx) ** 2 + ((y - h / 2) / ry) ** 2 <= 0.94

    for a in spokes:
        # Each thread runs out to the grey patch's rim, so the web stays inside the picture.
        length = 70
        while not inside(cx + math.cos(a) * length, cy + math.sin(a) * length * 0.94):
            length -= 1
        body.append(path("M%g,%g L%g,%g" % (cx, cy, cx + math.cos(a) * length, cy + math.sin(a) * length * 0.94),
                         stroke="cocoa", width=2.2))
    for r in (12, 24, 35, 44):
        pts = [(cx + math.cos(a) * r, cy + math.sin(a) * r * 0.9) for a in spokes]
        d = "M%g,%g" % pts[0]
        for p, q in zip(pts, pts[1:] + pts[:1]):
            mx, my = (p[0] + q[0]) / 2, (p[1] + q[1]) / 2
            d += " Q%g,%g %g,%g" % (mx + (cx - mx) * 0.12, my + (cy - my) * 0.12, q[0], q[1])
        body.append(path(d, stroke="cocoa", width=2))
    # a small spider on its thread
    sy = cy + 46
    body.append(path("M%g,%g V%g" % (cx + 36, cy + 10, sy - 6), stroke="cocoa", width=1.8))
    for s in (-1, 1):
        for k in range(3):
            body.append(path("M%g,%g q%g,%g %g,%g" % (cx + 36, sy, s * 9, -6 + k * 5, s * 13, 2 + k * 4),
                             stroke="cocoa", width=2.2))
    body += [circle(cx + 36, sy, 8, fill="cocoa"), circle(cx + 33, sy - 2, 2.2, fill="cloud"),
             circle(cx + 39, sy - 2, 2.2, fill="cloud")]
    return svg(w, h, body)


def dust_pile():
    w, h = SPOT_SIZE[1]
    rnd = random.Random(9)
    blobs = [ellipse(w / 2, h / 2 + 8, w / 2 - 8, h / 2 - 14, fill="caramel")]
    for _ in range(9):
        blobs.append(circle(rnd.uniform(28, w - 28), rnd.uniform(24, h - 24), rnd.uniform(12, 20), fill="caramel"))
    body = [group(blobs, extra='opacity="0.9"')]
    for _ in range(14):
        body.append(circle(rnd.uniform(24, w - 24), rnd.uniform(20, h - 16), rnd.uniform(2, 4), fill="cocoa"))
    for _ in range(4):
        x = rnd.uniform(30, w - 30)
        body.append(path("M%g,%g q6,-10 12,-2 q6,8 12,-2" % (x, rnd.uniform(30, h - 20)), stroke="cocoa", width=2))
    return svg(w, h, body)


def mud(seed):
    w, h = SPOT_SIZE[2]
    rnd = random.Random(seed)
    n = 12
    pts = []
    for i in range(n):
        a = 2 * math.pi * i / n
        r = rnd.uniform(0.7, 1.0)
        pts.append((w / 2 + math.cos(a) * (w / 2 - 16) * r, h / 2 + math.sin(a) * (h / 2 - 12) * r))
    d = "M%g,%g" % pts[0]
    for p, q in zip(pts, pts[1:] + pts[:1]):
        d += " Q%g,%g %g,%g" % (p[0], p[1], (p[0] + q[0]) / 2, (p[1] + q[1]) / 2)
    body = [path(d + " Z", fill="caramel")]
    for _ in range(4):  # darker clumps inside the puddle
        body.append(ellipse(rnd.uniform(w * 0.3, w * 0.7), rnd.uniform(h * 0.35, h * 0.65), rnd.uniform(10, 18),
                            rnd.uniform(6, 10), fill="cocoa", extra='opacity="0.45"'))
    for _ in range(6):
        a = rnd.uniform(0, 2 * math.pi)
        body.append(circle(w / 2 + math.cos(a) * (w / 2 - 8), h / 2 + math.sin(a) * (h / 2 - 6), rnd.uniform(3, 6),
                           fill="caramel"))
    return svg(w, h, body)


def feather_duster():
    w, h = BRUSH_SIZE[0]
    cx = w / 2
    feathers = []
    # Fanned no wider than the picture, outline included.
    for a, col in ((-23, "plum"), (23, "ocean"), (-12, "sunflower"), (12, "leaf"), (0, "rose")):
        feathers.append((a, col))
    shapes = [rect(cx - 7, 86, 14, h - 92, 7, fill="caramel")]
    for a, col in feathers:
        shapes.append(ellipse(cx, 52, 15, 44, fill=col, extra='transform="rotate(%g %g 92)"' % (a, cx)))
    body = [outlined(shapes, 3)]
    for a, _ in feathers:
        body.append(path("M%g,92 V22" % cx, stroke="cloud", width=2, extra='opacity="0.6" transform="rotate(%g %g 92)"'
                         % (a, cx)))
    body += [rect(cx - 11, 86, 22, 16, 6, fill="berry", stroke=OUTLINE, width=3),
             circle(cx, h - 12, 6, fill="sunflower", stroke=OUTLINE, width=2.5)]
    return svg(w, h, body)


def hand_brush():
    w, h = BRUSH_SIZE[1]
    shapes = [rect(10, 22, 96, 40, 16, fill="caramel"), rect(96, 30, 48, 22, 11, fill="caramel")]
    bristles = [rect(16 + i * 11, 56, 10, 38, 5, fill="butter") for i in range(8)]
    body = [outlined(bristles, 3), outlined(shapes, 3.5),
            path("M22,42 H92", stroke="cocoa", width=2.2, extra='opacity="0.6"'),
            circle(130, 41, 5, fill="cream", stroke=OUTLINE, width=2),
            path("M20,30 Q40,26 60,28", stroke="cloud", width=3, extra='opacity="0.5"')]
    return svg(w, h, body)


def sponge():
    w, h = BRUSH_SIZE[2]
    body = [rect(10, 30, 104, 60, 20, fill=OUTLINE, extra='transform="translate(0,3)"'),
            rect(10, 30, 104, 60, 20, fill="sunflower", stroke=OUTLINE, width=3.5),
            rect(10, 30, 104, 20, 10, fill="leaf", stroke=OUTLINE, width=3)]
    for x, y, r in ((34, 66, 5), (58, 74, 4), (84, 64, 6), (98, 80, 3.5), (26, 82, 3.5), (70, 60, 3)):
        body.append(circle(x, y, r, fill="apricot"))
    for x, y, r in ((30, 18, 9), (52, 10, 6), (100, 16, 8)):
        body.append(circle(x, y, r, fill="cloud", stroke="ocean", width=2))
        body.append(circle(x - r * 0.35, y - r * 0.35, r * 0.25, fill="sky"))
    for x, y in ((76, 14), (114, 44)):
        body.append(path("M%g,%g Q%g,%g %g,%g Q%g,%g %g,%g Z" % (x, y - 10, x + 8, y + 2, x, y + 6, x - 8, y + 2,
                                                               x, y - 10), fill="sky", stroke="ocean", width=2))
    return svg(w, h, body)


BIN_W, BIN_H = 120, 110


def bin_front():
    w, h = BIN_W, BIN_H
    body = [path("M8,14 H112 L100,100 Q98,108 88,108 H32 Q22,108 20,100 Z", fill="leaf", stroke=OUTLINE, width=4),
            path("M36,30 L40,92 M60,30 V94 M84,30 L80,92", stroke="fern", width=5, extra='opacity="0.7"'),
            rect(2, 4, 116, 18, 9, fill="cloud", stroke=OUTLINE, width=4),
            circle(44, 54, 6, fill="ink"), circle(76, 54, 6, fill="ink"),
            circle(46, 52, 2, fill="cloud"), circle(78, 52, 2, fill="cloud"),
            circle(34, 66, 6, fill="cheek", extra='opacity="0.8"'), circle(86, 66, 6, fill="cheek",
                                                                        extra='opacity="0.8"'),
            path("M50,66 Q60,76 70,66", stroke=OUTLINE, width=3),
            path("M14,10 Q40,6 64,8", stroke="cloud", width=3, extra='opacity="0.5"')]
    return svg(w, h, body)


def bin_back():
    return svg(112, 30, [ellipse(56, 17, 52, 12, fill="fern", stroke=OUTLINE, width=3)])


# Messy and tidy boxes on the shelf (anchored at their bottom centre).
def pencil_colours():
    return ["cherry", "sunflower", "leaf", "ocean"]


def pencil(colour, w=62, h=200, angle=0):
    """A jumbo pencil, point up, drawn in its own w x h box."""
    cx = w / 2
    shapes = [rect(4, 40, w - 8, h - 52, 10, fill=colour),
              path("M4,46 L%g,4 L%g,46 Z" % (cx, w - 4), fill="peach"),
              rect(4, h - 26, w - 8, 22, 9, fill="blush")]
    body = [outlined(shapes, 3),
            path("M%g,4 L%g,18 L%g,18 Z" % (cx, cx - 7, cx + 7), fill=colour, stroke=OUTLINE, width=2),
            path("M4,46 Q%g,52 %g,46" % (cx, w - 4), stroke=OUTLINE, width=2.5),
            rect(4, h - 34, w - 8, 8, 2, fill="stone", stroke=OUTLINE, width=2),
            path("M%g,52 V%g" % (cx - 10, h - 40), stroke="cloud", width=4, extra='opacity="0.5"'),
            path("M%g,52 V%g" % (cx + 10, h - 40), stroke=OUTLINE, width=2, extra='opacity="0.35"')]
    return body


def small_pencil(x, y, colour, angle, s=0.42):
    return group(pencil(colour), "translate(%g,%g) rotate(%g) scale(%g) translate(-31,-100)" % (x, y, angle, s))


def box_body(w, h, top):
    return [rect(6, top, w - 12, h - top - 4, 14, fill=OUTLINE, extra='transform="translate(0,3)"'),
            rect(6, top, w - 12, h - top - 4, 14, fill="berry", stroke=OUTLINE, width=3.5),
            rect(6, top, w - 12, 16, 8, fill="rose", stroke=OUTLINE, width=3),
            path(heart_path(w / 2, top + (h - top) / 2 + 6, 9), fill="blush", stroke=OUTLINE, width=2)]


def messy_pencils():
    w, h = 130, 100
    cols = pencil_colours()
    # Tipped over, but inside the picture: the top two lean lower, the fallen two lie higher.
    body = [small_pencil(40, 44, cols[1], -38), small_pencil(86, 40, cols[2], 30)]
    body += box_body(w, h, 52)
    body += [small_pencil(40, 82, cols[0], -100, 0.3), small_pencil(92, 84, cols[3], 78, 0.3)]
    return svg(w, h, body)


def tidy_pencils():
    w, h = 130, 100
    cols = pencil_colours()
    body = [small_pencil(36 + i * 19, 40, col, 0, 0.36) for i, col in enumerate(cols)]
    body += box_body(w, h, 52)
    body.append(star(w - 22, 20, 12, 5, "sunflower", OUTLINE, 2))
    return svg(w, h, body)


FLOWER_LOOKS = [("berry", "tulip"), ("cloud", "daisy"), ("plum", "bell")]


def flower(colour, kind, w=90, h=200):
    """A long-stemmed flower, head up, in its own w x h box."""
    cx = w / 2
    stem = [path("M%g,60 Q%g,130 %g,%g" % (cx, cx - 6, cx, h - 6), stroke=OUTLINE, width=11),
            path("M%g,60 Q%g,130 %g,%g" % (cx, cx - 6, cx, h - 6), stroke="leaf", width=5.5)]
    leaves = [path("M%g,130 Q%g,104 %g,112 Q%g,130 %g,130 Z" % (cx - 3, cx - 34, cx - 40, cx - 22, cx - 3),
                   fill="leaf", stroke=OUTLINE, width=3),
              path("M%g,150 Q%g,124 %g,132 Q%g,150 %g,150 Z" % (cx + 2, cx + 34, cx + 40, cx + 22, cx + 2),
                   fill="fern", stroke=OUTLINE, width=3)]
    if kind == "tulip":
        head = [path("M%g,60 Q%g,58 %g,22 L%g,36 L%g,10 L%g,36 L%g,22 Q%g,58 %g,60 Z" % (
            cx, cx - 30, cx - 28, cx - 14, cx, cx + 14, cx + 28, cx + 30, cx), fill=colour, stroke=OUTLINE, width=3),
            path("M%g,30 Q%g,44 %g,54" % (cx - 16, cx - 18, cx - 8), stroke="cloud", width=3, extra='opacity="0.5"')]
    elif kind == "daisy":
        petals = [ellipse(cx + math.cos(a) * 20, 38 + math.sin(a) * 20, 12, 8, fill=colour,
                          extra='transform="rotate(%g %g %g)"' % (math.degrees(a), cx + math.cos(a) * 20,
                                                                  38 + math.sin(a) * 20))
                  for a in [i * math.pi / 4 for i in range(8)]]
        head = [outlined(petals, 3), circle(cx, 38, 13, fill="sunflower", stroke=OUTLINE, width=3)]
    else:
        head = [path("M%g,20 Q%g,20 %g,54 L%g,46 L%g,58 L%g,46 L%g,58 L%g,46 L%g,54 Q%g,20 %g,20 Z" % (
            cx, cx - 26, cx - 26, cx - 17, cx - 9, cx, cx + 9, cx + 17, cx + 26, cx + 26, cx),
            fill=colour, stroke=OUTLINE, width=3),
            path("M%g,8 V20" % cx, stroke=OUTLINE, width=6), path("M%g,8 V20" % cx, stroke="leaf", width=3)]
    return stem + leaves + head


def small_flower(x, y, colour, kind, angle, s=0.4):
    return group(flower(colour, kind), "translate(%g,%g) rotate(%g) scale(%g) translate(-45,-100)" % (x, y, angle, s))


def vase(w, h, tipped=False):
    body = path("M%g,%g Q%g,%g %g,%g Q%g,%g %g,%g Q%g,%g %g,%g Q%g,%g %g,%g Z" % (
        w * 0.34, 0, w * 0.26, h * 0.24, w * 0.08, h * 0.55, -w * 0.02, h, w * 0.5, h,
        w * 1.02, h, w * 0.92, h * 0.55, w * 0.74, h * 0.24, w * 0.66, 0), fill="sky", stroke=OUTLINE, width=3.5)
    return [body, rect(w * 0.26, -6, w * 0.48, 12, 6, fill="ocean", stroke=OUTLINE, width=3),
            path("M%g,%g Q%g,%g %g,%g" % (w * 0.22, h * 0.5, w * 0.5, h * 0.62, w * 0.78, h * 0.5),
                 stroke="cloud", width=4, extra='opacity="0.8"'),
            circle(w * 0.5, h * 0.76, 6, fill="sunflower", stroke=OUTLINE, width=2)]


def messy_flowers():
    w, h = 150, 100
    body = [small_flower(40, 70, FLOWER_LOOKS[0][0], "tulip", -80, 0.36), small_flower(108, 80, FLOWER_LOOKS[2][0], "bell", 100, 0.36)]
    body.append(group(vase(50, 70), "translate(98,58) rotate(74) translate(-25,-35)"))
    body.append(small_flower(74, 86, FLOWER_LOOKS[1][0], "daisy", -100))
    body.append(path("M108,92 Q118,88 128,94 Q118,98 108,92 Z", fill="sky", stroke="ocean", width=2))
    return svg(w, h, body)


def tidy_flowers():
    w, h = 110, 150
    body = [small_flower(38, 62, FLOWER_LOOKS[0][0], "tulip", -16), small_flower(72, 62, FLOWER_LOOKS[2][0], "bell", 18),
            small_flower(55, 54, FLOWER_LOOKS[1][0], "daisy", 0)]
    body.append(group(vase(60, 80), "translate(25,66)"))
    return svg(w, h, body)


def tray():
    w, h = 420, 300
    body = [raised(6, 8, w - 12, h - 18, 40, "berry", drop=6),
            rect(24, 26, w - 48, h - 54, 28, fill="blush", stroke=OUTLINE, width=3)]
    for i in range(4):  # a pencil-shaped hollow per slot
        cx = 75 + i * 90
        body.append(path("M%g,80 L%g,36 L%g,80 V%g Q%g,%g %g,%g H%g Q%g,%g %g,%g Z" % (
            cx - 34, cx, cx + 34, h - 42, cx + 34, h - 34, cx + 26, h - 34, cx - 26, cx - 34, h - 34, cx - 34, h - 42),
            fill="cream", stroke=OUTLINE, width=2.5, extra='stroke-dasharray="6 8"'))
    for x in (24, w - 24):
        body.append(star(x, 30, 12, 5, "sunflower", OUTLINE, 2))
    return svg(w, h, body)


def closeup_vase():
    w, h = 200, 230
    return svg(w, h, [group(vase(180, 210), "translate(10,14)"),
                      path(heart_path(100, 150, 18), fill="blush", stroke=OUTLINE, width=2.5)])


def table_top():
    w, h = 460, 90
    return svg(w, h, [raised(6, 6, w - 12, 70, 30, "caramel", drop=6),
                      path("M40,30 H%g" % (w - 40), stroke="cream", width=4, extra='opacity="0.5"')])


def shade():
    return svg(96, 64, [rect(0, 0, 96, 64, fill="ink", extra='opacity="0.45"')])


def pot():
    w, h = 70, 56
    return svg(w, h, [path("M6,8 H64 L56,52 H14 Z", fill="apricot", stroke=OUTLINE, width=3),
                      rect(2, 4, 66, 14, 6, fill="apricot", stroke=OUTLINE, width=3),
                      path(heart_path(35, 34, 7), fill="blush", stroke=OUTLINE, width=2)])


def plant():
    w, h = 90, 120
    body = [path("M45,118 Q40,80 45,46", stroke=OUTLINE, width=9), path("M45,118 Q40,80 45,46", stroke="leaf", width=4.5),
            path("M43,96 Q18,78 12,88 Q22,102 43,96 Z", fill="leaf", stroke=OUTLINE, width=3),
            path("M45,84 Q72,64 78,76 Q68,92 45,84 Z", fill="fern", stroke=OUTLINE, width=3)]
    petals = [circle(45 + math.cos(a) * 15, 34 + math.sin(a) * 15, 12, fill="rose")
              for a in [i * 2 * math.pi / 6 for i in range(6)]]
    body += [outlined(petals, 3), circle(45, 34, 10, fill="sunflower", stroke=OUTLINE, width=3),
             circle(41, 31, 2, fill="ink"), circle(49, 31, 2, fill="ink"),
             path("M41,37 Q45,41 49,37", stroke=OUTLINE, width=2)]
    return svg(w, h, body)


# ---- layouts ----------------------------------------------------------------------------------

# Main timeline: the step each pause frame stands for.
#   0 papers (dustbin in place), 280 brush 1, 360 brush 2, 440 brush 3, 530 the boxes.
# Frame 0 is both the room as built and the pause while a paper is dragged, so the dustbin
# stands in the room from the start; "dustbinComing" makes it hop to say hello.
MAIN = {
    "dustbinComing": (0, 48),
    "paperani1": (48, 88), "paperani2": (88, 128), "paperani3": (128, 168), "paperani4": (168, 208),
    "removeDustBin": (208, 240),
    "Brushcoming1": (240, 280), "BrushAni1": (280, 320),
    "Brushcoming2": (320, 360), "BrushAni2": (360, 400),
    "Brushcoming3": (400, 440), "BrushAni3": (440, 480),
    "BoxAni1": (480, 530), "BoxAni2": (530, 580),
}
BRUSH_IN = 700  # the picture waits this far right of its node, where the game sends a done brush


def main_tracks():
    t = []
    dx, dy = DUSTBIN
    a, b = MAIN["dustbinComing"]
    # a happy hop on the spot: it is already in the room when the paper step begins
    t.append(tr("dustbin", "position", (a, [dx, dy]), (a + 8, [dx, dy], "quadOut"), (a + 20, [dx, dy + 46], "quadIn"),
                (a + 30, [dx, dy], "quadOut"), (a + 37, [dx, dy + 14], "quadIn"), (a + 44, [dx, dy]),
                (MAIN["removeDustBin"][0], [dx, dy], "backIn"), (MAIN["removeDustBin"][1], [dx + 500, dy])))
    t.append(tr("dustbin", "scale", (a, [1, 1]), (a + 8, [1.14, 0.86], "sineOut"), (a + 16, [0.9, 1.12]),
                (a + 28, [1, 1]), (a + 31, [1.12, 0.88]), (a + 38, [0.96, 1.04]), (a + 44, [1, 1])))
    r0, r1 = MAIN["removeDustBin"]
    t.append(tr("dustbin", "rotation", (a, 0), (a + 12, -8), (a + 24, 6), (a + 30, 0),
                (r0, 0), (r1, 25)))
    for i in range(4):
        s, e = MAIN["paperani%d" % (i + 1)]
        t.append(tr("drop%d" % (i + 1), "scale", *pulse(s, e, 1.18)))
        t.append(tr("drop%d" % (i + 1), "rotation", *wiggle(s, e, 9)))
    for i in range(3):
        w, h = BRUSH_SIZE[i]
        cs = MAIN["Brushcoming%d" % (i + 1)][0]
        s, e = MAIN["BrushAni%d" % (i + 1)]
        home = [w / 2, h / 2]
        t.append(tr("brush%d/brush%dPic" % (i + 1, i + 1), "position", (cs, [home[0] + BRUSH_IN, home[1]], "backOut"),
                    (cs + 30, home)))
        t.append(tr("brush%d/brush%dPic" % (i + 1, i + 1), "rotation", (cs, -18, "sineOut"), (cs + 30, 6, "sineInOut"),
                    *wiggle(s, e, 12)))
        if i < 2:  # brush 3 is pulsed by the game itself
            t.append(tr("brush%d/brush%dPic" % (i + 1, i + 1), "scale", *pulse(s, e)))
    for i in range(2):
        s, e = MAIN["BoxAni%d" % (i + 1)]
        t.append(tr("box%d" % (i + 1), "scale", *pulse(s, e, 1.16)))
        t.append(tr("box%d" % (i + 1), "rotation", *wiggle(s, e, 5)))
    return t


def room_layout():
    kids = [sprite("bg", P + "bg.png", [W / 2, H / 2]),
            instance("flower", "Roomflower.csb", [205, 432])]
    for i, (x, y) in enumerate(BOXES):
        kids.append(sprite("box%d" % (i + 1), P + ("messyPencils.png", "messyFlowers.png")[i], [x, y],
                           anchor=[0.5, 0]))
    for i, (x, y) in enumerate(BOXES):
        kids.append(sprite("box%d" % (i + 3), P + ("tidyPencils.png", "tidyFlowers.png")[i], [x, y],
                           anchor=[0.5, 0], visible=False))
    for i, (x, y) in enumerate(SPOTS):
        pic = ("web.png", "dust.png", "mud1.png", "mud2.png")[i]
        kids.append(sprite("dust%d" % (i + 1), P + pic, [x, y], opacity=255))
    kids.append(instance("girl", "Girl3.csb", list(GIRL_START), scale=0.75))
    kids.append(instance("dustbin", "RoomDustDrop.csb", list(DUSTBIN)))
    for i, (x, y) in enumerate(PAPERS):
        kids.append(sprite("drop%d" % (i + 1), P + "paper%d.png" % (i + 1), [x, y]))
    for i, (x, y) in enumerate(BRUSH_REST):
        w, h = BRUSH_SIZE[i]
        pic = sprite("brush%dPic" % (i + 1), P + "brush%d.png" % (i + 1), [w / 2 + BRUSH_IN, h / 2], rotation=-18)
        kids.append(node("brush%d" % (i + 1), [pic], position=[x, y], size=[w, h], anchor=BRUSH_ANCHOR[i]))
    kids.append(instance("pencilBox", "RoomPencilBoxFill.csb", list(CLOSEUP), visible=False))
    kids.append(instance("flowerBox", "RoomFlowerBox.csb", list(CLOSEUP), visible=False))
    anims = [animation(n, s, e) for n, (s, e) in MAIN.items()]
    return layout(node("root", kids, size=[W, H]), anims, main_tracks())


# The dustbin: each paper drop falls in through the opening and the bin gulps. Its root has a
# size, centred on its position: the game tests the dragged papers against that box.
DROPS = [(10, 60), (70, 120), (130, 180), (190, 240)]


def dustbin_layout():
    bw, bh = DUSTBIN_SIZE
    falls = [sprite("fall%d" % (i + 1), P + "paper%d.png" % (i + 1), [0, 190], scale=0.6, opacity=0)
             for i in range(4)]
    bin_node = node("bin", [sprite("binBack", P + "binBack.png", [0, 104])] + falls +
                    [sprite("binFront", P + "binFront.png", [0, 57])], position=[bw / 2, 2])
    root = node("root", [bin_node], size=[bw, bh], anchor=[0.5, 0.5])
    anims, tracks = [], []
    squash = []
    for i, (s, e) in enumerate(DROPS):
        anims.append(animation("paperdrop%d" % (i + 1), s, e))
        f = "bin/fall%d" % (i + 1)
        tracks.append(tr(f, "opacity", (0, 0, "hold"), (s + 1, 255, "hold"), (s + 26, 0)))
        tracks.append(tr(f, "position", (s, [-6, 196], "quadIn"), (s + 24, [0, 70])))
        tracks.append(tr(f, "rotation", (s, 0), (s + 24, 220)))
        squash += [(s + 20, [1, 1], "sineOut"), (s + 26, [1.14, 0.84], "sineInOut"), (s + 34, [0.94, 1.08], "sineInOut"),
                   (s + 42, [1.03, 0.97], "sineInOut"), (s + 48, [1, 1])]
    tracks.append(tr("bin", "scale", *squash))
    return layout(root, anims, tracks)


def flower_layout():
    root = node("root", [sprite("pot", P + "pot.png", [0, 28]),
                         node("sway", [sprite("plant", P + "plant.png", [0, 60])], position=[0, 46])])
    tracks = [tr("sway", "rotation", *wiggle(0, 180, 5)),
              tr("sway/plant", "scale", (0, [1, 1], "sineInOut"), (45, [1.04, 0.97], "sineInOut"), (90, [1, 1], "sineInOut"),
                 (135, [0.97, 1.03], "sineInOut"), (180, [1, 1]))]
    return layout(root, [animation("flowerAni", 0, 180)], tracks)


# Close-ups: pause frames 30, 100, 170 (and 240) start each item's drop; the hint before it loops.
STEPS = [(0, 30, 70), (70, 100, 140), (140, 170, 210), (210, 240, 280)]


def item_tracks(name, start, slot, start_rot, slot_rot, step):
    h0, pause, end = step
    x0, y0 = start
    x1, y1 = slot
    mid = [(x0 + x1) / 2, max(y0, y1) + 90]
    return [
        tr(name, "position", (pause, [x0, y0], "sineOut"), (pause + 14, mid, "sineIn"), (pause + 28, [x1, y1])),
        tr(name, "rotation", *(wiggle(h0, pause, 7, start_rot) + [(pause + 28, slot_rot)])),
        tr(name, "scale", *(pulse(h0, pause) + [(pause + 14, 1.22, "sineIn"), (pause + 28, 1, "sineOut"),
                                                      (pause + 33, 0.92, "sineInOut"), (end, 1)])),
    ]


PENCIL_START = [((-330, 70), -62), ((-320, -110), 72), ((330, 80), 58), ((320, -110), -74)]


def pencil_box_layout():
    kids = [sprite("shade", P + "shade.png", [0, -10], scale=[10.2, 10.2]),
            sprite("tray", P + "tray.png", [0, 0])]
    tracks, anims = [], []
    for i, ((x, y), rot) in enumerate(PENCIL_START):
        kids.append(sprite("pencil%d" % (i + 1), P + "pencil%d.png" % (i + 1), [x, y], rotation=rot))
        tracks += item_tracks("pencil%d" % (i + 1), (x, y), (-135 + 90 * i, -6), rot, 0, STEPS[i])
        h0, pause, end = STEPS[i]
        anims += [animation("penAni%d" % (i + 1), h0, pause), animation("penDrop%d" % (i + 1), pause, end)]
    return layout(node("root", kids), anims, tracks)


FLOWER_START = [((-300, 60), -70), ((300, 70), 66), ((-280, -120), 80)]
FLOWER_SLOT = [((-34, 96), -20), ((0, 108), 0), ((36, 96), 20)]


def flower_box_layout():
    kids = [sprite("shade", P + "shade.png", [0, -10], scale=[10.2, 10.2]),
            sprite("table", P + "table.png", [0, -150])]
    tracks, anims = [], []
    for i, ((x, y), rot) in enumerate(FLOWER_START):
        kids.append(sprite("flower%d" % (i + 1), P + "flower%d.png" % (i + 1), [x, y], rotation=rot))
        (sx, sy), srot = FLOWER_SLOT[i]
        tracks += item_tracks("flower%d" % (i + 1), (x, y), (sx, sy), rot, srot, STEPS[i])
        h0, pause, end = STEPS[i]
        anims += [animation("flowAni%d" % (i + 1), h0, pause), animation("flowDrop%d" % (i + 1), pause, end)]
    kids.append(sprite("vase", P + "vase.png", [0, -40]))
    return layout(node("root", kids), anims, tracks)


# ---- checks of what the game relies on ---------------------------------------------------------

LOOPING = ("paperani", "BrushAni", "BoxAni", "penAni", "flowAni", "flowerAni")


def check_room(room, pencils, flowers, dustbin, window_flower):
    owned = {("girl", "*"), ("girl/", "*"), ("dustbin/", "*"), ("pencilBox", "*"), ("flowerBox", "*"),
             ("pencilBox/", "*"), ("flowerBox/", "*")}
    for i in range(1, 5):
        owned |= {("drop%d" % i, p) for p in ("position", "x", "y", "anchor", "visible")}
        owned |= {("dust%d" % i, p) for p in ("opacity", "scale", "scaleX", "scaleY", "color", "visible")}
        owned |= {("box%d" % i, "visible")}
    for i in range(1, 4):
        owned |= {("brush%d" % i, "*")}
    dx, dy = DUSTBIN
    states = [(0, "dustbin", "position", [dx, dy]), (0, "dustbin", "scale", [1, 1]), (0, "dustbin", "rotation", 0)]
    states += [(f, "dustbin", "position", lambda v: v[0] > W + DUSTBIN_SIZE[0]) for f in (280, 360, 440, 530)]
    for i in range(1, 5):
        states += [(0, "drop%d" % i, "scale", 1), (0, "drop%d" % i, "rotation", 0)]
    for i, pause in enumerate((280, 360, 440)):
        pic = "brush%d/brush%dPic" % (i + 1, i + 1)
        home = [BRUSH_SIZE[i][0] / 2, BRUSH_SIZE[i][1] / 2]
        states += [(f, pic, "position", home) for f in (280, 360, 440, 530) if f >= pause]
        states += [(pause, pic, "rotation", 0)]
        states += [(f, pic, "position", [home[0] + BRUSH_IN, home[1]]) for f in (0, 280, 360) if f < pause]
    for f in (530,):
        states += [(f, "box1", "scale", 1), (f, "box2", "scale", 1), (f, "box1", "rotation", 0),
                   (f, "box2", "rotation", 0)]
    check("RoomCleaning.csb", room, owned, states, LOOPING)
    for doc, prefix, starts, slots in ((pencils, "pencil", PENCIL_START, [((-135 + 90 * i, -6), 0) for i in range(4)]),
                                       (flowers, "flower", FLOWER_START, FLOWER_SLOT)):
        states = []
        for i, (_, pause, _) in enumerate(STEPS[:len(starts)]):
            for j in range(len(starts)):
                (xy, rot) = starts[j] if j >= i else slots[j]
                states += [(pause, "%s%d" % (prefix, j + 1), "position", list(xy)),
                           (pause, "%s%d" % (prefix, j + 1), "rotation", rot)]
        check(prefix, doc, set(), states, LOOPING)
    # at rest no paper shows in the bin; the window flower sways without a jump
    check("RoomDustDrop.csb", dustbin, set(), [(0, "bin/fall%d" % i, "opacity", 0) for i in range(1, 5)], LOOPING)
    check("Roomflower.csb", window_flower, set(), [], LOOPING)


# ---- sounds -----------------------------------------------------------------------------------

def sounds(pack):
    say = {"sounds/cleaningsstart.mp3": "Let's clean the room!",
           "sounds/dustcleanstr.mp3": "Clean the dirty spot!",
           "sounds/pencils-arrangestr.mp3": "Let's put the pencils in the box!",
           "sounds/flowers-arrangingstr.mp3": "Let's put the flowers in the vase!"}
    pack.say_all(say)
    # "in it goes!": two bright notes that invite the drop
    pack.wav("sounds/put-in-dustbin.mp3", audio.to_wav(chime([660, 880], 0.12, 0.5)))
    # paper falls in with a soft swish and a thump
    thump = audio.tone(110, 0.18, 0.8, attack=0.002, decay=0.06, sweep_to=60)
    pack.wav("sounds/put-in-dustbindrop.mp3", audio.to_wav(audio.mix(whoosh(0.22, 3, 0.7, 0.4), thump, offsets=[0, 0.18])))
    pack.wav("sounds/dropexp1.mp3", audio.to_wav(chime([784, 988, 1175, 1568], 0.07)))
    boing = audio.tone(220, 0.4, 0.6, attack=0.005, decay=0.2, sweep_to=520, harmonics=(1.0, 0.4))
    pack.wav("sounds/dropexp2.mp3", audio.to_wav(audio.mix(boing, chime([1046, 1318], 0.1, 0.3), offsets=[0, 0.25])))
    pack.wav("sounds/dropexp3.m4a", audio.to_wav(audio.mix(chime([880, 1108, 1318, 1760, 2217], 0.06, 0.4),
                                                           whoosh(0.3, 8, 0.5, 0.15))))
    pack.wav("sounds/spider-cleaning.mp3", audio.to_wav(audio.concat(whoosh(0.16, 11, 0.2, 0.5), whoosh(0.16, 12, 0.2, 0.5))))
    scrub = audio.concat(*[whoosh(0.09, 20 + i, 0.35, 0.6) for i in range(4)])
    pack.wav("sounds/dustremove.mp3", audio.to_wav(scrub))
    bubbles = audio.mix(*[audio.tone(f, 0.09, 0.4, attack=0.002, decay=0.03, sweep_to=f * 1.8)
                          for f in (500, 700, 600, 850, 650)], offsets=[0, 0.07, 0.15, 0.22, 0.3])
    pack.wav("sounds/water-clean.mp3", audio.to_wav(audio.mix(bubbles, whoosh(0.4, 30, 0.8, 0.2))))
    click = audio.mix(audio.tone(1200, 0.06, 0.6, attack=0.001, decay=0.015),
                      audio.tone(1800, 0.08, 0.4, attack=0.001, decay=0.02), offsets=[0, 0.03])
    pack.wav("sounds/join-pieces.wav", audio.to_wav(click))
    pack.wav("sounds/cleaningat-last.m4a", audio.to_wav(audio.mix(chime([523, 659, 784], 0.12, 0.45, 0.3),
                                                                   chime([1046, 1318], 0.0, 0.4, 0.5),
                                                                   offsets=[0, 0.42])))
    tick = audio.tone(2000, 0.03, 0.5, attack=0.001, decay=0.008)
    tock = audio.tone(1500, 0.03, 0.45, attack=0.001, decay=0.008)
    pack.wav("sounds/tick-sound.mp3", audio.to_wav(audio.concat(tick, audio.silence(0.22), tock, audio.silence(0.22))))


def build(pack):
    pack.png(P + "bg.png", room(), W, H)
    for i, (fill, line) in enumerate(PAPER_LOOKS):
        pack.png(P + "paper%d.png" % (i + 1), crumple(PAPER_W, PAPER_H, fill, line, 40 + i), PAPER_W, PAPER_H)
    pack.png(P + "web.png", web(), *SPOT_SIZE[0])
    pack.png(P + "dust.png", dust_pile(), *SPOT_SIZE[1])
    pack.png(P + "mud1.png", mud(3), *SPOT_SIZE[2])
    pack.png(P + "mud2.png", mud(8), *SPOT_SIZE[3])
    for i, fn in enumerate((feather_duster, hand_brush, sponge)):
        # The duster's feathers fan out to the picture's sides.
        pack.png(P + "brush%d.png" % (i + 1), fn(), *BRUSH_SIZE[i])
    pack.png(P + "binFront.png", bin_front(), BIN_W, BIN_H, inset=3)
    pack.png(P + "binBack.png", bin_back(), 112, 30, inset=3)
    pack.png(P + "messyPencils.png", messy_pencils(), 130, 100)
    pack.png(P + "tidyPencils.png", tidy_pencils(), 130, 100)
    pack.png(P + "messyFlowers.png", messy_flowers(), 150, 100, inset=8)
    pack.png(P + "tidyFlowers.png", tidy_flowers(), 110, 150)
    pack.png(P + "tray.png", tray(), 420, 300)
    for i, col in enumerate(pencil_colours()):
        pack.png(P + "pencil%d.png" % (i + 1), svg(62, 200, pencil(col)), 62, 200)
    for i, (col, kind) in enumerate(FLOWER_LOOKS):
        pack.png(P + "flower%d.png" % (i + 1), svg(90, 200, flower(col, kind)), 90, 200)
    pack.png(P + "vase.png", closeup_vase(), 200, 230)
    pack.png(P + "table.png", table_top(), 460, 90)
    pack.png(P + "shade.png", shade(), 96, 64)
    pack.png(P + "pot.png", pot(), 70, 56, inset=3)
    pack.png(P + "plant.png", plant(), 90, 120, inset=3)
    main, pencils, flowers = room_layout(), pencil_box_layout(), flower_box_layout()
    dustbin, window_flower = dustbin_layout(), flower_layout()
    check_room(main, pencils, flowers, dustbin, window_flower)
    pack.scenes({"RoomCleaning.csb": main,
                 "RoomDustDrop.csb": dustbin,
                 "Roomflower.csb": window_flower,
                 "RoomPencilBoxFill.csb": pencils,
                 "RoomFlowerBox.csb": flowers})
    sounds(pack)
