"""Playing: the garden "Palying.csb" where the princess paints and does a puzzle, its garden
"playingTree.csb", speech bubble "playingPopUp.csb", colouring panel "playingColourFill.csb",
puzzle panel "playingPazzle.csb" and calendar "playingCalendar.csb"; the butterfly frames, the
old boy and the scene's sounds.

The game hit-tests the children of the colouring and puzzle panels with layer points, so both
panels are full-screen nodes laid out like the root (origin at the screen's corner) and come
and go by sliding, at rest exactly on the screen. The game fades and scales the drawings and
outlines, moves the brush and scales the puzzle pieces, so no timeline touches those."""

import math
import random

from . import audio
from .common import (H, OUTLINE, W, Y, circle, ellipse, group, heart_path, outlined, path, raised, rect, ring, star,
                     svg, text)
from .layout import animation, instance, layout, node, sprite
from .shared import check, chime, pulse, tr, wiggle

P = "Playing/"
MARGIN = 3  # transparent edge of every picture but the garden and the shade
FLY = "MakingBurger/bettefly/"

BOARD = (112, 318)           # the drawing board under the hint hand at (112.46, 436.35)
GIRL = (668, 38)             # the princess's feet
GIRL_SCALE = 0.82
GARDEN_BOY = (500, 150)      # the boy playing football, feet
BALL = (420, 168)
OLD_SIZE = (150, 250)
BRUSH_REST = (803.19, 58.76)  # its top-right corner (anchor 1, 1)
BRUSH_SIZE = (170, 56)
BIG = (480, 372)             # drawings 1 and 2
SMALL = [(290, 372), (480, 372), (670, 372)]  # drawings 3, 4 and 5
BIG_SIZE, SMALL_SIZE = 250, 150
TILE = 110
PUZZLE = (480, 352)          # centre of the puzzle board
SCATTER = [(850, 350), (110, 490), (730, 490), (230, 350), (170, 210), (850, 490), (110, 350),
           (730, 350), (230, 490)]
SCATTER_TILT = [-8, 6, -5, 9, -7, 4, 8, -6, 5]
PIECE_SCALE = 0.65
POPUP = (300, 468)
CLOUD = (560, 232)
CAL_CENTRE = (560, 250)
CAL_CORNER = (800, 440)
OFF_LOW, OFF_HIGH = [0, -700], [0, 700]


# ---- pictures ---------------------------------------------------------------------------------

def garden():
    body = [rect(0, 0, W, H, fill="sky")]
    body.append(circle(120, 92, 46, fill="sunflower", stroke=OUTLINE, width=4))
    body += ring(120, 92, 62, 6, n=8, start=0, fill="butter")
    for cx, cy, s in ((330, 90, 1.0), (560, 60, 0.8), (820, 120, 1.1)):
        body.append(group([ellipse(cx, cy, 62 * s, 24 * s, fill="cloud"), circle(cx - 22 * s, cy - 12 * s, 24 * s, fill="cloud"),
                           circle(cx + 18 * s, cy - 18 * s, 30 * s, fill="cloud")]))
    body.append(path("M0,%g Q200,%g 420,%g T960,%g V640 H0 Z" % (Y(330), Y(390), Y(340), Y(350)), fill="mint"))
    body.append(path("M0,%g Q300,%g 620,%g T960,%g V640 H0 Z" % (Y(250), Y(300), Y(240), Y(270)), fill="#9FDDB9"))
    for x in range(0, W, 48):  # a white picket fence along the hill
        y = Y(262) + 8 * math.sin(x / 90.0)
        body.append(path("M%g,%g V%g L%g,%g L%g,%g V%g Z" % (x + 6, y + 40, y, x + 15, y - 12, x + 24, y, y + 40),
                         fill="cloud", stroke=OUTLINE, width=2.5))
    body.append(rect(-10, Y(245), W + 20, 10, 4, fill="cloud", stroke=OUTLINE, width=2.5))
    rnd = random.Random(10)
    for _ in range(26):  # little flowers in the grass
        x, y = rnd.uniform(20, W - 20), rnd.uniform(Y(220), H - 20)
        col = rnd.choice(["rose", "butter", "cloud", "plum", "apricot"])
        body += ring(x, y, 5, 4, start=0, fill=col)
        body.append(circle(x, y, 3, fill="sunflower"))
    return svg(W, H, body)


def trunk():
    return svg(90, 230, [path("M28,228 Q36,140 32,20 H58 Q54,140 64,228 Z", fill="caramel", stroke=OUTLINE, width=4),
                         path("M44,160 Q48,120 44,80", stroke=OUTLINE, width=2.5, extra='opacity="0.5"')])


def crown():
    w, h = 300, 230
    blobs = [circle(x, y, r, fill="leaf") for x, y, r in ((150, 120, 88), (70, 130, 60), (230, 130, 62), (110, 70, 62),
                                                         (196, 72, 62))]
    body = [outlined(blobs, 4)]
    for x, y in ((80, 120), (150, 60), (220, 110), (130, 150), (190, 165), (100, 80)):
        body.append(circle(x, y, 10, fill="cherry", stroke=OUTLINE, width=2.5))
        body.append(circle(x - 3, y - 3, 3, fill="cloud", extra='opacity="0.6"'))
    body.append(path("M80,60 Q110,36 150,40", stroke="mint", width=6, extra='opacity="0.7"'))
    return svg(w, h, body)


def kid_boy(old=False):
    """The boy (young, playing) or the old man he becomes, feet at the bottom centre."""
    w, h = 130, 220
    cx = w / 2
    hair = "stone" if old else "hairBoy"
    body = [rect(cx - 30, 186, 24, 30, 8, fill="ocean" if not old else "caramel", stroke=OUTLINE, width=3),
            rect(cx + 6, 186, 24, 30, 8, fill="ocean" if not old else "caramel", stroke=OUTLINE, width=3),
            rect(cx - 34, 150, 68, 46, 14, fill="caramel", stroke=OUTLINE, width=3.5),
            rect(cx - 40, 98, 80, 64, 22, fill="ocean", stroke=OUTLINE, width=3.5),
            rect(cx - 56, 104, 22, 50, 10, fill="ocean", stroke=OUTLINE, width=3),
            rect(cx + 34, 104, 22, 50, 10, fill="ocean", stroke=OUTLINE, width=3),
            circle(cx - 45, 158, 10, fill="skin", stroke=OUTLINE, width=2.5),
            circle(cx + 45, 158, 10, fill="skin", stroke=OUTLINE, width=2.5),
            circle(cx, 62, 44, fill="skin", stroke=OUTLINE, width=3.5)]
    if old:
        body += [path("M%g,40 Q%g,14 %g,40 Q%g,30 %g,40" % (cx - 44, cx, cx + 44, cx, cx - 44), fill=hair, stroke=OUTLINE, width=3),
                 circle(cx - 16, 60, 9, stroke=OUTLINE, width=3), circle(cx + 16, 60, 9, stroke=OUTLINE, width=3),
                 path("M%g,60 H%g" % (cx - 7, cx + 7), stroke=OUTLINE, width=2.5),
                 path("M%g,82 Q%g,74 %g,82 Q%g,74 %g,82 Q%g,94 %g,82" % (cx - 20, cx - 10, cx, cx + 10, cx + 20, cx, cx - 20),
                      fill="cloud", stroke=OUTLINE, width=2.5),
                 path("M%g,150 L%g,214" % (cx + 45, cx + 56), stroke=OUTLINE, width=8),
                 path("M%g,150 L%g,214" % (cx + 45, cx + 56), stroke="caramel", width=4)]
    else:
        body += [path("M%g,62 Q%g,8 %g,26 Q%g,8 %g,62 Q%g,40 %g,44 Q%g,40 %g,62 Z" % (cx - 46, cx - 40, cx, cx + 40, cx + 46,
                                                                                 cx + 30, cx, cx - 30, cx - 46),
                      fill=hair, stroke=OUTLINE, width=3),
                 circle(cx - 15, 62, 6, fill="ink"), circle(cx + 15, 62, 6, fill="ink"),
                 circle(cx - 13, 60, 2, fill="cloud"), circle(cx + 17, 60, 2, fill="cloud"),
                 path("M%g,80 Q%g,88 %g,80" % (cx - 9, cx, cx + 9), stroke=OUTLINE, width=3)]
    body += [circle(cx - 28, 76, 6, fill="cheek", extra='opacity="0.8"'), circle(cx + 28, 76, 6, fill="cheek", extra='opacity="0.8"')]
    return svg(w, h, body)


def boy_lids():
    return svg(60, 20, [ellipse(15, 10, 10, 8, fill="skin"), ellipse(45, 10, 10, 8, fill="skin"),
                        path("M6,11 Q15,17 24,11 M36,11 Q45,17 54,11", stroke=OUTLINE, width=2.5)])


def old_girl():
    w, h = OLD_SIZE
    cx = w / 2
    body = [path("M%g,246 L%g,120 H%g L%g,246 Z" % (cx - 56, cx - 34, cx + 34, cx + 56), fill="lilac", stroke=OUTLINE, width=3.5),
            rect(cx - 56, 230, 112, 14, 6, fill="plum", stroke=OUTLINE, width=3),
            path("M%g,130 Q%g,170 %g,200" % (cx - 34, cx - 54, cx - 40), stroke=OUTLINE, width=16),
            path("M%g,130 Q%g,170 %g,200" % (cx - 34, cx - 54, cx - 40), stroke="lilac", width=10),
            path("M%g,130 Q%g,170 %g,200" % (cx + 34, cx + 54, cx + 40), stroke=OUTLINE, width=16),
            path("M%g,130 Q%g,170 %g,200" % (cx + 34, cx + 54, cx + 40), stroke="lilac", width=10),
            circle(cx - 40, 204, 9, fill="skin", stroke=OUTLINE, width=2.5), circle(cx + 40, 204, 9, fill="skin", stroke=OUTLINE, width=2.5),
            circle(cx, 28, 18, fill="stone", stroke=OUTLINE, width=3),       # bun
            circle(cx, 74, 46, fill="stone", stroke=OUTLINE, width=3.5),     # grey hair
            circle(cx, 82, 38, fill="skin", stroke=OUTLINE, width=3),
            path("M%g,62 Q%g,44 %g,62" % (cx - 38, cx, cx + 38), fill="stone", stroke=OUTLINE, width=2.5),
            circle(cx - 14, 84, 9, stroke="plum", width=3), circle(cx + 14, 84, 9, stroke="plum", width=3),
            path("M%g,84 H%g" % (cx - 5, cx + 5), stroke="plum", width=2.5),
            circle(cx - 14, 84, 3, fill="ink"), circle(cx + 14, 84, 3, fill="ink"),
            circle(cx - 26, 98, 6, fill="cheek", extra='opacity="0.8"'), circle(cx + 26, 98, 6, fill="cheek", extra='opacity="0.8"'),
            path("M%g,102 Q%g,110 %g,102" % (cx - 8, cx, cx + 8), stroke=OUTLINE, width=2.5),
            path(heart_path(cx, 160, 10), fill="rose", stroke=OUTLINE, width=2)]
    return svg(w, h, body)


def ball():
    body = [circle(24, 24, 21, fill="cloud", stroke=OUTLINE, width=3)]
    body += ring(24, 24, 12, 5, start=0, fill="cherry")
    body.append(circle(24, 24, 6, fill="cherry"))
    return svg(48, 48, body)


def easel(w=150, h=170):
    return svg(w, h, [path("M30,166 L52,40 M120,166 L98,40 M75,166 V60", stroke=OUTLINE, width=9),
                      path("M30,166 L52,40 M120,166 L98,40 M75,166 V60", stroke="caramel", width=5),
                      rect(8, 6, w - 16, 108, 12, fill="paper", stroke=OUTLINE, width=4),
                      circle(48, 46, 18, fill="sunflower", stroke=OUTLINE, width=2.5),
                      path("M70,96 Q90,50 110,96 Z", fill="leaf", stroke=OUTLINE, width=2.5),
                      path(heart_path(100, 36, 10), fill="rose", stroke=OUTLINE, width=2),
                      rect(20, 110, w - 40, 12, 5, fill="caramel", stroke=OUTLINE, width=3)])


def shade():
    return svg(96, 64, [rect(0, 0, 96, 64, fill="ink", extra='opacity="0.4"')])


# Low enough that its top edge and pins stay under the home, sound and camera buttons.
PAPER_BOARD = (780, 340)


def paper_board():
    w, h = PAPER_BOARD
    body = [raised(4, 4, w - 8, h - 14, 30, "caramel", drop=6),
            rect(24, 22, w - 48, h - 52, 18, fill="paper", stroke=OUTLINE, width=3)]
    for x in (60, w - 60):
        body.append(circle(x, 34, 9, fill="cherry", stroke=OUTLINE, width=2.5))
    for i, col in enumerate(("cherry", "sunflower", "leaf", "ocean", "plum")):  # paint pots on the ledge
        x = 40 + i * 44
        body.append(rect(x, h - 36, 34, 26, 8, fill="cloud", stroke=OUTLINE, width=2.5))
        body.append(ellipse(x + 17, h - 33, 13, 5, fill=col))
    return svg(w, h, body)


def paintbrush():
    w, h = BRUSH_SIZE
    shapes = [rect(70, 20, 96, 16, 8, fill="berry"), rect(46, 16, 30, 24, 6, fill="stone")]
    tip = path("M48,16 Q18,12 6,28 Q18,44 48,40 Z", fill="plum")
    return svg(w, h, [outlined(shapes + [tip], 3), path("M16,28 Q30,24 46,26", stroke="lilac", width=3),
                      path("M56,16 V40 M66,16 V40", stroke=OUTLINE, width=2), path("M84,24 H150", stroke="cloud", width=3,
                                                                                    extra='opacity="0.5"')])


# The five drawings: the shape's parts with their colours; the outline picture draws the
# same parts uncoloured with a dashed line, the drawing fills them.
def flower_parts(s):
    c = s / 2
    parts = [("M%g,%g Q%g,%g %g,%g" % (c, c + 20, c - 6, c + 70, c, s - 6), "leaf", True),
             ("M%g,%g Q%g,%g %g,%g Q%g,%g %g,%g Z" % (c, s - 40, c - 60, s - 80, c - 70, s - 50, c - 40, s - 30, c, s - 40), "fern", False)]
    for a in range(0, 360, 60):
        x, y = c + 44 * math.cos(math.radians(a)), c - 20 + 44 * math.sin(math.radians(a))
        parts.append(("circle", (x, y, 32), "rose", False))
    parts.append(("circle", (c, c - 20, 28), "sunflower", False))
    return parts


def butterfly_parts(s):
    c = s / 2
    parts = []
    for side in (-1, 1):
        parts.append(("M%g,%g Q%g,%g %g,%g Q%g,%g %g,%g Z" % (c, c - 10, c + side * 110, c - 110, c + side * 104, c - 10,
                                                              c + side * 90, c + 20, c, c), "ocean", False))
        parts.append(("M%g,%g Q%g,%g %g,%g Q%g,%g %g,%g Z" % (c, c + 4, c + side * 90, c + 10, c + side * 70, c + 80,
                                                              c + side * 30, c + 70, c, c + 20), "plum", False))
    parts.append(("ellipse", (c, c + 10, 12, 50), "apricot", False))
    parts.append(("M%g,%g Q%g,%g %g,%g M%g,%g Q%g,%g %g,%g" % (c - 4, c - 38, c - 14, c - 70, c - 28, c - 80,
                                                             c + 4, c - 38, c + 14, c - 70, c + 28, c - 80), "cocoa", True))
    return parts


def sun_parts(s):
    c = s / 2
    parts = [("circle", (c, c, 40), "sunflower", False)]
    for a in range(0, 360, 45):
        x, y = c + 58 * math.cos(math.radians(a)), c + 58 * math.sin(math.radians(a))
        parts.append(("circle", (x, y, 10), "apricot", False))
    return parts


def tree_parts(s):
    c = s / 2
    return [("M%g,%g V%g H%g V%g Z" % (c - 12, s - 8, c, c + 12, s - 8), "caramel", False),
            ("circle", (c, c - 16, 50), "leaf", False),
            ("circle", (c - 20, c - 26, 9), "cherry", False), ("circle", (c + 22, c - 6, 9), "cherry", False)]


def house_parts(s):
    c = s / 2
    return [("M%g,%g H%g V%g H%g Z" % (c - 50, c - 4, c + 50, s - 10, c - 50), "peach", False),
            ("M%g,%g L%g,%g L%g,%g Z" % (c - 62, c, c, c - 62, c + 62, c), "cherry", False),
            ("M%g,%g H%g V%g H%g Z" % (c - 14, s - 50, c + 14, s - 10, c - 14), "ocean", False)]


DRAWINGS = [(flower_parts, BIG_SIZE), (butterfly_parts, BIG_SIZE), (sun_parts, SMALL_SIZE), (tree_parts, SMALL_SIZE),
            (house_parts, SMALL_SIZE)]


def parts_of(p):
    """(kind, geometry, colour, line only) of a part written ("circle"|"ellipse", args, colour[, line])
    or (path data, colour[, line])."""
    if p[0] in ("circle", "ellipse"):
        return p[0], p[1], p[2], len(p) > 3 and p[3]
    return "path", p[0], p[1], len(p) > 2 and p[2]


def shape(kind, geometry, fill, line, width, dash=""):
    extra = 'stroke-dasharray="%s"' % dash if dash else ""
    if kind == "circle":
        return circle(*geometry, fill=fill, stroke=line, width=width, extra=extra)
    if kind == "ellipse":
        return ellipse(*geometry, fill=fill, stroke=line, width=width, extra=extra)
    return path(geometry, fill=fill, stroke=line, width=width, extra=extra)


def drawing(parts, s, coloured):
    body = []
    for p in parts:
        kind, geometry, colour, line_only = parts_of(p)
        if coloured:
            body.append(shape(kind, geometry, None if line_only else colour, colour if line_only else OUTLINE,
                              6 if line_only else 3.5))
        else:
            body.append(shape(kind, geometry, None if line_only else "cloud", OUTLINE, 3, "9 7"))
    return svg(s, s, body)


def puzzle_picture():
    """The picture the nine pieces make: a castle under a rainbow, drawn on 330 x 330."""
    s = 3 * TILE
    body = [rect(0, 0, s, s, fill="sky")]
    for i, col in enumerate(("cherry", "apricot", "sunflower", "leaf", "ocean", "plum")):
        r = 150 - i * 14
        body.append(path("M%g,%g A%g,%g 0 0 1 %g,%g" % (s / 2 - r, 200, r, r, s / 2 + r, 200), stroke=col, width=14))
    body += [path("M0,250 Q110,210 200,240 T330,230 V330 H0 Z", fill="leaf"),
             rect(110, 150, 110, 110, 6, fill="blush", stroke=OUTLINE, width=3.5),
             rect(80, 120, 40, 140, 6, fill="rose", stroke=OUTLINE, width=3.5),
             rect(210, 120, 40, 140, 6, fill="rose", stroke=OUTLINE, width=3.5),
             path("M74,122 L100,80 L126,122 Z", fill="berry", stroke=OUTLINE, width=3),
             path("M204,122 L230,80 L256,122 Z", fill="berry", stroke=OUTLINE, width=3),
             path("M140,200 Q165,170 190,200 V260 H140 Z", fill="caramel", stroke=OUTLINE, width=3),
             circle(60, 60, 24, fill="sunflower", stroke=OUTLINE, width=3),
             path(heart_path(165, 175, 10), fill="berry")]
    for x in (20, 300):
        body.append(circle(x, 290, 12, fill="cloud"))
    return body


def tile(i):
    r, c = divmod(i, 3)
    clip = "tile%d" % i
    body = ['<defs><clipPath id="%s"><rect x="2" y="2" width="%d" height="%d" rx="12"/></clipPath></defs>' % (clip, TILE - 4, TILE - 4),
            group([group(puzzle_picture(), "translate(%g,%g)" % (-c * TILE, -r * TILE))], extra='clip-path="url(#%s)"' % clip),
            rect(2, 2, TILE - 4, TILE - 4, 12, stroke=OUTLINE, width=3),
            rect(6, 6, TILE - 12, TILE - 12, 9, stroke="cloud", width=2, extra='opacity="0.6"')]
    return svg(TILE, TILE, body)


def puzzle_board():
    s = 3 * TILE + 40
    body = [raised(2, 2, s - 4, s - 10, 26, "caramel", drop=6),
            group(puzzle_picture(), "translate(20,14)", extra='opacity="0.25"')]
    for i in range(9):
        r, c = divmod(i, 3)
        body.append(rect(20 + c * TILE + 2, 14 + r * TILE + 2, TILE - 4, TILE - 4, 12, stroke="cloud", width=3,
                         extra='stroke-dasharray="8 8"'))
    return svg(s, s, body)


def bubble():
    w, h = 340, 210
    return svg(w, h, [path("M30,10 H310 Q330,10 330,30 V150 Q330,170 310,170 H250 L290,204 L200,170 H30 Q10,170 10,150 V30 Q10,10 30,10 Z",
                           fill="cloud", stroke=OUTLINE, width=4),
                      path("M40,24 H180", stroke="blush", width=6)])


def face(old):
    s = 76
    hair = "stone" if old else "hairPlum"
    body = [circle(38, 40, 34, fill=hair, stroke=OUTLINE, width=3), circle(38, 44, 27, fill="skin", stroke=OUTLINE, width=3),
            path("M12,36 Q38,14 64,36 Q50,26 38,28 Q26,26 12,36 Z", fill=hair)]
    if old:
        body += [circle(38, 12, 8, fill="stone", stroke=OUTLINE, width=2.5),
                 circle(28, 44, 6, stroke="plum", width=2.2), circle(48, 44, 6, stroke="plum", width=2.2)]
    body += [circle(28, 44, 3, fill="ink"), circle(48, 44, 3, fill="ink"),
             circle(20, 54, 4, fill="cheek"), circle(56, 54, 4, fill="cheek")]
    return svg(s, s, body)


def lips():
    return svg(22, 14, [path("M3,4 Q11,2 19,4 Q17,12 11,12 Q5,12 3,4 Z", fill="berry", stroke=OUTLINE, width=2)])


def say_picture(kind):
    w, h = 210, 120
    if kind == 1:
        body = [group([rect(8, 10, 90, 70, 8, fill="paper", stroke=OUTLINE, width=3),
                       circle(36, 38, 12, fill="sunflower", stroke=OUTLINE, width=2),
                       path("M56,70 Q70,36 84,70 Z", fill="leaf", stroke=OUTLINE, width=2)]),
                group([rect(118, 24, 26, 26, 4, fill="rose", stroke=OUTLINE, width=2.5),
                       rect(148, 24, 26, 26, 4, fill="sunflower", stroke=OUTLINE, width=2.5),
                       rect(178, 24, 26, 26, 4, fill="ocean", stroke=OUTLINE, width=2.5),
                       rect(118, 54, 26, 26, 4, fill="leaf", stroke=OUTLINE, width=2.5),
                       rect(148, 54, 26, 26, 4, fill="plum", stroke=OUTLINE, width=2.5),
                       rect(178, 54, 26, 26, 4, fill="apricot", stroke=OUTLINE, width=2.5)]),
                text(105, 110, "Let's play!", 24, "berry", stroke="cloud", width=4)]
    elif kind == 2:
        body = [rect(60, 6, 90, 78, 10, fill="cloud", stroke=OUTLINE, width=3), rect(60, 6, 90, 22, 8, fill="berry", stroke=OUTLINE, width=3),
                text(105, 72, "50", 38, "plum"),
                circle(28, 50, 22, fill="cloud", stroke=OUTLINE, width=3), path("M28,50 V36 M28,50 L38,56", stroke=OUTLINE, width=3),
                circle(182, 50, 22, fill="cloud", stroke=OUTLINE, width=3), path("M182,50 V36 M182,50 L172,58", stroke=OUTLINE, width=3),
                text(105, 112, "Years later...", 22, "ocean", stroke="cloud", width=4)]
    else:
        body = [path(heart_path(70, 46, 30), fill="rose", stroke=OUTLINE, width=3),
                path(heart_path(140, 46, 30), fill="berry", stroke=OUTLINE, width=3),
                star(105, 20, 12, 5, "sunflower", OUTLINE, 2),
                text(105, 112, "Still playing!", 22, "berry", stroke="cloud", width=4)]
    return svg(w, h, body)


CLOUD_SIZE = (600, 430)


def puff_cloud():
    """A puffy cloud just big enough to hide the couple while the years go by."""
    w, h = 780, 540  # drawn on this box, scaled to CLOUD_SIZE
    blobs = [ellipse(390, 300, 330, 200, fill="cloud")]
    blobs += [circle(x, y, r, fill="cloud") for x, y, r in ((180, 260, 150), (600, 260, 150), (300, 160, 130), (500, 160, 140),
                                                           (240, 390, 120), (540, 390, 120))]
    body = [outlined(blobs, 4)]
    for x, y, r in ((140, 120, 18), (650, 110, 22), (720, 380, 16), (90, 400, 14), (390, 70, 20)):
        body.append(star(x, y, r, r * 0.45, "sunflower", OUTLINE, 2))
    for x, y in ((250, 300), (520, 320), (390, 440)):
        body.append(path(heart_path(x, y, 16), fill="blush", stroke=OUTLINE, width=2))
    return svg(CLOUD_SIZE[0], CLOUD_SIZE[1], [group(body, "scale(%g,%g)" % (CLOUD_SIZE[0] / w, CLOUD_SIZE[1] / h))])


SEASONS = [("flower", "rose"), ("sun", "sunflower"), ("leaf", "apricot"), ("snow", "sky")]


def calendar_page(i):
    w, h = 180, 170
    body = [rect(2, 2, w - 4, h - 4, 14, fill="paper", stroke=OUTLINE, width=3),
            rect(2, 2, w - 4, 34, 12, fill="berry", stroke=OUTLINE, width=3)]
    if i == 8:
        body += [path(heart_path(90, 100, 40), fill="rose", stroke=OUTLINE, width=3),
                 path(heart_path(90, 98, 20), fill="berry")]
    else:
        kind, col = SEASONS[(i - 1) % 4]
        cx, cy = 90, 104
        if kind == "flower":
            body += ring(cx, cy, 22, 16, n=6, start=0, fill=col, stroke=OUTLINE, width=2.5)
            body.append(circle(cx, cy, 14, fill="sunflower", stroke=OUTLINE, width=2.5))
        elif kind == "sun":
            body += ring(cx, cy, 40, 7, n=8, start=0, fill="apricot")
            body.append(circle(cx, cy, 28, fill=col, stroke=OUTLINE, width=3))
        elif kind == "leaf":
            body.append(path("M%g,%g Q%g,%g %g,%g Q%g,%g %g,%g Z" % (cx - 40, cy + 30, cx - 40, cy - 40, cx + 40, cy - 40,
                                                                   cx + 40, cy + 30, cx - 40, cy + 30), fill=col, stroke=OUTLINE, width=3))
            body.append(path("M%g,%g L%g,%g" % (cx - 36, cy + 26, cx + 30, cy - 32), stroke=OUTLINE, width=2.5))
        else:
            for a in range(0, 180, 30):
                dx, dy = 40 * math.cos(math.radians(a)), 40 * math.sin(math.radians(a))
                body.append(path("M%g,%g L%g,%g" % (cx - dx, cy - dy, cx + dx, cy + dy), stroke="ocean", width=6))
            body.append(circle(cx, cy, 10, fill="cloud", stroke="ocean", width=3))
    for x in (40, 140):
        body.append(circle(x, 18, 6, fill="cloud", stroke=OUTLINE, width=2))
    return svg(w, h, body)


def calendar_back():
    return svg(200, 196, [rect(4, 6, 192, 186, 18, fill="caramel", stroke=OUTLINE, width=4),
                          rect(30, 2, 12, 24, 6, fill="stone", stroke=OUTLINE, width=2.5),
                          rect(158, 2, 12, 24, 6, fill="stone", stroke=OUTLINE, width=2.5)])


def butterfly_frame(i):
    """Frame i of the butterflies' flight: a slow loop round the canvas, wings beating."""
    w, h = 160, 120
    t = 2 * math.pi * (i - 1) / 100.0
    x = w / 2 + 50 * math.sin(t)
    y = h / 2 + 26 * math.sin(2 * t)
    flap = 0.35 + 0.65 * abs(math.cos(math.pi * (i - 1) / 4.0))
    tilt = 14 * math.cos(t)
    wings = []
    for side in (-1, 1):
        wings.append(ellipse(side * 12 * flap, -6, 13 * flap, 11, fill="rose"))
        wings.append(ellipse(side * 9 * flap, 9, 9 * flap, 8, fill="plum"))
    body = [group([outlined(wings, 2.5), ellipse(0, 2, 3.5, 13, fill=OUTLINE),
                   path("M-2,-10 Q-6,-20 -10,-22 M2,-10 Q6,-20 10,-22", stroke=OUTLINE, width=2)],
                  "translate(%g,%g) rotate(%g)" % (x, y, tilt))]
    return svg(w, h, body)


# ---- layouts ----------------------------------------------------------------------------------

# Main timeline, in story order; frame 0 is the garden as built with every panel away.
MAIN = {
    "PopupCome": (0, 40), "PopUpOut": (40, 70),
    "ColourFillComing": (70, 130), "ColurBgOut": (130, 170),
    "pazzleComing": (170, 230), "pazzleOut": (230, 270),
    "NewPop": (270, 330), "NewPopout": (330, 370),
    "calendarComing": (370, 410), "calendarOut": (410, 440),
    "NewPop1": (440, 480), "NewPop1Out": (480, 510),
}


def main_tracks():
    m = MAIN
    pop_in, pop_out = "backOut", "backIn"
    t = [
        tr("popup", "scale", (m["PopupCome"][0], 0, pop_in), (m["PopupCome"][1], 1, "hold"), (m["PopUpOut"][0], 1, pop_out),
           (m["PopUpOut"][1], 0, "hold"), (m["calendarComing"][0], 0, pop_in), (m["calendarComing"][1], 1, "hold"),
           (m["calendarOut"][0], 1, pop_out), (m["calendarOut"][1], 0, "hold"), (m["NewPop1"][0], 0, pop_in),
           (m["NewPop1"][1], 1, "hold"), (m["NewPop1Out"][0], 1, pop_out), (m["NewPop1Out"][1], 0)),
        tr("colour", "position", (m["ColourFillComing"][0], OFF_LOW, "backOut"), (m["ColourFillComing"][1], [0, 0], "hold"),
           (m["ColurBgOut"][0], [0, 0], "backIn"), (m["ColurBgOut"][1], OFF_LOW)),
        tr("pazzle", "position", (m["pazzleComing"][0], OFF_HIGH, "backOut"), (m["pazzleComing"][1], [0, 0], "hold"),
           (m["pazzleOut"][0], [0, 0], "backIn"), (m["pazzleOut"][1], OFF_HIGH)),
        tr("newpop", "scale", (m["NewPop"][0], 0, "backOut"), (m["NewPop"][0] + 40, 1, "hold"), (m["NewPopout"][0], 1, "backIn"),
           (m["NewPopout"][1], 0)),
        tr("calendar", "scale", (m["NewPop"][0] + 10, 0, "backOut"), (m["NewPop"][1], 1, "hold"), (m["NewPopout"][0], 1, "backIn"),
           (m["NewPopout"][1], 0, "hold"), (m["calendarComing"][0], 0, "backOut"), (m["calendarComing"][1], 0.7, "hold"),
           (m["calendarOut"][0], 0.7, "backIn"), (m["calendarOut"][1], 0)),
        tr("calendar", "position", (m["NewPop"][0], list(CAL_CENTRE), "hold"), (m["NewPopout"][1], list(CAL_CORNER))),
        # the panels and the cloud are hidden while away, so the garden's first frame draws
        # (and decodes) only what is on screen
        tr("colour", "visible", (0, False), (m["ColourFillComing"][0], True), (m["ColurBgOut"][1], False)),
        tr("pazzle", "visible", (0, False), (m["pazzleComing"][0], True), (m["pazzleOut"][1], False)),
        tr("newpop", "visible", (0, False), (m["NewPop"][0], True), (m["NewPopout"][1], False)),
        # the boy of the story shows once the cloud covers the garden; the game gives him
        # his grown-old picture at that moment
        tr("boy", "opacity", (m["NewPop"][0], 0, "hold"), (m["NewPop"][1], 255)),
    ]
    return t


def root_layout():
    kids = [instance("playingbg", "playingTree.csb", [0, 0]),
            sprite("board", P + "board.png", list(BOARD)),
            sprite("boy", P + "boy.png", list(GARDEN_BOY), anchor=[0.5, 0], opacity=0),
            instance("girl", "Girl3MainMenu.csb", list(GIRL), scale=GIRL_SCALE),
            sprite("oldgirl", P + "oldgirl.png", [GIRL[0], GIRL[1]], anchor=[0.5, 0], visible=False),
            instance("colour", "playingColourFill.csb", OFF_LOW, visible=False),
            instance("pazzle", "playingPazzle.csb", OFF_HIGH, visible=False),
            sprite("newpop", P + "cloud.png", list(CLOUD), scale=0, visible=False),
            instance("calendar", "playingCalendar.csb", list(CAL_CENTRE), scale=0, visible=False),
            instance("popup", "playingPopUp.csb", list(POPUP), scale=0)]
    anims = [animation(n, s, e) for n, (s, e) in MAIN.items()]
    return layout(node("root", kids, size=[W, H]), anims, main_tracks())


def tree_layout():
    tx, ty = 840, 200
    kids = [sprite("bg", P + "garden.png", [W / 2, H / 2]),
            sprite("trunk", P + "trunk.png", [tx, ty + 110]),
            node("sway", [sprite("crown", P + "crown.png", [0, 110])], position=[tx, ty + 190]),
            sprite("butterfly1", FLY + "1.png", [560, 470]),
            sprite("butterfly2", FLY + "1.png", [240, 520], scale=0.8),
            sprite("boy", P + "boy.png", list(GARDEN_BOY), anchor=[0.5, 0],
                   children=[sprite("eye", P + "boyEyes.png", [65 + MARGIN, 158 + MARGIN], opacity=0)]),
            sprite("football", P + "ball.png", list(BALL))]
    bx, by = BALL
    tracks = [tr("sway", "rotation", *wiggle(0, 240, 3)),
              tr("football", "position", (0, [bx, by], "quadOut"), (30, [bx - 40, by + 70], "quadIn"), (60, [bx - 80, by], "quadOut"),
                 (90, [bx - 40, by + 50], "quadIn"), (120, [bx, by], "quadOut"), (150, [bx - 40, by + 70], "quadIn"),
                 (180, [bx - 80, by], "quadOut"), (210, [bx - 40, by + 50], "quadIn"), (240, [bx, by])),
              tr("football", "rotation", (0, 0), (120, -360, "hold"), (121, 0), (239, -360, "hold"), (240, 0)),
              tr("boy", "rotation", (0, 0, "sineInOut"), (15, -4, "sineInOut"), (60, 3, "sineInOut"), (120, 0, "sineInOut"),
                 (135, -4, "sineInOut"), (180, 3, "sineInOut"), (240, 0))]
    return layout(node("root", kids, size=[W, H]), [animation("TreeAni", 0, 240)], tracks)


# The speech bubble: three things to say, each with the face that says it. Pause frames 60,
# 160 and 260 end the three speeches; the lips move only inside the "lip" ranges.
POP = {"lip1": (0, 60), "Shownew": (60, 100), "lip2": (100, 160), "showlastText": (160, 200), "lip3": (200, 260)}


def popup_layout():
    kids = [sprite("bubble", P + "bubble.png", [0, 0]),
            sprite("face1", P + "face.png", [-116, 26]),
            sprite("face2", P + "faceOld.png", [-116, 26], opacity=0),
            sprite("lips", P + "lips.png", [-116, 10]),
            sprite("say1", P + "say1.png", [40, 10]),
            sprite("say2", P + "say2.png", [40, 10], opacity=0),
            sprite("say3", P + "say3.png", [40, 10], opacity=0)]
    ks = []
    for name in ("lip1", "lip2", "lip3"):
        s, e = POP[name]
        ks.append((s, [1, 1], "sineInOut"))
        for f in range(s + 6, e - 6, 12):
            ks += [(f, [1.15, 0.5], "sineInOut"), (f + 6, [1, 1.3], "sineInOut")]
        ks.append((e, [1, 1]))
    tracks = [tr("lips", "scale", *ks)]
    s, e = POP["Shownew"]
    tracks += [tr("say1", "opacity", (s, 255, "sineInOut"), (e, 0)), tr("say2", "opacity", (s, 0, "sineInOut"), (e, 255, "hold"),
                                                                        (POP["showlastText"][0], 255, "sineInOut"),
                                                                        (POP["showlastText"][1], 0)),
               tr("face1", "opacity", (s, 255, "sineInOut"), (e, 0)), tr("face2", "opacity", (s, 0, "sineInOut"), (e, 255)),
               tr("say3", "opacity", (POP["showlastText"][0], 0, "sineInOut"), (POP["showlastText"][1], 255))]
    anims = [animation(n, a, b) for n, (a, b) in POP.items()]
    return layout(node("root", kids), anims, tracks)


def colour_layout():
    kids = [sprite("shade", P + "shade.png", [W / 2, H / 2], scale=[10.2, 10.2]),
            sprite("paper", P + "paperBoard.png", [480, 372])]
    for i, (fn, s) in enumerate(DRAWINGS):
        at = BIG if i < 2 else SMALL[i - 2]
        grown = 1 if i == 0 else 0  # outline 1 is there from the start; the others grow in
        kids.append(sprite("item%d" % (i + 1), P + "outline%d.png" % (i + 1), list(at), scale=grown))
        kids.append(sprite("draw%d" % (i + 1), P + "draw%d.png" % (i + 1), list(at), opacity=0))
    kids.append(sprite("glow", P + "glow.png", [BRUSH_REST[0] - BRUSH_SIZE[0] / 2, BRUSH_REST[1] - BRUSH_SIZE[1] / 2], opacity=0))
    kids.append(sprite("Brush", P + "brush.png", list(BRUSH_REST), anchor=[1, 1]))
    tracks = [tr("Brush", "rotation", *wiggle(0, 60, 6)),
              tr("glow", "opacity", *[(f, v, "sineInOut") for f, v in ((0, 0), (15, 230), (30, 80), (45, 230))] + [(60, 0)]),
              tr("glow", "scale", *pulse(0, 60, 1.12))]
    return layout(node("root", kids, size=[W, H]), [animation("BrushAni", 0, 60)], tracks)


def glow():
    return svg(220, 110, [ellipse(110, 55, 104, 50, fill="butter", extra='opacity="0.85"'),
                          ellipse(110, 55, 104, 50, stroke="sunflower", width=4, extra='stroke-dasharray="10 8"')])


def slot(i):
    r, c = divmod(i, 3)
    return [PUZZLE[0] + (c - 1) * TILE, PUZZLE[1] + (1 - r) * TILE]


def pazzle_layout():
    kids = [sprite("shade", P + "shade.png", [W / 2, H / 2], scale=[10.2, 10.2]),
            sprite("frame", P + "puzzleBoard.png", [PUZZLE[0], PUZZLE[1] - 6])]
    tracks, anims = [], []
    for i in range(9):
        kids.append(sprite("item%d" % (i + 1), P + "piece%d.png" % (i + 1), list(SCATTER[i]), scale=PIECE_SCALE,
                           rotation=SCATTER_TILT[i]))
        s, e = i * 40, i * 40 + 40
        mid = [(SCATTER[i][0] + slot(i)[0]) / 2, max(SCATTER[i][1], slot(i)[1]) + 80]
        tracks.append(tr("item%d" % (i + 1), "position", (s, list(SCATTER[i]), "sineOut"), (s + 18, mid, "sineIn"), (e - 4, slot(i))))
        tracks.append(tr("item%d" % (i + 1), "rotation", (s, SCATTER_TILT[i]), (e - 4, 0)))
        anims.append(animation("Drop%d" % (i + 1), s, e))
    return layout(node("root", kids, size=[W, H]), anims, tracks)


def calendar_layout():
    kids = [sprite("back", P + "calendarBack.png", [0, -6])]
    tracks = []
    for i in range(8, 0, -1):  # page 1 on top
        kids.append(sprite("page%d" % i, P + "page%d.png" % i, [0, -14]))
    for i in range(1, 8):
        s = (i - 1) * 30
        tracks += [tr("page%d" % i, "position", (s, [0, -14], "quadIn"), (s + 26, [90 if i % 2 else -90, 150])),
                   tr("page%d" % i, "rotation", (s, 0), (s + 26, 40 if i % 2 else -40)),
                   tr("page%d" % i, "opacity", (s, 255, "hold"), (s + 12, 255), (s + 26, 0))]
    return layout(node("root", kids), [animation("CalendarAni", 0, 240)], tracks)


# ---- checks of what the game relies on ---------------------------------------------------------

def check_layouts(main, tree, popup, colour, pazzle, calendar):
    owned = {("girl", "visible"), ("oldgirl", "visible"), ("boy", "picture"), ("calendar", "visible"),
             ("girl/", "*"), ("playingbg/", "*"), ("colour/", "*"), ("pazzle/", "*"), ("popup/", "*"), ("calendar/", "*")}
    states = [(0, "popup", "scale", 0), (0, "colour", "position", OFF_LOW), (0, "pazzle", "position", OFF_HIGH),
              (0, "newpop", "scale", 0), (0, "calendar", "scale", 0), (0, "boy", "opacity", 0),
              # the panels rest exactly on the screen while their steps are armed
              (MAIN["ColourFillComing"][1], "colour", "position", [0, 0]), (MAIN["pazzleComing"][1], "pazzle", "position", [0, 0]),
              # the cloud covers the garden when the couple grows old
              (MAIN["NewPop"][1], "newpop", "scale", 1), (MAIN["NewPopout"][1], "newpop", "scale", 0),
              (MAIN["NewPop1Out"][1], "popup", "scale", 0), (MAIN["NewPop1Out"][1], "boy", "opacity", 255),
              (0, "colour", "visible", False), (MAIN["ColourFillComing"][0], "colour", "visible", True),
              (MAIN["ColurBgOut"][1] - 1, "colour", "visible", True), (MAIN["ColurBgOut"][1], "colour", "visible", False),
              (0, "pazzle", "visible", False), (MAIN["pazzleComing"][0], "pazzle", "visible", True),
              (MAIN["pazzleOut"][1] - 1, "pazzle", "visible", True), (MAIN["pazzleOut"][1], "pazzle", "visible", False),
              (0, "newpop", "visible", False), (MAIN["NewPop"][0], "newpop", "visible", True),
              (MAIN["NewPopout"][1], "newpop", "visible", False)]
    check("Palying.csb", main, owned, states)
    check("playingTree.csb", tree, {("boy/eye", "opacity"), ("butterfly1", "picture"), ("butterfly2", "picture"),
                                    ("boy", "visible"), ("football", "visible")},
          [(0, "football", "position", list(BALL))], ("TreeAni",))
    check("playingPopUp.csb", popup, set(),
          [(60, "say1", "opacity", 255), (60, "lips", "scale", [1, 1]), (160, "say2", "opacity", 255), (160, "face2", "opacity", 255),
           (160, "lips", "scale", [1, 1]), (260, "say3", "opacity", 255), (260, "say2", "opacity", 0)], ("lip",))
    owned_colour = {("Brush", "position"), ("Brush", "anchor")}
    owned_colour |= {("draw%d" % i, p) for i in range(1, 6) for p in ("opacity", "scale")}
    owned_colour |= {("item%d" % i, p) for i in range(1, 6) for p in ("opacity", "scale")}
    check("playingColourFill.csb", colour, owned_colour, [(0, "glow", "opacity", 0)], ("BrushAni",))
    states = []
    for i in range(9):
        states += [(0, "item%d" % (i + 1), "position", list(SCATTER[i])), ((i + 1) * 40, "item%d" % (i + 1), "position", slot(i)),
                   ((i + 1) * 40, "item%d" % (i + 1), "rotation", 0)]
    check("playingPazzle.csb", pazzle, {("item%d" % i, p) for i in range(1, 10) for p in ("scale", "scaleX", "scaleY")}, states)
    check("playingCalendar.csb", calendar, set(), [(0, "page1", "opacity", 255), (240, "page7", "opacity", 0)])


# ---- sounds -----------------------------------------------------------------------------------

def sounds(pack):
    say = {"sounds/playingstart.mp3": "Let's play in the garden!",
           "sounds/playingpop1.mp3": "What a sunny day! Let's paint and play!",
           "sounds/playingpop2.mp3": "Many, many years went by...",
           "sounds/playingpop3.mp3": "And we still play together every day!",
           "sounds/colouringstr.mp3": "Rub the brush over the picture!"}
    pack.say_all(say)
    swish = audio.noise(0.18, 0.45, decay=0.08, seed=21, smooth=0.6)
    pack.wav("sounds/colurrub.mp3", audio.to_wav(swish))
    pack.wav("sounds/when-colouring-don.mp3", audio.to_wav(chime([659, 784, 988, 1318], 0.1, 0.5, 0.3)))
    pop = audio.tone(700, 0.08, 0.6, attack=0.001, decay=0.03, sweep_to=1100)
    pack.wav("sounds/touch-on-pie.mp3", audio.to_wav(audio.mix(pop, audio.noise(0.02, 0.3, decay=0.005, seed=5, smooth=0.4))))


def build(pack):
    def pic(name, text, w, h):
        """A picture with a transparent margin, so no opaque pixel touches its edge."""
        m = MARGIN
        text = text.replace('width="%d" height="%d" viewBox="0 0 %d %d"' % (w, h, w, h),
                            'width="%d" height="%d" viewBox="%d %d %d %d"' % (w + 2 * m, h + 2 * m, -m, -m, w + 2 * m, h + 2 * m), 1)
        pack.png(name, text, w + 2 * m, h + 2 * m)

    pack.png(P + "garden.png", garden(), W, H)
    pic(P + "trunk.png", trunk(), 90, 230)
    pic(P + "crown.png", crown(), 300, 230)
    pic(P + "boy.png", kid_boy(), 130, 220)
    pic("CallingFriend/oldboy.png", kid_boy(old=True), 130, 220)
    pic(P + "boyEyes.png", boy_lids(), 60, 20)
    pic(P + "oldgirl.png", old_girl(), *OLD_SIZE)
    pic(P + "ball.png", ball(), 48, 48)
    pic(P + "board.png", easel(), 150, 170)
    pack.png(P + "shade.png", shade(), 96, 64)
    pic(P + "paperBoard.png", paper_board(), *PAPER_BOARD)
    pic(P + "brush.png", paintbrush(), *BRUSH_SIZE)
    pic(P + "glow.png", glow(), 220, 110)
    for i, (fn, s) in enumerate(DRAWINGS):
        pic(P + "outline%d.png" % (i + 1), drawing(fn(s), s, False), s, s)
        pic(P + "draw%d.png" % (i + 1), drawing(fn(s), s, True), s, s)
    for i in range(9):
        pic(P + "piece%d.png" % (i + 1), tile(i), TILE, TILE)
    pic(P + "puzzleBoard.png", puzzle_board(), 3 * TILE + 40, 3 * TILE + 40)
    pic(P + "bubble.png", bubble(), 340, 210)
    pic(P + "face.png", face(False), 76, 76)
    pic(P + "faceOld.png", face(True), 76, 76)
    pic(P + "lips.png", lips(), 22, 14)
    for k in (1, 2, 3):
        pic(P + "say%d.png" % k, say_picture(k), 210, 120)
    pic(P + "cloud.png", puff_cloud(), *CLOUD_SIZE)
    pic(P + "calendarBack.png", calendar_back(), 200, 196)
    for i in range(1, 9):
        pic(P + "page%d.png" % i, calendar_page(i), 180, 170)
    for i in range(1, 101):
        pic(FLY + "%d.png" % i, butterfly_frame(i), 160, 120)
    docs = (root_layout(), tree_layout(), popup_layout(), colour_layout(), pazzle_layout(), calendar_layout())
    check_layouts(*docs)
    pack.scenes(dict(zip(("Palying.csb", "playingTree.csb", "playingPopUp.csb", "playingColourFill.csb",
                          "playingPazzle.csb", "playingCalendar.csb"), docs)))
    sounds(pack)
