"""The level-complete panel "levelUpMenu.csb": a card that pops in with three stars, the
finished scene's number badge ("levelupNumebrs/lev-N.png", N 1..10) and the home, replay and
next buttons. The game sets the badge picture and may shrink "next" to nothing, so no track
touches the badge's picture or any button."""

import math

from .common import H, OUTLINE, W, circle, group, heart_path, path, rect, round_button, star, svg, text
from .layout import animation, layout, node, particle, sprite, emitter
from .shared import tr

PANEL_W, PANEL_H = 540, 430
BADGE = 190
STAR = 96
# In the card's picture space (origin bottom left).
STARS = [(150, 352), (270, 376), (390, 352)]
BUTTONS = {"home": (130, 44), "refresh": (270, 44), "next": (410, 44)}
LEVEL_AT = (270, 212)
RIBBONS = ["rose", "ocean", "leaf", "plum", "apricot", "berry", "sky", "sunflower", "mint", "lilac"]

P = "levelUp/"


def card():
    w, h = PANEL_W, PANEL_H
    body = [rect(18, 70, w - 36, h - 96, 48, fill=OUTLINE, extra='transform="translate(0,5)"'),
            rect(18, 70, w - 36, h - 96, 48, fill="cream", stroke=OUTLINE, width=4),
            rect(36, 88, w - 72, h - 132, 34, stroke="rose", width=4, extra='stroke-dasharray="2 12"'),
            circle(w / 2, h - LEVEL_AT[1], 100, fill="butter", extra='opacity="0.6"')]
    # the ribbon across the top that carries the three stars
    y0, y1 = 40, 104
    for side in (-1, 1):  # notched ends behind the band
        x = w / 2 + side * 226
        body.append(path("M%g,%g L%g,%g L%g,%g L%g,%g L%g,%g Z" % (
            x, y0 + 20, x + side * 40, y0 + 22, x + side * 26, (y0 + y1) / 2 + 18, x + side * 40, y1 + 22,
            x, y1 + 20), fill="berry", stroke=OUTLINE, width=3.5))
    body.append(path("M%g,%g Q%g,%g %g,%g V%g Q%g,%g %g,%g Z" % (
        w / 2 - 240, y0 + 10, w / 2, y0 - 26, w / 2 + 240, y0 + 10, y1 + 10, w / 2, y1 - 26, w / 2 - 240, y1 + 10),
        fill="rose", stroke=OUTLINE, width=4))
    for x, y in STARS:
        body.append(circle(x, h - y, 34, fill="blush", stroke=OUTLINE, width=3))
        body.append(star(x, h - y + 1, 24, 11, "cream", OUTLINE, 2))
    for x in (60, w - 60):
        body.append(path(heart_path(x, h - 100, 12), fill="rose", stroke=OUTLINE, width=2.5))
    return svg(w, h, body)


def big_star():
    s = STAR
    return svg(s, s, [star(s / 2, s / 2 + 4, 44, 20, OUTLINE, OUTLINE, 8),
                      star(s / 2, s / 2 + 2, 42, 19, "sunflower", OUTLINE, 4),
                      path("M30,40 Q36,30 46,28", stroke="cloud", width=5, extra='opacity="0.6"')])


def replay_icon():
    cx, cy, r = 50, 52, 26
    a0, a1 = math.radians(-40), math.radians(215)
    x0, y0 = cx + r * math.cos(a0), cy + r * math.sin(a0)
    x1, y1 = cx + r * math.cos(a1), cy + r * math.sin(a1)
    arc = "M%g,%g A%g,%g 0 1 1 %g,%g" % (x0, y0, r, r, x1, y1)
    tx, ty = -math.sin(a1), math.cos(a1)  # going on round the circle
    nx, ny = math.cos(a1), math.sin(a1)
    head = "M%g,%g L%g,%g L%g,%g Z" % (x1 + tx * 20, y1 + ty * 20, x1 + nx * 15, y1 + ny * 15,
                                       x1 - nx * 15, y1 - ny * 15)
    return [path(arc, stroke=OUTLINE, width=22), path(head, fill=OUTLINE, stroke=OUTLINE, width=10),
            path(arc, stroke="cloud", width=12), path(head, fill="cloud", stroke="cloud", width=1)]


def badge(n):
    s = BADGE
    cx, cy = s / 2, s / 2 - 8
    tails = RIBBONS[(n - 1) % len(RIBBONS)]
    body = []
    for side in (-1, 1):
        body.append(path("M%g,%g L%g,%g L%g,%g L%g,%g L%g,%g Z" % (
            cx + side * 14, cy + 40, cx + side * 54, s - 4, cx + side * 40, s - 18, cx + side * 26, s - 6,
            cx + side * 0, cy + 50), fill=tails, stroke=OUTLINE, width=3.5))
    bumps = 14
    d = ""
    for i in range(bumps + 1):
        a = 2 * math.pi * i / bumps
        x, y = cx + 70 * math.cos(a), cy + 70 * math.sin(a)
        if i == 0:
            d = "M%g,%g" % (x, y)
        else:
            am = 2 * math.pi * (i - 0.5) / bumps
            d += " Q%g,%g %g,%g" % (cx + 86 * math.cos(am), cy + 86 * math.sin(am), x, y)
    body += [path(d + " Z", fill="sunflower", stroke=OUTLINE, width=4),
             circle(cx, cy, 56, fill="cream", stroke=OUTLINE, width=3.5),
             circle(cx, cy, 48, stroke="butter", width=4),
             path("M%g,%g A52,52 0 0 1 %g,%g" % (cx - 44, cy - 22, cx - 10, cy - 50), stroke="cloud", width=5,
                  extra='opacity="0.6"')]
    size = 78 if n < 10 else 62
    body += [text(cx, cy + size * 0.36, str(n), size, OUTLINE, stroke=OUTLINE, width=16),
             text(cx, cy + size * 0.33, str(n), size, "berry", stroke="cloud", width=8),
             text(cx, cy + size * 0.33, str(n), size, "berry")]
    return svg(s, s, body)


def shade():
    return svg(96, 64, [rect(0, 0, 96, 64, fill="ink")])


# "enter" is cut after a frame by "star3", which therefore repeats the card's entrance and must
# be over within the second before "idle" starts.
ENTER, STAR3, IDLE = (0, 20), (0, 56), (60, 180)


def panel_layout():
    stars = [sprite("star%d" % (i + 1), P + "star.png", list(xy), scale=0) for i, xy in enumerate(STARS)]
    bursts = [particle("particleStar%d" % (i + 1), P + "starBurst.plist", list(xy)) for i, xy in enumerate(STARS)]
    buttons = [sprite(name, pic, list(BUTTONS[name]))
               for name, pic in (("home", "home.png"), ("refresh", P + "refresh.png"), ("next", "next.png"))]
    level = sprite("level", "levelupNumebrs/lev-1.png", list(LEVEL_AT), scale=0)
    bg = sprite("bg", P + "card.png", [W / 2, H / 2 + 10], scale=0.2, rotation=-10,
                children=[level] + stars + buttons + bursts)
    root = node("root", [sprite("shade", P + "shade.png", [W / 2, H / 2], scale=[10.2, 10.2], opacity=0), bg],
                size=[W, H])
    i0, i1 = IDLE
    q = (i1 - i0) // 4
    tracks = [
        tr("shade", "opacity", (0, 0), (14, 150)),
        tr("bg", "scale", (0, 0.2, "backOut"), (18, 1)),
        tr("bg", "rotation", (0, -10, "sineOut"), (18, 0)),
        tr("bg/level", "scale", (0, 0), (8, 0, "backOut"), (24, 1), (i0, 1, "sineInOut"), (i0 + q, 1.07, "sineInOut"),
           (i0 + 2 * q, 1, "sineInOut"), (i0 + 3 * q, 1.07, "sineInOut"), (i1, 1)),
    ]
    for i in range(3):
        pop = 20 + 8 * i
        sign = 1 if i != 1 else -1
        tracks.append(tr("bg/star%d" % (i + 1), "scale", (0, 0), (pop, 0, "backOut"), (pop + 12, 1)))
        tracks.append(tr("bg/star%d" % (i + 1), "rotation", (0, -90), (pop, -90, "backOut"), (pop + 12, 0),
                         (i0, 0, "sineInOut"), (i0 + q, 9 * sign, "sineInOut"), (i0 + 3 * q, -9 * sign, "sineInOut"),
                         (i1, 0)))
    anims = [animation("enter", *ENTER), animation("star3", *STAR3), animation("idle", *IDLE)]
    return layout(root, anims, tracks)


def build(pack):
    pack.png(P + "card.png", card(), PANEL_W, PANEL_H)
    pack.png(P + "star.png", big_star(), STAR, STAR)
    pack.png(P + "refresh.png", round_button(88, "sunflower", replay_icon()), 88, 88)
    pack.png(P + "shade.png", shade(), 96, 64)
    for n in range(1, 11):
        pack.png("levelupNumebrs/lev-%d.png" % n, badge(n), BADGE, BADGE)
    pack.json(P + "starBurst.plist", emitter(
        "particles/star.png", maxParticles=60, duration=0.5, emissionRate=110,
        life=0.9, lifeVar=0.25, speed=170, speedVar=60, angle=90, angleVar=180,
        gravity=[0, -220], positionVar=[14, 14],
        startSize=30, startSizeVar=10, endSize=8, endSizeVar=3,
        startColor=[255, 205, 70, 255], startColorVar=[0, 30, 40, 0],
        endColor=[245, 140, 170, 0], endColorVar=[0, 30, 30, 0],
        spin=0, spinVar=200, blend="alpha"))
    doc = panel_layout()
    for t in doc["timeline"]["tracks"]:  # the game sets these itself
        if t["node"] in ("bg/next", "bg/particleStar1", "bg/particleStar2", "bg/particleStar3") or \
                (t["node"], t["property"]) == ("bg/level", "picture"):
            raise ValueError("levelUpMenu.csb: track on %s.%s" % (t["node"], t["property"]))
    if STAR3[1] - STAR3[0] > 60:  # "idle" takes over one second after "star3" starts
        raise ValueError("levelUpMenu.csb: star3 outlasts its second")
    pack.json("levelUpMenu.csb", doc)
