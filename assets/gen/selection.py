"""The scene selection: "SelectionScence.csb" with ten scene buttons, the horse and carriage
("SelectionHorse.csb", twelve trotting frames, turning wheels) and the rainbow with drifting
clouds ("SelectionRainBoo.csb"), over the tilting meadow "SelectionHorse/bg.png"."""

import math
import random

from .common import OUTLINE, circle, ellipse, group, heart_path, path, raised, rect, star, svg, text
from .layout import animation, instance, key, layout, node, button, sprite, track
from . import tickbook

BG_W, BG_H = 1680, 1140  # shown at scale 0.6: a little larger than the screen, for the tilt
TILE = 128
HORSE_W, HORSE_H = 190, 170
WHEEL = 86


def phone():
    return [rect(16, 4, 28, 52, 8, fill="ocean", stroke=OUTLINE, width=3),
            rect(20, 12, 20, 30, 3, fill="sky", stroke=OUTLINE, width=2),
            circle(30, 48, 3, fill="cloud", stroke=OUTLINE, width=1.5),
            path(heart_path(30, 26, 6), fill="rose", stroke=OUTLINE, width=1.5),
            path("M48,10 Q54,16 50,24 M52,4 Q62,14 56,28", stroke="plum", width=2.5)]


TASKS = dict(tickbook.TASKS)
TASKS[2] = phone
COLOURS = {1: "sky", 2: "blush", 3: "butter", 4: "mint", 5: "sky", 6: "lilac", 7: "peach", 8: "blush",
           9: "butter", 10: "mint"}


def scene_button(n):
    s = TILE
    body = [raised(4, 4, s - 8, s - 10, 30, COLOURS[n], drop=5),
            rect(14, 10, s - 40, 8, 4, fill="cloud", extra='opacity="0.5"'),
            circle(s / 2, s / 2, 46, fill="cloud", stroke=OUTLINE, width=3),
            group(TASKS[n](), "translate(%g,%g) scale(1.4)" % (s / 2 - 42, s / 2 - 42)),
            circle(24, 24, 17, fill="berry", stroke=OUTLINE, width=3),
            text(24, 32, str(n), 20 if n < 10 else 17, "cloud", stroke=OUTLINE, width=4)]
    return svg(s, s, body)


def meadow():
    rnd = random.Random(21)
    w, h = BG_W, BG_H
    body = [rect(0, 0, w, h, fill="sky"),
            circle(w * 0.82, h * 0.16, 110, fill="butter"), circle(w * 0.82, h * 0.16, 80, fill="sunflower",
                                                                    extra='opacity="0.5"')]
    for x, y, s in ((220, 170, 1.6), (760, 110, 1.2), (1240, 300, 1.0), (480, 330, 0.9)):
        body.append(group([ellipse(x, y, 90 * s, 34 * s, fill="cloud"), circle(x - 30 * s, y - 18 * s, 40 * s, fill="cloud"),
                           circle(x + 28 * s, y - 30 * s, 48 * s, fill="cloud")], extra='opacity="0.9"'))
    body.append(path("M0,560 Q420,470 860,560 Q1260,640 1680,520 V1140 H0 Z", fill="mint"))
    body.append(path("M0,700 Q400,640 840,700 Q1240,760 1680,690 V1140 H0 Z", fill="leaf", extra='opacity="0.45"'))
    for x in (140, 330, 1360, 1540):  # round trees on the hills
        body += [rect(x - 12, 520, 24, 90, 10, fill="caramel", stroke=OUTLINE, width=4),
                 circle(x, 500, 62, fill="leaf", stroke=OUTLINE, width=4),
                 circle(x - 20, 480, 16, fill="mint", extra='opacity="0.6"')]
    body.append(path("M0,960 Q420,900 840,960 Q1260,1020 1680,950 V1140 H0 Z", fill="peach"))
    for _ in range(70):
        x, y = rnd.uniform(10, w - 10), rnd.uniform(720, 940)
        body.append(circle(x, y, rnd.uniform(4, 8), fill=rnd.choice(["cloud", "butter", "blush", "rose"])))
    return svg(w, h, body)


def horse_frame(i):
    """Frame i (1 to 12) of a pony trotting to the left."""
    w, h = HORSE_W, HORSE_H
    a = 2 * math.pi * (i - 1) / 12.0
    bob = 3 * abs(math.sin(a))
    body_y = 94 - bob  # low enough for the horn; the layout lifts the picture to match

    def leg(x, phase, colour):
        ang = 24 * math.sin(a + phase)
        r = math.radians(ang)
        top = (x, body_y + 16)
        knee = (x + 22 * math.sin(r), top[1] + 22 * math.cos(r))
        foot = (knee[0] + 24 * math.sin(r * 0.4), knee[1] + 24 * math.cos(r * 0.4))
        d = "M%g,%g L%g,%g L%g,%g" % (top + knee + foot)
        return [path(d, stroke=OUTLINE, width=17), path(d, stroke=colour, width=10),
                ellipse(foot[0], foot[1] + 3, 8, 5, fill="cocoa")]

    far = leg(58, math.pi, "blush") + leg(132, 0, "blush")
    near = leg(66, 0, "cloud") + leg(140, math.pi, "cloud")
    tail_sw = 8 * math.sin(a)
    body = far + [
        path("M160,%g Q%g,%g %g,%g" % (body_y - 8, 190, body_y - 10 + tail_sw, 182, body_y + 34 + tail_sw),
             stroke=OUTLINE, width=20),
        path("M160,%g Q%g,%g %g,%g" % (body_y - 8, 190, body_y - 10 + tail_sw, 182, body_y + 34 + tail_sw),
             stroke="rose", width=12),
        ellipse(100, body_y, 64, 32, fill="cloud", stroke=OUTLINE, width=4),
    ]
    nod = 3 * math.sin(2 * a)
    hx, hy = 40, body_y - 40 + nod
    body += [
        path("M62,%g L%g,%g L%g,%g L84,%g Z" % (body_y - 12, hx + 10, hy + 10, hx + 24, hy - 4, body_y - 20),
             fill="cloud", stroke=OUTLINE, width=4),
        ellipse(hx, hy, 30, 22, fill="cloud", stroke=OUTLINE, width=4, extra='transform="rotate(-20 %g %g)"' % (hx, hy)),
        ellipse(hx - 22, hy + 8, 12, 10, fill="blush", stroke=OUTLINE, width=3),
        circle(hx - 24, hy + 6, 2, fill="cocoa"),
        path("M%g,%g L%g,%g L%g,%g Z" % (hx + 10, hy - 16, hx + 16, hy - 36, hx + 22, hy - 14), fill="cloud",
             stroke=OUTLINE, width=3),
        circle(hx - 4, hy - 4, 4, fill="ink"), circle(hx - 3, hy - 5.5, 1.4, fill="cloud"),
        path("M%g,%g Q%g,%g %g,%g Q%g,%g %g,%g" % (hx + 14, hy - 20, hx + 44, hy - 16, 80, body_y - 26,
                                                    hx + 30, hy + 4, hx + 14, hy - 20),
             fill="rose", stroke=OUTLINE, width=3.5),
        path("M%g,%g L%g,%g" % (hx + 2, hy - 18, hx + 6, hy - 40), stroke=OUTLINE, width=7),
        path("M%g,%g L%g,%g" % (hx + 2, hy - 18, hx + 6, hy - 40), stroke="sunflower", width=3.5),
        path("M78,%g H126" % (body_y - 6), stroke="berry", width=6),  # harness
        path(heart_path(100, body_y + 4, 8), fill="berry", stroke=OUTLINE, width=2),
    ] + near
    return svg(w, h, body)


def carriage():
    w, h = 280, 230
    body = [path("M60,150 L0,142", stroke=OUTLINE, width=8), path("M60,150 L0,142", stroke="caramel", width=4),
            path("M40,150 Q20,60 110,40 Q200,20 230,110 Q240,160 200,176 H70 Q44,176 40,150 Z", fill="rose",
                 stroke=OUTLINE, width=4),
            path("M110,40 V176 M62,60 Q80,120 72,176 M170,42 Q150,120 160,176", stroke="berry", width=3),
            rect(86, 76, 64, 52, 18, fill="sky", stroke=OUTLINE, width=3.5),
            path("M96,86 Q104,80 112,86", stroke="cloud", width=3, extra='opacity="0.7"'),
            path("M100,38 Q110,6 120,38 Z", fill="leaf", stroke=OUTLINE, width=3),
            path("M110,26 Q128,6 140,20", stroke="fern", width=3.5),
            rect(44, 170, 172, 14, 7, fill="sunflower", stroke=OUTLINE, width=3.5),
            star(118, 154, 12, 5.5, "sunflower", OUTLINE, 2.5)]
    return svg(w, h, body)


def wheel():
    s = WHEEL
    c0 = s / 2
    body = [circle(c0, c0, s / 2 - 4, fill="sunflower", stroke=OUTLINE, width=4),
            circle(c0, c0, s / 2 - 14, fill="butter", stroke=OUTLINE, width=3)]
    for k in range(6):
        a = math.radians(k * 60)
        d = "M%g,%g L%g,%g" % (c0, c0, c0 + (s / 2 - 14) * math.cos(a), c0 + (s / 2 - 14) * math.sin(a))
        body.append(path(d, stroke=OUTLINE, width=6))
        body.append(path(d, stroke="caramel", width=3))
    body.append(circle(c0, c0, 9, fill="berry", stroke=OUTLINE, width=3))
    return svg(s, s, body)


def rainbow():
    w, h = 760, 250
    body = []
    for i, colour in enumerate(("cherry", "apricot", "sunflower", "leaf", "ocean", "plum")):
        r = 360 - i * 22
        # Centred low enough that the outer outline's top stays inside the picture.
        d = "M%g,%g A%g,%g 0 0 1 %g,%g" % (w / 2 - r, h + 126, r, r, w / 2 + r, h + 126)
        body.append(path(d, stroke=OUTLINE, width=26) if i == 0 else "")
        body.append(path(d, stroke=colour, width=21))
    body.append(path("M%g,%g A%g,%g 0 0 1 %g,%g" % (w / 2 - 238, h + 126, 238, 238, w / 2 + 238, h + 126),
                     stroke=OUTLINE, width=3))
    return svg(w, h, body)


def cloud_pic(w, h):
    return svg(w, h, [group([ellipse(w / 2, h * 0.66, w / 2 - 4, h * 0.3, fill="cloud"),
                             circle(w * 0.35, h * 0.5, h * 0.32, fill="cloud"),
                             circle(w * 0.62, h * 0.42, h * 0.38, fill="cloud")],
                            extra='stroke="%s" stroke-width="8"' % OUTLINE),
                      ellipse(w / 2, h * 0.66, w / 2 - 4, h * 0.3, fill="cloud"),
                      circle(w * 0.35, h * 0.5, h * 0.32, fill="cloud"),
                      circle(w * 0.62, h * 0.42, h * 0.38, fill="cloud"),
                      ellipse(w * 0.45, h * 0.72, w * 0.3, h * 0.1, fill="sky", extra='opacity="0.35"')])


def horse_layout():
    root = node("root", [
        sprite("carriage", "SelectionHorse/carriage.png", [140, 115]),
        sprite("tyri1", "SelectionHorse/wheel.png", [66, 44], z=1),
        sprite("tyri2", "SelectionHorse/wheel.png", [206, 44], z=1),
        sprite("horse", "SelectionHorse/Horse/1.png", [-56, 78 + 16], z=2),
    ])
    # the carriage rocks gently on its springs
    tracks = [track("carriage", "y", [key(0, 115, "sineInOut"), key(15, 118, "sineInOut"), key(30, 115)]),
              track("carriage", "rotation", [key(0, 0, "sineInOut"), key(30, 1.2, "sineInOut"), key(60, 0)])]
    return layout(root, [animation("ride", 0, 60)], tracks)


def rainbow_layout():
    root = node("root", [
        sprite("rainbow", "SelectionRainBoo/rainbow.png", [0, 0]),
        sprite("cloud1", "SelectionRainBoo/cloudBig.png", [-330, -70], z=1),
        sprite("cloud2", "SelectionRainBoo/cloudBig.png", [330, -70], z=1, scale=[-1, 1]),
        sprite("cloud3", "SelectionRainBoo/cloudSmall.png", [-40, 70], z=1),
    ])
    tracks = [
        track("cloud1", "x", [key(0, -330, "sineInOut"), key(120, -300, "sineInOut"), key(240, -330)]),
        track("cloud2", "x", [key(0, 330, "sineInOut"), key(120, 300, "sineInOut"), key(240, 330)]),
        track("cloud3", "x", [key(0, -40, "sineInOut"), key(80, 60, "sineInOut"), key(160, -80, "sineInOut"),
                              key(240, -40)]),
        track("cloud3", "y", [key(0, 70, "sineInOut"), key(120, 80, "sineInOut"), key(240, 70)]),
    ]
    return layout(root, [animation("cloudAnimation", 0, 240)], tracks)


ROWS = ([112, 296, 480, 664, 848], [456, 296])


def scene_layout():
    kids = [instance("RainBoo", "SelectionRainBoo.csb", [480, 520]),
            instance("SelectionHorse", "SelectionHorse.csb", [260, 16], scale=0.85, z=1)]
    tracks = []
    for n in range(1, 11):
        x = ROWS[0][(n - 1) % 5]
        y = ROWS[1][(n - 1) // 5]
        kids.append(button("Button%d" % n, "Selection/%d.png" % n, [x, y], z=2))
        # each button in turn gives a little hop, inviting a tap
        t = (n - 1) * 24
        tracks.append(track("bg/Button%d" % n, "scale", [
            key(0, 1.0), key(t, 1.0, "sineOut"), key(t + 10, 1.1, "bounceOut"), key(t + 30, 1.0), key(300, 1.0)]))
    root = node("root", [node("bg", kids, size=[960, 640])], size=[960, 640])
    return layout(root, [animation("SelectionCommon", 0, 300)], tracks)


def build(pack):
    pack.png("SelectionHorse/bg.png", meadow(), BG_W, BG_H)
    for i in range(1, 13):
        # The horn and the tail reach the picture's top and side.
        pack.png("SelectionHorse/Horse/%d.png" % i, horse_frame(i), HORSE_W, HORSE_H, inset=4)
    pack.png("SelectionHorse/carriage.png", carriage(), 280, 230)
    pack.png("SelectionHorse/wheel.png", wheel(), WHEEL, WHEEL)
    pack.png("SelectionRainBoo/rainbow.png", rainbow(), 760, 250)
    pack.png("SelectionRainBoo/cloudBig.png", cloud_pic(200, 110), 200, 110, inset=4)
    pack.png("SelectionRainBoo/cloudSmall.png", cloud_pic(130, 74), 130, 74, inset=4)
    for n in range(1, 11):
        pack.png("Selection/%d.png" % n, scene_button(n), TILE, TILE)
    pack.json("SelectionHorse.csb", horse_layout())
    pack.json("SelectionRainBoo.csb", rainbow_layout())
    pack.json("SelectionScence.csb", scene_layout())
