"""Spa: the princess in a bubble bath "SpaScence.csb" with her seven tools on the left and
round her, the shampoo's pour "SpaShampoo.csb", the shower's stream "SpaShower.csb" (the
hand and foot spa runs it too), the steam of the steamer, and the scene's sounds.

The game moves, turns and re-anchors the tools, shows and hides the tap tools and the pours,
and sets the overlays' opacity, so no track touches those: each tool is a sized node (what
the game moves and hit-tests) whose picture child slides in, wiggles and slides out."""

import math

from . import audio, characters as ch
from .common import H, OUTLINE, W, Y, circle, ellipse, group, heart_path, outlined, path, rect, svg
from .layout import animation, emitter, instance, layout, node, particle, sprite
from .shared import check, chime, on_handle, pulse, tr, whoosh, wiggle

P = "Spa/"

# The princess's head, drawn from the day's princess at this scale around this point.
S = 1.7
HEAD_AT = (520, 360)
EYES_AT = (520, HEAD_AT[1] + S * (ch.EYE_Y - ch.HEAD[1]))

# Tools by index: node size, where it rests (position, anchor, rotation), where its picture
# comes from (a screen offset) and the picture's maker.
TOOLS = [
    dict(name="comb", size=(64, 170), at=(81.2, 73.61), anchor=(0.5, 0), rot=0, come=(-260, 0)),
    dict(name="shampoo", size=(90, 140), at=(780, 420), anchor=(0.5, 0.5), rot=0, come=(300, 0)),
    dict(name="soap", size=(110, 80), at=(74.68, 114.83), anchor=(0.5, 0.5), rot=0, come=(-260, 0)),
    dict(name="shower", size=(120, 130), at=(790, 430), anchor=(0.5, 0.5), rot=0, come=(300, 0)),
    dict(name="scrub", size=(64, 140), at=(25.09, 286.27), anchor=(0, 0), rot=112.36, come=(-260, 0)),
    dict(name="towel", size=(130, 100), at=(94.1, 155.57), anchor=(0.5, 0.5), rot=0, come=(-300, 0)),
    dict(name="steamer", size=(120, 150), at=(515, 135), anchor=(0.5, 0.5), rot=0, come=(0, -300)),
]
# Overlays 1..4: centre and size (tangles and lather on the hair, the mask on the face, the
# wet drops over both); the picture keeps to its box, as the game rubs by the box.
OVERLAYS = [((520, 470), (300, 160)), ((520, 478), (320, 150)), ((520, 352), (210, 190)),
            ((520, 420), (300, 260))]
SHAMPOO_POUR = (585, 505)   # the tilted bottle above the head
SHOWER_HEAD = (560, 612)    # the shower head over her, water falling from it
STEAM = (475, 200)          # where the steamer's nozzle breathes out

# Main timeline. Pause frames: 0 comb, 170 shampoo and first shower, 275 soap, 505 scrub,
# 610 second shower, 715 towel. Frame 0 is the scene as built and the pause while the comb is
# dragged, so the comb lies ready from the start and "CombComing" makes it hop to say hello.
# Frame 170 serves both pours: the shampoo and the shower are away there, so each tap tool
# leaves in the burst at the end of its pour; the second shower comes back at 610.
MAIN = {
    "CombComing": (0, 40), "workingAni1": (40, 100), "RemoveComb": (100, 130),
    "ShampooComing": (130, 164), "workingAni2": (176, 236), "RemoveShampoo": (237, 245),
    "SoapComing": (245, 275), "workingAni3": (275, 335), "RemoveSoap": (335, 365),
    "ShowerComing": (365, 395), "workingAni4": (395, 440), "RemoveShower": (445, 470),
    "ScrubComing": (475, 505), "workingAni5": (505, 565), "RemoveScrub": (565, 585),
    "ShowerComeAgain": (585, 610), "ShowerAni": (610, 660), "ShowerRemoveag": (660, 685),
    "towalComing": (685, 715), "workingAni6": (715, 775), "RemoveTowal": (775, 805),
    "streamerCome": (805, 1105), "RemoveStreamer": (1110, 1140),
}
PAUSES = (0, 170, 275, 505, 610, 715)
LOOPING = ("workingAni1", "workingAni2", "workingAni3", "workingAni5", "workingAni6", "ShowerAni",
           "shampooAni", "showerAni", "ShowerAni2")


# ---- pictures ---------------------------------------------------------------------------------


def head_group(body, box):
    """Character-space drawings placed on the princess's head, in a picture of box (screen)."""
    x0, y0, x1, y1 = box
    return group(body, "translate(%g,%g) scale(%g)" % (HEAD_AT[0] - x0, y1 - HEAD_AT[1] + ch.HEAD[1] * S, S))


PRINCESS_BOX = (338, 110, 716, 516)


def princess_bust(box, head_at, s, robe, trim=None):
    """The day's princess from the chest up in a robe, her head drawn at scale s round head_at
    (screen), in a picture of box (screen); the robe reaches the box's bottom."""
    x0, y0, x1, y1 = box
    hx, hy = head_at

    def p(dx, dy):  # head units from the head's centre
        return "%g,%g" % (hx + dx * s - x0, y1 - (hy + dy * s))

    def bottom(dx):
        return "%g,%g" % (hx + dx * s - x0, y1 - y0)

    hair = ch.c("hairPlum")
    place = "translate(%g,%g) scale(%g)" % (hx - x0, y1 - hy + ch.HEAD[1] * s, s)
    body = [group(ch.ponytail(hair, "plum"), place),
            path("M%s Q%s %s L%s Q%s %s Z" % (bottom(-87), p(-83.5, -72), p(-29.4, -63.5), p(29.4, -63.5),
                                             p(83.5, -72), bottom(87)), fill=robe, stroke=OUTLINE, width=4),
            rect(hx - 13 * s - x0, y1 - (hy - 41 * s), 26 * s, 30 * s, 8 * s, fill="skin", stroke=OUTLINE, width=3),
            path("M%s L%s L%s Z" % (p(-20, -63.5), p(0, -96.5), p(20, -63.5)), fill="skin", stroke=OUTLINE,
                 width=3)]
    if trim:
        body += [path("M%s L%s" % (p(side * 20, -64.5), p(0, -96.5)), stroke=trim, width=8) for side in (-1, 1)]
    body.append(group(ch.hair_cap(hair, "ponytail") + ch.head() + ch.lens("plum") + ch.mouth() +
                      ch.bangs(hair, "ponytail"), place))
    return svg(x1 - x0, y1 - y0, body)


LIDS_BOX = (-44, 172, 44, 220)


def eyes_shut(s):
    """The princess's closed lids at scale s, centred on her eyes: (picture, width, height)."""
    w, h = round((LIDS_BOX[2] - LIDS_BOX[0]) * s), round((LIDS_BOX[3] - LIDS_BOX[1]) * s)
    return svg(w, h, [group(ch.lids(), "translate(%g,%g) scale(%g)" % (w / 2, h / 2 + ch.EYE_Y * s, s))]), w, h


def tangles():
    (cx, cy), (w, h) = OVERLAYS[0]
    hx, hy = w / 2, h / 2 + (cy - HEAD_AT[1] - 10)  # the head's centre in the picture (y down)
    body = []
    for i, a in enumerate(range(160, 10, -15)):  # flyaway loops round the top of the hair
        r = 118
        t = math.radians(a)
        bx, by = hx + math.cos(t) * r, hy - math.sin(t) * r
        ox, oy = math.cos(t) * 30, -math.sin(t) * 30
        side = 1 if i % 2 else -1
        d = "M%g,%g C%g,%g %g,%g %g,%g" % (bx - ox * 0.4, by - oy * 0.4, bx + ox + side * 22, by + oy - 12,
                                          bx + ox * 1.4 - side * 18, by + oy * 1.4 + 8, bx + ox * 0.3, by + oy * 0.7)
        body.append(path(d, stroke=OUTLINE, width=12))
        body.append(path(d, stroke="hairPlum", width=6))
    for x, y, r in ((hx - 62, 66, 15), (hx + 48, 52, 13), (hx - 6, 40, 11)):  # knots
        body.append(circle(x, y, r, fill="hairPlum", stroke=OUTLINE, width=3))
        body.append(path("M%g,%g q%g,%g %g,%g q%g,%g %g,%g" % (x - r * 0.5, y, r * 0.5, -r * 0.7, r, 0, -r * 0.3,
                                                              r * 0.6, -r * 0.7, r * 0.2), stroke="plum", width=2.5))
    for x in (hx - 90, hx - 30, hx + 30, hx + 88):  # frizz across the fringe
        y = 108 + (6 if x < hx else 0)
        d = "M%g,%g l8,-10 l8,10 l8,-10 l8,10" % (x - 16, y)
        body.append(path(d, stroke=OUTLINE, width=9))
        body.append(path(d, stroke="hairPlum", width=4))
    return svg(w, h, body)


def bubble(x, y, r):
    return [circle(x, y, r, fill="cloud", stroke="sky", width=2.5),
            circle(x - r * 0.35, y - r * 0.35, r * 0.22, fill="sky", extra='opacity="0.8"')]


def lather():
    (cx, cy), (w, h) = OVERLAYS[1]
    hx, hy = w / 2, h / 2 + (cy - HEAD_AT[1] - 10)
    body = []
    for ring, (r, n, size) in enumerate(((112, 11, 20), (86, 9, 18), (130, 8, 13))):
        for i in range(n):
            a = math.radians(168 - i * (156 / (n - 1)))
            x, y = hx + math.cos(a) * r, hy - math.sin(a) * r
            if 4 <= y <= h - 4:
                body += bubble(x, y, size - (i % 3) * 2)
    return svg(w, h, body)


def ellipse_path(x, y, rx, ry):
    return "M%g,%g a%g,%g 0 1,0 %g,0 a%g,%g 0 1,0 %g,0 Z" % (x - rx, y, rx, ry, 2 * rx, rx, ry, -2 * rx)


def face_mask():
    (cx, cy), (w, h) = OVERLAYS[2]
    mx, my = w / 2, h / 2
    ex = [mx + s * ch.EYE_DX * S for s in (-1, 1)]
    ey = my - (EYES_AT[1] - cy)
    mouth_y = my - (HEAD_AT[1] + S * (164 - ch.HEAD[1]) - cy)
    d = (ellipse_path(mx, my + 4, 88, 86) + " " + " ".join(ellipse_path(x, ey, 32, 36) for x in ex) + " " +
         ellipse_path(mx, mouth_y, 22, 14))
    body = [path(d, fill="mint", stroke="leaf", width=3, extra='fill-rule="evenodd"')]
    for x, y in ((mx - 62, my + 40), (mx + 60, my + 44), (mx - 20, my - 58), (mx + 26, my - 60), (mx, my + 20),
                 (mx - 44, my - 30), (mx + 48, my - 26)):
        body.append(circle(x, y, 5, fill="leaf", extra='opacity="0.6"'))
    return svg(w, h, body)


def drop_shape(x, y, s):
    return path("M%g,%g Q%g,%g %g,%g A%g,%g 0 1,1 %g,%g Q%g,%g %g,%g Z" % (
        x, y - 1.6 * s, x + 0.2 * s, y - 0.9 * s, x + 0.8 * s, y, 0.8 * s, 0.8 * s, x - 0.8 * s, y,
        x - 0.2 * s, y - 0.9 * s, x, y - 1.6 * s), fill="sky", stroke="ocean", width=2.5)


def wet_drops():
    (cx, cy), (w, h) = OVERLAYS[3]
    body = []
    spots = [(40, 60), (96, 30), (150, 22), (206, 30), (262, 62), (28, 128), (272, 132), (70, 96), (230, 96),
             (120, 74), (182, 76), (58, 190), (244, 194), (150, 238), (96, 226), (206, 226), (150, 140)]
    for i, (x, y) in enumerate(spots):
        body.append(drop_shape(x, y, 9 + (i % 3) * 2))
        body.append(circle(x - 3, y - 2, 2.2, fill="cloud"))
    return svg(w, h, body)


def comb():
    w, h = TOOLS[0]["size"]
    teeth = [rect(24, 10 + i * 11, 32, 6, 3, fill="berry") for i in range(10)]
    shapes = [rect(8, 6, 22, h - 12, 10, fill="berry"), rect(8, h - 60, 40, 54, 16, fill="berry")] + teeth
    return svg(w, h, [outlined(shapes, 3), path(heart_path(28, h - 33, 9), fill="blush", stroke=OUTLINE, width=2),
                      path("M14,20 V%g" % (h - 70), stroke="cloud", width=3, extra='opacity="0.5"')])


def bottle(w, h, main="berry", cap="plum"):
    shapes = [rect(w / 2 - 14, 6, 28, 24, 7, fill=cap), rect(8, 26, w - 16, h - 32, 26, fill=main)]
    return [outlined(shapes, 3.5), rect(18, 54, w - 36, 50, 12, fill="paper", stroke=OUTLINE, width=2.5),
            path(heart_path(w / 2, 78, 12), fill="rose", stroke=OUTLINE, width=2)] + bubble(w - 22, 40, 7) + \
        [path("M18,40 Q16,70 20,110", stroke="cloud", width=4, extra='opacity="0.5"')]


def shampoo():
    w, h = TOOLS[1]["size"]
    return svg(w, h, bottle(w, h))


def soap():
    w, h = TOOLS[2]["size"]
    body = [rect(8, 24, w - 16, h - 30, 20, fill=OUTLINE, extra='transform="translate(0,3)"'),
            rect(8, 24, w - 16, h - 30, 20, fill="rose", stroke=OUTLINE, width=3.5),
            path(heart_path(w / 2, 52, 13), fill="blush", stroke=OUTLINE, width=2)]
    for x, y, r in ((22, 18, 9), (44, 12, 7), (84, 16, 10), (64, 20, 6)):
        body += bubble(x, y, r)
    return svg(w, h, body)


def shower_head(w, h, angle):
    """A hand shower: the round head at the top, its handle down to the left."""
    cx, cy = w * 0.62, h * 0.34
    head = [ellipse(cx, cy, 34, 26, fill="ocean"), rect(cx - 70, cy + 10, 70, 18, 9, fill="stone",
                                                        extra='transform="rotate(%g %g %g)"' % (angle, cx, cy))]
    body = [outlined(head, 3.5), ellipse(cx, cy + 4, 24, 14, fill="sky", stroke=OUTLINE, width=2)]
    for dx in (-12, 0, 12):
        body.append(circle(cx + dx, cy + 5, 2.5, fill="ocean"))
    body.append(path("M%g,%g Q%g,%g %g,%g" % (cx - 14, cy - 16, cx, cy - 22, cx + 14, cy - 18), stroke="cloud",
                     width=3.5, extra='opacity="0.5"'))
    return body


def shower():
    w, h = TOOLS[3]["size"]
    body = [path("M18,%g Q4,%g 30,%g Q60,%g 46,%g" % (h - 10, h - 60, h - 52, h - 44, h - 68), stroke=OUTLINE,
                 width=12),
            path("M18,%g Q4,%g 30,%g Q60,%g 46,%g" % (h - 10, h - 60, h - 52, h - 44, h - 68), stroke="stone",
                 width=6)]
    return svg(w, h, body + shower_head(w, h, 35))


def scrub():
    w, h = TOOLS[4]["size"]
    return on_handle(w, h, (8, 8, w - 16, 52, 16, "sunflower"), 54, 18,
                     [rect(12, 8, w - 24, 22, 10, fill="leaf", stroke=OUTLINE, width=2.5),
                      path("M16,30 V50 M26,30 V52 M38,30 V52 M48,30 V50", stroke="butter", width=2.5)], 5, 16)


def towel():
    w, h = TOOLS[5]["size"]
    body = [rect(8, 22, w - 16, h - 28, 18, fill=OUTLINE, extra='transform="translate(0,3)"'),
            rect(8, 22, w - 16, h - 28, 18, fill="mint", stroke=OUTLINE, width=3.5),
            rect(8, 22, w - 16, 26, 13, fill="sky", stroke=OUTLINE, width=3),
            path("M16,62 H%g M16,76 H%g" % (w - 16, w - 16), stroke="cloud", width=4, extra='opacity="0.8"'),
            path("M%g,10 Q%g,0 %g,10 L%g,24 L%g,24 Z" % (w / 2 - 16, w / 2, w / 2 + 16, w / 2 + 12, w / 2 - 12),
                 fill="blush", stroke=OUTLINE, width=2.5)]
    return svg(w, h, body)


def steamer():
    w, h = TOOLS[6]["size"]
    shapes = [rect(14, h - 40, w - 28, 34, 16, fill="lilac"), rect(w / 2 - 10, 60, 20, h - 96, 8, fill="stone"),
              path("M%g,70 Q%g,30 %g,22 L%g,10 Q%g,18 %g,60 Z" % (w / 2 + 8, w / 2 - 6, 26, 14, w / 2 - 24, w / 2 - 10),
                   fill="stone"),
              ellipse(20, 16, 16, 12, fill="plum")]
    body = [outlined(shapes, 3.5), ellipse(20, 16, 8, 5, fill="cloud", extra='opacity="0.8"'),
            circle(w / 2, h - 24, 7, fill="leaf", stroke=OUTLINE, width=2),
            path(heart_path(w / 2 + 30, h - 24, 7), fill="rose", stroke=OUTLINE, width=1.5)]
    return svg(w, h, body)


PICTURES = [comb, shampoo, soap, shower, scrub, towel, steamer]


def background():
    body = [rect(0, 0, W, H, fill="cream")]
    for x in range(0, W, 80):  # wall tiles
        for y in range(0, 430, 80):
            body.append(rect(x + 4, y + 4, 72, 72, 16, fill="sky", extra='opacity="0.35"'))
    body.append(rect(0, 430, W, H - 430, fill="mint"))
    body.append(rect(-10, 424, W + 20, 14, 7, fill="cloud", stroke=OUTLINE, width=3))
    # a round window with a little cloud, and a plant on the right
    wx, wy = 140, Y(510)
    body += [circle(wx, wy, 74, fill="cloud", stroke=OUTLINE, width=4), circle(wx, wy, 62, fill="sky"),
             group([ellipse(wx - 12, wy + 10, 30, 12, fill="cloud"), circle(wx - 22, wy + 2, 13, fill="cloud"),
                    circle(wx - 2, wy - 2, 16, fill="cloud")]),
             path("M%g,%g H%g M%g,%g V%g" % (wx - 62, wy, wx + 62, wx, wy - 62, wy + 62), stroke=OUTLINE, width=3,
                  extra='opacity="0.4"')]
    # the plant keeps its outer leaf clear of the right edge
    body.append(group([path("M880,520 Q870,440 900,400", stroke="fern", width=8),
                       path("M890,520 Q920,450 940,430", stroke="fern", width=8),
                       ellipse(902, 404, 16, 30, fill="leaf", stroke=OUTLINE, width=3,
                               extra='transform="rotate(30 902 404)"'),
                       ellipse(938, 430, 14, 26, fill="leaf", stroke=OUTLINE, width=3,
                               extra='transform="rotate(60 938 430)"'),
                       path("M858,512 H928 L918,570 H868 Z", fill="apricot", stroke=OUTLINE, width=3.5)],
                      "translate(-16,0)"))
    # the tool shelf on the left
    body += [rect(6, Y(330), 186, 300, 28, fill="peach", stroke=OUTLINE, width=3.5),
             rect(18, Y(318), 162, 276, 20, fill="cream", extra='opacity="0.7"')]
    for x, y in ((240, Y(340)), (700, Y(390)), (230, Y(220)), (620, Y(600))):  # floating bubbles
        body += bubble(x, y, 12)
    return svg(W, H, body)


TUB_W, TUB_H = 680, 200


def tub():
    w, h = TUB_W, TUB_H
    body = [rect(10, 46, w - 20, h, 60, fill="cloud", stroke=OUTLINE, width=4),
            rect(4, 30, w - 8, 34, 17, fill="cloud", stroke=OUTLINE, width=4),
            path("M40,120 H%g" % (w - 40), stroke="lilac", width=16),
            path(heart_path(w / 2, 150, 14), fill="rose", stroke=OUTLINE, width=2.5)]
    for i, x in enumerate(range(40, w - 20, 46)):  # foam along the rim
        body += bubble(x, 26 + (i % 2) * 6, 17 + (i % 3) * 3)
    return svg(w, h, body)


def shampoo_stream():
    return svg(28, 120, [path("M14,4 Q22,30 12,60 Q4,90 14,116", stroke=OUTLINE, width=14),
                         path("M14,4 Q22,30 12,60 Q4,90 14,116", stroke="rose", width=8)])


def shampoo_drop():
    return svg(26, 32, [drop_shape(13, 22, 9)])


def water_strip():
    body = []
    for y in range(6, 340, 40):
        body.append(path("M12,%g V%g" % (y, y + 22), stroke="ocean", width=9))
        body.append(path("M12,%g V%g" % (y, y + 22), stroke="sky", width=5))
    return svg(24, 340, body)


def shower_top():
    w, h = 140, 84
    body = [rect(w / 2 - 8, 2, 16, 30, 6, fill="stone", stroke=OUTLINE, width=3),
            path("M16,70 Q%g,10 %g,70 Z" % (w / 2, w - 16), fill="ocean", stroke=OUTLINE, width=3.5),
            rect(14, 62, w - 28, 16, 8, fill="sky", stroke=OUTLINE, width=3)]
    for x in range(34, w - 30, 18):
        body.append(circle(x, 70, 2.5, fill="ocean"))
    return svg(w, h, body)


def puff():
    return svg(64, 64, [circle(32, 32, 28, fill="cloud", extra='opacity="0.35"'),
                        circle(32, 32, 20, fill="cloud", extra='opacity="0.6"'),
                        circle(32, 32, 12, fill="cloud")])


# ---- layouts ----------------------------------------------------------------------------------

def tool_home(t):
    w, h = t["size"]
    return [w / 2, h / 2]


def tool_away(t):
    """A tool picture's place in its node when the tool is out of view: the screen offset
    it comes from, turned into the node's space at rest."""
    dx, dy = t["come"]
    r = math.radians(t["rot"])  # clockwise
    hx, hy = tool_home(t)
    return [round(hx + dx * math.cos(r) - dy * math.sin(r), 2), round(hy + dx * math.sin(r) + dy * math.cos(r), 2)]


def home(i):
    return tool_home(TOOLS[i])


def away(i):
    return tool_away(TOOLS[i])


def comes(i, start, end):
    return [(start, away(i), "backOut"), (end, home(i), "hold")]


def goes(i, start, end):
    return [(start, home(i), "backIn"), (end, away(i), "hold")]


def pic(i):
    return "workingItem%d/pic" % (i + 1)


def main_tracks():
    A = MAIN
    pos = {
        0: [(0, home(0), "quadOut"), (12, [home(0)[0], home(0)[1] + 34], "quadIn"), (24, home(0), "quadOut"),
            (31, [home(0)[0], home(0)[1] + 12], "quadIn"), (38, home(0), "hold")] + goes(0, *A["RemoveComb"]),
        # away at 170 for either pour; home round it for the hint
        1: [(0, away(1), "hold")] + comes(1, *A["ShampooComing"]) +
           [(170, away(1), "hold"), (176, home(1), "hold"), (237, away(1), "hold")],
        2: [(0, away(2), "hold")] + comes(2, *A["SoapComing"]) + goes(2, *A["RemoveSoap"]),
        3: [(0, away(3), "hold")] + comes(3, *A["ShowerComing"]) + [(444, away(3), "hold")] +
           comes(3, *A["ShowerComeAgain"]) + goes(3, *A["ShowerRemoveag"]),
        4: [(0, away(4), "hold")] + comes(4, *A["ScrubComing"]) + goes(4, *A["RemoveScrub"]),
        5: [(0, away(5), "hold")] + comes(5, *A["towalComing"]) + goes(5, *A["RemoveTowal"]),
        6: [(0, away(6), "hold")] + comes(6, A["streamerCome"][0], A["streamerCome"][0] + 30) +
           goes(6, *A["RemoveStreamer"]),
    }
    work = {0: ["workingAni1"], 1: ["workingAni2"], 2: ["workingAni3"], 3: ["ShowerAni"], 4: ["workingAni5"],
            5: ["workingAni6"]}
    tracks = []
    for i in range(7):
        tracks.append(tr(pic(i), "position", *sorted(pos[i], key=lambda k: k[0])))
        rot, scale = [(0, 0)], [(0, 1)]
        for name in work.get(i, []):
            s, e = A[name]
            rot += wiggle(s, e, 10)
            scale += pulse(s, e, 1.15)
        if i == 3:  # the shower's first call: one swing to say "tap me"
            s, e = A["workingAni4"]
            rot += [(s, 0, "sineInOut"), (s + 12, 16, "sineInOut"), (s + 28, -12, "sineInOut"), (e, 0)]
            scale += [(s, 1, "sineInOut"), (s + 20, 1.15, "sineInOut"), (e, 1)]
        if i == 6:  # once in, the steamer puffs up again and again while it waits for its tap
            s, e = A["streamerCome"]
            for f in range(s + 60, e - 20, 60):
                scale += [(f, 1, "sineInOut"), (f + 20, 1.18, "sineInOut"), (f + 40, 1)]
            scale += [(e, 1)]
        tracks.append(tr(pic(i), "rotation", *sorted(rot, key=lambda k: k[0])))
        tracks.append(tr(pic(i), "scale", *sorted(scale, key=lambda k: k[0])))
    return tracks


def spa_layout():
    kids = [sprite("bg", P + "bg.png", [W / 2, H / 2])]
    x0, y0, x1, y1 = PRINCESS_BOX
    kids.append(sprite("princess", P + "princess.png", [(x0 + x1) / 2, (y0 + y1) / 2]))
    kids.append(sprite("eyeclose", P + "eyeclose.png", list(EYES_AT), opacity=0))
    for i, pic_name in enumerate(("tangles", "lather", "mask", "wet")):
        (x, y), _ = OVERLAYS[i]
        kids.append(sprite("interset%d" % (i + 1), P + pic_name + ".png", [x, y], opacity=255 if i == 0 else 0))
    kids.append(sprite("tub", P + "tub.png", [520, 80]))
    kids.append(instance("ShampooFall", "SpaShampoo.csb", list(SHAMPOO_POUR), visible=False))
    kids.append(instance("showerFall", "SpaShower.csb", list(SHOWER_HEAD), visible=False))
    kids.append(particle("Smoke", P + "steam.plist", list(STEAM), visible=False))
    for i, t in enumerate(TOOLS):
        w, h = t["size"]
        picture = sprite("pic", P + t["name"] + ".png", away(i))
        kids.append(node("workingItem%d" % (i + 1), [picture], position=list(t["at"]), size=[w, h],
                         anchor=list(t["anchor"]), rotation=t["rot"]))
    anims = [animation(n, s, e) for n, (s, e) in MAIN.items()]
    return layout(node("root", kids, size=[W, H]), anims, main_tracks())


def shampoo_layout():
    """The bottle tipped over the head, its stream and two drops falling in turn."""
    w, h = TOOLS[1]["size"]
    kids = [sprite("stream", P + "shampooStream.png", [-19, -38], scale=[1, 0.5]),
            sprite("drop1", P + "shampooDrop.png", [-23, -14], opacity=0),
            sprite("drop2", P + "shampooDrop.png", [-15, -14], opacity=0),
            sprite("bottle", P + "shampoo.png", [30, 40], rotation=-135)]
    top, bottom = [-23, -14], [-23, -64]
    top2, bottom2 = [-15, -14], [-15, -64]
    tracks = [tr("drop1", "position", (0, top), (30, bottom, "hold"), (60, top)),
              tr("drop1", "opacity", (0, 255), (28, 255), (30, 0, "hold"), (60, 255)),
              tr("drop2", "position", (0, top2, "hold"), (30, top2), (58, bottom2, "hold"), (60, top2)),
              tr("drop2", "opacity", (0, 0, "hold"), (30, 255), (56, 255), (58, 0), (60, 0)),
              tr("stream", "scaleY", (0, 0.5, "sineInOut"), (15, 0.56, "sineInOut"), (30, 0.48, "sineInOut"),
                 (45, 0.54, "sineInOut"), (60, 0.5)),
              tr("bottle", "rotation", (0, -135, "sineInOut"), (30, -141, "sineInOut"), (60, -135))]
    return layout(node("root", kids), [animation("shampooAni", 0, 60)], tracks)


SHOWER_RANGES = {"showerAni": (0, 30), "ShowerAni2": (40, 70)}


def shower_layout():
    """The shower head with three columns of water running down from it."""
    kids = []
    cols = [(-40, 6), (0, 0), (40, -6)]
    for i, (x, rot) in enumerate(cols):
        kids.append(sprite("water%d" % (i + 1), P + "water.png", [x, -200], rotation=rot))
    kids.append(sprite("head", P + "showerTop.png", [0, 0]))
    tracks = []
    for i in range(3):
        keys = []
        for s, e in SHOWER_RANGES.values():
            # the dashes repeat every 40 points, so a run of 40 down loops without a seam
            keys += [(s, -200), (e - 1, -200 - 40 * (e - 1 - s) / (e - s), "hold"), (e, -200)]
        tracks.append(tr("water%d" % (i + 1), "y", *keys))
    anims = [animation(n, s, e) for n, (s, e) in SHOWER_RANGES.items()]
    return layout(node("root", kids), anims, tracks)


def steam():
    return emitter(P + "puff.png", maxParticles=60, duration=-1, emissionRate=24,
                   life=1.8, lifeVar=0.4, speed=75, speedVar=20, angle=70, angleVar=16,
                   gravity=[0, 10], positionVar=[8, 4],
                   startSize=34, startSizeVar=8, endSize=96, endSizeVar=16,
                   startColor=[225, 240, 255, 255], startColorVar=[0, 0, 0, 0],
                   endColor=[210, 230, 250, 0], endColorVar=[0, 0, 0, 0],
                   spin=0, spinVar=40, blend="alpha")


# ---- checks of what the game relies on ---------------------------------------------------------

def check_spa(main, shampoo_doc, shower_doc):
    owned = {("ShampooFall", "*"), ("ShampooFall/", "*"), ("showerFall", "*"), ("showerFall/", "*"),
             ("Smoke", "*"), ("eyeclose", "*")}
    owned |= {("workingItem%d" % (i + 1), "*") for i in range(7)}
    owned |= {("interset%d" % (i + 1), "*") for i in range(4)}
    # at each pause only the tool of that step is in view; nothing is turned or swollen
    in_view = {0: [0], 170: [], 275: [2], 505: [4], 610: [3], 715: [5]}
    states = []
    for f in PAUSES:
        for i in range(7):
            states.append((f, pic(i), "position", home(i) if i in in_view[f] else away(i)))
            states += [(f, pic(i), "rotation", 0), (f, pic(i), "scale", 1)]
    # the tap tools are in view, at rest, while they wait for their tap
    for i, f in ((1, 176), (3, 395), (3, 610), (6, 835), (6, 1105)):
        states.append((f, pic(i), "position", home(i)))
    check("SpaScence.csb", main, owned, states, LOOPING)
    check("SpaShampoo.csb", shampoo_doc, set(), [(0, "drop2", "opacity", 0)], LOOPING)
    check("SpaShower.csb", shower_doc, set(), [(0, "water2", "y", -200)], LOOPING)


# ---- sounds -----------------------------------------------------------------------------------

def swish(seconds, seed, smooth, vol=0.5):
    return audio.concat(*[whoosh(seconds / 3, seed + i, smooth, vol) for i in range(3)])


def sounds(pack):
    say = {"sounds/Spastart.mp3": "Welcome to the spa!",
           "sounds/combstr.mp3": "Comb the hair!",
           "sounds/shampoostr.mp3": "Tap the shampoo!",
           "sounds/showerstr.mp3": "Tap the shower!",
           "sounds/mask-applystr.mp3": "Put on the face mask!",
           "sounds/towelstr.mp3": "Dry her with the towel!"}
    pack.say_all(say)
    pack.wav("sounds/combrub.mp3", audio.to_wav(swish(0.3, 40, 0.3)))
    pack.wav("sounds/hand-massage.mp3", audio.to_wav(swish(0.36, 50, 0.8, 0.6)))
    pack.wav("sounds/spreading_mask.mp3", audio.to_wav(swish(0.36, 60, 0.85, 0.6)))
    pack.wav("sounds/towelrub.mp3", audio.to_wav(swish(0.4, 70, 0.6, 0.4)))
    drips = audio.mix(*[audio.tone(f, 0.08, 0.45, attack=0.002, decay=0.025, sweep_to=f * 1.6)
                        for f in (420, 520, 470, 560)], offsets=[0, 0.25, 0.5, 0.75])
    pack.wav("sounds/shampoo-drop.mp3", audio.to_wav(audio.concat(drips, audio.silence(0.2))))
    pack.wav("sounds/showerrub.mp3", audio.to_wav(audio.noise(1.2, 0.35, decay=100, seed=80, smooth=0.6)))
    pack.wav("sounds/steamerrun.mp3", audio.to_wav(audio.noise(1.2, 0.25, decay=100, seed=90, smooth=0.2)))
    pack.wav("sounds/when-towel-done.mp3", audio.to_wav(chime([659, 784, 988, 1318], 0.08, 0.45)))


MARGIN = 2


def framed(pack, name, picture, w, h):
    """A picture with a transparent margin round it, so nothing opaque touches the edge of its
    canvas; its centre, where the layouts place it, stays where it was."""
    m = MARGIN
    body = [group([picture], "translate(%g,%g)" % (m, m))]
    pack.png(name, svg(w + 2 * m, h + 2 * m, body), w + 2 * m, h + 2 * m)


def build(pack):
    pack.png(P + "bg.png", background(), W, H)
    x0, y0, x1, y1 = PRINCESS_BOX
    framed(pack, P + "princess.png", princess_bust(PRINCESS_BOX, HEAD_AT, S, "rose", "blush"), x1 - x0, y1 - y0)
    shut, w, h = eyes_shut(S)
    framed(pack, P + "eyeclose.png", shut, w, h)
    for name, fn, i in (("tangles", tangles, 0), ("lather", lather, 1), ("mask", face_mask, 2), ("wet", wet_drops, 3)):
        framed(pack, P + name + ".png", fn(), *OVERLAYS[i][1])
    for t, fn in zip(TOOLS, PICTURES):
        framed(pack, P + t["name"] + ".png", fn(), *t["size"])
    pack.png(P + "tub.png", tub(), TUB_W, TUB_H)
    framed(pack, P + "shampooStream.png", shampoo_stream(), 28, 120)
    framed(pack, P + "shampooDrop.png", shampoo_drop(), 26, 32)
    framed(pack, P + "water.png", water_strip(), 24, 340)
    framed(pack, P + "showerTop.png", shower_top(), 140, 84)
    framed(pack, P + "puff.png", puff(), 64, 64)
    pack.json(P + "steam.plist", steam())
    main, shampoo_doc, shower_doc = spa_layout(), shampoo_layout(), shower_layout()
    check_spa(main, shampoo_doc, shower_doc)
    pack.scenes({"SpaScence.csb": main,
                 "SpaShampoo.csb": shampoo_doc,
                 "SpaShower.csb": shower_doc})
    sounds(pack)
