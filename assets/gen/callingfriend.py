"""Calling a friend: the princess's sitting room "CallingFreind.csb" with the call button, the
mobile phone and its digits, the envelope and pencil buttons, the flower-slot rings and the
picker panel; the glow "CallingLight.csb", the invitation card "CallingCard.csb" with its
pencil "callingPencil.csb", the two speech bubbles "CallingPop1.csb" and "CallingPop2.csb",
the five written lines, the three flower sets (small for the picker, big for the card) and
the scene's sounds.

The game shows and hides the phone, digits, card, slots and picker, moves the bubbles during
the call and hides buttons 2 to 6 itself, so the main timeline only pops each button in
(its visibility keyed inside its coming animation alone) and pulses it."""

import math

from . import audio
from .characters import bangs, hair_cap, head, lens, mouth, ponytail
from .common import H, OUTLINE, W, Y, circle, ellipse, group, heart_path, outlined, path, raised, rect, star, svg, text
from .layout import animation, instance, layout, node, sprite
from .shared import check, chime, pulse, tr, value_at, wiggle

F = "CallingFriend/"

# Places the game also knows (the letter bars, the pencil, the bubbles) and the scene's own.
LINES = [((290.85, 331.55), "Dear friend,"), ((547.05, 289.98), "Please come to my party"),
         ((528.17, 264.08), "in the meadow on Sunday!"), ((310.62, 224.53), "With love,"),
         ((715.1, 221.4), "Princess")]
LINE_FONT, LINE_H = 21, 28
PENCIL_AT = (146.71, 45.85)
POP1_OFF, POP1_ON = [204, 1200.99], [204, 355.99]
POP2_OFF = [1200, 177.59]
GIRL = (540, 40)
STAGE = (320, 215)  # the call button, then the phone, then the envelope
PHONE_SIZE = (140, 220)
DIGITS = [(292, 272), (320, 272), (348, 272)]
CARD = (500, 295)
CARD_SIZE = (720, 420)
SLOTS = [(235, 415), (765, 415), (500, 178)]  # the rings keep inside the card's dashed border
STAMP = (800, 140)
WRITE_BUTTON = (900, 190)
GRID_SIZE = (124, 470)
ITEMS = [(61, 337), (61, 229), (61, 121)]
PAGE_NEXT, PAGE_PREV = (61, 36), (61, 430)
SMALL, BIG = 92, 120
RING = 140


def line_width(words):
    return int(len(words) * LINE_FONT * 0.63) + 14


# ---- pictures ---------------------------------------------------------------------------------

def sitting_room():
    floor = 150
    body = [rect(0, 0, W, Y(floor), fill="cream")]
    for x in range(0, W, 48):  # soft wallpaper diamonds
        for y in range(30 + (x // 48 % 2) * 34, Y(floor) - 20, 68):
            body.append(path("M%g,%g l8,10 l-8,10 l-8,-10 Z" % (x + 24, y), fill="blush", extra='opacity="0.8"'))
    body.append(rect(0, Y(floor), W, floor, fill="peach"))
    for x in range(-40, W, 120):
        body.append(path("M%g,%g L%g,%d" % (x + 60, Y(floor), x + 20, H), stroke="caramel", width=2.5,
                         extra='opacity="0.45"'))
    body.append(rect(-10, Y(floor) - 12, W + 20, 16, 6, fill="cloud", stroke=OUTLINE, width=3))
    # a window with a sunny garden
    wx, wy, ww, wh = 690, 70, 200, 190
    body += [rect(wx - 10, wy - 10, ww + 20, wh + 20, 24, fill="cloud", stroke=OUTLINE, width=4),
             rect(wx, wy, ww, wh, 16, fill="sky", stroke=OUTLINE, width=3),
             circle(wx + 150, wy + 46, 24, fill="sunflower", stroke=OUTLINE, width=3),
             path("M%g,%g Q%g,%g %g,%g Q%g,%g %g,%g L%g,%g L%g,%g Z" % (
                 wx, wy + 140, wx + 60, wy + 110, wx + 110, wy + 136, wx + 160, wy + 112, wx + ww, wy + 132,
                 wx + ww, wy + wh, wx, wy + wh), fill="mint"),
             rect(wx + ww / 2 - 5, wy, 10, wh, 3, fill="cloud", stroke=OUTLINE, width=2.5),
             rect(wx, wy + wh / 2 - 5, ww, 10, 3, fill="cloud", stroke=OUTLINE, width=2.5)]
    for fx, col in ((wx + 40, "rose"), (wx + 80, "sunflower"), (wx + 150, "plum")):
        body.append(circle(fx, wy + 160, 8, fill=col, stroke=OUTLINE, width=2))
    # a sofa behind the princess
    sx, sy = 380, Y(floor) - 150
    body += [rect(sx, sy, 320, 120, 40, fill="plum", stroke=OUTLINE, width=4),
             rect(sx + 20, sy + 70, 280, 70, 24, fill="lilac", stroke=OUTLINE, width=4),
             rect(sx - 20, sy + 50, 60, 100, 26, fill="plum", stroke=OUTLINE, width=4),
             rect(sx + 280, sy + 50, 60, 100, 26, fill="plum", stroke=OUTLINE, width=4),
             rect(sx + 10, sy + 144, 14, 12, 4, fill="cocoa"), rect(sx + 296, sy + 144, 14, 12, 4, fill="cocoa")]
    for hx in (sx + 90, sx + 230):
        body.append(path(heart_path(hx, sy + 40, 14), fill="blush", stroke=OUTLINE, width=2.5))
    # a picture frame and a lamp on the left
    body += [rect(90, 120, 120, 96, 18, fill="sunflower", stroke=OUTLINE, width=4),
             rect(104, 134, 92, 68, 10, fill="sky", stroke=OUTLINE, width=2.5),
             path(heart_path(150, 168, 16), fill="rose", stroke=OUTLINE, width=2.5)]
    body += [path("M70,%g V%g" % (Y(floor) - 4, Y(floor) - 230), stroke=OUTLINE, width=9),
             path("M70,%g V%g" % (Y(floor) - 4, Y(floor) - 230), stroke="caramel", width=4),
             path("M30,%g L110,%g L94,%g L46,%g Z" % (Y(floor) - 220, Y(floor) - 220, Y(floor) - 290, Y(floor) - 290),
                  fill="apricot", stroke=OUTLINE, width=4),
             ellipse(70, Y(floor) - 4, 34, 8, fill="caramel", stroke=OUTLINE, width=3)]
    # rug
    body.append(ellipse(480, Y(70), 330, 48, fill="mint", stroke=OUTLINE, width=3))
    body.append(ellipse(480, Y(70), 300, 34, stroke="leaf", width=4, extra='stroke-dasharray="2 14"'))
    return svg(W, H, body)


def glow():
    s = 440
    c0 = s / 2
    rays = []
    for i in range(12):
        a = math.radians(i * 30)
        b1, b2 = a - math.radians(7), a + math.radians(7)
        rays.append(path("M%g,%g L%g,%g L%g,%g Z" % (c0, c0, c0 + math.cos(b1) * 210, c0 + math.sin(b1) * 210,
                                                    c0 + math.cos(b2) * 210, c0 + math.sin(b2) * 210), fill="butter"))
    body = [group(rays, extra='opacity="0.55"'), circle(c0, c0, 120, fill="butter", extra='opacity="0.5"'),
            circle(c0, c0, 80, fill="cloud", extra='opacity="0.45"')]
    return svg(s, s, body)


def handset(cx, cy, k, fill="cloud"):
    """A telephone receiver: a curved grip with an ear piece and a mouth piece, tilted, with
    its own silhouette outline (the grip is a stroke, which outlined() would not ring)."""
    def shape(colour, grow):
        return [path("M-20,-4 Q0,-26 20,-4", stroke=colour, width=13 + 2 * grow),
                rect(-33 - grow, -12 - grow, 22 + 2 * grow, 28 + 2 * grow, 9 + grow, fill=colour),
                rect(11 - grow, -12 - grow, 22 + 2 * grow, 28 + 2 * grow, 9 + grow, fill=colour)]
    return [group(shape(OUTLINE, 4) + shape(fill, 0),
                  "translate(%g,%g) rotate(-135) scale(%g)" % (cx + 2 * k, cy - 6 * k, k))]


def disc(c0, r, base, ring, edge):
    """A round button's disc centred on (c0, c0): its shadow, the disc in a white ring, the edge."""
    return [circle(c0, c0 + 4, r, fill=OUTLINE), circle(c0, c0, r, fill=base, stroke="cloud", width=ring),
            circle(c0, c0, r + 3, stroke=OUTLINE, width=edge)]


# The phone button beats by showing itself drawn a little bigger, step by step: a scaled or
# turned picture is sampled to the nearest texel, which makes a thin ring jagged.
# Its biggest step is the height of pulse()'s beat, as every armed thing's.
CALL_BEAT = [1, 1.02, 1.04, 1.06, 1.08, 1.1, 1.12, 1.14, 1.16]


def call_button(k=1):
    s = 120
    body = (disc(60, 52, "leaf", 6, 3) +
            [path("M28,42 A40,40 0 0 1 62,22", stroke="cloud", width=6, extra='opacity="0.45"')] +
            handset(60, 60, 1.25))
    n = round(s * k / 2) * 2  # even, so the centre stays on a pixel corner
    return svg(n, n, [group(body, "translate(%g,%g) scale(%g) translate(-60,-60)" % (n / 2, n / 2, k))]), n


def call_button_name(i):
    return F + ("callButton.png" if i == 0 else "callButton%d.png" % i)


def call_button_beats(start, end):
    """Picture keys for two soft beats over start..end, as pulse() gives in scale."""
    keys = pulse(start, end)
    out = []
    for f in range(start, end + 1):
        a = max(k for k in keys if k[0] <= f)
        b = min((k for k in keys if k[0] > f), default=a, key=lambda k: k[0])
        u = 0 if b is a else (f - a[0]) / float(b[0] - a[0])
        v = a[1] + (b[1] - a[1]) * (1 - math.cos(math.pi * u)) / 2
        i = min(range(len(CALL_BEAT)), key=lambda j: abs(CALL_BEAT[j] - v))
        if not out or out[-1][1] != call_button_name(i):
            out.append((f, call_button_name(i), "hold"))
    return out


def phone():
    w, h = PHONE_SIZE
    body = [raised(6, 4, w - 12, h - 12, 30, "berry"),
            rect(18, 26, w - 36, h - 70, 14, fill="sky", stroke=OUTLINE, width=3),
            rect(28, 36, w - 56, 34, 10, fill="cloud", stroke=OUTLINE, width=2.5),  # the number display
            rect(w / 2 - 16, 12, 32, 6, 3, fill="rose"),
            circle(w / 2, h - 26, 11, fill="rose", stroke=OUTLINE, width=3)]
    for r in range(3):
        for col in range(3):
            body.append(circle(38 + col * 32, 92 + r * 30, 11, fill="cloud", stroke=OUTLINE, width=2.5))
    body.append(path("M26,34 Q40,28 56,30", stroke="cloud", width=3, extra='opacity="0.6"'))
    return svg(w, h, body)


def digit(n):
    return svg(26, 32, [text(13, 26, str(n), 26, "berry")])


def envelope():
    w, h = 160, 120
    body = [rect(8, 22, w - 16, h - 30, 16, fill=OUTLINE, extra='transform="translate(0,3)"'),
            rect(8, 22, w - 16, h - 30, 16, fill="paper", stroke=OUTLINE, width=4),
            path("M12,30 L80,78 L148,30", fill="blush", stroke=OUTLINE, width=4),
            path("M14,104 L62,66 M146,104 L98,66", stroke=OUTLINE, width=3),
            circle(80, 74, 17, fill="berry", stroke=OUTLINE, width=3),
            path(heart_path(80, 75, 9), fill="blush"),
            star(132, 18, 13, 6, "sunflower", OUTLINE, 2.5)]
    return svg(w, h, body)


def write_button():
    s = 100
    pencil = [rect(42, 10, 16, 58, 5, fill="sunflower", stroke=OUTLINE, width=3),
              path("M42,68 L50,86 L58,68 Z", fill="peach", stroke=OUTLINE, width=3),
              path("M47,79 L50,86 L53,79 Z", fill="cocoa"),
              rect(42, 10, 16, 10, 4, fill="rose", stroke=OUTLINE, width=3)]
    body = disc(50, 42, "apricot", 5, 2.5) + [group(pencil, "rotate(35 50 50)")]
    return svg(s, s, body)


def card_paper():
    w, h = CARD_SIZE
    body = [raised(6, 6, w - 12, h - 14, 34, "paper"),
            rect(22, 22, w - 44, h - 46, 24, stroke="rose", width=5, extra='stroke-dasharray="14 10"')]
    for x, y in ((120, 60), (600, 60), (90, 250), (630, 250), (360, 380)):
        body.append(path(heart_path(x, y, 7), fill="blush"))
    # writing guide lines under the five lines of text
    for (lx, ly), words in LINES:
        x0 = lx - CARD[0] + w / 2 - line_width(words) / 2
        y0 = h / 2 - (ly - CARD[1]) + 12
        body.append(path("M%g,%g H%g" % (x0, y0, x0 + line_width(words)), stroke="lilac", width=2.5))
    ty = h / 2 - (445 - CARD[1])
    body += [text(w / 2, ty + 4 + 2.5, "Party!", 46, OUTLINE, stroke=OUTLINE, width=14),
             text(w / 2, ty + 4, "Party!", 46, "berry", stroke="cloud", width=7),
             text(w / 2, ty + 4, "Party!", 46, "berry")]
    return svg(w, h, body)


def stamp():
    w, h = 72, 84
    body = [rect(6, 6, w - 12, h - 12, 10, fill="sunflower", stroke=OUTLINE, width=3,
                 extra='stroke-dasharray="6 3"'),
            rect(14, 14, w - 28, h - 28, 6, fill="sky", stroke=OUTLINE, width=2.5),
            path(heart_path(w / 2, h / 2, 14), fill="berry", stroke=OUTLINE, width=2.5)]
    return svg(w, h, body)


def pencil_picture():
    w, h = 40, 170
    cx = w / 2
    shapes = [rect(7, 12, w - 14, h - 48, 9, fill="plum"), path("M7,%g L%g,%g L%g,%g Z" % (h - 38, cx, h - 6, w - 7,
                                                                                             h - 38), fill="peach"),
              rect(7, 6, w - 14, 18, 8, fill="rose")]
    body = [outlined(shapes, 3),
            path("M%g,%g L%g,%g L%g,%g Z" % (cx, h - 6, cx - 6, h - 18, cx + 6, h - 18), fill="ink"),
            rect(7, 22, w - 14, 7, 2, fill="stone", stroke=OUTLINE, width=2),
            path("M%g,30 V%g" % (cx - 6, h - 44), stroke="cloud", width=3, extra='opacity="0.5"')]
    return svg(w, h, body)


def letter_line(words):
    w = line_width(words)
    return svg(w, LINE_H, [text(w / 2, LINE_H - 8, words, LINE_FONT, "plum", stroke="cloud", width=3)])


def panel():
    w, h = GRID_SIZE
    body = [raised(4, 4, w - 8, h - 10, 26, "cream"),
            rect(14, 60, w - 28, h - 128, 16, fill="mint", stroke="leaf", width=2.5)]
    return svg(w, h, body)


def page_button(down):
    w, h = 64, 52
    d = "M16,14 H48 L32,36 Z" if down else "M16,36 H48 L32,14 Z"
    body = [raised(6, 5, w - 12, h - 14, 14, "ocean", drop=3, width=3),
            outlined([path(d, fill="cloud")], 3)]
    return svg(w, h, body)


def slot_ring():
    s = RING
    c0 = s / 2
    body = [circle(c0, c0, c0 - 10, stroke=OUTLINE, width=9, extra='stroke-dasharray="16 10"'),
            circle(c0, c0, c0 - 10, stroke="sunflower", width=5, extra='stroke-dasharray="16 10"'),
            circle(s - 26, s - 26, 17, fill="leaf", stroke=OUTLINE, width=3),
            path("M%g,%g H%g M%g,%g V%g" % (s - 35, s - 26, s - 17, s - 26, s - 35, s - 17), stroke="cloud",
                 width=4.5)]
    return svg(s, s, body)


# Talking heads for the bubbles, drawn from the characters' own parts.
FACE_BOX = (-104, 116, 104, 324)
LIPS_BOX = (-14, 152, 14, 174)
FACE_PX = 104
FACE_SCALE = FACE_PX / float(FACE_BOX[2] - FACE_BOX[0])
FACE_MID = (FACE_BOX[1] + FACE_BOX[3]) / 2


def portrait(hair, style, trim):
    parts = []
    if style == "ponytail":
        parts += ponytail(hair, trim)
    parts += hair_cap(hair, style) + head() + lens("plum" if style == "ponytail" else "leaf") + bangs(hair, style)
    x0, y0, x1, y1 = FACE_BOX
    return svg(x1 - x0, y1 - y0, [group(parts, "translate(%g,%g)" % (-x0, y1))])


def lips_picture():
    x0, y0, x1, y1 = LIPS_BOX
    return svg(x1 - x0 + 4, y1 - y0 + 4, [group(mouth(), "translate(%g,%g)" % (-x0 + 2, y1 + 2))])


def bubble(tail_left):
    w, h = 300, 190
    tx = 60 if tail_left else 150
    d = ("M40,6 H%g Q%g,6 %g,40 V124 Q%g,158 %g,158 H%g L%g,182 L%g,158 H40 Q6,158 6,124 V40 Q6,6 40,6 Z" % (
        w - 40, w - 6, w - 6, w - 6, w - 40, tx + 24, tx, tx - 4))
    body = [path(d, fill=OUTLINE, extra='transform="translate(0,3)"'),
            path(d, fill="cloud", stroke=OUTLINE, width=4),
            path("M30,30 Q40,16 60,16", stroke="sky", width=4, extra='opacity="0.7"')]
    return svg(w, h, body)


def think_picture():
    w, h = 120, 110
    body = [rect(30, 14, 56, 88, 14, fill="berry", stroke=OUTLINE, width=3.5),
            rect(38, 26, 40, 56, 8, fill="sky", stroke=OUTLINE, width=2.5),
            path(heart_path(58, 54, 13), fill="rose", stroke=OUTLINE, width=2.5),
            path("M92,30 Q102,42 92,54", stroke=OUTLINE, width=4), path("M100,20 Q116,42 100,64", stroke=OUTLINE,
                                                                          width=4)]
    return svg(w, h, body)


def party_picture():
    w, h = 130, 116
    body = [path("M24,8 Q4,10 8,34 Q12,52 24,54 Q36,52 40,34 Q44,10 24,8 Z", fill="rose", stroke=OUTLINE, width=3),
            path("M24,54 Q20,72 30,86", stroke=OUTLINE, width=2),
            path("M108,14 Q88,16 92,40 Q96,58 108,60 Q120,58 124,40 Q128,16 108,14 Z", fill="ocean", stroke=OUTLINE,
                 width=3),
            path("M108,60 Q112,76 100,88", stroke=OUTLINE, width=2),
            rect(30, 70, 74, 40, 10, fill="blush", stroke=OUTLINE, width=3.5),
            rect(30, 70, 74, 14, 7, fill="paper", stroke=OUTLINE, width=3),
            rect(63, 48, 8, 24, 3, fill="sunflower", stroke=OUTLINE, width=2.5),
            path("M67,34 Q60,42 67,48 Q74,42 67,34 Z", fill="apricot", stroke=OUTLINE, width=2)]
    for x in (44, 66, 88):
        body.append(circle(x, 96, 4, fill="berry"))
    return svg(w, h, body)


def yes_picture():
    w, h = 120, 110
    body = [path(heart_path(60, 58, 44), fill="berry", stroke=OUTLINE, width=4),
            path("M38,58 L54,74 L84,42", stroke=OUTLINE, width=13), path("M38,58 L54,74 L84,42", stroke="cloud",
                                                                         width=7),
            star(100, 18, 13, 6, "sunflower", OUTLINE, 2.5)]
    return svg(w, h, body)


# ---- the three flower sets: 12 looks each ------------------------------------------------------

COLOURS = [("rose", "sunflower"), ("sunflower", "apricot"), ("plum", "butter"), ("ocean", "butter"),
           ("berry", "blush"), ("apricot", "cherry"), ("cloud", "sunflower"), ("cherry", "butter"),
           ("lilac", "plum"), ("sky", "ocean"), ("blush", "berry"), ("leaf", "butter")]


def leaves(cx, cy, k=1.0):
    return [path("M%g,%g Q%g,%g %g,%g Q%g,%g %g,%g Z" % (cx, cy, cx - 30 * k, cy - 6 * k, cx - 36 * k, cy + 10 * k,
                                                       cx - 18 * k, cy + 18 * k, cx, cy), fill="leaf", stroke=OUTLINE,
                 width=3),
            path("M%g,%g Q%g,%g %g,%g Q%g,%g %g,%g Z" % (cx, cy, cx + 30 * k, cy - 6 * k, cx + 36 * k, cy + 10 * k,
                                                       cx + 18 * k, cy + 18 * k, cx, cy), fill="fern", stroke=OUTLINE,
                 width=3)]


def blossom(cx, cy, r, petals, colour, centre, round_petals=True):
    ps = []
    for i in range(petals):
        a = 2 * math.pi * i / petals - math.pi / 2
        px, py = cx + math.cos(a) * r * 0.62, cy + math.sin(a) * r * 0.62
        if round_petals:
            ps.append(circle(px, py, r * 0.48, fill=colour))
        else:
            ps.append(ellipse(px, py, r * 0.26, r * 0.5, fill=colour,
                              extra='transform="rotate(%g %g %g)"' % (math.degrees(a) + 90, px, py)))
    return [outlined(ps, 3), circle(cx, cy, r * 0.34, fill=centre, stroke=OUTLINE, width=3),
            circle(cx - r * 0.1, cy - r * 0.1, r * 0.1, fill="cloud", extra='opacity="0.6"')]


def set1(n):
    """Round blossoms: five to eight petals, round or pointed."""
    col, centre = COLOURS[n]
    return leaves(50, 74) + blossom(50, 44, 40, 5 + n % 4, col, centre, round_petals=n % 3 != 2)


def tulip(cx, cy, k, colour):
    return [path("M%g,%g Q%g,%g %g,%g" % (cx, cy + 8 * k, cx - 2 * k, cy + 30 * k, cx, cy + 46 * k), stroke=OUTLINE,
                 width=9 * k),
            path("M%g,%g Q%g,%g %g,%g" % (cx, cy + 8 * k, cx - 2 * k, cy + 30 * k, cx, cy + 46 * k), stroke="leaf",
                 width=4.5 * k),
            path("M%g,%g Q%g,%g %g,%g L%g,%g L%g,%g L%g,%g L%g,%g Q%g,%g %g,%g Z" % (
                cx, cy + 14 * k, cx - 22 * k, cy + 12 * k, cx - 20 * k, cy - 14 * k, cx - 10 * k, cy - 4 * k,
                cx, cy - 20 * k, cx + 10 * k, cy - 4 * k, cx + 20 * k, cy - 14 * k, cx + 22 * k, cy + 12 * k,
                cx, cy + 14 * k), fill=colour, stroke=OUTLINE, width=3)]


def set2(n):
    """Tulips: one, two or three in a row."""
    col, other = COLOURS[(n + 3) % 12]
    count = 1 + n % 3
    body = leaves(50, 84, 0.9)
    spots = {1: [(50, 36, 1.25)], 2: [(34, 44, 1.15), (66, 38, 1.15)], 3: [(26, 48, 0.95), (50, 32, 0.95),
                                                                          (74, 48, 0.95)]}[count]
    for i, (x, y, k) in enumerate(spots):
        body += tulip(x, y, k, col if i % 2 == 0 else other)
    return body


def set3(n):
    """Little bouquets tied with a bow."""
    col, centre = COLOURS[(n + 6) % 12]
    bow = COLOURS[n][0]
    body = [path("M50,86 L38,52 M50,86 L50,48 M50,86 L62,52", stroke=OUTLINE, width=7),
            path("M50,86 L38,52 M50,86 L50,48 M50,86 L62,52", stroke="leaf", width=3.5)]
    body += blossom(32, 40, 20, 5 + n % 3, col, centre)
    body += blossom(68, 40, 20, 5 + (n + 1) % 3, centre if centre not in ("butter", "blush") else "rose", col)
    body += blossom(50, 26, 20, 6, "cloud" if col != "cloud" else "rose", "sunflower")
    body += [path("M50,76 Q34,64 30,78 Q34,90 50,78 Z", fill=bow, stroke=OUTLINE, width=3),
             path("M50,76 Q66,64 70,78 Q66,90 50,78 Z", fill=bow, stroke=OUTLINE, width=3),
             circle(50, 77, 6, fill=bow, stroke=OUTLINE, width=3)]
    return body


SETS = [set1, set2, set3]


def flower_picture(s, n):
    return svg(100, 100, [group(SETS[s](n), "translate(6,6) scale(0.88)")])


def small_tile(s, n):
    """The picker's picture: the flower on a soft round tile so each reads as a button."""
    return svg(100, 100, [circle(50, 52, 44, fill=OUTLINE), circle(50, 49, 44, fill="paper", stroke=OUTLINE, width=3),
                          group(SETS[s](n), "translate(14,13) scale(0.72)")])


# ---- layouts ----------------------------------------------------------------------------------

MAIN = {
    "GirlPopUpComing": (10, 70), "GirlPopUpout": (80, 120),
    "PhoneButtonComing": (130, 160), "PhoneButtonAni": (160, 220), "RemovePhoneButton": (230, 250),
    "buttoncome2": (260, 290), "buttonani2": (290, 350),
    "buttoncome3": (360, 390), "buttonani3": (390, 450),
    "gridButtonCome": (460, 490), "AniGridButton": (490, 570),
}
LOOPING = ("PhoneButtonAni", "buttonani", "AniGridButton", "lightAni", "lipsAni", "lipAni")


def button_come(name, start, end, ani):
    """Shown at its coming's first frame and popped to size; then its pulse."""
    s, e = ani
    return [tr(name, "visible", (start, False, "hold"), (start + 1, True, "hold")),
            tr(name, "scale", *dedupe([(start, 0, "backOut"), (end, 1)] + pulse(s, e))),
            tr(name, "rotation", *wiggle(s, e, 6))]


def main_tracks():
    a, b = MAIN["GirlPopUpComing"]
    c0, d0 = MAIN["GirlPopUpout"]
    t = [tr("girlpop1", "position", (a, POP1_OFF, "elasticOut"), (b - 10, POP1_ON), (c0, POP1_ON, "backIn"),
            (d0, POP1_OFF))]
    s, e = MAIN["PhoneButtonComing"]
    r0, r1 = MAIN["RemovePhoneButton"]
    ps, pe = MAIN["PhoneButtonAni"]
    t += [tr("Button1", "visible", (s, False, "hold"), (s + 1, True, "hold"), (r1, False, "hold")),
          tr("Button1", "scale", (s, 0, "backOut"), (e, 1), (r0, 1, "backIn"), (r1, 0)),
          tr("Button1", "picture", *call_button_beats(ps, pe))]
    t += button_come("Button2", *MAIN["buttoncome2"], MAIN["buttonani2"])
    t += button_come("Button3", *MAIN["buttoncome3"], MAIN["buttonani3"])
    g0, g1 = MAIN["gridButtonCome"]
    for k in range(3):
        name = "Button%d" % (k + 4)
        t += [tr(name, "visible", (g0 + 6 * k, False, "hold"), (g0 + 6 * k + 1, True, "hold")),
              tr(name, "scale", *dedupe([(g0 + 6 * k, 0, "backOut"), (g1 - 12 + 6 * k, 1)] +
                                        pulse(*MAIN["AniGridButton"])))]
    return t


def main_layout():
    kids = [sprite("bg", F + "bg.png", [W / 2, H / 2]),
            instance("backlight", "CallingLight.csb", [GIRL[0], GIRL[1] + 170]),
            instance("girl", "Girl3MainMenu.csb", list(GIRL)),
            sprite("Button1", F + "callButton.png", list(STAGE), visible=False, scale=0),
            sprite("Moble1", F + "phone.png", list(STAGE), visible=False)]
    for i, xy in enumerate(DIGITS):
        kids.append(sprite("MobiNo%d" % (i + 1), F + "digit%d.png" % (i + 1), list(xy), visible=False))
    kids += [sprite("Button2", F + "envelope.png", list(STAGE), visible=False, scale=0),
             instance("card", "CallingCard.csb", list(CARD), visible=False),
             sprite("Button3", F + "writeButton.png", list(WRITE_BUTTON), visible=False, scale=0)]
    for i, xy in enumerate(SLOTS):
        kids.append(sprite("Button%d" % (i + 4), F + "slotRing.png", list(xy), visible=False, scale=0))
    gw, gh = GRID_SIZE
    grid = node("grid", [sprite("panel", F + "panel.png", [gw / 2, gh / 2]),
                         sprite("gridbtn1", F + "pageNext.png", list(PAGE_NEXT)),
                         sprite("gridbtn2", F + "pagePrev.png", list(PAGE_PREV))],
                position=[0, 0], size=[gw, gh], anchor=[0, 0], visible=False)
    kids += [grid, instance("girlpop1", "CallingPop1.csb", POP1_OFF),
             instance("girlpop2", "CallingPop2.csb", POP2_OFF)]
    anims = [animation(n, s, e) for n, (s, e) in MAIN.items()]
    return layout(node("root", kids, size=[W, H]), anims, main_tracks())


def light_layout():
    root = node("root", [sprite("rays", F + "light.png", [0, 0])])
    tracks = [tr("rays", "rotation", *wiggle(0, 240, 10)),
              tr("rays", "scale", *pulse(0, 240, 1.08)),
              tr("rays", "opacity", (0, 255, "sineInOut"), (120, 170, "sineInOut"), (240, 255))]
    return layout(root, [animation("lightAni", 0, 240)], tracks)


def card_layout():
    kids = [sprite("paper", F + "card.png", [0, 0])]
    for i, (x, y) in enumerate(SLOTS):
        kids.append(sprite("cardflower%d" % (i + 1), F + "cardflower%d/1.png" % (i + 1), [x - CARD[0], y - CARD[1]],
                           visible=False))
    kids += [sprite("penc", F + "stamp.png", [STAMP[0] - CARD[0], STAMP[1] - CARD[1]]),
             instance("pencil", "callingPencil.csb", [PENCIL_AT[0] - CARD[0], PENCIL_AT[1] - CARD[1]])]
    # the stamp sways a little; the game never plays it and keeps the card at rest
    tracks = [tr("penc", "rotation", *wiggle(0, 120, 4))]
    return layout(node("root", kids), [animation("stampAni", 0, 120)], tracks)


# The pencil's strokes: from where the last one ended to the start of its line, then along it
# as the line's bar fills, with a small up-and-down scribble.
PEN = {"penontext1": (10, 70), "penontext2": (80, 260), "penontext3": (270, 450), "penontext4": (460, 520),
       "penontext5": (530, 650)}
PEN_SWOOP = 6
PEN_TILT = -28


def line_ends(i):
    (x, y), words = LINES[i]
    half = line_width(words) / 2 - 8
    return ([x - half - PENCIL_AT[0], y - 8 - PENCIL_AT[1]], [x + half - PENCIL_AT[0], y - 8 - PENCIL_AT[1]])


def pencil_layout():
    root = node("root", [sprite("pen", F + "pencil.png", [0, 0], anchor=[0.5, 0.02], rotation=PEN_TILT,
                                opacity=0)])
    pos = [(0, [0, 0])]
    rot = [(0, PEN_TILT)]
    prev = [0, 0]
    names = list(PEN)
    for i, name in enumerate(names):
        s, e = PEN[name]
        start, end = line_ends(i)
        write_end = e if i < 4 else s + 60
        pos.append((s, prev, "sineOut"))
        lead = [start[0] + (end[0] - start[0]) * PEN_SWOOP / (write_end - s), start[1]]
        pos.append((s + PEN_SWOOP, lead))
        steps = max(2, (write_end - s - PEN_SWOOP) // 5)
        for k in range(1, steps):
            u = k / steps
            x = lead[0] + (end[0] - lead[0]) * u
            pos.append((s + PEN_SWOOP + round((write_end - s - PEN_SWOOP) * u), [x, start[1] + (5 if k % 2 else 0)]))
        pos.append((write_end, end))
        rot += [(s, PEN_TILT), (s + PEN_SWOOP, PEN_TILT), *[(s + PEN_SWOOP + 10 * k, PEN_TILT + (4 if k % 2 else -2))
                                                          for k in range(1, (write_end - s - PEN_SWOOP) // 10)],
                (write_end, PEN_TILT)]
        prev = end
    s5, e5 = PEN["penontext5"]
    pos += [(s5 + 60, prev, "sineInOut"), (e5 - 20, [0, 0])]
    pos = dedupe(pos)
    tracks = [tr("pen", "position", *pos), tr("pen", "rotation", *dedupe(rot)),
              tr("pen", "opacity", (PEN["penontext1"][0], 0, "sineOut"), (PEN["penontext1"][0] + PEN_SWOOP, 255),
                 (e5 - 20, 255, "sineIn"), (e5, 0))]
    return layout(root, [animation(n, s, e) for n, (s, e) in PEN.items()], tracks)


def dedupe(keys):
    out = {}
    for k in keys:
        out[k[0]] = k
    return [out[f] for f in sorted(out)]


# Speech bubbles: the root is the tail's tip. Lips talk; "ShowText" turns the princess's
# thought (a phone with a heart) into the invitation (a party cake and balloons).
POP1 = {"lipsAni": (0, 50), "lipsAni1": (60, 120), "ShowText": (130, 160)}
POP2 = {"lipAni": (0, 60)}


def talking(s, e):
    keys = [(s, [1, 1], "sineInOut")]
    f = s + 5
    while f + 10 <= e - 5:
        keys += [(f, [1.15, 1.6], "sineInOut"), (f + 5, [1, 0.9], "sineInOut")]
        f += 10
    return keys + [(e, [1, 1])]


def bubble_layout(tail_left, face, content, anims, lips_anims, show_text=None):
    # bubble body above the tip: its picture is 300 x 190 with the tail's tip at (tx, 182)
    tx = 60 if tail_left else 150
    bx, by = 150 - tx, 190 / 2 - 8
    face_at = [bx - 78, by + 12]
    kids = [sprite("bubble", F + ("bubble2.png" if tail_left else "bubble1.png"), [bx, by]),
            sprite("face", F + face, face_at, scale=FACE_SCALE),
            sprite("lips", F + "lips.png", [face_at[0], face_at[1] + (163 - FACE_MID) * FACE_SCALE], scale=FACE_SCALE)]
    tracks = [tr("lips", "scale", *sum((talking(*anims[n]) for n in lips_anims), []))]
    for name, picture, opacity in content:
        kids.append(sprite(name, F + picture, [bx + 62, by + 10], opacity=opacity))
    if show_text:
        s, e = anims[show_text]
        tracks += [tr("think", "opacity", (s, 255, "sineInOut"), (s + 15, 0)),
                   tr("party", "opacity", (s + 5, 0, "sineInOut"), (e, 255)),
                   tr("party", "scale", (s + 5, 0.6, "backOut"), (e, 1))]
    return layout(node("root", kids), [animation(n, s, e) for n, (s, e) in anims.items()], tracks)


# ---- checks of what the game relies on ---------------------------------------------------------

def keyed_only_within(name, doc, node_name, prop, ranges):
    for t in doc["timeline"]["tracks"]:
        if t["node"] == node_name and t["property"] == prop:
            for k in t["keys"]:
                if not any(s <= k["frame"] <= e for s, e in ranges):
                    raise ValueError("%s: %s.%s keyed at frame %d, outside %r" % (name, node_name, prop, k["frame"],
                                                                                ranges))


def check_scene(main, pop1, pop2, pencil, card, light):
    owned = {("girl", "*"), ("girl/", "*"), ("backlight/", "*"), ("card", "*"), ("card/", "*"), ("grid", "*"),
             ("grid/", "*"), ("Moble1", "*"), ("girlpop2", "*"), ("girlpop1/", "*"), ("girlpop2/", "*")}
    owned |= {("MobiNo%d" % i, "*") for i in range(1, 4)}
    states = [(0, "girlpop1", "position", POP1_OFF)]
    states += [(0, "Button%d" % i, "visible", False) for i in range(1, 7)]
    states += [(0, "Button%d" % i, "scale", 0) for i in range(1, 7)]
    states += [(MAIN["GirlPopUpComing"][1], "girlpop1", "position", POP1_ON),
               (MAIN["GirlPopUpout"][1], "girlpop1", "position", POP1_OFF),
               (MAIN["PhoneButtonAni"][0], "Button1", "visible", True),
               (MAIN["RemovePhoneButton"][1], "Button1", "visible", False)]
    for i, come in ((2, "buttoncome2"), (3, "buttoncome3")):
        states += [(MAIN[come][1], "Button%d" % i, "visible", True), (MAIN[come][1], "Button%d" % i, "scale", 1)]
    states += [(MAIN["gridButtonCome"][1], "Button%d" % i, "visible", True) for i in (4, 5, 6)]
    states += [(MAIN["gridButtonCome"][1], "Button%d" % i, "scale", 1) for i in (4, 5, 6)]
    check("CallingFreind.csb", main, owned, states, LOOPING)
    # The bubble moves by the call only after its own animations, and each button's
    # visibility is the game's once it has come: keys nowhere else.
    keyed_only_within("CallingFreind.csb", main, "girlpop1", "position",
                      [MAIN["GirlPopUpComing"], MAIN["GirlPopUpout"]])
    for i, come in ((2, "buttoncome2"), (3, "buttoncome3"), (4, "gridButtonCome"), (5, "gridButtonCome"),
                    (6, "gridButtonCome")):
        keyed_only_within("CallingFreind.csb", main, "Button%d" % i, "visible", [MAIN[come]])
    # Paused at 50 the princess's bubble still shows her thought; "ShowText" ends on the party.
    s, e = POP1["ShowText"]
    check("CallingPop1.csb", pop1, set(), [(0, "think", "opacity", 255), (50, "think", "opacity", 255),
                                           (50, "party", "opacity", 0), (50, "lips", "scale", [1, 1]),
                                           (e, "think", "opacity", 0), (e, "party", "opacity", 255)], LOOPING)
    keyed_only_within("CallingPop1.csb", pop1, "think", "opacity", [POP1["ShowText"]])
    check("CallingPop2.csb", pop2, set(), [(0, "lips", "scale", [1, 1])], LOOPING)
    # The pencil is out of sight at rest, and each stroke starts where the one before ended.
    pen = [(0, "pen", "opacity", 0), (0, "pen", "position", [0, 0]),
           (PEN["penontext5"][1], "pen", "opacity", 0), (PEN["penontext5"][1], "pen", "position", [0, 0])]
    names = list(PEN)
    for i in range(1, 5):
        end = line_ends(i - 1)[1]
        pen += [(PEN[names[i - 1]][1], "pen", "position", end), (PEN[names[i]][0], "pen", "position", end)]
    check("callingPencil.csb", pencil, set(), pen)
    check("CallingCard.csb", card, set(), [(0, "penc", "rotation", 0)])
    check("CallingLight.csb", light, set(), [], LOOPING)
    tracks = {(t["node"], t["property"]): t for t in pencil["timeline"]["tracks"]}
    for i, name in enumerate(names):
        s, e = PEN[name]
        if value_at(tracks[("pen", "opacity")], s + PEN_SWOOP) != 255:
            raise ValueError("callingPencil.csb: the pencil is not shown while it writes line %d" % (i + 1))


# ---- sounds -----------------------------------------------------------------------------------

def sounds(pack):
    say = {"sounds/callingfriendstart.mp3": "Let's call a friend!",
           "sounds/popup1.mp3": "I want to invite my friend to my party!",
           "sounds/cell-phone-touch.mp3": "Touch the phone button!",
           "sounds/dial-numbers.mp3": "Tap the phone to dial the numbers!",
           "sounds/invitioncard1.mp3": "Hello! Please come to my party on Sunday!",
           "sounds/click-on-card.mp3": "Let's write the invitation card!",
           "sounds/card-written-text.mp3": "Dear friend, please come to my party!"}
    pack.say_all(say)
    pack.say("sounds/invitioncard2.mp3", "Yes! I will come! Thank you!",
             args=("-v", "en+f4", "-p", "85", "-s", "160"))
    ring = audio.mix(audio.tone(440, 0.4, 0.35, attack=0.01, decay=None), audio.tone(480, 0.4, 0.35, attack=0.01))
    pack.wav("sounds/call-going.mp3", audio.to_wav(audio.concat(ring, audio.silence(0.25), ring, audio.silence(0.5))))
    scribble = audio.concat(*[audio.noise(0.07, 0.25, decay=0.04, seed=40 + i, smooth=0.6) for i in range(10)])
    pack.wav("sounds/PencilSounds.mp3", audio.to_wav(scribble))
    sparkle = chime([1046, 1318, 1568, 2093], 0.06, 0.45, 0.2)
    pack.wav("sounds/decoration-apply.mp3", audio.to_wav(sparkle))


def build(pack):
    pack.png(F + "bg.png", sitting_room(), W, H)
    pack.png(F + "light.png", glow(), 440, 440)
    for i, k in enumerate(CALL_BEAT):
        picture, n = call_button(k)
        pack.png(call_button_name(i), picture, n, n)
    pack.png(F + "phone.png", phone(), *PHONE_SIZE)
    for i, n in enumerate((5, 2, 8)):
        pack.png(F + "digit%d.png" % (i + 1), digit(n), 26, 32)
    pack.png(F + "envelope.png", envelope(), 160, 120)
    pack.png(F + "writeButton.png", write_button(), 100, 100)
    pack.png(F + "card.png", card_paper(), *CARD_SIZE)
    pack.png(F + "stamp.png", stamp(), 72, 84)
    pack.png(F + "pencil.png", pencil_picture(), 40, 170)
    pack.png(F + "panel.png", panel(), *GRID_SIZE)
    pack.png(F + "pageNext.png", page_button(True), 64, 52)
    pack.png(F + "pagePrev.png", page_button(False), 64, 52)
    pack.png(F + "slotRing.png", slot_ring(), RING, RING)
    x0, y0, x1, y1 = FACE_BOX
    pack.png(F + "face1.png", portrait("hairPlum", "ponytail", "plum"), x1 - x0, y1 - y0)
    pack.png(F + "face2.png", portrait("hairAuburn", "buns", "leaf"), x1 - x0, y1 - y0)
    lx0, ly0, lx1, ly1 = LIPS_BOX
    pack.png(F + "lips.png", lips_picture(), lx1 - lx0 + 4, ly1 - ly0 + 4)
    pack.png(F + "bubble1.png", bubble(False), 300, 190)
    pack.png(F + "bubble2.png", bubble(True), 300, 190)
    pack.png(F + "think.png", think_picture(), 120, 110)
    pack.png(F + "party.png", party_picture(), 130, 116)
    pack.png(F + "yes.png", yes_picture(), 120, 110)
    for i, (_, words) in enumerate(LINES):
        pack.png("letter/%d.png" % (i + 1), letter_line(words), line_width(words), LINE_H)
    for s in range(3):
        for n in range(12):
            folder = F + "cardflower%d/" % (s + 1)
            pack.png(folder + "Small/%d.png" % (n + 1), small_tile(s, n), SMALL, SMALL)
            pack.png(folder + "%d.png" % (n + 1), flower_picture(s, n), BIG, BIG)

    main, light, card, pencil = main_layout(), light_layout(), card_layout(), pencil_layout()
    pop1 = bubble_layout(False, "face1.png", [("think", "think.png", 255), ("party", "party.png", 0)], POP1,
                         ("lipsAni", "lipsAni1"), "ShowText")
    pop2 = bubble_layout(True, "face2.png", [("yes", "yes.png", 255)], POP2, ("lipAni",))
    check_scene(main, pop1, pop2, pencil, card, light)
    pack.scenes({"CallingFreind.csb": main,
                 "CallingLight.csb": light,
                 "CallingCard.csb": card,
                 "callingPencil.csb": pencil,
                 "CallingPop1.csb": pop1,
                 "CallingPop2.csb": pop2})
    sounds(pack)
