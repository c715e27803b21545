"""Wedding proposal: the rose garden "WeddingProposal.csb" with the princess, the boy and his
kneeling twin "sitboy", the two speech bubbles "WeddingPop1.csb" and "WeddingPop2.csb", the
bouquet card "weddingMakingFlower.csb", the ring cards "weddingRing1.csb" and
"weddingRing2.csb", the ring pictures and the scene's sounds.

The game tests the flowers and the ring boxes against the touch in layer space without
converting, so the cards rest at (0, 0) in the root while they are in view and their
children are placed in screen coordinates. The game shows and hides the boys, the bouquet
and the princess's posy, drags the bouquet and swaps the ring boxes' pictures, so no
timeline touches those properties."""

import math

from . import audio
from .characters import P as CP
from .characters import bangs, cut, hair_cap, head, lens, mouth, shirt
from .common import H, OUTLINE, W, circle, ellipse, group, heart_path, lettering, path, raised, rect, star, svg
from .layout import animation, instance, layout, node, sprite
from .roomcleaning import flower, shade
from .shared import check, chime, pulse, slide, tr, whoosh, wiggle

F = "weddingFlower/"
R = "weddingRing/"

# Where the game's steps happen (layer space).
BOUQUET = (608.44, 322.75)   # rest of the dragged bouquet, in the kneeling boy's hands
TARGET = (432, 300)          # the princess's hand, under the target hint at (429, 373)
GIRL_AT, BOY_AT, SCALE = (390, 225), (720, 212), 0.85
BUBBLE1, BUBBLE2 = (600, 492), (228, 500)
OUT = [0, -720]  # where a card waits out of view

# The bouquet card: a paper cone on the left, three flowers in a row to tap in order.
CONE = (330, 272)
FLOWER_START = [(540, 350), (650, 350), (760, 350)]
FLOWER_SLOT = [((304, 348), -18), ((330, 364), 0), ((356, 348), 18)]
FLOWER_LOOKS = [("rose", "tulip"), ("cloud", "daisy"), ("plum", "bell")]
# Pause frames 30, 100, 170 start each flower's move; the hint before it.
FLOWER_STEPS = [(0, 30, 66), (66, 100, 136), (136, 170, 206)]

# The ring cards: a hand reaching in from the left, the box on the right.
BOX_AT = (640, 290)
FINGER = [(432, 384), (432, 384)]  # on the ring finger

MAIN = {
    "BoyPopUp": (0, 40), "BoyPopout": (50, 80), "girlPopUp": (90, 130), "girlpopout": (140, 170),
    "flowerMakingComing": (180, 220), "RemoveFlowermaking": (230, 260),
    "Ringpop1Coming": (270, 310), "removeRingpop1": (320, 350),
    "Ringpop2Coming": (360, 400), "removeRingpop2": (410, 440),
    "BoyComeAgain": (450, 490), "boyout": (500, 580),
}


# ---- pictures ---------------------------------------------------------------------------------

def garden():
    body = [rect(0, 0, W, H, fill="blush"),
            circle(170, 250, 120, fill="cream", extra='opacity="0.7"'),
            circle(170, 250, 70, fill="butter")]
    for cx, cy, s in ((380, 110, 1.0), (820, 70, 0.8), (90, 80, 0.6)):
        body.append(group([ellipse(0, 0, 60, 20, fill="cloud"), circle(-22, -10, 22, fill="cloud"),
                           circle(16, -16, 28, fill="cloud")], "translate(%g,%g) scale(%g)" % (cx, cy, s)))
    body.append(path("M0,330 Q160,270 330,320 Q520,370 700,300 Q850,250 960,310 V640 H0 Z", fill="mint"))
    body.append(path("M0,400 Q240,370 480,400 Q720,430 960,396 V640 H0 Z", fill="#CDEFD9"))
    # the path the couple stand on
    body.append(path("M250,640 Q330,520 300,430 Q300,400 560,400 Q860,404 820,470 Q770,560 900,640 Z",
                     fill="peach", stroke="caramel", width=3))
    for x, y in ((360, 470), (520, 430), (660, 450), (470, 530), (690, 540), (400, 600), (800, 600)):
        body.append(ellipse(x, y, 26, 10, fill="cream", stroke="caramel", width=2))
    body += arch(560, 120, 560, 300)
    for x, y, col in ((40, 420, "rose"), (110, 450, "berry"), (900, 430, "rose"), (860, 470, "sunflower"),
                      (930, 490, "cloud"), (70, 500, "sunflower"), (150, 520, "cloud"), (200, 470, "rose")):
        body += rose(x, y, 14, col)
    for x, y in ((60, 200), (880, 190), (760, 120), (300, 190)):
        body.append(path(heart_path(x, y, 12), fill="rose", extra='opacity="0.55"'))
    return svg(W, H, body)


def rose(x, y, r, col):
    return [circle(x, y, r, fill=col, stroke=OUTLINE, width=2.5),
            path("M%g,%g q%g,%g %g,0 q%g,%g %g,%g" % (x - r * 0.5, y, r * 0.5, -r * 0.6, r, -r * 0.2, r * 0.6,
                                                  -r * 0.5, r * 0.3), stroke=OUTLINE, width=2),
            ellipse(x - r, y + r * 0.6, r * 0.6, r * 0.3, fill="leaf", stroke=OUTLINE, width=2)]


def arch(cx, top, w, h):
    """A rose arch over the couple: two posts and a curve wound with roses."""
    x0, x1, base = cx - w / 2, cx + w / 2, top + h + 140
    curve = "M%g,%g V%g Q%g,%g %g,%g V%g" % (x0, base, top + 120, cx, top - 110, x1, top + 120, base)
    body = [path(curve, stroke=OUTLINE, width=26), path(curve, stroke="cloud", width=18),
            path(curve, stroke="lilac", width=4, extra='stroke-dasharray="3 16"')]
    for i in range(15):
        t = i / 14.0
        if t < 0.2:
            x, y = x0, base - (base - top - 120) * t / 0.2
        elif t > 0.8:
            x, y = x1, top + 120 + (base - top - 120) * (t - 0.8) / 0.2
        else:
            u = (t - 0.2) / 0.6
            x = (1 - u) ** 2 * x0 + 2 * u * (1 - u) * cx + u ** 2 * x1
            y = (1 - u) ** 2 * (top + 120) + 2 * u * (1 - u) * (top - 110) + u ** 2 * (top + 120)
        body += rose(x, y, 13, ("rose", "berry", "cloud")[i % 3])
    return body


def boy_kneeling():
    """The boy down on one knee, both hands held out towards the princess (in character
    space, origin between his knees, as the rig's drawings are)."""
    low = "translate(0,56)"
    upper = group(shirt("ocean"), low + " rotate(-6 0 -60)")
    face = group(hair_cap("hairBoy", "short") + head() + [group(lens("caramel"), "translate(-5,1)")] + mouth()
                 + bangs("hairBoy", "short"), low + " rotate(-8 0 -150)")
    legs = []
    for d, col in (("M%s L%s L%s" % (CP(8, 58), CP(-40, 52), CP(-46, 10)), "caramel"),
                   ("M%s L%s L%s" % (CP(14, 50), CP(28, 6), CP(76, 8)), "caramel")):
        legs += [path(d, stroke=OUTLINE, width=30), path(d, stroke=col, width=22)]
    legs += [ellipse(-54, -8, 17, 9, fill="ocean", stroke=OUTLINE, width=3.5),
             ellipse(86, -10, 12, 9, fill="ocean", stroke=OUTLINE, width=3.5)]
    arms = []
    for sx, hy in ((-26, 96), (22, 88)):
        line = "M%s L%s" % (CP(sx, 72), CP(-98, hy))
        arms += [path(line, stroke=OUTLINE, width=22), path(line, stroke="ocean", width=14)]
        arms.append(circle(-102, -hy, 10, fill="skin", stroke=OUTLINE, width=3))
    shadow = ellipse(10, 2, 90, 8, fill=OUTLINE, extra='opacity="0.25"')
    return cut([shadow] + legs + [upper] + arms[:3] + [face] + arms[3:], SITBOY_BOX)


def bouquet_body():
    body = []
    for i, ((x, y), rot) in enumerate((((-26, 8), -18), ((0, 0), 0), ((26, 8), 18))):
        col, kind = FLOWER_LOOKS[i]
        body.append(group(flower(col, kind), "translate(%g,%g) rotate(%g) scale(0.55) translate(-45,-70)"
                          % (60 + x, 62 + y, rot)))
    body += [path("M26,78 L94,78 L64,152 L56,152 Z", fill="rose", stroke=OUTLINE, width=3.5),
             path("M36,92 L84,92", stroke="blush", width=4),
             path("M46,112 Q60,104 74,112 Q60,124 46,112 Z", fill="berry", stroke=OUTLINE, width=2.5),
             path("M58,116 L48,136 M62,116 L72,136", stroke="berry", width=4)]
    return body


def bouquet():
    return svg(120, 160, bouquet_body())


def target_glow():
    """Where the bouquet goes: a bright ring round her hand, drawn over her, so it must stay
    open in the middle but for a small heart."""
    return svg(100, 100, [circle(50, 50, 42, fill="butter", extra='opacity="0.35"'),
                          circle(50, 50, 42, stroke=OUTLINE, width=11),
                          circle(50, 50, 42, stroke="sunflower", width=7),
                          circle(50, 50, 42, stroke="cloud", width=3, extra='stroke-dasharray="6 10"'),
                          path(heart_path(50, 52, 13), fill="rose", stroke=OUTLINE, width=2)])


def card(w, h, trim):
    return svg(w, h, [raised(8, 6, w - 16, h - 18, 44, "cream", drop=6),
                      rect(26, 24, w - 52, h - 54, 30, stroke=trim, width=4, extra='stroke-dasharray="2 13"')]
               + [path(heart_path(x, 40, 10), fill=trim, stroke=OUTLINE, width=2) for x in (52, w - 52)])


def cone():
    w, h = 150, 170
    return svg(w, h, [path("M8,14 L142,14 L82,164 L68,164 Z", fill="rose", stroke=OUTLINE, width=4),
                      path("M8,14 Q75,34 142,14", stroke=OUTLINE, width=3),
                      path("M26,44 L124,44", stroke="blush", width=5),
                      path("M52,88 Q75,76 98,88 Q75,102 52,88 Z", fill="berry", stroke=OUTLINE, width=3),
                      path("M72,94 L58,124 M78,94 L92,124", stroke="berry", width=5)])


def hand(sleeve, trim):
    """A hand reaching in from the left, back of the hand up, four fingers to the right."""
    w, h = 330, 150
    lengths = [92, 104, 98, 80]
    shapes = [rect(90, 30, 160, 96, 40, fill="skin"), ellipse(206, 126, 40, 17, fill="skin")]
    body = [group(shapes, extra='stroke="%s" stroke-width="7" stroke-linejoin="round"' % OUTLINE), group(shapes)]
    for i, n in enumerate(lengths):
        y = 30 + i * 23
        body.append(rect(210, y, n, 22, 11, fill="skin", stroke=OUTLINE, width=3))
        body.append(ellipse(210 + n - 12, y + 11, 7, 5, fill="cheek"))
    body.append(rect(196, 28, 30, 96, 12, fill="skin"))
    body += [path("M160,%g q8,-5 16,0" % (52 + i * 23), stroke=OUTLINE, width=2, extra='opacity="0.45"')
             for i in range(3)]
    body += [rect(4, 20, 96, 116, 30, fill=sleeve, stroke=OUTLINE, width=4),
             rect(80, 18, 26, 120, 12, fill=trim, stroke=OUTLINE, width=3.5)]
    return svg(w, h, body)


def ring_box(closed, colour):
    w, h = 120, 110
    body = [rect(10, 54, 100, 50, 14, fill=colour, stroke=OUTLINE, width=4),
            rect(10, 54, 100, 14, 6, fill="berry", stroke=OUTLINE, width=3)]
    if closed:
        body += [path("M12,56 Q12,14 60,14 Q108,14 108,56 Z", fill=colour, stroke=OUTLINE, width=4),
                 path("M30,34 Q46,22 64,22", stroke="cloud", width=4, extra='opacity="0.5"'),
                 path(heart_path(60, 82, 10), fill="sunflower", stroke=OUTLINE, width=2.5)]
    else:
        body.insert(0, path("M16,56 Q16,4 60,4 Q104,4 104,56 Z", fill="berry", stroke=OUTLINE, width=4))
        body += [ellipse(60, 60, 36, 10, fill="cream", stroke=OUTLINE, width=3)]
    return svg(w, h, body)


def ring(gem):
    w = 80
    return svg(w, w, [group([circle(38, 46, 22, stroke=OUTLINE, width=14), circle(38, 46, 22, stroke="sunflower", width=8),
                      path("M30,40 Q36,32 44,30", stroke="butter", width=3),
                      path("M24,8 H52 L60,18 L38,34 L16,18 Z", fill=gem, stroke=OUTLINE, width=3),
                      path("M24,8 L30,18 L38,8 L46,18 L52,8 M16,18 H60", stroke=OUTLINE, width=1.8),
                      path("M28,13 L32,11", stroke="cloud", width=2.5)], "translate(2,1)")])


def bubble(tail_right):
    w, h = 250, 170
    tx = w - 70 if tail_right else 70
    d = "M40,10 H%g Q%g,10 %g,50 V100 Q%g,136 %g,136 H%g L%g,160 L%g,136 H40 Q10,136 10,100 V50 Q10,10 40,10 Z" % (
        w - 40, w - 10, w - 10, w - 10, w - 40, tx + 20, tx + (24 if tail_right else -24), tx - 12)
    return svg(w, h, [path(d, fill=OUTLINE, extra='transform="translate(0,4)"'),
                      path(d, fill="cloud", stroke=OUTLINE, width=4)])


def question():
    return svg(56, 80, lettering(28, 62, "?", 56, "plum"))


def heart_pic(size, col):
    return svg(size, size, [path(heart_path(size / 2, size / 2 + 2, size * 0.4), fill=col, stroke=OUTLINE,
                                 width=3.5),
                            path("M%g,%g q6,-6 12,-4" % (size * 0.28, size * 0.38), stroke="cloud", width=3,
                                 extra='opacity="0.6"')])


def word(s, w, h, col):
    return svg(w, h, lettering(w / 2, h * 0.7, s, h * 0.56, col))


# ---- layouts ----------------------------------------------------------------------------------

def main_layout():
    gx, gy = GIRL_AT
    kids = [sprite("bg", "wedding/bg.png", [W / 2, H / 2]),
            # the bouquet and its target come first: scripts find them before the card's flowers
            sprite("flower1", "wedding/bouquet.png", list(BOUQUET), z=4, visible=False),
            sprite("flower2", "wedding/target.png", list(TARGET), z=3, opacity=0),
            instance("girl", "Girl3.csb", [gx, gy], scale=SCALE, z=2),
            instance("boy", "Boy.csb", list(BOY_AT), scale=SCALE, z=2),
            sprite("sitboy", "wedding/sitboy.png", list(BOY_AT), z=3, scale=SCALE, anchor=SITBOY_ANCHOR,
                   visible=False),
            instance("popUp1", "WeddingPop1.csb", list(BUBBLE1), scale=0, z=6),
            instance("popUp2", "WeddingPop2.csb", list(BUBBLE2), scale=0, z=6),
            instance("flowerbg", "weddingMakingFlower.csb", OUT, z=7),
            instance("ringpop1", "weddingRing1.csb", OUT, z=7),
            instance("ringpop2", "weddingRing2.csb", OUT, z=7),
            node("hearts", [sprite("heart%d" % i, "wedding/heart.png", [x, -60], opacity=0)
                            for i, x in enumerate(HEART_X)], z=8)]
    return layout(node("root", kids, size=[W, H]), [animation(n, s, e) for n, (s, e) in MAIN.items()],
                  main_tracks())


HEART_X = [150, 300, 430, 560, 690, 820]
# The kneeling boy's picture box in character space; his anchor is the point between his knees.
SITBOY_BOX = (-140, -14, 110, 290)
SITBOY_ANCHOR = [round(-SITBOY_BOX[0] / float(SITBOY_BOX[2] - SITBOY_BOX[0]), 4),
                 round(-SITBOY_BOX[1] / float(SITBOY_BOX[3] - SITBOY_BOX[1]), 4)]


def pop(name, start, end, back=False):
    """Scale keys for a bubble popping in over (start, end), or away when back."""
    if back:
        return [(start, 1, "backIn"), (end, 0)]
    return [(start, 0, "backOut"), (end, 1)]


def main_tracks():
    m = MAIN
    t = [tr("popUp1", "scale", *(pop("", *m["BoyPopUp"]) + pop("", *m["BoyPopout"], back=True) +
                                 pop("", *m["BoyComeAgain"]) + pop("", m["boyout"][0], m["boyout"][0] + 30, True))),
         tr("popUp2", "scale", *(pop("", *m["girlPopUp"]) + pop("", *m["girlpopout"], back=True))),
         slide("flowerbg", m["flowerMakingComing"], m["RemoveFlowermaking"], OUT),
         slide("ringpop1", m["Ringpop1Coming"], m["removeRingpop1"], OUT),
         slide("ringpop2", m["Ringpop2Coming"], m["removeRingpop2"], OUT)]
    # the target glows once the bouquet is ready, and fades as the first ring comes
    r0, r1 = m["RemoveFlowermaking"]
    c0, c1 = m["Ringpop1Coming"]
    t.append(tr("flower2", "opacity", (r0, 0), (r1, 255), (c0, 255), (c0 + 16, 0)))
    # hearts float up at the end
    b0, b1 = m["boyout"]
    for i, x in enumerate(HEART_X):
        s = b0 + 4 * (i % 3)
        t.append(tr("hearts/heart%d" % i, "position", (s, [x, -60], "sineOut"), (b1, [x + (-1) ** i * 30, 560])))
        t.append(tr("hearts/heart%d" % i, "opacity", (s, 0), (s + 10, 255), (b1 - 20, 255), (b1, 0)))
    return t


def bubble_layout(n):
    """Speech bubble n: the boy's (1, a ring and a question; then, after "ShowText", hearts
    and a "Yay!") or the princess's (2, a heart and "Yes!")."""
    b = "wedding/"
    kids = [sprite("bubble", b + "bubble%d.png" % n, [0, 0])]
    if n == 1:
        kids += [node("line1", [sprite("ring", R + "1.png", [-62, 18]), sprite("heart", b + "heart.png", [0, 18]),
                                sprite("ask", b + "question.png", [62, 16])]),
                 node("line2", [sprite("heartL", b + "heart.png", [-70, 18]), sprite("yay", b + "yay.png", [6, 18]),
                                sprite("heartR", b + "heart.png", [78, 18])], opacity=0)]
        talk = ("line1/ring", "line1/heart", "line1/ask")
        talk2 = ("line2/heartL", "line2/yay", "line2/heartR")
        t = [tr(n_, "scale", *bob(0, 40, k)) for k, n_ in enumerate(talk)]
        t += [tr(n_, "scale", *bob(60, 100, k)) for k, n_ in enumerate(talk2)]
        t += [tr("line1", "opacity", (40, 255), (52, 0)), tr("line2", "opacity", (46, 0), (60, 255))]
        return layout(node("root", kids), [animation("Boylip", 0, 40), animation("ShowText", 40, 60),
                                           animation("Boylip1", 60, 100)], t)
    kids += [sprite("heart", b + "heart.png", [-62, 18]), sprite("yes", b + "yes.png", [34, 18])]
    t = [tr("heart", "scale", *pulse(0, 40, 1.25)), tr("yes", "scale", *bob(0, 40, 1))]
    return layout(node("root", kids), [animation("lipsAni", 0, 40)], t)


def bob(start, end, k):
    """A word's beat inside a talking loop, one after the other along the line."""
    n = end - start
    a = start + k * n // 4
    return [(start, 1), (a, 1, "sineOut"), (a + n // 8, 1.2, "sineIn"), (a + n // 4, 1), (end, 1)]


def flower_card_layout():
    kids = [sprite("shade", "wedding/shade.png", [W / 2, H / 2], scale=[10.2, 10.4]),
            sprite("card", "wedding/card.png", [480, 348])]
    anims, t = [], []
    for i, ((x, y), (col, kind)) in enumerate(zip(FLOWER_START, FLOWER_LOOKS)):
        kids.append(sprite("flower%d" % (i + 1), F + "flower%d.png" % (i + 1), [x, y], z=1))
        (sx, sy), rot = FLOWER_SLOT[i]
        h0, pause, end = FLOWER_STEPS[i]
        mid = [(x + sx) / 2, max(y, sy) + 80]
        t += [tr("flower%d" % (i + 1), "position", (pause, [x, y], "sineOut"), (pause + 16, mid, "sineIn"),
                 (pause + 32, [sx, sy])),
              tr("flower%d" % (i + 1), "rotation", *(wiggle(h0, pause, 8) + [(pause + 32, rot)])),
              tr("flower%d" % (i + 1), "scale", *(pulse(h0, pause, 1.16) + [(pause + 16, 1.1), (pause + 32, 0.8)]))]
        anims += [animation("FlowerAni%d" % (i + 1), h0, pause), animation("flowermove%d" % (i + 1), pause, end)]
    kids.append(sprite("wrap", F + "cone.png", list(CONE), z=2))
    return layout(node("root", kids), anims, t)


def ring_card_layout(n):
    """Ring card n: the princess's hand (1) or the boy's (2) and a ring box that pulses; the
    game turns the box into the ring, which then flies onto the finger."""
    box = ("Ringbox", "boxring")[n - 1]
    fx, fy = FINGER[n - 1]
    bx, by = BOX_AT
    kids = [sprite("shade", "wedding/shade.png", [W / 2, H / 2], scale=[10.2, 10.4]),
            sprite("card", "wedding/card.png", [480, 348]),
            sprite("hand", R + "hand%d.png" % n, [330, 392]),
            sprite("openBox", R + "boxOpen.png", [bx, by - 20], visible=False),
            sprite(box, R + "box%d.png" % n, [bx, by], z=1)]
    t = [tr(box, "scale", *(pulse(0, 30, 1.14) + [(50, 1.2), (70, 0.62, "backOut"), (80, 0.7)])),
         tr(box, "rotation", *wiggle(0, 30, 6)),
         tr(box, "position", (30, [bx, by], "sineOut"), (50, [(bx + fx) / 2, by + 150], "sineIn"), (70, [fx, fy])),
         tr("openBox", "visible", (0, False), (31, True))]
    return layout(node("root", kids), [animation("BoxAni", 0, 30), animation("MoveingRing", 30, 80)], t)


# ---- checks -----------------------------------------------------------------------------------

LOOPING = ("Boylip", "lipsAni", "FlowerAni1", "BoxAni")


def check_all(main, pop1, pop2, card, rings):
    owned = {("girl", "*"), ("girl/", "*"), ("boy", "*"), ("boy/", "*"), ("sitboy", "visible"),
             ("flower1", "*"), ("flowerbg/", "*"), ("ringpop1/", "*"), ("ringpop2/", "*"),
             ("popUp1/", "*"), ("popUp2/", "*")}
    m = MAIN
    states = [(0, "popUp1", "scale", 0), (0, "popUp2", "scale", 0), (0, "flowerbg", "position", OUT),
              (0, "ringpop1", "position", OUT), (0, "ringpop2", "position", OUT), (0, "flower2", "opacity", 0)]
    # each card is aligned with the root while its step is armed
    for name, anim in (("flowerbg", "flowerMakingComing"), ("ringpop1", "Ringpop1Coming"),
                       ("ringpop2", "Ringpop2Coming")):
        states.append((m[anim][1], name, "position", [0, 0]))
    states += [(m["BoyPopUp"][1], "popUp1", "scale", 1), (m["girlPopUp"][1], "popUp2", "scale", 1),
               (m["BoyComeAgain"][1], "popUp1", "scale", 1), (m["RemoveFlowermaking"][1], "flower2", "opacity", 255)]
    check("WeddingProposal.csb", main, owned, states, LOOPING)
    check("WeddingPop1.csb", pop1, set(), [(40, "line1", "opacity", 255), (40, "line2", "opacity", 0),
                                           (60, "line2", "opacity", 255), (40, "line1/ring", "scale", 1)], LOOPING)
    check("WeddingPop2.csb", pop2, set(), [(0, "heart", "scale", 1)], LOOPING)
    states = []
    for i, (_, pause, _) in enumerate(FLOWER_STEPS):
        for j in range(3):
            at = list(FLOWER_START[j]) if j >= i else list(FLOWER_SLOT[j][0])
            states.append((pause, "flower%d" % (j + 1), "position", at))
        states.append((pause, "flower%d" % (i + 1), "scale", 1))
    check("weddingMakingFlower.csb", card, set(), states, LOOPING)
    for n, doc in enumerate(rings, 1):
        box = ("Ringbox", "boxring")[n - 1]
        check("weddingRing%d.csb" % n, doc, {(box, "picture")},
              [(30, box, "position", list(BOX_AT)), (30, box, "scale", 1), (30, box, "rotation", 0),
               (30, "openBox", "visible", False), (80, "openBox", "visible", True),
               (80, box, "position", list(FINGER[n - 1]))], LOOPING)


# ---- sounds -----------------------------------------------------------------------------------

def sounds(pack):
    pack.say("sounds/boypop.mp3", "Will you marry me?", ("-v", "en+m3", "-p", "55", "-s", "140"))
    pack.say_all({"sounds/girpop.mp3": "Yes, I will!",
                  "sounds/when-arranging-flower.mp3": "Let's make a bouquet! Tap the flowers."})
    pack.wav("sounds/giving-flower.mp3", audio.to_wav(audio.mix(whoosh(0.3, 41, 0.6, 0.35),
                                                                chime([784, 1046], 0.1, 0.4), offsets=[0, 0.2])))
    pack.wav("sounds/flower-touch.mp3", audio.to_wav(audio.tone(620, 0.12, 0.6, attack=0.003, decay=0.05,
                                                                sweep_to=930, harmonics=(1.0, 0.3))))
    pack.wav("sounds/when-flower-giving.mp3", audio.to_wav(chime([659, 784, 988, 1318], 0.1, 0.45, 0.25)))
    sparkle = audio.mix(*[audio.tone(f, 0.3, 0.3, attack=0.002, decay=0.1) for f in (1568, 1976, 2349, 2637)],
                        offsets=[0, 0.06, 0.12, 0.18])
    pack.wav("sounds/ring-in-finger.mp3", audio.to_wav(audio.mix(whoosh(0.4, 42, 0.5, 0.25), sparkle)))
    pack.wav("sounds/when-ring-apply.mp3", audio.to_wav(chime([1046, 1318, 1568, 2093], 0.08, 0.45, 0.35)))
    # wedding bells: a little ringing tune
    bells = [(523, 0), (659, 0.25), (784, 0.5), (1046, 0.75), (784, 1.1), (1046, 1.35), (1318, 1.6)]
    parts = [audio.tone(f, 0.9, 0.4, attack=0.002, decay=0.35, harmonics=(1.0, 0.5, 0.25, 0.12)) for f, _ in bells]
    pack.wav("sounds/weedingat-last.mp3", audio.to_wav(audio.mix(*parts, offsets=[o for _, o in bells])))


def build(pack):
    pack.png("wedding/bg.png", garden(), W, H)
    sit, w, h = boy_kneeling()
    pack.png("wedding/sitboy.png", sit, w, h)
    pack.png("wedding/bouquet.png", bouquet(), 120, 160)
    pack.png("wedding/target.png", target_glow(), 100, 100)
    pack.png("wedding/card.png", card(700, 420, "rose"), 700, 420)
    pack.png("wedding/shade.png", shade(), 96, 64)
    pack.png("wedding/bubble1.png", bubble(True), 250, 170)
    pack.png("wedding/bubble2.png", bubble(True), 250, 170)
    pack.png("wedding/heart.png", heart_pic(60, "rose"), 60, 60)
    pack.png("wedding/question.png", question(), 56, 80)
    pack.png("wedding/yes.png", word("Yes!", 130, 70, "berry"), 130, 70)
    pack.png("wedding/yay.png", word("Yay!", 120, 66, "ocean"), 120, 66)
    for i, (col, kind) in enumerate(FLOWER_LOOKS):
        # the stem reaches the foot of its 200-point box; the taller canvas keeps it off the edge
        pack.png(F + "flower%d.png" % (i + 1), svg(90, 204, flower(col, kind)), 90, 204)
    pack.png(F + "cone.png", cone(), 150, 170)
    pack.png(R + "1.png", ring("blush"), 80, 80)
    pack.png(R + "2.png", ring("sky"), 80, 80)
    pack.png(R + "box1.png", ring_box(True, "rose"), 120, 110)
    pack.png(R + "box2.png", ring_box(True, "ocean"), 120, 110)
    pack.png(R + "boxOpen.png", ring_box(False, "rose"), 120, 110)
    pack.png(R + "hand1.png", hand("lilac", "plum"), 330, 150)
    pack.png(R + "hand2.png", hand("ocean", "sky"), 330, 150)
    main, pop1, pop2 = main_layout(), bubble_layout(1), bubble_layout(2)
    card_doc, rings = flower_card_layout(), [ring_card_layout(1), ring_card_layout(2)]
    check_all(main, pop1, pop2, card_doc, rings)
    pack.scenes({"WeddingProposal.csb": main,
                 "WeddingPop1.csb": pop1,
                 "WeddingPop2.csb": pop2,
                 "weddingMakingFlower.csb": card_doc,
                 "weddingRing1.csb": rings[0],
                 "weddingRing2.csb": rings[1]})
    sounds(pack)
