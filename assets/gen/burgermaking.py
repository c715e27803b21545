"""Burger making: the kitchen "MakingBurger.csb" with the princess behind the counter, the
stove, pan and nuggets; the menu card "MakingMenu.csb", the oil bottle "MakingBurgerOil.csb",
the ingredient tray "MakingBurgerGrid.csb", the burger plate "MakingBurgerItem.csb", the
blender, milk box and fruits "MakingMilkShake.csb", and the scene's sounds.

The game drags the nuggets and fruits, grows the oil, swaps the switches' and nuggets'
pictures, shows and hides the fires and moves the menu card, so no timeline touches those
properties: stage things come and go by position, the nuggets fade in and out, and hints
pulse by scale and rotation."""

import math

from . import audio
from .common import H, OUTLINE, W, circle, ellipse, group, heart_path, outlined, path, raised, rect, star, svg
from .layout import animation, instance, layout, node, sprite
from .shared import check, chime, pulse, tr, wiggle

COUNTER = 300  # the counter's back edge, in layout y
P = "MakingBurger/"
S = P + "Shake/"

# Places the game knows (rest positions, pan landings, hint hands) are in the scene code;
# the things below are placed around them.
NUGGETS = [(238.02, 156.32), (268, 123.64), (331.98, 142.15)]
NUGGET_W, NUGGET_H = 62, 56
# The nuggets rest beside the to-do book, so each is drawn this far above its position.
NUGGET_ANCHOR = [0.5, -0.4]
FRUITS = [(778.55, 261.76), (834.76, 222.52), (884.44, 266.74)]
GIRL = (560, 246)
STOVE = (780, 0)  # the cooker stands on the floor line, its knob under the hand at (774, 173)
KNOB = (774, 110)
PAN = (805, 318)  # the pan's bowl is centred at x 780, its handle points right
OIL = (780, 334)
FIRE1 = (780, 290)
FIRE2 = (780, 408)
BOTTLE = (625, 236)
BOTTLE_BOX = (90, 180)
NUGGET_PLATE = (285, 172)
GRID = (780, 215)
PLATE = (500, 172)
MENU_AWAY = (365.96, 668.55)
# The blender under the hands at (313, 490.35) and (313.01, 258.95), the glass beside it.
BASE = (313, 196)
BUTTON = (313, 184)
JAR = (313, 352)
JAR_W, JAR_H = 160, 200
MILK_BOX = (652, 226)
GLASS = (492, 214)
BOWL = (832, 206)

OFF_RIGHT = 440  # how far the stage things wait to the right of their places
SHAKE_OFF = 560  # the glass and bowl wait this far right, wholly off the screen


# ---- pictures: the kitchen ----------------------------------------------------------------

def Y(y, h=H):
    return h - y


def kitchen():
    wall_h = H - COUNTER + 20
    body = [rect(0, 0, W, wall_h, fill="cream")]
    for x in range(0, W, 48):  # tiles of the back splash, in two soft colours
        for i, y in enumerate(range(wall_h - 150, wall_h, 48)):
            col = "mint" if (x // 48 + i) % 2 == 0 else "cloud"
            body.append(rect(x + 2, y + 2, 44, 44, 9, fill=col, extra='opacity="0.8"'))
    body.append(rect(-10, wall_h - 156, W + 20, 10, 5, fill="cloud", stroke=OUTLINE, width=2.5))
    # wallpaper dots above the tiles
    for i, x in enumerate(range(30, W, 60)):
        for y in range(40 + (i % 2) * 30, wall_h - 180, 60):
            body.append(path(heart_path(x, y, 5), fill="blush"))
    body += window(604, 40, 200, 150)
    body += shelf(60, 120)
    body += utensils(320, 40)
    body += clock(886, 150)  # below the top-right buttons, clear of them
    return svg(W, H, body)


def window(x, y, w, h):
    return [rect(x - 8, y - 8, w + 16, h + 16, 20, fill="cloud", stroke=OUTLINE, width=4),
            rect(x, y, w, h, 14, fill="sky", stroke=OUTLINE, width=3),
            circle(x + 46, y + 40, 18, fill="sunflower", stroke=OUTLINE, width=3),
            ellipse(x + 130, y + 52, 34, 13, fill="cloud"), circle(x + 118, y + 44, 14, fill="cloud"),
            path("M%g,%g Q%g,%g %g,%g Q%g,%g %g,%g V%g H%g Z" % (x, y + h - 34, x + 60, y + h - 62, x + 110,
                                                                y + h - 40, x + 160, y + h - 60, x + w,
                                                                y + h - 38, y + h, x), fill="mint"),
            rect(x + w / 2 - 5, y, 10, h, 3, fill="cloud", stroke=OUTLINE, width=2.5),
            rect(x - 16, y + h + 2, w + 32, 14, 6, fill="caramel", stroke=OUTLINE, width=3),
            # a little pot of herbs on the sill
            path("M%g,%g H%g L%g,%g H%g Z" % (x + w - 58, y + h - 18, x + w - 22, x + w - 26, y + h + 2,
                                              x + w - 54), fill="apricot", stroke=OUTLINE, width=2.5),
            circle(x + w - 48, y + h - 26, 9, fill="leaf", stroke=OUTLINE, width=2),
            circle(x + w - 33, y + h - 30, 10, fill="fern", stroke=OUTLINE, width=2)]


def shelf(x, y):
    body = [rect(x, y + 70, 210, 14, 6, fill="caramel", stroke=OUTLINE, width=3)]
    jars = [(x + 30, "cherry", 58), (x + 82, "sunflower", 48), (x + 132, "leaf", 62), (x + 180, "plum", 44)]
    for cx, col, h in jars:
        top = y + 70 - h
        body.append(rect(cx - 20, top, 40, h, 10, fill="cloud", stroke=OUTLINE, width=3))
        body.append(rect(cx - 15, top + h * 0.35, 30, h * 0.6, 7, fill=col))
        body.append(rect(cx - 23, top - 9, 46, 13, 5, fill=col, stroke=OUTLINE, width=2.5))
        body.append(rect(cx - 12, top + 10, 6, h * 0.5, 3, fill="cloud", extra='opacity="0.6"'))
    return body


def utensils(x, y):
    body = [rect(x, y, 220, 10, 5, fill="stone", stroke=OUTLINE, width=2.5)]
    # a ladle, a spatula and a whisk on hooks
    for i, hx in enumerate((x + 40, x + 110, x + 180)):
        body.append(path("M%g,%g q0,10 -6,12" % (hx, y + 8), stroke=OUTLINE, width=2.5))
        top = y + 22
        body.append(rect(hx - 5, top, 10, 70, 5, fill="caramel", stroke=OUTLINE, width=2.5))
        if i == 0:
            body.append(path("M%g,%g a20,18 0 0 0 40,0 Z" % (hx - 20, top + 84), fill="stone", stroke=OUTLINE, width=3))
        elif i == 1:
            body.append(rect(hx - 16, top + 66, 32, 34, 8, fill="berry", stroke=OUTLINE, width=3))
            body.append(path("M%g,%g V%g M%g,%g V%g" % (hx - 6, top + 74, top + 92, hx + 6, top + 74, top + 92),
                             stroke="blush", width=2.5))
        else:
            for dx in (-12, 0, 12):
                body.append(path("M%g,%g Q%g,%g %g,%g" % (hx, top + 66, hx + dx * 1.6, top + 92, hx, top + 106),
                                 stroke=OUTLINE, width=2.5))
    return body


def clock(cx, cy):
    return [circle(cx, cy, 38, fill="rose", stroke=OUTLINE, width=4), circle(cx, cy, 28, fill="cloud", stroke=OUTLINE,
                                                                             width=2.5),
            path("M%g,%g V%g H%g" % (cx, cy - 18, cy, cx + 13), stroke=OUTLINE, width=3.5),
            circle(cx, cy, 3.5, fill="berry")]


def counter():
    w, h = W, COUNTER
    top = 160  # the top surface, then its lip, then the cupboard doors
    body = [rect(0, 0, w, top, fill="peach"),
            path("M0,3 H%d" % w, stroke=OUTLINE, width=4)]
    for i, y in enumerate((40, 86, 130)):  # wood grain on the counter top
        body.append(path("M%g,%g Q%g,%g %g,%g" % (30 + i * 90, y, 200 + i * 60, y - 6, 380 + i * 70, y),
                         stroke="apricot", width=2.5, extra='opacity="0.55"'))
        body.append(path("M%g,%g Q%g,%g %g,%g" % (560 - i * 40, y + 14, 700, y + 8, 900 - i * 50, y + 14),
                         stroke="apricot", width=2.5, extra='opacity="0.55"'))
    body.append(rect(-10, top - 4, w + 20, 24, 8, fill="caramel", stroke=OUTLINE, width=4))
    body.append(rect(0, top + 20, w, h - top - 20, fill="mint"))
    for x in range(14, w - 100, 190):
        body.append(rect(x, top + 34, 170, h - top - 44, 18, fill="cloud", stroke=OUTLINE, width=3))
        body.append(rect(x + 12, top + 46, 146, h - top - 68, 12, stroke="leaf", width=2.5))
        body.append(circle(x + 85, top + 52, 6, fill="sunflower", stroke=OUTLINE, width=2.5))
    return svg(w, h, body)


def cooker():
    w, h = 230, 290
    body = [rect(6, 36, w - 12, h - 40, 22, fill=OUTLINE, extra='transform="translate(0,3)"'),
            rect(6, 36, w - 12, h - 40, 22, fill="cherry", stroke=OUTLINE, width=4),
            rect(2, 8, w - 4, 36, 12, fill="stone", stroke=OUTLINE, width=4),                  # hob plate
            ellipse(w / 2, 24, 70, 10, fill="cocoa", stroke=OUTLINE, width=2.5),                # burner ring
            ellipse(w / 2, 24, 46, 6, stroke="stone", width=2.5),
            rect(26, 140, w - 52, 76, 16, fill="cloud", stroke=OUTLINE, width=3),               # knob panel
            circle(46, 178, 7, fill="stone", stroke=OUTLINE, width=2), circle(w - 46, 178, 7, fill="stone",
                                                                                stroke=OUTLINE, width=2),
            rect(30, 226, w - 60, 52, 14, fill="berry", stroke=OUTLINE, width=3),               # oven door
            rect(52, 236, w - 104, 30, 10, fill="ink", extra='opacity="0.35"'),
            rect(60, 226, w - 120, 8, 4, fill="stone", stroke=OUTLINE, width=2),
            path("M20,60 Q60,52 100,56", stroke="cloud", width=4, extra='opacity="0.45"')]
    return svg(w, h, body)


def knob(on):
    s = 72
    c0 = s / 2
    ring = "cherry" if on else "stone"
    body = [circle(c0, c0 + 2.5, 31, fill=OUTLINE),
            circle(c0, c0, 31, fill=ring, stroke=OUTLINE, width=3),
            circle(c0, c0, 22, fill="cloud", stroke=OUTLINE, width=2.5)]
    # the pointer stands up while off and turns right when on; a flame shows it is lit
    angle = 90 if on else 0
    body.append(group([rect(c0 - 5, c0 - 20, 10, 26, 5, fill="cocoa")], "rotate(%g %g %g)" % (angle, c0, c0)))
    body.append(circle(c0, c0, 5, fill="sunflower" if on else "stone", stroke=OUTLINE, width=2))
    if on:
        body.append(path("M%g,%g q-7,-8 0,-16 q1,6 5,7 q4,5 -5,9 Z" % (c0 + 18, c0 - 16), fill="sunflower",
                         stroke=OUTLINE, width=1.8))
    body.append(path("M%g,%g A24,24 0 0 1 %g,%g" % (c0 - 20, c0 - 12, c0 - 4, c0 - 24), stroke="cloud", width=3,
                     extra='opacity="0.6"'))
    return svg(s, s, body)


def flames():
    w, h = 200, 46
    body = []
    for i, x in enumerate(range(28, w - 20, 24)):
        tall = 34 if i % 2 else 26
        d = "M%g,%g Q%g,%g %g,%g Q%g,%g %g,%g Z" % (x - 10, h - 4, x - 12, h - tall * 0.6, x, h - tall, x + 12,
                                                    h - tall * 0.6, x + 10, h - 4)
        body.append(path(d, fill="apricot", stroke=OUTLINE, width=2.5))
        body.append(path("M%g,%g Q%g,%g %g,%g Q%g,%g %g,%g Z" % (x - 5, h - 5, x - 5, h - tall * 0.4, x,
                                                                h - tall * 0.6, x + 5, h - tall * 0.4, x + 5,
                                                                h - 5), fill="sunflower"))
    return svg(w, h, body)


def steam():
    w, h = 220, 110
    body = []
    for x, ph in ((50, 0), (110, 1), (170, 0)):
        d = "M%g,%g Q%g,%g %g,%g Q%g,%g %g,%g" % (x, h - 6, x - 18 if ph else x + 18, h - 36, x, h - 56,
                                                  x + 18 if ph else x - 18, h - 76, x, h - 100)
        body.append(path(d, stroke=OUTLINE, width=12, extra='opacity="0.35"'))
        body.append(path(d, stroke="cloud", width=8))
    for x, y, r in ((24, 86, 5), (86, 92, 4), (142, 80, 5), (196, 90, 4), (118, 60, 3.5)):
        body.append(circle(x, y, r, fill="butter", stroke="sunflower", width=2))
    return svg(w, h, body)


def pan():
    w, h = 290, 100
    cx = 120
    body = [rect(222, 28, 64, 20, 10, fill="caramel", stroke=OUTLINE, width=3),               # handle
            path("M232,38 H276", stroke="cocoa", width=2.5, extra='opacity="0.5"'),
            path("M6,34 Q12,84 %g,84 Q%g,84 %g,34 Z" % (cx, w - 58, 2 * cx - 6), fill="stone", stroke=OUTLINE,
                 width=4),
            ellipse(cx, 34, cx - 6, 28, fill="cocoa", stroke=OUTLINE, width=4),
            ellipse(cx, 36, cx - 20, 20, fill="ink", extra='opacity="0.25"'),
            path("M24,60 Q60,76 100,78", stroke="cloud", width=4, extra='opacity="0.4"')]
    return svg(w, h, body)


def oil_picture(bubbles):
    w, h = 210, 56
    body = [ellipse(w / 2, h / 2, w / 2 - 4, h / 2 - 5, fill="sunflower", stroke="apricot", width=3),
            ellipse(w / 2 - 30, h / 2 - 6, 44, 8, fill="butter", extra='opacity="0.8"')]
    for i, (x, y, r) in enumerate(((50, 26, 6), (92, 34, 5), (130, 22, 7), (164, 32, 5), (110, 16, 4))):
        if bubbles and (i % 2 == bubbles % 2 or i == 4):
            body.append(circle(x, y, r, fill="butter", stroke="apricot", width=2))
            body.append(circle(x - r * 0.3, y - r * 0.3, r * 0.3, fill="cloud"))
    return svg(w, h, body)


def nugget(fried):
    w, h = NUGGET_W, NUGGET_H
    crust, crumbs = ("apricot", "caramel") if fried else ("butter", "peach")
    d = "M5,26 Q3,4 30,4 Q56,2 56,24 Q58,46 32,50 Q3,52 5,26 Z"
    body = [path(d, fill=OUTLINE, extra='transform="translate(0,3)"'), path(d, fill=crust, stroke=OUTLINE, width=3)]
    for x, y, r in ((20, 18, 3), (38, 14, 2.5), (45, 32, 3), (26, 38, 2.5), (34, 26, 2), (16, 30, 2)):
        body.append(circle(x, y, r, fill=crumbs))
    body.append(path("M18,14 Q26,9 34,10", stroke="cloud", width=3, extra='opacity="0.6"'))
    if fried:
        body.append(path("M50,10 l4,-5 M54,16 l5,-3", stroke="sunflower", width=2.5))
    return svg(w, h, body)


def dish(w, h, cy, ry, rim_inset, rim_ry, rim, rim_width):
    """A white plate seen from the front, on its shadow, with a coloured ring inside the rim."""
    return svg(w, h, [ellipse(w / 2, cy + 4, w / 2 - 4, ry, fill=OUTLINE),
                      ellipse(w / 2, cy, w / 2 - 4, ry, fill="cloud", stroke=OUTLINE, width=3),
                      ellipse(w / 2, cy, w / 2 - rim_inset, rim_ry, stroke=rim, width=rim_width)])


def nugget_plate():
    return dish(210, 56, 28, 20, 30, 11, "sky", 2.5)


def bottle():
    w, h = 76, 170
    d = "M28,6 H48 V38 Q66,50 66,78 V150 Q66,164 52,164 H24 Q10,164 10,150 V78 Q10,50 28,38 Z"
    body = [path(d, fill="cloud", stroke=OUTLINE, width=3.5),
            path("M14,96 H62 V150 Q62,160 52,160 H24 Q14,160 14,150 Z", fill="sunflower"),
            rect(16, 88, 44, 44, 10, fill="leaf", stroke=OUTLINE, width=2.5),
            path("M38,98 q-12,8 -6,22 q12,-6 6,-22 Z", fill="mint", stroke=OUTLINE, width=2),
            rect(25, 2, 26, 12, 4, fill="berry", stroke=OUTLINE, width=2.5),
            path(d, stroke=OUTLINE, width=3.5),
            path("M18,70 V84", stroke="cloud", width=4, extra='opacity="0.7"')]
    return svg(w, h, body)


def stream(w, h, fill, edge):
    return svg(w, h, [rect(w / 2 - 5, 2, 10, h - 4, 5, fill=fill, stroke=edge, width=2)])


# ---- pictures: the menu card -------------------------------------------------------------

CARD_W, CARD_H = 240, 320
MENU_ROWS = [232, 150, 68]


def chef_hat(cx, cy, s=1.0):
    return [outlined([circle(cx - 16 * s, cy, 14 * s, fill="cloud"), circle(cx, cy - 8 * s, 16 * s, fill="cloud"),
                      circle(cx + 16 * s, cy, 14 * s, fill="cloud"),
                      rect(cx - 20 * s, cy, 40 * s, 22 * s, 5 * s, fill="cloud")], 3),
            path("M%g,%g H%g" % (cx - 18 * s, cy + 12 * s, cx + 18 * s), stroke="stone", width=2)]


def menu_card():
    w, h = CARD_W, CARD_H
    body = [rect(4, 26, w - 8, h - 30, 24, fill=OUTLINE, extra='transform="translate(0,3)"'),
            rect(4, 26, w - 8, h - 30, 24, fill="berry", stroke=OUTLINE, width=4),
            rect(16, 40, w - 32, h - 56, 16, fill="paper", stroke=OUTLINE, width=3)]
    body += chef_hat(w / 2, 30, 1.0)
    for y in MENU_ROWS:
        sy = h - y  # the row's centre, in picture y
        body.append(circle(72, sy, 34, fill="blush", stroke=OUTLINE, width=2.5))
        body.append(path("M114,%g H148" % sy, stroke="stone", width=3, extra='stroke-dasharray="2 8"'))
        body.append(rect(158, sy - 20, 40, 40, 10, fill="cloud", stroke=OUTLINE, width=3))
    return svg(w, h, body)


def dish_nuggets():
    return [group(_nugget_shape("apricot"), "translate(6,16) scale(0.55)"),
            group(_nugget_shape("apricot"), "translate(24,8) scale(0.55)"),
            group(_nugget_shape("apricot"), "translate(30,28) scale(0.55)")]


def _nugget_shape(fill):
    d = "M10,30 Q8,6 34,6 Q60,4 60,28 Q62,52 36,58 Q8,60 10,30 Z"
    return [path(d, fill=fill, stroke=OUTLINE, width=4.5), circle(24, 22, 4, fill="caramel"),
            circle(42, 36, 4, fill="caramel")]


def mini_burger():
    return [path("M8,32 Q8,8 36,8 Q64,8 64,32 Z", fill="sunflower", stroke=OUTLINE, width=3),
            circle(26, 20, 2, fill="cloud"), circle(38, 15, 2, fill="cloud"), circle(48, 22, 2, fill="cloud"),
            path("M5,34 Q12,28 20,34 Q28,28 36,34 Q44,28 52,34 Q60,28 67,34 V38 H5 Z", fill="leaf", stroke=OUTLINE,
                 width=2.5),
            rect(8, 38, 56, 11, 5.5, fill="cocoa", stroke=OUTLINE, width=2.5),
            path("M8,52 H64 Q64,62 52,62 H20 Q8,62 8,52 Z", fill="sunflower", stroke=OUTLINE, width=3)]


def mini_shake():
    return [path("M22,24 H50 L46,64 H26 Z", fill="blush", stroke=OUTLINE, width=3),
            path("M20,24 Q20,12 36,12 Q52,12 52,24 Z", fill="cloud", stroke=OUTLINE, width=2.5),
            path("M40,14 L48,2", stroke=OUTLINE, width=5), path("M40,14 L48,2", stroke="sky", width=2.5),
            circle(34, 10, 5, fill="cherry", stroke=OUTLINE, width=2)]


def icon(body):
    return svg(72, 72, body)


# ---- pictures: the burger -----------------------------------------------------------------

PIECE_W, PIECE_H = 100, 64
# Bottom to top, as tapped: the name, the piece's drawn height.
PIECES = [("bunBottom", 30), ("lettuce", 22), ("patty", 28), ("cheese", 20), ("tomato", 18), ("bunTop", 46)]
STACK_SCALE = 1.4


def stacked(name, ph):
    """The piece as it lies on the plate, drawn at that size."""
    w, h = round(PIECE_W * STACK_SCALE), round(PIECE_H * STACK_SCALE)
    inner = piece(name, ph)
    inner = inner[inner.index(">") + 1:inner.rindex("</svg>")]
    return svg(w, h, [group([inner], "scale(%g)" % STACK_SCALE)])


def piece(name, ph):
    w, h = PIECE_W, PIECE_H
    top, bot = (h - ph) / 2, (h + ph) / 2
    if name == "bunBottom":
        return svg(w, h, [path("M6,%g H94 Q94,%g 78,%g H22 Q6,%g 6,%g Z" % (top, bot, bot, bot, top),
                               fill="caramel", stroke=OUTLINE, width=3),
                          path("M10,%g H90 Q88,%g 76,%g H24 Q12,%g 10,%g Z" % (top + 8, bot - 6, bot - 6, bot - 6,
                                                                          top + 8), fill="sunflower"),
                          rect(6, top - 1, 88, 9, 4.5, fill="butter", stroke=OUTLINE, width=2.5)])
    if name == "lettuce":
        d = "M4,%g" % (top + 6)
        for i in range(8):
            d += " Q%g,%g %g,%g" % (10 + i * 12, top - 2 if i % 2 else top + 10, 16 + i * 12, top + 6)
        d += " L96,%g Q50,%g 4,%g Z" % (bot - 4, bot + 2, bot - 4)
        return svg(w, h, [path(d, fill="leaf", stroke=OUTLINE, width=3),
                          path("M20,%g Q50,%g 80,%g" % (top + 10, top + 16, top + 10), stroke="fern", width=2.5)])
    if name == "patty":
        body = [rect(8, top, 84, ph, ph / 2, fill="cocoa", stroke=OUTLINE, width=3)]
        for x in (28, 50, 72):
            body.append(path("M%g,%g l-8,%g" % (x, top + 7, ph - 14), stroke="caramel", width=3))
        return svg(w, h, body)
    if name == "cheese":
        return svg(w, h, [path("M6,%g H94 L88,%g L70,%g L62,%g L40,%g L30,%g L12,%g Z" % (
            top, bot - 6, bot - 6, bot + 4, bot - 6, bot + 2, bot - 6), fill="sunflower", stroke=OUTLINE, width=3),
            circle(30, top + 6, 2.5, fill="butter"), circle(72, top + 7, 3, fill="butter")])
    if name == "tomato":
        body = []
        for x0 in (8, 50):
            body.append(rect(x0, top, 42, ph, ph / 2, fill="cherry", stroke=OUTLINE, width=3))
            for dx in (12, 21, 30):
                body.append(ellipse(x0 + dx, top + ph / 2, 2.5, 3.5, fill="butter"))
        return svg(w, h, body)
    # the top bun: a dome with seeds
    d = "M6,%g Q6,%g 50,%g Q94,%g 94,%g Q94,%g 82,%g H18 Q6,%g 6,%g Z" % (
        bot - 10, top, top, top, bot - 10, bot, bot, bot, bot - 10)
    body = [path(d, fill="sunflower", stroke=OUTLINE, width=3)]
    for x, y in ((30, top + 14), (46, top + 9), (62, top + 12), (76, top + 20), (38, top + 24), (56, top + 22)):
        body.append(ellipse(x, y, 3.5, 2, fill="cloud", stroke=OUTLINE, width=1))
    body.append(path("M20,%g Q28,%g 40,%g" % (top + 22, top + 12, top + 10), stroke="cloud", width=3,
                     extra='opacity="0.55"'))
    return svg(w, h, body)


TRAY_W, TRAY_H = 340, 220
TRAY_SLOTS = [(-108, 50), (0, 50), (108, 50), (-108, -52), (0, -52), (108, -52)]


def tray():
    w, h = TRAY_W, TRAY_H
    body = [raised(6, 6, w - 12, h - 14, 30, "caramel")]
    for x, y in TRAY_SLOTS:
        cx, cy = w / 2 + x, h / 2 - y
        body.append(rect(cx - 50, cy - 44, 100, 88, 18, fill="cream", stroke=OUTLINE, width=3))
    return svg(w, h, body)


def plate():
    return dish(240, 60, 30, 22, 34, 12, "blush", 3)


# ---- pictures: the milkshake --------------------------------------------------------------

def jar_edges(y):
    """The inner left and right x of the jar at picture height y."""
    t = (y - 10) / (JAR_H - 20)
    return 22 + 22 * t, JAR_W - 22 - 22 * t


def jar_outline():
    return "M14,8 H146 L120,%d H40 Z" % (JAR_H - 8)


def jar_back():
    body = [path(jar_outline(), fill="sky", extra='opacity="0.35"'),
            ellipse(JAR_W / 2, 10, 66, 7, fill="sky", stroke=OUTLINE, width=2.5),
            path("M64,%d L96,%d M80,%d V%d" % (JAR_H - 26, JAR_H - 34, JAR_H - 22, JAR_H - 40), stroke="stone",
                 width=5)]
    return svg(JAR_W, JAR_H, body)


def jar_front():
    body = [path(jar_outline(), stroke=OUTLINE, width=4),
            path("M14,8 Q80,22 146,8", stroke=OUTLINE, width=3),
            path("M34,30 L48,%d" % (JAR_H - 40), stroke="cloud", width=6, extra='opacity="0.7"'),
            path("M118,40 H132 M116,70 H128 M112,100 H126", stroke="cloud", width=3)]
    return svg(JAR_W, JAR_H, body)


def contents(level, fill, chunks=(), smooth=False):
    """What is in the jar up to picture height level, in the jar's canvas."""
    l0, r0 = jar_edges(level)
    l1, r1 = jar_edges(JAR_H - 12)
    d = "M%g,%g Q%g,%g %g,%g L%g,%g H%g Z" % (l0, level, JAR_W / 2, level + 8, r0, level, r1, JAR_H - 12, l1)
    body = [path(d, fill=fill, stroke=OUTLINE, width=2)]
    for x, y, col, r in chunks:
        if y > level + 8:
            body.append(circle(x, y, r, fill=col, stroke=OUTLINE, width=1.8))
    if smooth:
        for x, y, r in ((60, level + 18, 5), (96, level + 30, 4), (78, level + 48, 6)):
            body.append(circle(x, y, r, fill="cloud", extra='opacity="0.6"'))
    return svg(JAR_W, JAR_H, body)


CHUNKS = [(58, 160, "cherry", 9), (96, 150, "cherry", 8), (70, 128, "sunflower", 9), (100, 122, "sunflower", 8),
          (62, 96, "apricot", 9), (94, 100, "apricot", 8)]


def blender_base():
    w, h = 170, 110
    return svg(w, h, [path("M34,10 H136 L156,96 Q158,104 148,104 H22 Q12,104 14,96 Z", fill=OUTLINE,
                           extra='transform="translate(0,3)"'),
                      path("M34,10 H136 L156,96 Q158,104 148,104 H22 Q12,104 14,96 Z", fill="plum", stroke=OUTLINE,
                           width=4),
                      rect(40, 4, 90, 14, 6, fill="stone", stroke=OUTLINE, width=3),
                      path("M30,30 Q50,26 70,28", stroke="cloud", width=4, extra='opacity="0.45"')])


def blender_button(on):
    w, h = 72, 62
    base = "leaf" if on else "cloud"
    body = [rect(4, 8, w - 8, h - 12, 18, fill=OUTLINE),
            rect(4, 4 if not on else 7, w - 8, h - 12, 18, fill=base, stroke=OUTLINE, width=3),
            circle(w / 2, h / 2 - 2 + (3 if on else 0), 13, stroke="cocoa" if not on else "cloud", width=4),
            path("M%g,%g V%g" % (w / 2, h / 2 - 18 + (3 if on else 0), h / 2 - 4 + (3 if on else 0)),
                 stroke="cocoa" if not on else "cloud", width=4)]
    return svg(w, h, body)


def milk_box():
    w, h = 90, 150
    body = [path("M10,44 L24,10 H66 L80,44 V140 Q80,146 74,146 H16 Q10,146 10,140 Z", fill="cloud", stroke=OUTLINE,
                 width=3.5),
            path("M10,44 L24,10 H66 L80,44 Z", fill="ocean", stroke=OUTLINE, width=3),
            rect(36, 2, 18, 12, 4, fill="ocean", stroke=OUTLINE, width=2.5),
            path("M20,70 Q32,62 40,76 Q44,90 28,92 Q16,88 20,70 Z", fill="ink", extra='opacity="0.8"'),
            path("M56,100 Q70,94 72,110 Q66,122 56,116 Z", fill="ink", extra='opacity="0.8"'),
            path(heart_path(50, 76, 9), fill="rose", stroke=OUTLINE, width=2),
            path("M18,56 V128", stroke="sky", width=4, extra='opacity="0.6"')]
    return svg(w, h, body)


def fruit(kind):
    w = h = 76
    if kind == "strawberry":
        body = [path("M38,70 Q10,50 10,30 Q12,14 38,16 Q64,14 66,30 Q66,50 38,70 Z", fill="cherry", stroke=OUTLINE,
                     width=3),
                path("M22,14 Q30,6 38,14 Q46,6 54,14 Q46,22 38,18 Q30,22 22,14 Z", fill="leaf", stroke=OUTLINE,
                     width=2.5)]
        for x, y in ((26, 32), (40, 30), (52, 34), (32, 46), (46, 46), (38, 58)):
            body.append(ellipse(x, y, 2, 3, fill="butter"))
    elif kind == "banana":
        body = [path("M10,26 Q18,66 62,60 Q70,58 68,52 Q34,52 24,22 Q22,14 14,16 Q8,18 10,26 Z", fill="sunflower",
                     stroke=OUTLINE, width=3),
                path("M20,30 Q30,50 58,54", stroke="butter", width=3),
                rect(10, 8, 10, 12, 3, fill="cocoa", stroke=OUTLINE, width=2)]
    else:  # a peach
        body = [circle(38, 42, 27, fill="apricot", stroke=OUTLINE, width=3),
                path("M38,18 Q30,40 36,68", stroke="cheek", width=2.5),
                path("M40,16 Q50,4 62,10 Q54,22 40,16 Z", fill="leaf", stroke=OUTLINE, width=2.5),
                circle(28, 34, 6, fill="cloud", extra='opacity="0.45"')]
    return svg(w, h, body)


def bowl():
    w, h = 220, 70
    return svg(w, h, [path("M8,10 H212 Q206,62 110,64 Q14,62 8,10 Z", fill="sky", stroke=OUTLINE, width=3.5),
                      ellipse(110, 10, 102, 7, fill="ocean", stroke=OUTLINE, width=2.5),
                      path("M40,30 Q110,50 180,30", stroke="cloud", width=4, extra='opacity="0.7"')])


GLASS_W, GLASS_H = 90, 140


def glass():
    w, h = GLASS_W, GLASS_H
    d = "M8,10 H82 L70,%d Q68,%d 60,%d H30 Q22,%d 20,%d Z" % (h - 16, h - 6, h - 6, h - 6, h - 16)
    return svg(w, h, [path(d, fill="sky", extra='opacity="0.25"'), path(d, stroke=OUTLINE, width=3.5),
                      ellipse(w / 2, 10, 37, 5, stroke=OUTLINE, width=2.5),
                      path("M18,24 L28,%d" % (h - 26), stroke="cloud", width=5, extra='opacity="0.8"')])


def glass_fill():
    w, h = GLASS_W, GLASS_H - 20
    d = "M10,4 H80 L70,%d Q68,%d 60,%d H30 Q22,%d 20,%d Z" % (h - 12, h - 2, h - 2, h - 2, h - 12)
    return svg(w, h, [path(d, fill="rose"), path("M10,4 Q22,14 34,6 Q46,16 58,6 Q70,14 80,4 Z", fill="cloud",
                                                     stroke=OUTLINE, width=2)])


def straw():
    w, h = 40, 90
    return svg(w, h, [path("M10,86 L26,14 L36,8", stroke=OUTLINE, width=9),
                      path("M10,86 L26,14 L36,8", stroke="cloud", width=5),
                      path("M13,72 L16,58 M19,44 L22,30", stroke="cherry", width=5)])


def cherry():
    w, h = 36, 44
    return svg(w, h, [path("M18,22 Q20,8 30,4", stroke=OUTLINE, width=3),
                      circle(17, 29, 12, fill="cherry", stroke=OUTLINE, width=3),
                      circle(13, 25, 3.5, fill="cloud", extra='opacity="0.7"')])


# ---- the main layout ----------------------------------------------------------------------

# Main timeline: the stage things come in, go, and the burger's tray and plate likewise.
MAIN = {"OilThingComing": (0, 90), "RemoveOilThing": (90, 150), "BurgerMakingComing": (150, 240),
        "BurgerMakingRemove": (240, 330)}
OIL_THINGS = {"stove": STOVE, "stoveButton1": KNOB, "fire1": FIRE1, "pan": PAN, "oil": OIL, "fire2": FIRE2,
              "OilBottle": BOTTLE}
PLATE_AWAY = (PLATE[0], -260)
GRID_AWAY = (GRID[0] + 460, GRID[1])


def away(xy):
    return [xy[0] + OFF_RIGHT, xy[1]]


def main_tracks():
    t = []
    a0, a1 = MAIN["OilThingComing"]
    r0, r1 = MAIN["RemoveOilThing"]
    for i, (name, xy) in enumerate(sorted(OIL_THINGS.items(), key=lambda kv: -kv[1][0])):
        lag = 4 * i
        t.append(tr(name, "position", (a0, away(xy), "hold"), (a0 + 10 + lag, away(xy), "backOut"),
                    (a0 + 56 + lag, list(xy)), (r0 + lag // 2, list(xy), "backIn"), (r0 + 40 + lag // 2, away(xy))))
    for name in ["nuggetPlate"] + ["nagts%d" % (i + 1) for i in range(3)]:
        t.append(tr(name, "opacity", (a0, 0, "hold"), (a0 + 40, 0, "sineInOut"), (a0 + 76, 255),
                    (MAIN["BurgerMakingRemove"][0] + 20, 255, "sineInOut"), (MAIN["BurgerMakingRemove"][1] - 10, 0)))
    c0, c1 = MAIN["BurgerMakingComing"]
    m0, m1 = MAIN["BurgerMakingRemove"]
    t.append(tr("grid", "position", (c0, list(GRID_AWAY), "hold"), (c0 + 16, list(GRID_AWAY), "backOut"),
                (c0 + 70, list(GRID)), (m0, list(GRID), "backIn"), (m0 + 50, list(GRID_AWAY))))
    t.append(tr("BurgerPlate", "position", (c0, list(PLATE_AWAY), "hold"), (c0 + 4, list(PLATE_AWAY), "backOut"),
                (c0 + 58, list(PLATE)), (m0 + 10, list(PLATE), "backIn"), (m0 + 60, list(PLATE_AWAY))))
    return t


def burger_layout():
    kids = [sprite("bg", P + "bg.png", [W / 2, H / 2]),
            instance("girl", "Girl3.csb", list(GIRL), scale=0.85),
            sprite("counter", P + "counter.png", [W / 2, COUNTER / 2]),
            sprite("nuggetPlate", P + "nuggetPlate.png", list(NUGGET_PLATE)),
            sprite("stove", P + "stove.png", away(STOVE), anchor=[0.5, 0]),
            sprite("fire1", P + "fire1.png", away(FIRE1), visible=False),
            sprite("pan", P + "pan.png", away(PAN)),
            sprite("oil", P + "oil.png", away(OIL), scale=0),
            sprite("stoveButton1", P + "onbtn.png", away(KNOB)),
            instance("OilBottle", "MakingBurgerOil.csb", away(BOTTLE), anchor=[0.5, 0.5])]
    # nugget 1 on top where they overlap: it is the one a touch there picks up
    for i, xy in reversed(list(enumerate(NUGGETS))):
        kids.append(sprite("nagts%d" % (i + 1), P + "nugget.png", list(xy), anchor=NUGGET_ANCHOR, opacity=0))
    kids += [sprite("fire2", P + "fire2.png", away(FIRE2), visible=False),
             instance("BurgerPlate", "MakingBurgerItem.csb", list(PLATE_AWAY)),
             instance("grid", "MakingBurgerGrid.csb", list(GRID_AWAY)),
             instance("Menu", "MakingMenu.csb", list(MENU_AWAY))]
    anims = [animation(n, s, e) for n, (s, e) in MAIN.items()]
    return layout(node("root", kids, size=[W, H]), anims, main_tracks())


def menu_layout():
    kids = [sprite("card", P + "menuCard.png", [0, CARD_H / 2])]
    for i, y in enumerate(MENU_ROWS):
        kids.append(sprite("dish%d" % (i + 1), P + ("dishNuggets.png", "dishBurger.png", "dishShake.png")[i],
                           [72 - CARD_W / 2, y]))
    # Nothing is cooked yet when the card shows: the dishes to make are pointed out in turn,
    # each with a hop and a wiggle, and nothing is ticked.
    tracks = []
    for i in range(3):
        t0 = 8 + 28 * i
        tracks.append(tr("dish%d" % (i + 1), "scale", (t0, 1, "sineInOut"), (t0 + 10, 1.3, "sineInOut"),
                         (t0 + 24, 1)))
        tracks.append(tr("dish%d" % (i + 1), "rotation", (t0, 0, "sineInOut"), (t0 + 6, -10, "sineInOut"),
                         (t0 + 14, 10, "sineInOut"), (t0 + 24, 0)))
    return layout(node("root", kids), [animation("TickAnimation", 0, 100)], tracks)


# The bottle: a hint wobble up to frame 30, then it pours over the pan and comes back.
BOTTLE_POUR = (75, 196)  # from its rest, in the bottle layout's space
BOTTLE_TILT = 115


def bottle_layout():
    bw, bh = BOTTLE_BOX
    rest = [bw / 2, bh / 2]
    pour = [rest[0] + BOTTLE_POUR[0], rest[1] + BOTTLE_POUR[1]]
    a = math.radians(BOTTLE_TILT)
    mouth = [pour[0] + 83 * math.sin(a), pour[1] + 83 * math.cos(a)]
    kids = [sprite("stream", P + "oilStream.png", [mouth[0], mouth[1] - 4], anchor=[0.5, 1], opacity=0),
            sprite("bottle", P + "bottle.png", rest)]
    tracks = [tr("bottle", "rotation", *(wiggle(0, 30, 6) + [(34, 0, "sineInOut"), (62, BOTTLE_TILT),
                                                             (128, BOTTLE_TILT, "sineInOut"), (162, 0)])),
              tr("bottle", "scale", *pulse(0, 30)),
              tr("bottle", "position", (30, rest, "sineInOut"), (34, rest, "sineInOut"), (62, pour),
                 (128, pour, "sineInOut"), (162, rest)),
              tr("stream", "opacity", (0, 0, "hold"), (64, 0, "hold"), (66, 255), (124, 255), (128, 0)),
              tr("stream", "scaleY", (64, 0.2, "sineOut"), (74, 1))]
    root = node("root", kids, size=list(BOTTLE_BOX), anchor=[0.5, 0.5])
    return layout(root, [animation("BottleAni", 0, 30), animation("OilDrop", 30, 170)], tracks)


# The tray: each hint runs between two pause frames; at its pause frame a piece has left.
TRAY_PAUSE = [30, 65, 100, 135, 170, 205]


def grid_layout():
    kids = [sprite("tray", P + "tray.png", [0, 0])]
    tracks, anims = [], []
    for i, ((name, _), (x, y)) in enumerate(zip(PIECES, TRAY_SLOTS)):
        kids.append(sprite("bu%d" % (i + 1), P + "Burger/%d.png" % (i + 1), [x, y]))
        start = 0 if i == 0 else TRAY_PAUSE[i - 1] + 1
        end = TRAY_PAUSE[i] - 1
        anims.append(animation("burger%d" % (i + 1), start, end))
        tracks.append(tr("bu%d" % (i + 1), "visible", (0, True), (TRAY_PAUSE[i], False)))
        tracks.append(tr("bu%d" % (i + 1), "scale", *pulse(start, end, 1.18)))
        tracks.append(tr("bu%d" % (i + 1), "rotation", *wiggle(start, end, 6)))
    return layout(node("root", kids), anims, tracks)


def stack_heights():
    """Each piece's centre above the plate's centre, stacked with a little overlap."""
    out, top = [], 10
    for name, ph in PIECES:
        h = ph * STACK_SCALE
        out.append(top + h / 2)
        top += h - 5
    return out


FALL = 40  # frames between two pieces' animations


def plate_layout():
    kids = [sprite("plate", P + "plate.png", [0, 0])]
    tracks, anims = [], []
    for i, y in enumerate(stack_heights()):
        name = "piece%d" % (i + 1)
        kids.append(sprite(name, P + "Burger/stack%d.png" % (i + 1), [0, y], visible=False))
        s = FALL * i
        anims.append(animation("fall_%d" % i, s, s + 36))
        tx, ty = TRAY_SLOTS[i]
        start = [GRID[0] + tx - PLATE[0], GRID[1] + ty - PLATE[1]]
        top = [start[0] / 2, max(start[1], y) + 110]
        tracks.append(tr(name, "visible", (0, False), (s + 1, True)))
        tracks.append(tr(name, "position", (s + 1, start, "sineOut"), (s + 13, top, "sineIn"), (s + 25, [0, y - 6],
                                                                                                 "sineOut"),
                         (s + 31, [0, y])))
        tracks.append(tr(name, "scale", (s + 1, 1 / STACK_SCALE, "sineInOut"), (s + 25, 1, "sineOut"),
                         (s + 28, [1.1, 0.85], "sineInOut"), (s + 34, 1)))
        tracks.append(tr(name, "rotation", (s + 1, 0, "sineInOut"), (s + 13, -14, "sineInOut"), (s + 25, 0)))
    return layout(node("root", kids), anims, tracks)


# ---- the milkshake layout -----------------------------------------------------------------

SHAKE = {"ThingComing": (0, 40), "MilkBoxAni": (40, 80), "MilkDrop": (80, 170),
         "fruitAni1": (170, 220), "fruitDrop1": (220, 260), "fruitAni2": (260, 295), "fruitDrop2": (295, 330),
         "fruitAni3": (330, 365), "fruitDrop3": (365, 400), "DropJuice": (400, 520)}
BLENDER_PARTS = {"base": BASE, "grindbtn": BUTTON, "jarBack": JAR, "mix": JAR, "grindupperfront": JAR}
JAR_PARTS = ("jarBack", "mix", "grindupperfront")
BOX_TILT = -120
JAR_TILT = 110


def tilted_centre(mouth, offset, degrees):
    """Where a picture's centre goes so that the point offset above it lands on mouth."""
    a = math.radians(degrees)
    return [mouth[0] - offset * math.sin(a), mouth[1] - offset * math.cos(a)]


BOX_MOUTH = (334, 508)
BOX_POUR = tilted_centre(BOX_MOUTH, 72, BOX_TILT)
JAR_MOUTH = (GLASS[0] - 8, GLASS[1] + GLASS_H / 2 + 50)
JAR_POUR = tilted_centre(JAR_MOUTH, JAR_H / 2 - 8, JAR_TILT)


def shake_tracks():
    t = []
    c0, c1 = SHAKE["ThingComing"]
    for name, xy in BLENDER_PARTS.items():
        keys = [(c0, [xy[0] - 460, xy[1]], "backOut"), (c0 + 34, list(xy))]
        if name in JAR_PARTS:
            d0, d1 = SHAKE["DropJuice"]
            keys += [(d0 + 4, list(xy), "sineInOut"), (d0 + 34, JAR_POUR), (d0 + 76, JAR_POUR, "sineInOut"),
                     (d0 + 104, list(xy))]
            t.append(tr(name, "rotation", (0, 0), (d0 + 4, 0, "sineInOut"), (d0 + 34, JAR_TILT),
                        (d0 + 76, JAR_TILT, "sineInOut"), (d0 + 104, 0)))
        t.append(tr(name, "position", *keys))
    for name, xy, lag in (("glassFill", (GLASS[0], GLASS[1] - GLASS_H / 2 + 6), 4), ("glass", GLASS, 4),
                          ("bowl", BOWL, 6)):
        off = [xy[0] + SHAKE_OFF, xy[1]]
        t.append(tr(name, "position", (c0, off, "hold"), (c0 + lag, off, "backOut"),
                    (c0 + lag + 32, list(xy))))
    # the milk box comes, pulses, pours into the jar and goes back to its place
    m0, m1 = SHAKE["MilkDrop"]
    rest = list(MILK_BOX)
    t.append(tr("milkBox", "position", (c0, [rest[0] + 420, rest[1]], "backOut"), (c0 + 36, rest),
                (m0, rest, "sineInOut"), (m0 + 22, BOX_POUR), (m0 + 66, BOX_POUR, "sineInOut"), (m0 + 86, rest)))
    b0, b1 = SHAKE["MilkBoxAni"]
    t.append(tr("milkBox", "rotation", *(wiggle(b0, b1, 5) + [(m0 + 22, BOX_TILT), (m0 + 66, BOX_TILT, "sineInOut"),
                                                              (m0 + 86, 0)])))
    t.append(tr("milkBox", "scale", *pulse(b0, b1)))
    t.append(tr("milkStream", "opacity", (0, 0, "hold"), (m0 + 24, 0, "hold"), (m0 + 26, 255), (m0 + 62, 255),
                (m0 + 66, 0)))
    t.append(tr("milkStream", "scaleY", (m0 + 24, 0.2, "sineOut"), (m0 + 32, 1)))
    # what is in the jar: milk, then a fruit at a time, then the shake, poured out at the end
    d0, d1 = SHAKE["DropJuice"]
    pics = [(0, S + "milk.png")]
    for i in range(3):
        f0 = SHAKE["fruitDrop%d" % (i + 1)][0]
        pics.append((f0 + 22, S + "mix%d.png" % (i + 1)))
    pics += [(d0 + 1, S + "blended.png"), (d0 + 62, S + "blendedLow.png")]
    t.append(tr("mix", "picture", *pics))
    t.append(tr("mix", "opacity", (0, 0, "hold"), (m0 + 30, 0), (m0 + 50, 255), (d0 + 78, 255), (d0 + 84, 0)))
    for i in range(3):
        f0, f1 = SHAKE["fruitDrop%d" % (i + 1)]
        a0, a1 = SHAKE["fruitAni%d" % (i + 1)]
        name = "fruit%d" % (i + 1)
        t.append(tr(name, "scale", *([(0, 0, "hold"), (10 + 6 * i, 0, "backOut"), (32 + 2 * i, 1)] +
                                     pulse(a0, a1, 1.16))))
        t.append(tr(name, "rotation", *wiggle(a0, a1, 8)))
        drop = "drop%d" % (i + 1)
        t.append(tr(drop, "opacity", (0, 0, "hold"), (f0 + 1, 0, "hold"), (f0 + 2, 255), (f0 + 22, 255), (f0 + 28, 0)))
        t.append(tr(drop, "position", (f0 + 2, [JAR[0], JAR[1] + 190], "quadIn"), (f0 + 24, [JAR[0], JAR[1] - 10])))
        t.append(tr(drop, "rotation", (f0 + 2, 0), (f0 + 24, 160)))
    # the pour into the glass, then the straw and the cherry
    t.append(tr("pour", "opacity", (0, 0, "hold"), (d0 + 36, 0, "hold"), (d0 + 38, 255), (d0 + 72, 255),
                (d0 + 76, 0)))
    t.append(tr("pour", "scaleY", (d0 + 36, 0.2, "sineOut"), (d0 + 44, 1)))
    t.append(tr("glassFill", "scaleY", (0, 0), (d0 + 40, 0, "sineInOut"), (d0 + 74, 1)))
    for name, at in (("straw", d0 + 88), ("cherry", d0 + 98)):
        t.append(tr(name, "visible", (0, False), (at, True)))
        t.append(tr(name, "scale", (at, 0, "backOut"), (at + 14, 1)))
    return t


def shake_layout():
    glass_bottom = GLASS[1] - GLASS_H / 2 + 6
    kids = [sprite("bowl", S + "bowl.png", [BOWL[0] + SHAKE_OFF, BOWL[1]]),
            sprite("glassFill", S + "glassFill.png", [GLASS[0] + SHAKE_OFF, glass_bottom], anchor=[0.5, 0],
                   scale=[1, 0]),
            sprite("straw", S + "straw.png", [GLASS[0] + 14, GLASS[1] + GLASS_H / 2 + 10], visible=False),
            sprite("glass", S + "glass.png", [GLASS[0] + SHAKE_OFF, GLASS[1]]),
            sprite("cherry", S + "cherry.png", [GLASS[0] - 6, GLASS[1] + GLASS_H / 2 + 4], visible=False),
            sprite("pour", S + "pour.png", [JAR_MOUTH[0] + 2, JAR_MOUTH[1] - 2], anchor=[0.5, 1], opacity=0),
            sprite("base", S + "base.png", [BASE[0] - 460, BASE[1]]),
            sprite("grindbtn", P + "butn2.png", [BUTTON[0] - 460, BUTTON[1]]),
            sprite("jarBack", S + "jarBack.png", [JAR[0] - 460, JAR[1]])]
    for i in range(3):
        kids.append(sprite("drop%d" % (i + 1), S + "fruit%d.png" % (i + 1), [JAR[0], JAR[1] + 190], opacity=0))
    kids += [sprite("mix", S + "milk.png", [JAR[0] - 460, JAR[1]], opacity=0),
             sprite("grindupperfront", S + "jarFront.png", [JAR[0] - 460, JAR[1]]),
             sprite("milkStream", S + "milkStream.png", [BOX_MOUTH[0], BOX_MOUTH[1] - 4], anchor=[0.5, 1],
                    opacity=0),
             sprite("milkBox", S + "milkBox.png", [MILK_BOX[0] + 420, MILK_BOX[1]])]
    for i, xy in enumerate(FRUITS):
        kids.append(sprite("fruit%d" % (i + 1), S + "fruit%d.png" % (i + 1), list(xy), scale=0))
    anims = [animation(n, s, e) for n, (s, e) in SHAKE.items()]
    return layout(node("root", kids, size=[W, H], anchor=[0, 0]), anims, shake_tracks())


# ---- checks of what the game relies on ---------------------------------------------------------

LOOPING = ("BottleAni", "burger", "MilkBoxAni", "fruitAni")


def check_all(main, menu, oil, grid, plate, shake):
    owned = {("girl", "*"), ("girl/", "*"), ("Menu", "*"), ("Menu/", "*"), ("OilBottle/", "*"), ("grid/", "*"),
             ("BurgerPlate/", "*"), ("oil", "scale"), ("oil", "picture"), ("stoveButton1", "picture"),
             ("fire1", "visible"), ("fire2", "visible")}
    for i in range(1, 4):
        owned |= {("nagts%d" % i, p) for p in ("position", "x", "y", "scale", "picture", "color")}
    off = lambda v: v[0] > W + 60
    states = []
    for name, xy in OIL_THINGS.items():
        states += [(0, name, "position", off), (90, name, "position", list(xy)), (150, name, "position", off)]
    for name in ["nuggetPlate", "nagts1", "nagts2", "nagts3"]:
        states += [(0, name, "opacity", 0), (90, name, "opacity", 255), (240, name, "opacity", 255),
                   (330, name, "opacity", 0)]
    for name, xy in (("grid", GRID), ("BurgerPlate", PLATE)):
        states += [(150, name, "position", lambda v: v[0] > W + 160 or v[1] < -120),
                   (240, name, "position", list(xy)),
                   (330, name, "position", lambda v: v[0] > W + 160 or v[1] < -120)]
    check("MakingBurger.csb", main, owned, states, LOOPING)
    check("MakingMenu.csb", menu, set(), [(f, "dish%d" % i, p, v) for f in (0, 100) for i in (1, 2, 3)
                                          for p, v in (("scale", 1), ("rotation", 0))], LOOPING)
    rest = [BOTTLE_BOX[0] / 2, BOTTLE_BOX[1] / 2]
    check("MakingBurgerOil.csb", oil, set(),
          [(f, "bottle", p, v) for f in (0, 30) for p, v in (("position", rest), ("rotation", 0), ("scale", 1))] +
          [(f, "stream", "opacity", 0) for f in (0, 30, 170)] + [(170, "bottle", "position", rest)], LOOPING)
    states = []
    for j, pause in enumerate([0] + TRAY_PAUSE):
        for i in range(6):
            states += [(pause, "bu%d" % (i + 1), "visible", i >= j), (pause, "bu%d" % (i + 1), "scale", 1),
                       (pause, "bu%d" % (i + 1), "rotation", 0)]
    check("MakingBurgerGrid.csb", grid, set(), states, LOOPING)
    states = [(0, "piece%d" % (i + 1), "visible", False) for i in range(6)]
    for k in range(6):
        end = FALL * k + 36
        states += [(end, "piece%d" % (i + 1), "visible", i <= k) for i in range(6)]
        states += [(end, "piece%d" % (k + 1), "position", [0, stack_heights()[k]])]
    check("MakingBurgerItem.csb", plate, set(), states, LOOPING)
    owned = set()
    for i in range(1, 4):
        owned |= {("fruit%d" % i, p) for p in ("position", "x", "y", "visible")}
    owned |= {("grindbtn", "picture")}
    states = [(0, "milkBox", "position", off), (0, "mix", "opacity", 0), (0, "straw", "visible", False),
              (0, "cherry", "visible", False), (0, "glassFill", "scaleY", 0)]
    states += [(0, "fruit%d" % i, "scale", 0) for i in (1, 2, 3)]
    pics = {80: None, 220: "milk", 295: "mix1", 365: "mix2"}
    for f, pic in pics.items():
        states += [(f, "milkBox", "position", list(MILK_BOX)), (f, "milkBox", "rotation", 0),
                   (f, "milkBox", "scale", 1), (f, "milkStream", "opacity", 0)]
        states += [(f, part, "position", list(JAR)) for part in JAR_PARTS]
        states += [(f, part, "rotation", 0) for part in JAR_PARTS]
        states += [(f, "fruit%d" % i, "scale", 1) for i in (1, 2, 3)]
        states += [(f, "fruit%d" % i, "rotation", 0) for i in (1, 2, 3)]
        states += [(f, "drop%d" % i, "opacity", 0) for i in (1, 2, 3)]
        if pic:
            states += [(f, "mix", "picture", lambda v, p=pic: v == S + p + ".png"), (f, "mix", "opacity", 255)]
        else:
            states += [(f, "mix", "opacity", 0)]
    d1 = SHAKE["DropJuice"][1]
    states += [(d1, "straw", "visible", True), (d1, "glassFill", "scaleY", 1), (d1, "pour", "opacity", 0)]
    states += [(d1, part, "position", list(JAR)) for part in JAR_PARTS]
    check("MakingMilkShake.csb", shake, owned, states, LOOPING)


# ---- sounds -----------------------------------------------------------------------------------

def glug(seconds, seed):
    out = []
    for i in range(int(seconds / 0.16)):
        f = 180 + 40 * ((i * 7 + seed) % 5)
        out += audio.tone(f, 0.12, 0.5, attack=0.004, decay=0.05, sweep_to=f * 1.6, harmonics=(1.0, 0.3))
        out += audio.silence(0.04)
    return out


def sounds(pack):
    say = {"sounds/cookingstart.mp3": "Let's cook a yummy meal!",
           "sounds/nugets-makingstr.mp3": "Tap the bottle to pour the oil!",
           "sounds/when-nugets-done.mp3": "Crispy nuggets!",
           "sounds/burger-making-start.mp3": "Now let's make a burger!",
           "sounds/when-burger-done.mp3": "What a tasty burger!",
           "sounds/shake-making-start.mp3": "Let's make a milkshake!"}
    pack.say_all(say)
    pack.wav("sounds/oil-drop.mp3", audio.to_wav(glug(0.8, 1)))
    pack.wav("sounds/milkdrop.mp3", audio.to_wav(glug(0.8, 3)))
    plop = audio.tone(300, 0.16, 0.7, attack=0.002, decay=0.05, sweep_to=120)
    pack.wav("sounds/nugets-put-in-bowl.mp3", audio.to_wav(audio.mix(plop, audio.noise(0.12, 0.25, decay=0.04, seed=5,
                                                                                        smooth=0.6),
                                                                     offsets=[0, 0.03])))
    pack.wav("sounds/stove-1.mp3", audio.to_wav(audio.noise(1.2, 0.35, decay=100, seed=9, smooth=0.15)))
    pop = audio.tone(700, 0.1, 0.6, attack=0.002, decay=0.03, sweep_to=1100, harmonics=(1.0, 0.3))
    pack.wav("sounds/join-burger-pieces.mp3", audio.to_wav(audio.mix(pop, chime([1318], 0, 0.25, 0.08),
                                                                     offsets=[0, 0.05])))
    whirr = audio.mix(audio.tone(140, 1.0, 0.35, attack=0.05, harmonics=(1.0, 0.6, 0.4, 0.3)),
                      audio.noise(1.0, 0.25, decay=100, seed=4, smooth=0.4))
    pack.wav("sounds/grander.mp3", audio.to_wav(whirr))
    pour = audio.mix(audio.noise(1.0, 0.4, decay=100, seed=12, smooth=0.75),
                     *[audio.tone(400 + 60 * i, 0.08, 0.15, decay=0.03) for i in range(4)],
                     offsets=[0, 0.1, 0.35, 0.6, 0.85])
    pack.wav("sounds/pouring-liquid.mp3", audio.to_wav(pour))
    pack.wav("sounds/when-shake-done.mp3", audio.to_wav(audio.mix(chime([523, 659, 784, 1046], 0.1, 0.45, 0.3),
                                                                  chime([1318, 1568], 0.08, 0.35, 0.4),
                                                                  offsets=[0, 0.45])))


# ---- the pack ---------------------------------------------------------------------------------

def build(pack):
    pack.png(P + "bg.png", kitchen(), W, H)
    pack.png(P + "counter.png", counter(), W, COUNTER)
    pack.png(P + "stove.png", cooker(), 230, 290, inset=3)
    pack.png(P + "onbtn.png", knob(False), 72, 72)
    pack.png(P + "offbtn.png", knob(True), 72, 72)
    pack.png(P + "fire1.png", flames(), 200, 46)
    pack.png(P + "fire2.png", steam(), 220, 110)
    pack.png(P + "pan.png", pan(), 290, 100)
    pack.png(P + "oil.png", oil_picture(0), 210, 56)
    pack.png(P + "Oil/1.png", oil_picture(1), 210, 56)
    pack.png(P + "Oil/2.png", oil_picture(2), 210, 56)
    pack.png(P + "nugget.png", nugget(False), NUGGET_W, NUGGET_H)
    pack.png(P + "nagtsfry.png", nugget(True), NUGGET_W, NUGGET_H)
    pack.png(P + "nuggetPlate.png", nugget_plate(), 210, 56)
    pack.png(P + "bottle.png", bottle(), 76, 170)
    pack.png(P + "oilStream.png", stream(22, 64, "sunflower", "apricot"), 22, 64)
    pack.png(P + "menuCard.png", menu_card(), CARD_W, CARD_H)
    pack.png(P + "dishNuggets.png", icon(dish_nuggets()), 72, 72)
    pack.png(P + "dishBurger.png", icon(mini_burger()), 72, 72)
    pack.png(P + "dishShake.png", icon(mini_shake()), 72, 72, inset=3)
    for i, (name, ph) in enumerate(PIECES):
        pack.png(P + "Burger/%d.png" % (i + 1), piece(name, ph), PIECE_W, PIECE_H, inset=3)
        pack.png(P + "Burger/stack%d.png" % (i + 1), stacked(name, ph), round(PIECE_W * STACK_SCALE),
                 round(PIECE_H * STACK_SCALE), inset=3)
    pack.png(P + "tray.png", tray(), TRAY_W, TRAY_H)
    pack.png(P + "plate.png", plate(), 240, 60)
    pack.png(P + "butn2.png", blender_button(False), 72, 62)
    pack.png(P + "butn(1).png", blender_button(True), 72, 62)
    pack.png(S + "base.png", blender_base(), 170, 110)
    pack.png(S + "jarBack.png", jar_back(), JAR_W, JAR_H)
    pack.png(S + "jarFront.png", jar_front(), JAR_W, JAR_H)
    pack.png(S + "milk.png", contents(140, "cloud"), JAR_W, JAR_H)
    pack.png(S + "mix1.png", contents(122, "blush", CHUNKS[:2]), JAR_W, JAR_H)
    pack.png(S + "mix2.png", contents(104, "blush", CHUNKS[:4]), JAR_W, JAR_H)
    pack.png(S + "mix3.png", contents(84, "blush", CHUNKS), JAR_W, JAR_H)
    pack.png(S + "blended.png", contents(84, "rose", smooth=True), JAR_W, JAR_H)
    pack.png(S + "blendedLow.png", contents(150, "rose"), JAR_W, JAR_H)
    pack.png(S + "milkBox.png", milk_box(), 90, 150)
    pack.png(S + "milkStream.png", stream(20, 64, "cloud", "sky"), 20, 64)
    pack.png(S + "pour.png", stream(22, 56, "rose", "berry"), 22, 56)
    for i, kind in enumerate(("strawberry", "banana", "peach")):
        pack.png(S + "fruit%d.png" % (i + 1), fruit(kind), 76, 76)
    pack.png(S + "bowl.png", bowl(), 220, 70)
    pack.png(S + "glass.png", glass(), GLASS_W, GLASS_H)
    pack.png(S + "glassFill.png", glass_fill(), GLASS_W, GLASS_H - 20)
    pack.png(S + "straw.png", straw(), 40, 90, inset=3)
    pack.png(S + "cherry.png", cherry(), 36, 44)
    docs = main, menu, oil, grid, plate_doc, shake = (burger_layout(), menu_layout(), bottle_layout(), grid_layout(),
                                                      plate_layout(), shake_layout())
    check_all(*docs)
    pack.scenes({"MakingBurger.csb": main,
                 "MakingMenu.csb": menu,
                 "MakingBurgerOil.csb": oil,
                 "MakingBurgerGrid.csb": grid,
                 "MakingBurgerItem.csb": plate_doc,
                 "MakingMilkShake.csb": shake})
    sounds(pack)
