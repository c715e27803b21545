"""Eating and dancing: the party room "EatingandDancing.csb" with the three princesses and the
boy (the shared characters), the flower, the mouths, the music box and its notes; the table
"EatingTable.csb" with six dishes and three drinks; the speech bubbles "EatingPop1.csb" and
"EatingPop2.csb"; and the scene's sounds.

The game drags and hides the dishes and drinks, moves girl 3 after her first exit, shows the
flower in her hand and the notes, so no timeline touches those: the items pulse by scale and
rotation, and the main timeline moves the characters only while they come on and girl 3 goes."""

import math

from . import audio
from .common import H, OUTLINE, W, Y, circle, ellipse, group, heart_path, outlined, path, raised, rect, ring, star, svg
from .layout import animation, emitter, instance, layout, node, particle, sprite
from .shared import check, chime, pulse, tr, whoosh, wiggle

P = "EatingandDancing/"

# Where the game expects things: the dishes' rest places (in the table, aligned with the
# root), girl 3's place, and the hint hand's places above the three mouths and the box.
DISH_REST = [(333.31, 220.14), (354.08, 203.53), (284.48, 211.95), (479.65, 257.74), (634.04, 215.86),
             (690.28, 215.86)]
DRINK_REST = [(410, 268), (560, 272), (770, 252)]
GIRL3_STAGE = (100, 339.14)
GIRL3_OUT = (GIRL3_STAGE[0] - 200, GIRL3_STAGE[1])
# feet of girl 1, the boy and girl 2 behind the table; their mouths lie under the hint hand
GUESTS = {"girl1": (324, 273), "boy": (476, 273), "girl2": (664, 250)}
GUEST_SCALE = 1.1
GIRL3_SCALE = 0.68  # her cap stays under the home and sound buttons above her
MOUTH_Y = 164  # the lips, in a character's own space
MOUTHS = [(324, 273 + MOUTH_Y * GUEST_SCALE), (476, 273 + MOUTH_Y * GUEST_SCALE),
          (664, 250 + MOUTH_Y * GUEST_SCALE)]
MOUTH_SIZE = (64, 46)
FLOWER_AT = (773, 300)
MUSIC_BOX = (406, 205)  # its top under the hint hand, clear of the to-do book
MUSIC_BOX_AWAY = (406, -140)
TABLE_AWAY = [0, -440]
POPUP_AT = [(822, 512), (566, 584)]
# The cards a girl thinks of stay up after her bubble has gone: beside it, below on the right,
# so that the bubble coming back later at its place is not covered (clear of the flower pot
# and its hint hand too).
THOUGHT_AT = [63, -117]
TABLE_TOP = 322  # the far edge of the table top
GIRL_HAND = (46, 80)  # girl 3's right hand, in her own space

DISH_SIZE = (68, 48)
# The game's rest places of dishes 1 to 3 (and 5 and 6) lie closer than a dish is wide: set side
# by side from those points (3, 1, 2 from the left), so no dish's box covers another one's.
DISH_ANCHOR = [(0.7, 0.5), (0, 0.5), (1, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 0.5)]
DRINK_SIZE = (44, 72)


# ---- pictures ---------------------------------------------------------------------------------

def room():
    body = [rect(0, 0, W, H, fill="lilac")]
    for x in range(0, W, 96):  # wallpaper with soft stars
        for y in range(40, Y(300), 96):
            body.append(star(x + 48 + (y // 96 % 2) * 48, y, 9, 4, "cloud"))
    body.append(rect(0, Y(300), W, 300, fill="peach"))
    for y in (Y(250), Y(170), Y(80)):
        body.append(path("M0,%g H%d" % (y, W), stroke="caramel", width=2.5, extra='opacity="0.5"'))
    body.append(rect(-10, Y(300) - 12, W + 20, 16, 6, fill="cloud", stroke=OUTLINE, width=3))
    # bunting across the top
    body.append(path("M-10,30 Q240,90 480,40 Q720,90 970,30", stroke=OUTLINE, width=3))
    colours = ["rose", "sunflower", "ocean", "leaf", "plum", "apricot"]
    for i in range(12):
        t = (i + 0.5) / 12
        x = -10 + 980 * t
        seg = t * 2 % 1
        y = 30 + 50 * math.sin(math.pi * seg) + (10 if t > 0.5 else 10) * 0
        body.append(path("M%g,%g L%g,%g L%g,%g Z" % (x - 18, y, x + 18, y + 2, x, y + 34), fill=colours[i % 6],
                         stroke=OUTLINE, width=2.5))
    # balloons in the corners, the left ones tied to the stage below them
    top = Y(GIRL3_STAGE[1]) - 4
    for x, y, col in ((40, 250, "rose"), (88, 220, "sunflower"), (900, 230, "ocean"), (860, 270, "leaf")):
        end = min(y + 150, top + 20) if x < W / 2 else y + 150
        body.append(path("M%g,%g Q%g,%g %g,%g" % (x, y + 40, x + 10, (y + 40 + end) / 2, x - 4, end), stroke=OUTLINE,
                         width=2))
        body.append(ellipse(x, y, 30, 38, fill=col, stroke=OUTLINE, width=3.5))
        body.append(ellipse(x - 10, y - 14, 7, 11, fill="cloud", extra='opacity="0.5"'))
    # a low stage on the left, its top under girl 3's feet, for her to walk on and stand on
    body += [raised(-20, top, 220, Y(300) + 10 - top, 12, "blush", drop=4, width=3.5),
             rect(-20, top, 220, 14, 7, fill="cream", stroke=OUTLINE, width=3)]
    for x in (30, 100, 170):
        body.append(star(x, top + 32, 8, 3.5, "cloud"))
    return svg(W, H, body)


def table_picture():
    # wide enough that the third drink, at the right, stands on the table top
    w, h = 720, TABLE_TOP + 10
    top_y = h - TABLE_TOP  # the far edge of the table top, in picture space
    body = [rect(40, top_y, 640, 160, 30, fill="cloud", stroke=OUTLINE, width=4),
            rect(60, top_y + 16, 600, 128, 22, stroke="blush", width=4, extra='stroke-dasharray="14 10"')]
    # the tablecloth's front, scalloped
    front_top = top_y + 140
    d = "M20,%g H700 V%g" % (front_top, h - 14)
    for i in range(18, 0, -1):
        x = 20 + 680 / 18.0 * i
        d += " Q%g,%g %g,%g" % (x - 340 / 18.0, h + 2, x - 680 / 18.0, h - 14)
    d += " Z"
    body.append(path(d, fill="rose", stroke=OUTLINE, width=4))
    body.append(rect(20, front_top - 6, 680, 22, 10, fill="blush", stroke=OUTLINE, width=3))
    for x in range(60, 690, 75):
        body.append(path(heart_path(x, front_top + 70, 12), fill="blush", stroke=OUTLINE, width=2))
    return svg(w, h, body), w, h


def plate(w, h, food):
    cx = w / 2.0
    return svg(w, h, [ellipse(cx, h - 12, w / 2 - 3, 9, fill="cloud", stroke=OUTLINE, width=3)] + food(cx, h))


def cake(cx, h):
    return [path("M%g,%g L%g,%g L%g,%g Z" % (cx - 24, h - 16, cx + 24, h - 16, cx + 18, h - 44), fill="butter",
                 stroke=OUTLINE, width=3),
            path("M%g,%g L%g,%g" % (cx - 16, h - 30, cx + 21, h - 30), stroke="rose", width=4),
            circle(cx + 16, h - 46, 5, fill="cherry", stroke=OUTLINE, width=2)]


def cupcake(cx, h):
    return [path("M%g,%g L%g,%g L%g,%g L%g,%g Z" % (cx - 16, h - 34, cx + 16, h - 34, cx + 12, h - 14, cx - 12,
                                                   h - 14), fill="sky", stroke=OUTLINE, width=3),
            outlined([circle(cx - 9, h - 36, 9, fill="blush"), circle(cx + 9, h - 36, 9, fill="blush"),
                      circle(cx, h - 44, 10, fill="blush")], 3),
            circle(cx, h - 52, 4, fill="cherry", stroke=OUTLINE, width=2)]


def donut(cx, h):
    return [ellipse(cx, h - 26, 24, 14, fill="caramel", stroke=OUTLINE, width=3),
            ellipse(cx, h - 29, 20, 10, fill="rose"), ellipse(cx, h - 29, 7, 3.5, fill="cloud", stroke=OUTLINE, width=2),
            path("M%g,%g l4,-2 M%g,%g l3,3 M%g,%g l-4,1" % (cx - 13, h - 30, cx + 10, h - 34, cx + 12, h - 26),
                 stroke="sunflower", width=2.5)]


def pizza(cx, h):
    return [path("M%g,%g L%g,%g Q%g,%g %g,%g Z" % (cx, h - 14, cx - 26, h - 44, cx, h - 52, cx + 26, h - 44),
                 fill="sunflower", stroke=OUTLINE, width=3),
            path("M%g,%g Q%g,%g %g,%g" % (cx - 26, h - 44, cx, h - 52, cx + 26, h - 44), stroke="caramel", width=6),
            circle(cx - 6, h - 36, 4.5, fill="cherry"), circle(cx + 7, h - 32, 4, fill="cherry"),
            circle(cx, h - 24, 3.5, fill="cherry")]


def sandwich(cx, h):
    return [path("M%g,%g L%g,%g L%g,%g Z" % (cx - 26, h - 16, cx + 26, h - 16, cx, h - 48), fill="peach",
                 stroke=OUTLINE, width=3),
            path("M%g,%g Q%g,%g %g,%g Q%g,%g %g,%g" % (cx - 20, h - 22, cx - 10, h - 28, cx, h - 22, cx + 10,
                                                       h - 28, cx + 20, h - 22), stroke="leaf", width=4),
            path("M%g,%g H%g" % (cx - 14, h - 30, cx + 14), stroke="cherry", width=3)]


def fruit(cx, h):
    return [path("M%g,%g Q%g,%g %g,%g Z" % (cx - 26, h - 28, cx, h, cx + 26, h - 28), fill="sky", stroke=OUTLINE,
                 width=3),
            circle(cx - 10, h - 32, 8, fill="cherry", stroke=OUTLINE, width=2.5),
            circle(cx + 9, h - 33, 9, fill="apricot", stroke=OUTLINE, width=2.5),
            circle(cx, h - 40, 7, fill="leaf", stroke=OUTLINE, width=2.5)]


FOODS = [cake, cupcake, donut, pizza, sandwich, fruit]
JUICES = ["apricot", "rose", "leaf"]


def drink(colour):
    w, h = DRINK_SIZE
    return svg(w, h, [path("M30,4 L24,20", stroke=OUTLINE, width=6), path("M30,4 L24,20", stroke="cherry", width=3),
                      path("M8,18 H36 L32,66 Q32,69 28,69 H16 Q12,69 12,66 Z", fill="cloud", stroke=OUTLINE, width=3),
                      path("M10,30 H34 L31,64 H13 Z", fill=colour),
                      circle(31, 20, 7, fill="sunflower", stroke=OUTLINE, width=2),
                      rect(15, 34, 5, 24, 2.5, fill="cloud", extra='opacity="0.5"')])


def yum():
    w, h = 90, 60
    return svg(w, h, [path(heart_path(20, 26, 12), fill="rose", stroke=OUTLINE, width=2.5),
                      path(heart_path(70, 22, 10), fill="berry", stroke=OUTLINE, width=2.5),
                      star(46, 12, 9, 4, "sunflower", OUTLINE, 2),
                      circle(36, 46, 3.5, fill="caramel"), circle(54, 50, 3, fill="caramel"),
                      circle(46, 40, 2.5, fill="butter")])


def flower_pot():
    w, h = 80, 120
    petals = ring(40, 30, 15, 12, fill="rose")
    return svg(w, h, [path("M40,44 V86", stroke=OUTLINE, width=8), path("M40,44 V86", stroke="leaf", width=4),
                      ellipse(52, 70, 12, 6, fill="leaf", stroke=OUTLINE, width=2.5,
                              extra='transform="rotate(-30 52 70)"'),
                      outlined(petals, 3), circle(40, 30, 9, fill="sunflower", stroke=OUTLINE, width=2.5),
                      path("M18,84 H62 L56,116 H24 Z", fill="apricot", stroke=OUTLINE, width=3.5),
                      rect(14, 80, 52, 12, 5, fill="caramel", stroke=OUTLINE, width=3)])


def small_flower():
    w, h = 44, 64
    petals = ring(22, 18, 9, 7.5, fill="rose")
    return svg(w, h, [path("M22,26 V60", stroke=OUTLINE, width=6), path("M22,26 V60", stroke="leaf", width=3),
                      outlined(petals, 2.5), circle(22, 18, 5.5, fill="sunflower", stroke=OUTLINE, width=2)])


def music_box():
    w, h = 130, 110
    return svg(w, h, [rect(10, 40, 110, 64, 16, fill="plum", stroke=OUTLINE, width=4),
                      rect(6, 26, 118, 24, 10, fill="berry", stroke=OUTLINE, width=4),
                      rect(50, 54, 30, 30, 8, fill="butter", stroke=OUTLINE, width=3),
                      path("M60,74 V60 L72,57 V70", stroke=OUTLINE, width=3),
                      circle(58, 75, 4, fill=OUTLINE), circle(70, 71, 4, fill=OUTLINE),
                      path("M120,70 H122 V57", stroke=OUTLINE, width=5), circle(122, 52, 5, fill="sunflower",
                                                                          stroke=OUTLINE, width=2.5),
                      star(30, 16, 10, 4.5, "sunflower", OUTLINE, 2), star(100, 16, 8, 3.5, "butter", OUTLINE, 2)])


def note():
    return svg(64, 64, [path("M40,10 V44", stroke="cloud", width=7), ellipse(30, 46, 12, 9, fill="cloud"),
                        path("M40,10 Q52,14 54,28", stroke="cloud", width=6)])


def bubble(w, h, tail_left):
    tx = 30 if tail_left else w - 30
    d = "M%g,%g L%g,%g L%g,%g Z" % (tx - 10, h - 26, tx + (-18 if tail_left else 18), h - 4, tx + 12, h - 26)
    return svg(w, h, [path(d, fill="cloud", stroke=OUTLINE, width=3.5),
                      rect(4, 4, w - 8, h - 26, (h - 26) / 2.5, fill="cloud", stroke=OUTLINE, width=3.5),
                      path(d, fill="cloud")])


def dot():
    return svg(20, 20, [circle(10, 10, 7, fill="plum", stroke=OUTLINE, width=2)])


def card(kind):
    s = 110
    body = [circle(55, 55, 50, fill="cloud", stroke=OUTLINE, width=3.5), circle(55, 55, 42, fill="butter")]
    if kind == "flower":
        petals = ring(55, 50, 15, 12, fill="rose")
        body += [path("M55,62 V92", stroke=OUTLINE, width=7), path("M55,62 V92", stroke="leaf", width=3.5),
                 outlined(petals, 2.5), circle(55, 50, 8, fill="sunflower", stroke=OUTLINE, width=2)]
    else:
        body += [path(heart_path(55, 56, 28), fill="rose", stroke=OUTLINE, width=3),
                 ellipse(45, 44, 6, 8, fill="cloud", extra='opacity="0.6"')]
    return svg(s, s, body)


# ---- layouts ----------------------------------------------------------------------------------

MAIN = {
    "GrilComing": (0, 60),
    "girlpop1": (70, 90),
    "girlpopout1": (95, 110),
    "BoyPopup1": (115, 135),
    "Boypopout": (140, 155),
    "girlpop2": (160, 180),
    "girlpopout2": (185, 200),
    "girl3going": (205, 265),
    "TableComing": (270, 330),
    "eating1": (340, 370), "eating2": (375, 405), "eating3": (410, 440),
    "eating4": (445, 475), "eating5": (480, 510), "eating6": (515, 545),
    "drinkingJucie1": (550, 700), "drinkingJucie2": (705, 855), "drinkingJucie3": (860, 1010),
    "Removetabel": (1015, 1060),
    "girlPopUpcome": (1065, 1085),
    "girlpopupout": (1090, 1105),
    "MusiceBoxComing": (1110, 1150),
    "RemoveBox": (1155, 1190),
}
EATING_MOUTH = [0, 0, 0, 1, 2, 2]


def main_tracks():
    s, e = MAIN["GrilComing"]
    tracks = []
    for i, (name, (x, y)) in enumerate(GUESTS.items()):
        tracks.append(tr(name, "position", (s, [x, y - 420]), (s + 10 + 8 * i, [x, y - 420], "backOut"),
                         (e - 8 + 4 * i, [x, y])))
    g3_in = [GIRL3_STAGE[0] - 260, GIRL3_STAGE[1]]
    s3, e3 = MAIN["girl3going"]
    # she comes back with the last talk, to dance
    sb, eb = MAIN["girlPopUpcome"]
    tracks.append(tr("girl3", "position", (s, g3_in, "sineOut"), (e, list(GIRL3_STAGE)),
                     (s3, list(GIRL3_STAGE), "sineIn"), (e3, list(GIRL3_OUT)),
                     (sb, list(GIRL3_OUT), "sineOut"), (eb, list(GIRL3_STAGE))))
    # the bubbles pop in and out
    keys1, keys2 = [(0, 0)], [(0, 0)]
    for name in ("girlpop1", "girlpopout1", "girlpop2", "girlpopout2", "girlPopUpcome", "girlpopupout"):
        st, en = MAIN[name]
        into = "out" not in name
        keys1 += [(st, 0 if into else 1, "backOut" if into else "backIn"), (en, 1 if into else 0)]
    for name in ("BoyPopup1", "Boypopout"):
        st, en = MAIN[name]
        into = "out" not in name
        keys2 += [(st, 0 if into else 1, "backOut" if into else "backIn"), (en, 1 if into else 0)]
    tracks.append(tr("popup1/bubble", "scale", *keys1))
    tracks.append(tr("popup2/bubble", "scale", *keys2))
    st, en = MAIN["TableComing"]
    rs, re_ = MAIN["Removetabel"]
    tracks.append(tr("table", "position", (0, TABLE_AWAY), (st, TABLE_AWAY, "backOut"), (en, [0, 0]),
                     (rs, [0, 0], "backIn"), (re_, TABLE_AWAY)))
    # a "yum" over the mouth that eats, a juice glass at the mouth that drinks
    yum_keys = {k: [(0, 0)] for k in range(3)}
    for i in range(6):
        st, en = MAIN["eating%d" % (i + 1)]
        yum_keys[EATING_MOUTH[i]] += [(st, 0, "backOut"), (st + 10, 1.2, "sineInOut"), (en - 8, 1, "backIn"),
                                      (en, 0)]
    for k in range(3):
        tracks.append(tr("yum%d" % (k + 1), "scale", *yum_keys[k]))
        st, en = MAIN["drinkingJucie%d" % (k + 1)]
        tracks.append(tr("sip%d" % (k + 1), "opacity", (0, 0), (st, 0), (st + 8, 255), (en - 8, 255), (en, 0)))
        tracks.append(tr("sip%d" % (k + 1), "rotation", (0, 0), (st, 0, "sineInOut"), (st + 20, -35, "sineInOut"),
                         (en - 20, -35, "sineInOut"), (en, 0)))
    bs, be = MAIN["MusiceBoxComing"]
    xs, xe = MAIN["RemoveBox"]
    tracks.append(tr("musicbox", "position", (0, list(MUSIC_BOX_AWAY)), (bs, list(MUSIC_BOX_AWAY), "backOut"),
                     (be, list(MUSIC_BOX)), (xs, list(MUSIC_BOX), "backIn"), (xe, list(MUSIC_BOX_AWAY))))
    return tracks


def main_layout():
    kids = [sprite("bg", P + "bg.png", [W / 2, H / 2]),
            sprite("flower1", P + "flowerPot.png", list(FLOWER_AT), visible=False)]
    girl_flower = sprite("girlflower", P + "flower.png", [GIRL_HAND[0] + 4, GIRL_HAND[1] + 22], rotation=-15,
                         visible=False)
    girl3 = instance("girl3", "Girl3.csb", [GIRL3_STAGE[0] - 260, GIRL3_STAGE[1]], scale=GIRL3_SCALE)
    girl3["children"] = [girl_flower]  # on top of her own parts
    kids.append(girl3)
    for name, (x, y) in GUESTS.items():
        kids.append(instance(name, name[0].upper() + name[1:] + ".csb", [x, y - 420], scale=GUEST_SCALE))
    for k, (x, y) in enumerate(MOUTHS):
        kids.append(node("dummy%d" % (k + 1), position=[x, y], size=list(MOUTH_SIZE), anchor=[0.5, 0.5]))
        kids.append(sprite("yum%d" % (k + 1), P + "yum.png", [x + 46, y + 24], scale=0))
        kids.append(sprite("sip%d" % (k + 1), P + "drink%d.png" % (k + 1), [x + 20, y - 10], opacity=0))
    kids.append(instance("table", "EatingTable.csb", TABLE_AWAY))
    kids.append(sprite("musicbox", P + "musicBox.png", list(MUSIC_BOX_AWAY)))
    kids.append(particle("musice", P + "notes.plist", [MUSIC_BOX[0], MUSIC_BOX[1] + 50], visible=False))
    kids.append(instance("popup1", "EatingPop1.csb", list(POPUP_AT[0])))
    kids.append(instance("popup2", "EatingPop2.csb", list(POPUP_AT[1])))
    anims = [animation(n, s, e) for n, (s, e) in MAIN.items()]
    return layout(node("root", kids, size=[W, H]), anims, main_tracks())


def table_layout():
    pic, w, h = table_picture()
    kids = [sprite("top", P + "table.png", [W / 2, h / 2])]
    for i, (x, y) in enumerate(DISH_REST):
        # the next dish to feed lies on top of the ones after it
        kids.append(sprite("item%d" % (i + 1), P + "dish%d.png" % (i + 1), [x, y], z=6 - i,
                           anchor=list(DISH_ANCHOR[i])))
    for i, (x, y) in enumerate(DRINK_REST):
        kids.append(sprite("item%d" % (i + 7), P + "drink%d.png" % (i + 1), [x, y]))
    tracks, anims = [], []
    for i in range(9):
        s, e = 40 * i, 40 * i + 30
        anims.append(animation("itemAni%d" % (i + 1), s, e))
        tracks.append(tr("item%d" % (i + 1), "scale", (0, 1), *pulse(s, e, 1.18)))
        tracks.append(tr("item%d" % (i + 1), "rotation", (0, 0), *wiggle(s, e, 8)))
    return layout(node("root", kids, size=[W, H]), anims, tracks)


def pop_layout(bubble_no):
    w, h = (190, 120) if bubble_no == 1 else (150, 100)
    bw_half = w / 2
    dots = [sprite("dot%d" % (i + 1), P + "dot.png", [bw_half - 30 + 30 * i, h / 2 + 11]) for i in range(3)]
    kids = [sprite("bubble", P + "bubble%d.png" % bubble_no, [0, 0], scale=0, children=dots)]
    tracks, anims = [], []

    def talk(s, e):
        out = {}
        for i in range(3):
            ks = [(s, h / 2 + 11, "sineInOut")]
            f = s + 4 * i
            while f + 12 <= e:
                ks += [(f + 6, h / 2 + 21, "sineInOut"), (f + 12, h / 2 + 11, "sineInOut")]
                f += 12
            ks.append((e, h / 2 + 11))
            out[i] = ks
        return out

    if bubble_no == 1:
        ranges = {"lipsAni": (0, 40), "ShowText": (40, 70), "lipsAni1": (80, 120), "ShowText2": (120, 150),
                  "lipsAni2": (160, 200)}
        kids += [sprite("card1", P + "card1.png", THOUGHT_AT, scale=0),
                 sprite("card2", P + "card2.png", THOUGHT_AT, scale=0)]
        tracks.append(tr("card1", "scale", (40, 0, "backOut"), (62, 1), (120, 1, "backIn"), (134, 0)))
        tracks.append(tr("card2", "scale", (0, 0), (130, 0, "backOut"), (150, 1)))
        talking = [r for n, r in ranges.items() if n.startswith("lips")]
    else:
        ranges = {"Boylip": (0, 48)}
        talking = [ranges["Boylip"]]
    for name, (s, e) in ranges.items():
        anims.append(animation(name, s, e))
    per_dot = {i: [] for i in range(3)}
    for s, e in talking:
        for i, ks in talk(s, e).items():
            per_dot[i] += ks
    for i in range(3):
        tracks.append(tr("bubble/dot%d" % (i + 1), "y", *per_dot[i]))
    return layout(node("root", kids), anims, tracks)


def notes_emitter():
    return emitter("EatingandDancing/note.png", maxParticles=24, duration=-1, emissionRate=5,
                   life=2.2, lifeVar=0.4, speed=70, speedVar=20, angle=90, angleVar=35,
                   gravity=[0, 10], positionVar=[30, 6],
                   startSize=34, startSizeVar=8, endSize=24, endSizeVar=4,
                   startColor=[154, 120, 214, 255], startColorVar=[60, 60, 40, 0],
                   endColor=[242, 141, 168, 0], endColorVar=[0, 0, 0, 0],
                   spin=0, spinVar=40, blend="alpha")


# ---- checks of what the game relies on ---------------------------------------------------------

def check_layouts(main, table, pop1, pop2):
    owned = {("girl1/", "*"), ("girl2/", "*"), ("girl3/", "*"), ("boy/", "*"), ("table/", "*"),
             ("popup1/card1", "*"), ("popup1/card2", "*"), ("flower1", "*"), ("musice", "*")}
    owned |= {("girl3", p) for p in ("visible", "scale", "rotation")}
    for k in (1, 2, 3):
        owned |= {("dummy%d" % k, "*")}
    states = [(0, "table", "position", TABLE_AWAY), (0, "musicbox", "position", list(MUSIC_BOX_AWAY)),
              (0, "popup1/bubble", "scale", 0), (0, "popup2/bubble", "scale", 0)]
    # the guests sit at their places from the end of their coming on, dishes fit the table then
    for f in (MAIN["GrilComing"][1], MAIN["TableComing"][1], MAIN["RemoveBox"][1]):
        states += [(f, name, "position", [x, y]) for name, (x, y) in GUESTS.items()]
    states += [(MAIN["girl3going"][1], "girl3", "position", list(GIRL3_OUT)),
               (MAIN["GrilComing"][1], "girl3", "position", list(GIRL3_STAGE)),
               (MAIN["TableComing"][1], "table", "position", [0, 0]),
               (MAIN["Removetabel"][1], "table", "position", TABLE_AWAY),
               (MAIN["MusiceBoxComing"][1], "musicbox", "position", list(MUSIC_BOX)),
               (MAIN["girlPopUpcome"][1], "girl3", "position", list(GIRL3_STAGE))]
    check("EatingandDancing.csb", main, owned, states)
    table_owned = {("item%d" % i, p) for i in range(1, 10) for p in ("position", "x", "y", "visible")}
    frames = [30, 70, 110, 150, 190, 230, 270, 310, 350]
    tstates = [(f, "item%d" % i, prop, v) for f in frames for i in range(1, 10)
               for prop, v in (("scale", 1), ("rotation", 0))]
    check("EatingTable.csb", table, table_owned, tstates, ("itemAni",))
    # a touch on a dish picks up the armed one whose box holds the point: no box may cover another dish
    boxes = []
    for (x, y), (ax, ay) in zip(DISH_REST, DISH_ANCHOR):
        w, h = DISH_SIZE[0], DISH_SIZE[1] + 10
        boxes.append((x - ax * w, y - ay * h, x - ax * w + w, y - ay * h + h))
    for i, a in enumerate(boxes):
        for j, b in enumerate(boxes[i + 1:], i + 1):
            if a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]:
                raise ValueError("EatingTable.csb: dishes %d and %d overlap where they rest" % (i + 1, j + 1))
    check("EatingPop1.csb", pop1, set(), [(40, "card1", "scale", 0), (120, "card1", "scale", 1)], ("lipsAni",))
    check("EatingPop2.csb", pop2, set(), [], ("Boylip",))


# ---- sounds -----------------------------------------------------------------------------------

def munch(seed, bites=3):
    parts = [audio.mix(audio.noise(0.07, 0.6, decay=0.03, seed=seed + i, smooth=0.5),
                       audio.tone(160 + 30 * i, 0.08, 0.4, attack=0.002, decay=0.03)) for i in range(bites)]
    return audio.concat(*[audio.concat(p, audio.silence(0.08)) for p in parts])


def tune():
    notes = [523, 659, 784, 659, 587, 698, 880, 698, 523, 659, 784, 1046]
    parts = [audio.tone(f, 0.3, 0.35, attack=0.004, decay=0.12, harmonics=(1.0, 0.5, 0.2)) for f in notes]
    return audio.mix(*parts, offsets=[i * 0.25 for i in range(len(parts))])


def sounds(pack):
    say = {"sounds/eatingstart.mp3": "It's party time!",
           "sounds/eatingpop1.mp3": "I would love a flower!",
           "sounds/eatingpop3.mp3": "Thank you! Let's eat!",
           "sounds/eatingstr.mp3": "Give the food to your friends!",
           "sounds/eatingpop4.mp3": "Let's dance to the music!"}
    pack.say_all(say)
    pack.say("sounds/eatingpop2.mp3", "What a pretty flower!", args=("-v", "en+m3", "-p", "60", "-s", "150"))
    pack.wav("sounds/flowereat.mp3", audio.to_wav(chime([784, 988, 1175], 0.09)))
    pack.wav("sounds/eat1.mp3", audio.to_wav(munch(3)))
    pack.wav("sounds/eat2.mp3", audio.to_wav(munch(11, 4)))
    pack.wav("sounds/eat3.mp3", audio.to_wav(munch(21, 2)))
    pack.wav("sounds/eating-1.mp3", audio.to_wav(audio.concat(munch(31), chime([880, 1318], 0.1, 0.3))))
    bubbles = audio.mix(*[audio.tone(f, 0.08, 0.35, attack=0.002, decay=0.03, sweep_to=f * 1.6)
                          for f in (420, 560, 480, 620)], offsets=[0, 0.08, 0.17, 0.26])
    pack.wav("sounds/drink.mp3", audio.to_wav(audio.mix(bubbles, whoosh(0.36, 41, 0.85, 0.15))))
    pack.wav("sounds/music-turn-on.mp3", audio.to_wav(tune()))


def build(pack):
    pack.png(P + "bg.png", room(), W, H)
    table_svg, tw, th = table_picture()
    pack.png(P + "table.png", table_svg, tw, th)
    for i, food in enumerate(FOODS):
        pack.png(P + "dish%d.png" % (i + 1), plate(DISH_SIZE[0], DISH_SIZE[1] + 10, food), DISH_SIZE[0],
                 DISH_SIZE[1] + 10)
    for i, colour in enumerate(JUICES):
        pack.png(P + "drink%d.png" % (i + 1), drink(colour), *DRINK_SIZE)
    pack.png(P + "yum.png", yum(), 90, 60)
    pack.png(P + "flowerPot.png", flower_pot(), 80, 120, inset=3)
    pack.png(P + "flower.png", small_flower(), 44, 64, inset=3)
    pack.png(P + "musicBox.png", music_box(), 130, 110, inset=3)
    pack.png(P + "note.png", note(), 64, 64)
    pack.png(P + "bubble1.png", bubble(190, 120, True), 190, 120)
    pack.png(P + "bubble2.png", bubble(150, 100, True), 150, 100)
    pack.png(P + "dot.png", dot(), 20, 20)
    pack.png(P + "card1.png", card("flower"), 110, 110)
    pack.png(P + "card2.png", card("heart"), 110, 110)
    pack.json(P + "notes.plist", notes_emitter())
    main, table, pop1, pop2 = main_layout(), table_layout(), pop_layout(1), pop_layout(2)
    check_layouts(main, table, pop1, pop2)
    pack.scenes({"EatingandDancing.csb": main,
                 "EatingTable.csb": table,
                 "EatingPop1.csb": pop1,
                 "EatingPop2.csb": pop2})
    sounds(pack)
