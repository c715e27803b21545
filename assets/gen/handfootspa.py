"""Hand and foot spa: the salon "HandandFootSpa.csb" with the princess on the right, the
instruction board "handSpaPopUp.csb", the close-ups of her hand "HandMask.csb" and foot
"HandFoot.csb" (each with its mask and wet patches, the shower of "SpaShower.csb" and the
nail cutter "handNailCutter.csb"), and the scene's sounds.

The game moves, turns and re-anchors the four tools, shows and hides the tap tools, the
panels and the panels' showers, moves the board and sets the patches' opacity, so no track
touches those: each tool is a sized node whose picture child slides in, wiggles and out."""

import math

from . import audio, characters as ch
from .common import (H, OUTLINE, W, Y, circle, ellipse, group, heart_path, outlined, path, raised, rect, ring,
                     round_button, star, svg)
from .layout import animation, instance, layout, node, sprite
from .shared import check, chime, on_handle, pulse, tr, whoosh, wiggle
from .spa import bubble, drop_shape, eyes_shut, framed, princess_bust, swish, tool_away, tool_home

P = "HandSpa/"

# Tools by index: node size, rest place (position, anchor, rotation), the screen offset its
# picture comes from, and its picture.
TOOLS = [
    dict(name="brush", size=(50, 110), at=(85.86, 348.1), anchor=(0, 1), rot=43.33, come=(-260, 0),
         picture=P + "brush.png"),
    dict(name="shower", size=(120, 130), at=(100, 480), anchor=(0.5, 0.5), rot=0, come=(-260, 0),
         picture="Spa/shower.png"),
    dict(name="towel", size=(130, 100), at=(88.54, 150.09), anchor=(0.5, 0.5), rot=0, come=(-260, 0),
         picture="Spa/towel.png"),
    dict(name="cutter", size=(110, 80), at=(100, 470), anchor=(0.5, 0.5), rot=0, come=(-260, 0),
         picture=P + "cutter.png"),
]
BUTTON = 150
BUTTON_AT = (470, 340)
BUTTON_AWAY = (470, -160)
BOARD_START = (363.18, 103.65 + 640)  # above the screen; the game brings it down
GIRL_HEAD = (842, 372)
GS = 1.05
EYES_AT = (GIRL_HEAD[0], GIRL_HEAD[1] + GS * (ch.EYE_Y - ch.HEAD[1]))

# The panels lie in the root's space. Patches: mask 1-2, wet 3-4 (centres), inside the back of
# the hand and the top of the foot, and apart enough (a step of a pair over 100 points up or
# down) that a tool on one does not touch the other of its pair.
MASK_SIZE, WET_SIZE = (90, 90), (100, 90)
HAND_PATCHES = [(420, 230), (522, 335), (420, 385), (520, 250)]
FOOT_PATCHES = [(432, 380), (515, 275), (440, 400), (505, 250)]
PANEL_CENTRE = (470, 355)
HAND_TIPS = [(334, 404), (398, 482), (446, 504), (494, 504), (542, 482)]
FOOT_TIPS = [(394, 470), (446, 486), (494, 482), (536, 466), (572, 440)]
SHOWER_AT = (470, 596)

# Main timeline. Pause frames: 65 the hand button, 140 the brush, 275 the shower, 380 the
# towel, 500 the cutter, 605 the foot button; the foot's steps reuse the hand's frames.
MAIN = {
    "HandButtonComing": (0, 20), "btn1Ani": (20, 64), "Removebtn": (65, 95),
    "MaksComing": (110, 140), "worningAni1": (140, 200), "RemoveBrush": (200, 230),
    "ShowerComing": (245, 275), "worningAni2": (275, 335), "RemoveShower": (335, 355),
    "towalComing": (355, 380), "worningAni3": (380, 440), "RemoveTowal": (440, 470),
    "NailCutterComing": (470, 500), "worningAni4": (500, 560), "removeNailCutter": (560, 580),
    "FootButtonCome": (580, 605), "FootbtnAni": (605, 665), "RemoveFootBtn": (665, 695),
}
LOOPING = ("btn1Ani", "worningAni", "FootbtnAni", "NailCutterAni", "ShowerAni2")
# Nail cutting on a panel's timeline: which tips each run cuts, within its frames (7 and 8
# seconds of sequence, so the cutter is put away a little before the tool comes back).
HAND_CUTS = {"NailCutAni1": ((0, 390), (0, 1, 2)), "NailCutAni2": ((400, 850), (3, 4))}
FOOT_CUTS = {"NailCutAni": ((0, 390), (0, 1, 2)), "NailCutAni1": ((400, 850), (3, 4))}


# ---- pictures ---------------------------------------------------------------------------------

def background():
    body = [rect(0, 0, W, H, fill="lilac")]
    for x in range(-20, W, 60):  # soft stripes
        body.append(rect(x, 0, 26, H, fill="cloud", extra='opacity="0.25"'))
    body.append(rect(0, Y(150), W, 150, fill="peach"))
    body.append(rect(-10, Y(150) - 8, W + 20, 14, 7, fill="cloud", stroke=OUTLINE, width=3))
    body += [rect(6, Y(570), 186, 540, 28, fill="blush", stroke=OUTLINE, width=3.5),
             rect(18, Y(558), 162, 516, 20, fill="cream", extra='opacity="0.7"')]
    # the princess's armchair
    body += [rect(700, Y(420), 250, 330, 60, fill="rose", stroke=OUTLINE, width=4),
             rect(690, Y(200), 270, 120, 40, fill="berry", stroke=OUTLINE, width=4)]
    for x, y in ((640, Y(600)), (250, Y(600)), (690, Y(520))):
        body += bubble(x, y, 11)
    body.append(star(600, Y(560), 16, 7, "butter", OUTLINE, 2))
    return svg(W, H, body)


GIRL_BOX = (712, 150, 958, 530)


def brush():
    w, h = TOOLS[0]["size"]
    return on_handle(w, h, (6, 6, w - 12, 42, 14, "leaf"), 40, 16,
                     [rect(10, 34, w - 20, 12, 5, fill="stone", stroke=OUTLINE, width=2),
                      path("M14,10 V30 M22,8 V30 M30,8 V30 M38,10 V30", stroke="mint", width=2.5)], 4, 14)


def cutter():
    w, h = TOOLS[3]["size"]
    body = [path("M12,44 L%g,30 Q%g,44 %g,58 Z" % (w - 12, w - 4, w - 12), fill="stone", stroke=OUTLINE, width=3.5),
            path("M14,40 Q%g,10 %g,16 L%g,28 Q%g,26 20,46 Z" % (w / 2, w - 10, w - 14, w / 2), fill="ocean",
                 stroke=OUTLINE, width=3.5),
            circle(w - 24, 42, 6, fill="butter", stroke=OUTLINE, width=2.5),
            path("M14,44 L26,44", stroke=OUTLINE, width=3)]
    return svg(w, h, body)


def hand_icon():
    return [outlined([rect(28, 44, 46, 40, 16, fill="skin")] +
                     [rect(28 + i * 12, 18 + abs(i - 1.5) * 5, 10, 34, 5, fill="skin") for i in range(4)] +
                     [rect(14, 48, 26, 12, 6, fill="skin", extra='transform="rotate(-30 26 54)"')], 4)]


def foot_icon():
    body = [outlined([ellipse(50, 60, 26, 30, fill="skin")] +
                     [circle(30 + i * 10, 26 + abs(i - 1) * 3, 7 - i * 0.6, fill="skin") for i in range(5)], 4)]
    return body


def button_picture(colour, icon):
    return round_button(BUTTON, colour, icon)


def hand_picture():
    """The back of her hand, fingers up, in the panel's (root's) space cut to its box."""
    x0, y0, x1, y1 = 300, 150, 600, 530

    def R(x, y, w, h, r, **kw):
        return rect(x - x0, y1 - (y + h), w, h, r, **kw)

    fingers = [R(x - 22, 350, 44, top - 350, 22, fill="skin") for x, top in zip((398, 446, 494, 542),
                                                                                 (498, 520, 520, 498))]
    tx, ty = HAND_TIPS[0]
    thumb = "M%g,%g L%g,%g" % (392 - x0, y1 - 270, tx - x0, y1 - (ty - 14))
    shapes = fingers + [R(368, 170, 204, 210, 80, fill="skin"), R(390, 150, 160, 60, 20, fill="skin")]
    # one silhouette: both outline passes (the thumb is a thick stroke) under both fill passes
    under = group(shapes, extra='stroke="%s" stroke-width="8" stroke-linejoin="round"' % OUTLINE)
    body = [path(thumb, stroke=OUTLINE, width=50), under, path(thumb, stroke="skin", width=42), group(shapes)]
    for x in (422, 470, 518):  # knuckle lines
        body.append(path("M%g,%g q8,-6 16,0" % (x - x0 - 8, y1 - 352), stroke=OUTLINE, width=2.2, extra='opacity="0.6"'))
    for (x, y) in HAND_TIPS:  # short nails under the long tips
        body.append(ellipse(x - x0, y1 - (y - 14), 12, 10, fill="cheek", stroke=OUTLINE, width=2))
    body.append(R(380, 150, 180, 26, 12, fill="rose", stroke=OUTLINE, width=3))  # sleeve cuff
    return svg(x1 - x0, y1 - y0, body), (x0, y0, x1, y1)


def foot_picture():
    """The top of her right foot, toes up: narrow at the ankle, widest at the ball, the big toe
    on the inner (left) side, the ankle in a trouser cuff."""
    x0, y0, x1, y1 = 330, 140, 610, 510

    def p(x, y):
        return "%g,%g" % (x - x0, y1 - y)

    sole = ("M%s C%s %s %s C%s %s %s Q%s %s C%s %s %s Z" % (
        p(420, 160), p(405, 250), p(360, 330), p(372, 420), p(380, 470), p(560, 470), p(580, 430),
        p(596, 400), p(585, 360), p(565, 280), p(545, 220), p(540, 160)))
    toes = [circle(x - x0, y1 - (y - 22), r, fill="skin") for (x, y), r in zip(FOOT_TIPS, (30, 24, 22, 20, 18))]
    body = [outlined([path(sole, fill="skin")] + toes, 4)]
    for (x, y), r in zip(FOOT_TIPS, (14, 11, 10, 9, 8)):
        body.append(ellipse(x - x0, y1 - (y - 14), r, r * 0.8, fill="cheek", stroke=OUTLINE, width=2))
    body.append(path("M%s Q%s %s" % (p(440, 250), p(470, 232), p(505, 250)), stroke=OUTLINE, width=2.2,
                     extra='opacity="0.5"'))  # the ankle bone's soft line
    body.append(rect(410 - x0, y1 - 176, 140, 28, 12, fill="rose", stroke=OUTLINE, width=3))  # trouser cuff
    return svg(x1 - x0, y1 - y0, body), (x0, y0, x1, y1)


def tip():
    return svg(30, 30, [ellipse(15, 17, 11, 12, fill="cream", stroke=OUTLINE, width=2.5),
                        path("M9,12 Q15,6 21,12", stroke="stone", width=2)])


def card():
    w, h = 500, 420
    return svg(w, h, [raised(8, 6, w - 16, h - 20, 40, "cream", drop=6),
                      rect(24, 22, w - 48, h - 52, 28, stroke="rose", width=3.5, extra='stroke-dasharray="2 12"')])


def mask_patch():
    """A soft, round dab of cream: a cloud of circles with one outline, nothing pointed."""
    w, h = MASK_SIZE
    c0 = w / 2
    shapes = [circle(c0, c0, 28, fill="mint")] + ring(c0, c0, 20, 15, n=7, start=-90, fill="mint")
    body = [outlined(shapes, 1.5, "leaf")]
    for x, y in ((-12, -10), (10, -14), (0, 6), (-16, 12), (14, 12)):
        body.append(circle(c0 + x, c0 + y, 4, fill="leaf", extra='opacity="0.6"'))
    return svg(w, h, body)


def wet_patch():
    w, h = WET_SIZE
    body = []
    for i, (x, y) in enumerate(((24, 28), (52, 18), (78, 30), (36, 62), (66, 58), (50, 42))):
        body.append(drop_shape(x, y + 4, 8 + (i % 2) * 2))
        body.append(circle(x - 3, y + 2, 2, fill="cloud"))
    return svg(w, h, body)


BOARD_W, BOARD_H = 440, 380


def board():
    w, h = BOARD_W, BOARD_H
    body = [rect(10, 40, w - 20, h - 50, 36, fill=OUTLINE, extra='transform="translate(0,4)"'),
            rect(10, 40, w - 20, h - 50, 36, fill="paper", stroke=OUTLINE, width=4),
            path("M%g,44 V6 M%g,44 V6" % (w * 0.3, w * 0.7), stroke=OUTLINE, width=6),
            circle(w * 0.3, 8, 7, fill="berry", stroke=OUTLINE, width=2.5),
            circle(w * 0.7, 8, 7, fill="berry", stroke=OUTLINE, width=2.5)]
    for x in (34, w - 34):
        body.append(path(heart_path(x, 70, 10), fill="rose", stroke=OUTLINE, width=2))
    return svg(w, h, body)


def page_badge(n):
    return svg(60, 60, [circle(30, 30, 26, fill="sunflower", stroke=OUTLINE, width=3),
                        path("M%g,44 V16 L%g,22" % (30, 24) if n == 1 else
                             ("M20,22 Q30,10 40,22 Q40,30 20,44 H40" if n == 2 else
                              "M20,18 Q34,12 38,22 Q38,30 28,30 Q40,32 38,40 Q34,48 20,42"),
                             stroke=OUTLINE, width=5)])


def arrow():
    return svg(70, 40, [path("M6,20 H46 M36,8 L58,20 L36,32", stroke=OUTLINE, width=10),
                        path("M6,20 H46 M36,8 L58,20 L36,32", stroke="berry", width=5)])


# ---- layouts ----------------------------------------------------------------------------------

def home(i):
    return tool_home(TOOLS[i])


def away(i):
    return tool_away(TOOLS[i])


def pic(i):
    return "workingItem%d/pic" % (i + 1)


def main_tracks():
    A = MAIN
    tool_runs = {0: ("MaksComing", "worningAni1", "RemoveBrush"), 1: ("ShowerComing", "worningAni2", "RemoveShower"),
                 2: ("towalComing", "worningAni3", "RemoveTowal"),
                 3: ("NailCutterComing", "worningAni4", "removeNailCutter")}
    tracks = []
    for i, (come, work, go) in tool_runs.items():
        (cs, ce), (ws, we), (gs, ge) = A[come], A[work], A[go]
        tracks.append(tr(pic(i), "position", (0, away(i), "hold"), (cs, away(i), "backOut"), (ce, home(i), "hold"),
                         (gs, home(i), "backIn"), (ge, away(i), "hold")))
        tracks.append(tr(pic(i), "rotation", (0, 0), *wiggle(ws, we, 10)))
        tracks.append(tr(pic(i), "scale", (0, 1), *pulse(ws, we, 1.15)))
    for b, (come, work, go) in ((1, ("HandButtonComing", "btn1Ani", "Removebtn")),
                                (2, ("FootButtonCome", "FootbtnAni", "RemoveFootBtn"))):
        (cs, ce), (ws, we), (gs, ge) = A[come], A[work], A[go]
        keys = [(0, list(BUTTON_AWAY), "hold")] if cs > 0 else []
        keys += [(cs, list(BUTTON_AWAY), "backOut"), (ce, list(BUTTON_AT), "hold"), (gs, list(BUTTON_AT), "backIn"),
                 (ge, list(BUTTON_AWAY), "hold")]
        tracks.append(tr("btn%d" % b, "position", *keys))
        tracks.append(tr("btn%d" % b, "scale", (0, 1), *pulse(ws, we, 1.15)))
    return tracks


def main_layout():
    x0, y0, x1, y1 = GIRL_BOX
    kids = [sprite("bg", P + "bg.png", [W / 2, H / 2]),
            sprite("girl", P + "princess.png", [(x0 + x1) / 2, (y0 + y1) / 2]),
            sprite("eyeclose", P + "eyeclose.png", list(EYES_AT), opacity=0),
            instance("PopUp", "handSpaPopUp.csb", list(BOARD_START), z=4),
            instance("handbg", "HandMask.csb", [0, 0], visible=False, z=2),
            instance("Footbg", "HandFoot.csb", [0, 0], visible=False, z=2)]
    for b, picture in ((1, "handButton.png"), (2, "footButton.png")):
        kids.append(sprite("btn%d" % b, P + picture, list(BUTTON_AWAY), z=3))
    for i, t in enumerate(TOOLS):
        w, h = t["size"]
        kids.append(node("workingItem%d" % (i + 1), [sprite("pic", t["picture"], away(i))], position=list(t["at"]),
                         size=[w, h], anchor=list(t["anchor"]), rotation=t["rot"], z=3))
    anims = [animation(n, s, e) for n, (s, e) in MAIN.items()]
    return layout(node("root", kids, size=[W, H]), anims, main_tracks())


def panel_layout(picture, box, tips, patches, patch_prefix, cuts):
    x0, y0, x1, y1 = box
    kids = [sprite("card", P + "card.png", list(PANEL_CENTRE)),
            sprite("limb", picture, [(x0 + x1) / 2, (y0 + y1) / 2])]
    for k, (x, y) in enumerate(tips):
        kids.append(sprite("tip%d" % (k + 1), P + "tip.png", [x, y]))
    for k, (x, y) in enumerate(patches):
        kids.append(sprite("%s%d" % (patch_prefix, k + 1), P + ("mask.png" if k < 2 else "wet.png"), [x, y],
                           opacity=0))
    kids.append(instance("Shower", "SpaShower.csb", list(SHOWER_AT), visible=False))
    kids.append(instance("NailCutter", "handNailCutter.csb", list(tips[0]), visible=False))
    tracks, anims = [], []
    cutter_pos, cutter_vis = [], []
    tip_keys = {k: [(0, 255)] for k in range(len(tips))}
    for name, ((s, e), which) in cuts.items():
        anims.append(animation(name, s, e))
        cutter_vis += [(s + 2, True), (e - 2, False)]
        step = (e - s - 20) // len(which)
        for n, k in enumerate(which):
            a = s + 10 + n * step
            x, y = tips[k]
            cutter_pos += [(a, [x + 36, y + 24], "sineOut"), (a + 20, [x + 30, y + 16], "hold")]
            tip_keys[k] += [(a + step - 30, 255), (a + step - 20, 0, "hold")]
    tracks.append(tr("NailCutter", "position", *cutter_pos))
    tracks.append(tr("NailCutter", "visible", (0, False), *cutter_vis))
    for k, ks in tip_keys.items():
        if len(ks) > 1:
            tracks.append(tr("tip%d" % (k + 1), "opacity", *ks))
    return layout(node("root", kids), anims, tracks)


def cutter_layout():
    """The cutter at work: its lever snaps shut and springs open."""
    kids = [sprite("jaw", P + "cutter.png", [0, 0]), sprite("snip", P + "snip.png", [-46, 6], opacity=0)]
    tracks = [tr("jaw", "rotation", (0, 0, "quadIn"), (8, -12, "quadOut"), (20, 0)),
              tr("jaw", "scale", (0, 1), (8, 0.94), (20, 1)),
              tr("snip", "opacity", (0, 0), (8, 255), (14, 0), (20, 0))]
    return layout(node("root", kids), [animation("NailCutterAni", 0, 20)], tracks)


def snip():
    return svg(40, 40, [star(20, 20, 17, 7, "butter", OUTLINE, 2.5)])


def popup_layout():
    """The board with three pages, one after another: mask, shower and towel, nails."""
    kids = [sprite("board", P + "board.png", [0, BOARD_H / 2])]
    pages = [("brush.png", "hand"), ("Spa/shower.png", "towel"), ("cutter.png", "hand")]
    for n, (tool, second) in enumerate(pages):
        tool_pic = tool if "/" in tool else P + tool
        other = {"hand": P + "handButton.png", "towel": "Spa/towel.png"}[second]
        page = node("page%d" % (n + 1), [
            sprite("badge", P + "badge%d.png" % (n + 1), [-150, 110]),
            sprite("tool", tool_pic, [-90, -10], rotation=-30 if n == 0 else 0),
            sprite("arrow", P + "arrow.png", [0, -10]),
            sprite("goal", other, [100, -10], scale=0.8),
        ], position=[0, 180], scale=0, opacity=0)
        kids.append(page)
    ranges = {"popUpAni1": (0, 30), "popUpAni2": (40, 70), "popUpAni3": (80, 110)}
    tracks = []
    for n in range(3):
        s, e = list(ranges.values())[n]
        scale = [(0, 0, "hold")] * (s > 0) + [(s, 0, "backOut"), (e, 1, "hold")]
        op = [(0, 0, "hold")] * (s > 0) + [(s, 0), (s + 10, 255, "hold")]
        if n < 2:
            ns = list(ranges.values())[n + 1][0]
            scale += [(ns, 1, "sineIn"), (ns + 10, 0, "hold")]
            op += [(ns, 255), (ns + 10, 0, "hold")]
        tracks += [tr("page%d" % (n + 1), "scale", *scale), tr("page%d" % (n + 1), "opacity", *op)]
    anims = [animation(name, s, e) for name, (s, e) in ranges.items()]
    return layout(node("root", kids), anims, tracks)


# ---- checks of what the game relies on ---------------------------------------------------------

def check_scene(main, hand, foot, popup, cutter_doc):
    owned = {("PopUp", "*"), ("PopUp/", "*"), ("handbg", "*"), ("handbg/", "*"), ("Footbg", "*"), ("Footbg/", "*"),
             ("eyeclose", "*")}
    owned |= {("workingItem%d" % (i + 1), "*") for i in range(4)}
    # at each pause only that step's tool or button is in view, at rest
    in_view = {65: "btn1", 140: 0, 275: 1, 380: 2, 500: 3, 605: "btn2"}
    states = []
    for f, which in in_view.items():
        for i in range(4):
            states += [(f, pic(i), "position", home(i) if which == i else away(i)), (f, pic(i), "rotation", 0),
                       (f, pic(i), "scale", 1)]
        for b in ("btn1", "btn2"):
            states += [(f, b, "position", list(BUTTON_AT) if which == b else list(BUTTON_AWAY)), (f, b, "scale", 1)]
    states += [(0, b, "position", list(BUTTON_AWAY)) for b in ("btn1", "btn2")]
    check("HandandFootSpa.csb", main, owned, states, LOOPING)
    for name, doc, cuts, n in (("HandMask.csb", hand, HAND_CUTS, 5), ("HandFoot.csb", foot, FOOT_CUTS, 5)):
        panel_owned = {("Shower", "*"), ("Shower/", "*"), ("NailCutter/", "*")}
        panel_owned |= {(p + str(k), "*") for p in ("interser", "interset") for k in range(1, 5)}
        st = [(0, "NailCutter", "visible", False)] + [(0, "tip%d" % k, "opacity", 255) for k in range(1, n + 1)]
        for (s, e), which in cuts.values():  # each run cuts its nails and puts the cutter away
            st += [(e, "tip%d" % (k + 1), "opacity", 0) for k in which] + [(e, "NailCutter", "visible", False)]
        check(name, doc, panel_owned, st, LOOPING)
    check("handSpaPopUp.csb", popup, set(), [(0, "page%d" % k, "opacity", 0) for k in (1, 2, 3)], LOOPING)
    check("handNailCutter.csb", cutter_doc, set(), [], LOOPING)


# ---- sounds -----------------------------------------------------------------------------------

def sounds(pack):
    say = {"sounds/maincurestart.mp3": "Welcome to the hand and foot spa!",
           "sounds/manipopup.mp3": "Mask, shower, towel, and then the nails!",
           "sounds/manimask-apply.mp3": "Brush on the mask!",
           "sounds/shoewrstt.mp3": "Tap the shower!",
           "sounds/Nailcuttingstr.mp3": "Tap the nail cutter!"}
    pack.say_all(say)
    pack.wav("sounds/manimaskap.mp3", audio.to_wav(swish(0.36, 110, 0.85, 0.6)))
    pack.wav("sounds/manitowelrub.mp3", audio.to_wav(swish(0.4, 120, 0.6, 0.4)))
    pack.wav("sounds/showerappp.mp3", audio.to_wav(audio.noise(1.2, 0.35, decay=100, seed=130, smooth=0.6)))
    pack.wav("sounds/when-mask-done.mp3", audio.to_wav(chime([523, 659, 784, 1046], 0.08, 0.45)))
    pack.wav("sounds/when-towel-cleaning.mp3", audio.to_wav(chime([784, 988, 1175], 0.09, 0.45)))
    snap = audio.mix(audio.noise(0.03, 0.9, decay=0.006, seed=140, smooth=0.1),
                     audio.tone(2400, 0.04, 0.4, attack=0.001, decay=0.01))
    pack.wav("sounds/nail-cut.mp3", audio.to_wav(audio.mix(snap, whoosh(0.08, 141, 0.4, 0.15))))


def build(pack):
    pack.png(P + "bg.png", background(), W, H)
    x0, y0, x1, y1 = GIRL_BOX
    framed(pack, P + "princess.png", princess_bust(GIRL_BOX, GIRL_HEAD, GS, "mint"), x1 - x0, y1 - y0)
    shut, w, h = eyes_shut(GS)
    framed(pack, P + "eyeclose.png", shut, w, h)
    framed(pack, P + "brush.png", brush(), *TOOLS[0]["size"])
    framed(pack, P + "cutter.png", cutter(), *TOOLS[3]["size"])
    framed(pack, P + "handButton.png", button_picture("apricot", hand_icon()), BUTTON, BUTTON)
    framed(pack, P + "footButton.png", button_picture("ocean", foot_icon()), BUTTON, BUTTON)
    hand_svg, hand_box = hand_picture()
    foot_svg, foot_box = foot_picture()
    framed(pack, P + "hand.png", hand_svg, hand_box[2] - hand_box[0], hand_box[3] - hand_box[1])
    framed(pack, P + "foot.png", foot_svg, foot_box[2] - foot_box[0], foot_box[3] - foot_box[1])
    framed(pack, P + "tip.png", tip(), 30, 30)
    framed(pack, P + "card.png", card(), 500, 420)
    framed(pack, P + "mask.png", mask_patch(), *MASK_SIZE)
    framed(pack, P + "wet.png", wet_patch(), *WET_SIZE)
    framed(pack, P + "board.png", board(), BOARD_W, BOARD_H)
    for n in (1, 2, 3):
        framed(pack, P + "badge%d.png" % n, page_badge(n), 60, 60)
    framed(pack, P + "arrow.png", arrow(), 70, 40)
    framed(pack, P + "snip.png", snip(), 40, 40)
    main = main_layout()
    hand = panel_layout(P + "hand.png", hand_box, HAND_TIPS, HAND_PATCHES, "interser", HAND_CUTS)
    foot = panel_layout(P + "foot.png", foot_box, FOOT_TIPS, FOOT_PATCHES, "interset", FOOT_CUTS)
    popup, cutter_doc = popup_layout(), cutter_layout()
    check_scene(main, hand, foot, popup, cutter_doc)
    pack.scenes({"HandandFootSpa.csb": main,
                 "HandMask.csb": hand,
                 "HandFoot.csb": foot,
                 "handSpaPopUp.csb": popup,
                 "handNailCutter.csb": cutter_doc})
    sounds(pack)
