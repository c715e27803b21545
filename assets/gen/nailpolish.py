"""Nail polish: the princess's salon "NailPolishApply.csb" (her face in the mirror, the hand
button, the remover, the nail file, the brush, the two category buttons and the paged picker),
the hand panel "NailPolishhand.csb" with the old polish, the ten nails and the two stones, the
filing hand "NailFiller.csb", twelve colours for ten nails, twelve stones and the sounds.

The game moves and hides the tools, fades the overlays, shows the panel, the picker and the
stones and makes the picker's entries, so no timeline touches those: the remover and the file
are sized nodes whose picture child slides in, wiggles and slides out, and the buttons pulse by
scale."""

import math

from . import audio
from .characters import bangs, cut, hair_cap, head, lens, lids, mouth, ponytail
from .common import (H, OUTLINE, W, Y, c, circle, ellipse, group, heart_path, outlined, path, rect, ring, round_button,
                     star_points, svg)
from .layout import animation, instance, layout, node, sprite
from .shared import check, chime, pulse, tr, whoosh, wiggle

P = "NailPolishApply/"

# Places the game also knows.
REMOVER_REST = (61.11, 195.21)
BRUSH_REST = (494.9, 127.8)
SLOTS = [(61, 337), (61, 229), (61, 121)]

REMOVER_SIZE = (92, 78)
FILE_REST = (61, 372)
FILE_SIZE = (54, 150)
BRUSH_SIZE = (60, 150)
OFF = -260  # how far left of its node a tool's picture waits before it comes in

# The hands lie palm down on a cushion, fingers up: nails 1 to 5 on the left hand (little
# finger to thumb), 6 to 10 on the right one, mirrored about MIRROR_X.
LEFT_X = 300
MIRROR_X = 430
# nail centre offset from the hand's centre line, nail size, tilt (degrees clockwise)
LEFT_NAILS = [(-94, 342, 24, 30, -12), (-48, 380, 28, 34, -4), (0, 392, 30, 36, 0), (48, 376, 28, 34, 6),
              (102, 292, 30, 34, 38)]
PALM_Y = 236


def nails():
    """(x, y, w, h, rotation) of nails 1..10 in layout space."""
    out = [(LEFT_X + dx, y, w, h, r) for dx, y, w, h, r in LEFT_NAILS]
    right = [(2 * MIRROR_X - x, y, w, h, -r) for x, y, w, h, r in out]
    return out + right[::-1]


NAILS = nails()
PANEL = (MIRROR_X, 285, 560, 370)  # the cushion: centre x, y and size
STONE_NAILS = (2, 7)  # the middle fingers carry the stones
GRID_AT = (770, 300)
GRID_SIZE = (122, 470)
ARROWS = [(61, 36), (61, 434)]  # next page (down), previous page (up)
CATEGORY_AT = [(900, 420), (900, 298)]
CATEGORY_SIZE = 84
HAND_BUTTON_AT = (MIRROR_X, 300)
HAND_BUTTON_SIZE = 150
MIRROR = (MIRROR_X, 542)  # centre of the mirror's glass, its frame and lights just inside the top edge
FACE_SCALE = 0.8
OLD_POLISH = "#B98A7A"  # the dull chipped polish: stone and caramel mixed, clearly not a new colour

COLOURS = ["cherry", "rose", "berry", "apricot", "sunflower", "leaf", "mint", "sky", "ocean", "plum", "lilac",
           "glitter"]
STONES = [("heart", "rose"), ("star", "sunflower"), ("round", "sky"), ("diamond", "ocean"), ("flower", "blush"),
          ("drop", "mint"), ("heart", "plum"), ("star", "cloud"), ("round", "cherry"), ("diamond", "lilac"),
          ("flower", "butter"), ("drop", "apricot")]


# ---- pictures ---------------------------------------------------------------------------------

def face_at(cx, cy, s):
    """Princess 3's face (the shared character's parts), its centre at (cx, cy) in SVG space."""
    hx, hy = 0, 200
    parts = (ponytail(c("hairPlum"), "plum") + hair_cap(c("hairPlum"), "ponytail") + head() + lens("plum") +
             mouth() + bangs(c("hairPlum"), "ponytail"))
    return group(parts, "translate(%g,%g) scale(%g) translate(%g,%g)" % (cx, cy, s, -hx, hy))


def salon():
    body = [rect(0, 0, W, H, fill="cream")]
    for x in range(0, W, 80):  # soft wallpaper stripes with dots
        body.append(rect(x + 20, 0, 40, Y(120), fill="blush", extra='opacity="0.55"'))
        for y in range(30, Y(120) - 20, 70):
            body.append(circle(x + 40, y + (x // 80 % 2) * 35, 4, fill="cloud"))
    # the vanity table across the bottom
    body.append(rect(-10, Y(120), W + 20, 130, 0, fill="caramel", stroke=OUTLINE, width=4))
    body.append(rect(-10, Y(120), W + 20, 20, 8, fill="#D59C70", stroke=OUTLINE, width=4))
    for x in (150, 480, 810):
        body.append(rect(x - 40, Y(70), 80, 30, 10, fill="#D59C70", stroke=OUTLINE, width=3))
        body.append(circle(x, Y(55), 6, fill="sunflower", stroke=OUTLINE, width=2.5))
    # the mirror with its lights and the princess looking in
    mx, my = MIRROR[0], Y(MIRROR[1])
    body.append(ellipse(mx, my, 150, 92, fill="sunflower", stroke=OUTLINE, width=4))
    for i in range(12):
        a = math.radians(i * 30 + 15)
        body.append(circle(mx + math.cos(a) * 148, my + math.sin(a) * 89, 7.5, fill="butter", stroke=OUTLINE,
                           width=2.5))
    body.append('<clipPath id="glass"><ellipse cx="%g" cy="%g" rx="128" ry="76"/></clipPath>' % (mx, my))
    body.append(ellipse(mx, my, 128, 76, fill="sky"))
    body.append(group([face_at(mx, my + 38, FACE_SCALE)], extra='clip-path="url(#glass)"'))
    body.append(path("M%g,%g Q%g,%g %g,%g" % (mx - 100, my - 30, mx - 86, my - 60, mx - 56, my - 70),
                     stroke="cloud", width=6, extra='opacity="0.6"'))
    body.append(ellipse(mx, my, 128, 76, stroke=OUTLINE, width=3))
    # polish bottles on the table, right corner
    for i, col in enumerate(("berry", "sky", "sunflower")):
        x = 850 + i * 34
        body.append(rect(x - 8, Y(158), 16, 22, 4, fill="cocoa"))
        body.append(rect(x - 14, Y(140), 28, 30, 9, fill=col, stroke=OUTLINE, width=3))
    return svg(W, H, body)


def nail_shape(cx, cy, w, h):
    """A nail: round at the tip (top), gently rounded at its base."""
    r = w / 2.0
    return ("M%g,%g V%g A%g,%g 0 0 1 %g,%g V%g Q%g,%g %g,%g H%g Q%g,%g %g,%g Z" % (
        cx - r, cy + h / 2 - 5, cy - h / 2 + r, r, r, cx + r, cy - h / 2 + r, cy + h / 2 - 5,
        cx + r, cy + h / 2, cx + r - 5, cy + h / 2, cx - r + 5, cx - r, cy + h / 2, cx - r, cy + h / 2 - 5))


def finger_line(nx, ny, h, rot, base):
    a = math.radians(rot)
    tip = (nx + math.sin(a) * (h / 2 - 2), ny + math.cos(a) * (h / 2 - 2))
    return [(tip[0], Y(tip[1])), (base[0], Y(base[1]))]


def hands_panel():
    cx, cy, pw, ph = PANEL
    x0, y0 = cx - pw / 2, cy + ph / 2  # top left corner in layout space

    def at(x, y):
        return x - x0, y0 - y

    body = [rect(4, 10, pw - 8, ph - 16, 60, fill=OUTLINE, extra='transform="translate(0,4)"'),
            rect(4, 10, pw - 8, ph - 16, 60, fill="lilac", stroke=OUTLINE, width=4)]
    for sx in (60, pw - 60):
        for sy in (60, ph - 60):
            body.append(circle(sx, sy, 7, fill="plum", stroke=OUTLINE, width=2))
    body.append(rect(30, 36, pw - 60, ph - 70, 44, stroke="plum", width=3, extra='stroke-dasharray="3 12"'))
    for hand in (0, 1):
        lines, palm = [], []
        hx = LEFT_X if hand == 0 else 2 * MIRROR_X - LEFT_X
        for x, y, w, h, rot in NAILS[hand * 5:hand * 5 + 5]:
            thumb = abs(x - hx) > 80
            base = (hx + (58 if x > hx else -58), PALM_Y + 14) if thumb else (x + (x - hx) * 0.05, PALM_Y + 40)
            pts = finger_line(x, y, h, rot, base)
            lines.append(([at(px, Y(py)) for px, py in pts], w + 12))
        px, py = at(hx, PALM_Y)
        palm = [ellipse(px, py, 92, 70, fill="skin"), rect(px - 58, py, 116, 110, 30, fill="skin")]
        for pts, wd in lines:
            body.append(group([path("M%g,%g L%g,%g" % (pts[0] + pts[1]), stroke=OUTLINE, width=wd + 8)]))
        body.append(outlined(palm, 4))
        for pts, wd in lines:
            body.append(path("M%g,%g L%g,%g" % (pts[0] + pts[1]), stroke="skin", width=wd))
        for x, y, w, h, rot in NAILS[hand * 5:hand * 5 + 5]:  # knuckle lines and the bare nails
            nx, ny = at(x, y)
            body.append(group([path(nail_shape(nx, ny, w, h), fill="#FBE3E6", stroke=OUTLINE, width=2.5),
                               path("M%g,%g Q%g,%g %g,%g" % (nx - w / 2 + 5, ny + h / 2 - 7, nx, ny + h / 2 - 3,
                                                             nx + w / 2 - 5, ny + h / 2 - 7), stroke="cloud",
                                    width=2)], "rotate(%g %g %g)" % (rot, nx, ny)))
        body.append(path("M%g,%g Q%g,%g %g,%g" % (px - 30, py - 20, px, py - 30, px + 30, py - 20), stroke=OUTLINE,
                         width=2, extra='opacity="0.4"'))
        body.append(rect(px - 62, py + 88, 124, 30, 12, fill="rose", stroke=OUTLINE, width=3))  # sleeve cuff
    return svg(pw, ph, body)


def old_polish_box(hand):
    xs = [n[0] for n in NAILS[hand * 5:hand * 5 + 5]]
    ys = [n[1] for n in NAILS[hand * 5:hand * 5 + 5]]
    return (min(xs) - 26, min(ys) - 30, max(xs) + 26, max(ys) + 30)


def old_polish(hand):
    x0, y0, x1, y1 = old_polish_box(hand)
    body = []
    for i, (x, y, w, h, rot) in enumerate(NAILS[hand * 5:hand * 5 + 5]):
        nx, ny = x - x0, y1 - y
        chips = [circle(nx - w / 2 + 4 + (i * 5) % 9, ny - h / 2 + 8, 5, fill="#FBE3E6"),
                 circle(nx + w / 2 - 5, ny + 4 - (i % 3) * 4, 4, fill="#FBE3E6")]
        body.append(group([path(nail_shape(nx, ny, w - 2, h - 2), fill=OLD_POLISH, stroke=OUTLINE, width=2)] + chips +
                          [path(nail_shape(nx, ny, w - 2, h - 2), stroke=OUTLINE, width=2)],
                          "rotate(%g %g %g)" % (rot, nx, ny)))
    return svg(x1 - x0, y1 - y0, body)


def polish_fill(colour):
    return "rose" if colour == "glitter" else colour


def painted_nail(colour, w, h):
    pw, ph = w + 6, h + 6
    cx, cy = pw / 2.0, ph / 2.0
    body = [path(nail_shape(cx, cy, w, h), fill=polish_fill(colour), stroke=OUTLINE, width=2.2)]
    if colour == "glitter":
        for dx, dy, col in ((-5, -6, "butter"), (5, 0, "cloud"), (-3, 7, "sunflower"), (6, -10, "cloud")):
            body.append(circle(cx + dx, cy + dy, 2.4, fill=col))
    body.append(path("M%g,%g Q%g,%g %g,%g" % (cx - w / 2 + 6, cy + h / 2 - 9, cx - w / 2 + 5, cy - h / 4,
                                              cx - 2, cy - h / 2 + 5), stroke="cloud", width=3,
                     extra='opacity="0.55"'))
    return svg(pw, ph, body), pw, ph


def bottle(colour, size=96):
    cx = size / 2.0
    fill = polish_fill(colour)
    body = [circle(cx, cx, 44, fill="cream", stroke=OUTLINE, width=3),
            rect(cx - 9, 12, 18, 26, 5, fill="cocoa", stroke=OUTLINE, width=2.5),
            rect(cx - 24, 34, 48, 50, 16, fill=fill, stroke=OUTLINE, width=3.5)]
    if colour == "glitter":
        for dx, dy, col in ((-10, 48, "butter"), (8, 56, "cloud"), (-4, 70, "sunflower"), (12, 72, "cloud")):
            body.append(circle(cx + dx, dy, 3.5, fill=col))
    body.append(rect(cx - 16, 42, 8, 30, 4, fill="cloud", extra='opacity="0.5"'))
    return svg(size, size, body)


def gem(shape, colour, cx, cy, r, width):
    if shape == "heart":
        d = heart_path(cx, cy, r)
    elif shape == "star":
        d = "M" + " L".join("%g,%g" % p for p in star_points(cx, cy, r * 1.15, r * 0.55)) + " Z"
    elif shape == "diamond":
        d = "M%g,%g L%g,%g L%g,%g L%g,%g Z" % (cx, cy - r * 1.1, cx + r, cy, cx, cy + r * 1.1, cx - r, cy)
    elif shape == "flower":
        petals = ring(cx, cy, r * 0.55, r * 0.5, fill=colour)
        return [outlined(petals, width / 2), circle(cx, cy, r * 0.32, fill="sunflower", stroke=OUTLINE,
                                                      width=width * 0.6)]
    elif shape == "drop":
        d = "M%g,%g Q%g,%g %g,%g A%g,%g 0 1 1 %g,%g Q%g,%g %g,%g Z" % (
            cx, cy - r * 1.15, cx + r * 0.2, cy - r * 0.6, cx + r * 0.8, cy + r * 0.1, r * 0.8, r * 0.8,
            cx - r * 0.8, cy + r * 0.1, cx - r * 0.2, cy - r * 0.6, cx, cy - r * 1.15)
    else:
        return [circle(cx, cy, r, fill=colour, stroke=OUTLINE, width=width),
                circle(cx - r * 0.35, cy - r * 0.35, r * 0.28, fill="cloud", extra='opacity="0.7"')]
    return [path(d, fill=colour, stroke=OUTLINE, width=width),
            circle(cx - r * 0.3, cy - r * 0.3, r * 0.2, fill="cloud", extra='opacity="0.7"')]


def stone_entry(shape, colour, size=96):
    cx = size / 2.0
    return svg(size, size, [circle(cx, cx, 44, fill="cream", stroke=OUTLINE, width=3)] +
               gem(shape, colour, cx, cx + 2, 26, 3.5))


def nail_stone(shape, colour):
    return svg(28, 28, gem(shape, colour, 14, 14.5, 9, 2))


def grid_panel():
    w, h = GRID_SIZE
    body = [rect(3, 6, w - 6, h - 10, 30, fill=OUTLINE, extra='transform="translate(0,3)"'),
            rect(3, 6, w - 6, h - 10, 30, fill="paper", stroke=OUTLINE, width=4),
            rect(12, 16, w - 24, h - 30, 22, stroke="rose", width=3, extra='stroke-dasharray="2 10"')]
    return svg(w, h, body)


def arrow(down):
    w, h = 64, 56
    tri = "M10,16 L54,16 L32,44 Z" if down else "M10,40 L54,40 L32,12 Z"
    return svg(w, h, [rect(4, 4, w - 8, h - 8, 18, fill="berry", stroke=OUTLINE, width=3),
                      path(tri, fill="cloud", stroke=OUTLINE, width=2.5)])


def remover():
    w, h = REMOVER_SIZE
    puffs = [circle(30, 44, 22, fill="cloud"), circle(52, 34, 24, fill="cloud"), circle(66, 50, 20, fill="cloud"),
             circle(44, 56, 18, fill="cloud")]
    return svg(w, h, [outlined(puffs, 3),
                      path("M34,50 Q46,40 60,50", stroke="sky", width=5, extra='opacity="0.8"'),
                      path("M72,10 Q80,22 72,26 Q64,22 72,10 Z", fill="sky", stroke=OUTLINE, width=2.5),
                      circle(40, 34, 5, fill="cloud", stroke="sky", width=2)])


def nail_file(w=FILE_SIZE[0], h=FILE_SIZE[1]):
    cx = w / 2.0
    return svg(w, h, [rect(cx - 15, 6, 30, h - 12, 15, fill="rose", stroke=OUTLINE, width=3.5),
                      rect(cx - 9, 14, 18, h * 0.55, 9, fill="blush"),
                      path("M%g,24 L%g,30 M%g,40 L%g,46 M%g,56 L%g,62" % (cx - 5, cx + 5, cx - 5, cx + 5, cx - 5,
                                                                          cx + 5), stroke="berry", width=2),
                      rect(cx - 15, h * 0.66, 30, h * 0.34 - 6, 12, fill="berry", stroke=OUTLINE, width=3)])


def brush():
    w, h = BRUSH_SIZE
    cx = w / 2.0
    return svg(w, h, [rect(cx - 17, 6, 34, 74, 12, fill="cocoa", stroke=OUTLINE, width=3),
                      rect(cx - 11, 12, 7, 56, 3.5, fill="cloud", extra='opacity="0.35"'),
                      rect(cx - 7, 78, 14, 24, 4, fill="stone", stroke=OUTLINE, width=2.5),
                      # clean bristles: the tip shows no colour, whichever one is chosen
                      path("M%g,100 Q%g,138 %g,144 Q%g,138 %g,100 Z" % (cx - 16, cx - 14, cx, cx + 14, cx + 16),
                           fill="cream", stroke=OUTLINE, width=3),
                      path("M%g,106 Q%g,124 %g,136 M%g,106 Q%g,124 %g,136" % (cx - 5, cx - 4, cx - 1, cx + 5,
                                                                            cx + 4, cx + 1),
                           stroke="stone", width=2)])


def filing_hand():
    """The helper's hand holding a file, drawn around the file's tip (the picture's bottom middle)."""
    w, h = 120, 70
    return svg(w, h, [group([rect(40, 24, 76, 16, 8, fill="rose", stroke=OUTLINE, width=3),
                             path("M46,32 H104", stroke="berry", width=2, extra='stroke-dasharray="3 5"')],
                            "rotate(-18 40 32)"),
                      outlined([ellipse(98, 20, 20, 15, fill="skin"), rect(78, 26, 30, 14, 7, fill="skin")], 3),
                      path("M88,14 Q96,10 104,14", stroke=OUTLINE, width=2)])


def hand_button():
    s = HAND_BUTTON_SIZE
    hand = [outlined([rect(28, 36, 44, 48, 18, fill="cloud")] +
                     [rect(28 + i * 11.5, 12 + abs(i - 1.5) * 5, 10, 40, 5, fill="cloud") for i in range(4)] +
                     [rect(66, 46, 26, 10, 5, fill="cloud", extra='transform="rotate(-35 66 51)"')], 5)]
    for i in range(4):
        hand.append(rect(29.5 + i * 11.5, 13.5 + abs(i - 1.5) * 5, 7, 8, 3.5, fill="berry"))
    return round_button(s, "apricot", hand)


def category_button(kind):
    s = CATEGORY_SIZE
    if kind == 0:
        icon = [outlined([rect(40, 10, 20, 26, 5, fill="cloud"), rect(24, 32, 52, 56, 18, fill="cloud")], 5),
                rect(30, 40, 40, 40, 13, fill="berry")]
        return round_button(s, "rose", icon)
    icon = [outlined([path("M50,14 L84,42 L50,88 L16,42 Z", fill="cloud")], 5),
            path("M50,24 L74,42 L50,76 L26,42 Z", fill="sky"), path("M16,42 H84 M50,14 V88", stroke=OUTLINE,
                                                                   width=2)]
    return round_button(s, "ocean", icon)


# ---- layouts ----------------------------------------------------------------------------------

MAIN = {
    "HandButtonComing": (0, 60),
    "btn1Ani": (65, 125),
    "Removebtn": (130, 155),
    "RemoverComing": (160, 175),
    "workingani1": (175, 235),
    "removeNailRemover": (238, 258),
    "FillerComing": (260, 280),
    "workingani2": (280, 340),
    "RemoveFiller": (345, 375),
    "NailPolishButtonCome": (380, 410),
    "ButtonAni": (410, 470),
    # once the colours close, only the stone button still answers, so only it pulses
    "StoneButtonAni": (475, 535),
}


def main_tracks():
    rw, rh = REMOVER_SIZE
    fw, fh = FILE_SIZE
    rhome, fhome = [rw / 2, rh / 2], [fw / 2, fh / 2]
    roff, foff = [rhome[0] + OFF, rhome[1]], [fhome[0] + OFF, fhome[1]]
    s, e = MAIN["btn1Ani"]
    bs, be = MAIN["ButtonAni"]
    tracks = [
        tr("btn1", "scale", (0, 0, "backOut"), (50, 1.1, "sineInOut"), (60, 1), *pulse(s, e)[:-1], (e, 1),
           (130, 1, "backIn"), (155, 0)),
        tr("workingitem1/pic", "position", (160, roff, "backOut"), (175, rhome), (238, rhome, "backIn"), (258, roff)),
        tr("workingitem1/pic", "rotation", *wiggle(175, 235, 10)),
        tr("workingitem2/pic", "position", (260, foff, "backOut"), (280, fhome), (345, fhome, "backIn"), (375, foff)),
        tr("workingitem2/pic", "rotation", *wiggle(280, 340, 10)),
    ]
    ss, se = MAIN["StoneButtonAni"]
    stone_beat = {1: [(ss, 1), (se, 1)], 2: pulse(ss, se)}
    for i in (1, 2):
        tracks.append(tr("button%d" % i, "scale", (380, 0, "backOut"), (410, 1), *pulse(bs, be)[1:],
                         *stone_beat[i]))
    return tracks


def tool(name, size, rest, picture, visible=True):
    w, h = size
    pic = sprite("pic", P + picture, [w / 2, h / 2])
    return node(name, [pic], position=list(rest), size=[w, h], anchor=[0.5, 0.5], visible=visible)


def main_layout():
    fx = [FACE_SCALE * 0 + MIRROR[0], MIRROR[1] - 38 + FACE_SCALE * (196 - 200)]
    kids = [sprite("bg", P + "bg.png", [W / 2, H / 2]),
            sprite("eyeclose", P + "eyeclose.png", fx, scale=FACE_SCALE, opacity=0),
            instance("handBg", "NailPolishhand.csb", [0, 0], visible=False),
            tool("workingitem1", REMOVER_SIZE, REMOVER_REST, "remover.png"),
            tool("workingitem2", FILE_SIZE, FILE_REST, "file.png"),
            tool("workingitem3", BRUSH_SIZE, BRUSH_REST, "brush.png", visible=False),
            sprite("btn1", P + "handButton.png", list(HAND_BUTTON_AT), scale=0)]
    for i, at in enumerate(CATEGORY_AT):
        kids.append(sprite("button%d" % (i + 1), P + "category%d.png" % (i + 1), list(at), scale=0))
    arrows = [sprite("gridbtn%d" % (k + 1), P + ("arrowDown.png", "arrowUp.png")[k], list(ARROWS[k]))
              for k in range(2)]
    kids.append(sprite("grid", P + "grid.png", list(GRID_AT), children=arrows, visible=False))
    anims = [animation(n, s, e) for n, (s, e) in MAIN.items()]
    return layout(node("root", kids, size=[W, H]), anims, main_tracks())


FILING = {"NailFillerAni1": (0, 560, NAILS[:5]), "NailFillerAni2": (580, 900, NAILS[5:])}


def filer_at(nail):
    x, y, w, h, rot = nail
    a = math.radians(rot)
    return [round(x + math.sin(a) * (h / 2 + 2), 2), round(y + math.cos(a) * (h / 2 + 2), 2)]


def hand_layout():
    cx, cy, pw, ph = PANEL
    kids = [sprite("panel", P + "hands.png", [cx, cy])]
    for hand in (0, 1):
        x0, y0, x1, y1 = old_polish_box(hand)
        kids.append(sprite("interset%d" % (hand + 1), P + "oldPolish%d.png" % (hand + 1),
                           [(x0 + x1) / 2, (y0 + y1) / 2]))
    for m, (x, y, w, h, rot) in enumerate(NAILS):
        kids.append(sprite("NailPolish%d" % (m + 1), P + "Clour1/%d.png" % (m + 1), [x, y], rotation=rot, opacity=0))
    for k, m in enumerate(STONE_NAILS):
        x, y, w, h, rot = NAILS[m]
        kids.append(sprite("stone%d" % (k + 1), P + "NailStone/1.png", [x, y - 3], rotation=rot, visible=False))
    start = filer_at(NAILS[0])
    kids.append(instance("NailFiller", "NailFiller.csb", start, opacity=0, scale=1.4))
    tracks, anims = [], []
    pos, opa = [], []
    for name, (s, e, row) in FILING.items():
        anims.append(animation(name, s, e))
        step = (e - s - 40) / float(len(row))
        opa += [(s, 0), (s + 15, 255), (e - 15, 255), (e, 0)]
        pos.append((s, filer_at(row[0])))
        for i, nail in enumerate(row):
            a = s + 20 + i * step
            pos += [(round(a), filer_at(nail), "sineInOut"), (round(a + step * 0.8), filer_at(nail), "sineInOut")]
        pos.append((e, filer_at(row[-1])))
    tracks.append(tr("NailFiller", "position", *pos))
    tracks.append(tr("NailFiller", "opacity", *opa))
    return layout(node("root", kids, size=[W, H]), anims, tracks)


FILE_END = [20, -3]


def filler_layout():
    # the file's working end lies on the node's origin, the nail's tip
    root = node("root", [sprite("file", P + "filingHand.png", FILE_END)])
    x, y = FILE_END
    tracks = [tr("file", "position", (0, [x, y], "sineInOut"), (8, [x + 10, y + 2], "sineInOut"),
                 (16, [x - 10, y - 2], "sineInOut"), (24, [x, y]))]
    return layout(root, [animation("NailFillerAni", 0, 24)], tracks)


# ---- checks of what the game relies on ---------------------------------------------------------

LOOPING = ("btn1Ani", "workingani", "ButtonAni", "StoneButtonAni", "NailFillerAni")


def check_layouts(main, hand, filler):
    owned = {("handBg", "*"), ("handBg/", "*"), ("grid", "*"), ("grid/", "*"), ("eyeclose", "*")}
    for i in (1, 2, 3):
        owned |= {("workingitem%d" % i, "*")}
    for i in (1, 2):
        owned |= {("button%d" % i, "visible")}
    rw, rh = REMOVER_SIZE
    fw, fh = FILE_SIZE
    states = [(0, "btn1", "scale", 0), (65, "btn1", "scale", 1), (280, "btn1", "scale", 0),
              (175, "workingitem1/pic", "position", [rw / 2, rh / 2]), (175, "workingitem1/pic", "rotation", 0),
              (280, "workingitem2/pic", "position", [fw / 2, fh / 2]), (280, "workingitem2/pic", "rotation", 0),
              (280, "workingitem1/pic", "position", lambda v: v[0] < -100)]
    for f in (0, 65, 175, 280):
        states += [(f, "button1", "scale", 0), (f, "button2", "scale", 0)]
    check("NailPolishApply.csb", main, owned, states, LOOPING)
    hand_owned = {("interset1", "*"), ("interset2", "*"), ("stone1", "*"), ("stone2", "*"), ("NailFiller/", "*")}
    hand_owned |= {("NailPolish%d" % m, "*") for m in range(1, 11)}
    check("NailPolishhand.csb", hand, hand_owned, [(0, "NailFiller", "opacity", 0), (560, "NailFiller", "opacity", 0),
                                                   (900, "NailFiller", "opacity", 0)])
    check("NailFiller.csb", filler, set(), [(0, "file", "position", FILE_END)], LOOPING)


# ---- sounds -----------------------------------------------------------------------------------

def scratch(seconds, seed):
    n = audio.noise(seconds, 0.45, decay=10, seed=seed, smooth=0.15)
    m = len(n)
    return [v * (0.6 + 0.4 * math.sin(2 * math.pi * 9 * i / m)) * math.sin(math.pi * i / m) for i, v in enumerate(n)]


def sounds(pack):
    say = {"sounds/nailapplystart.mp3": "Let's paint the princess's nails!",
           "sounds/removeNailpolish.mp3": "Wipe off the old nail polish!",
           "sounds/use-fillerstr.mp3": "Now tap the nail file!",
           "sounds/apply-new-colour.mp3": "Pick a colour and paint the nails!"}
    pack.say_all(say)
    pack.wav("sounds/fillerrub.mp3", audio.to_wav(audio.concat(scratch(0.18, 5), scratch(0.18, 6))))
    pack.wav("sounds/paint-brushrub.mp3", audio.to_wav(whoosh(0.25, 12, 0.8, 0.35)))
    pack.wav("sounds/when-colour-remove.mp3", audio.to_wav(chime([659, 784, 988, 1318], 0.08)))
    pack.wav("sounds/when-filler-use.mp3", audio.to_wav(chime([523, 784, 1046], 0.1, 0.45)))


def build(pack):
    pack.png(P + "bg.png", salon(), W, H)
    lid_svg, lw, lh = cut(lids(), (-42, 174, 42, 218))
    pack.png(P + "eyeclose.png", lid_svg, lw, lh)
    pack.png(P + "hands.png", hands_panel(), PANEL[2], PANEL[3])
    for hand in (0, 1):
        x0, y0, x1, y1 = old_polish_box(hand)
        pack.png(P + "oldPolish%d.png" % (hand + 1), old_polish(hand), x1 - x0, y1 - y0)
    for n, colour in enumerate(COLOURS, 1):
        pack.png(P + "gridColour/%d.png" % n, bottle(colour), 96, 96)
        for m, (x, y, w, h, rot) in enumerate(NAILS, 1):
            picture, pw, ph = painted_nail(colour, w, h)
            pack.png(P + "Clour%d/%d.png" % (n, m), picture, pw, ph)
    for n, (shape, colour) in enumerate(STONES, 1):
        pack.png(P + "gridestone/%d.png" % n, stone_entry(shape, colour), 96, 96)
        pack.png(P + "NailStone/%d.png" % n, nail_stone(shape, colour), 28, 28)
    pack.png(P + "grid.png", grid_panel(), *GRID_SIZE)
    pack.png(P + "arrowDown.png", arrow(True), 64, 56)
    pack.png(P + "arrowUp.png", arrow(False), 64, 56)
    pack.png(P + "remover.png", remover(), *REMOVER_SIZE)
    pack.png(P + "file.png", nail_file(), *FILE_SIZE)
    pack.png(P + "brush.png", brush(), *BRUSH_SIZE)
    pack.png(P + "filingHand.png", filing_hand(), 120, 70, inset=3)
    pack.png(P + "handButton.png", hand_button(), HAND_BUTTON_SIZE, HAND_BUTTON_SIZE)
    for i in (0, 1):
        pack.png(P + "category%d.png" % (i + 1), category_button(i), CATEGORY_SIZE, CATEGORY_SIZE)
    main, hand, filler = main_layout(), hand_layout(), filler_layout()
    check_layouts(main, hand, filler)
    pack.scenes({"NailPolishApply.csb": main,
                 "NailPolishhand.csb": hand,
                 "NailFiller.csb": filler})
    sounds(pack)
