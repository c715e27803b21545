"""The three princesses and the boy ("Armatures/Girl1.csb", "Girl2.csb", "Girl3.csb",
"Girl3MainMenu.csb", "Boy.csb"): body parts on bones, eye lenses the game moves, closed-eye
lids, and idle animations that start and end in the rest pose so they loop seamlessly."""

from .common import (OUTLINE, c, circle, ellipse, group, heart_path, path, rect, star, svg)
from .layout import animation, key, layout, node, sprite, track

GAP = 10  # frames between two animations of one timeline


# Parts are drawn in one character space: x right, y up from the point between the feet.
# SVG wants y down, so drawings use (x, -y) and each picture cuts its box out of that space.

def P(x, y):
    return "%g,%g" % (x, -y)


def cut(body, box):
    """A picture of the part of character space inside box (x0, y0, x1, y1)."""
    x0, y0, x1, y1 = box
    w, h = x1 - x0, y1 - y0
    return svg(w, h, [group(body, "translate(%g,%g)" % (-x0, y1))]), w, h


class Rig:
    """Collects a character's pictures and places them as sprites on bones."""

    def __init__(self, pack, folder):
        self.pack, self.folder = pack, folder

    def part(self, name, body, box, pivot, bone_at, **fields):
        """A sprite whose pivot (in character space) is its anchor, placed relative to the bone
        at bone_at (character space)."""
        picture, w, h = cut(body, box)
        file = "%s/%s.png" % (self.folder, name)
        if file not in self.pack.pngs:
            self.pack.png(file, picture, w, h)
        x0, y0, x1, y1 = box
        anchor = [round((pivot[0] - x0) / w, 4), round((pivot[1] - y0) / h, 4)]
        pos = [pivot[0] - bone_at[0], pivot[1] - bone_at[1]]
        return sprite(name, file, pos, anchor=anchor, **fields)


# ---- drawings ---------------------------------------------------------------------------

HEAD = (0, 200)
HEAD_R = 62
EYE_DX, EYE_Y = 24, 196
EYE_RX, EYE_RY = 15, 18  # eye whites
IRIS_R = 8.5  # leaves 6.5 and 9.5 points for the lens to move
NECK = (0, 140)
SHOULDER_DX, SHOULDER_Y = 30, 132
LENS_AT = (0, EYE_Y)


def legs(shoe, trousers=None):
    body = []
    for s in (-1, 1):
        if trousers:
            body.append(path("M%s L%s L%s L%s Z" % (P(s * 6, 60), P(s * 26, 60), P(s * 24, 12), P(s * 8, 12)),
                             fill=trousers, stroke=OUTLINE, width=3.5))
        else:
            body.append(rect(s * 15 - 6, -52, 12, 44, 6, fill="skin", stroke=OUTLINE, width=3))
        body.append(ellipse(s * 17, -9, 15, 9, fill=shoe, stroke=OUTLINE, width=3.5))
        body.append(ellipse(s * 17 - 4, -12, 5, 2.5, fill="cloud", extra='opacity="0.5"'))
    return body


def dress(main, trim):
    d = ("M%s C%s %s %s C%s %s %s Q%s %s Q%s %s C%s %s %s C%s %s %s Z" % (
        P(-26, 148), P(-30, 130), P(-22, 118), P(-26, 108),
        P(-46, 80), P(-70, 58), P(-72, 40),
        P(-72, 26), P(0, 26), P(72, 26), P(72, 40),
        P(70, 58), P(46, 80), P(26, 108),
        P(22, 118), P(30, 130), P(26, 148)))
    body = [path(d, fill=main, stroke=OUTLINE, width=4),
            path("M%s Q%s %s L%s Q%s %s Z" % (P(-70, 44), P(0, 36), P(70, 44), P(72, 30), P(0, 22), P(-72, 30)),
                 fill=trim),
            path("M%s Q%s %s" % (P(-71, 44), P(0, 36), P(71, 44)), stroke=OUTLINE, width=2.5),
            rect(-27, -112, 54, 10, 5, fill=trim, stroke=OUTLINE, width=2.5),
            path("M%s Q%s %s" % (P(-14, 148), P(0, 136), P(14, 148)), fill="skin", stroke=OUTLINE, width=2.5),
            path("M%s Q%s %s" % (P(-36, 70), P(-30, 52), P(-40, 34)), stroke=OUTLINE, width=2,
                 extra='opacity="0.5"'),
            path("M%s Q%s %s" % (P(34, 74), P(30, 54), P(38, 34)), stroke=OUTLINE, width=2, extra='opacity="0.5"'),
            path(heart_path(0, -84, 8), fill=trim, stroke=OUTLINE, width=2)]
    return body


def shirt(main):
    d = ("M%s Q%s %s L%s Q%s %s L%s Q%s %s Z" % (
        P(-28, 146), P(-38, 120), P(-34, 62), P(-32, 56), P(0, 50), P(32, 56), P(34, 62),
        P(38, 120), P(28, 146)))
    return [path(d, fill=main, stroke=OUTLINE, width=4),
            path("M%s L%s L%s Z" % (P(-12, 146), P(0, 128), P(12, 146)), fill="cloud", stroke=OUTLINE, width=2.5),
            circle(0, -112, 3, fill="cloud", stroke=OUTLINE, width=1.5),
            circle(0, -92, 3, fill="cloud", stroke=OUTLINE, width=1.5),
            star(-16, -78, 8, 3.5, "sunflower", OUTLINE, 2)]


def arm(side, sleeve, hand_at=(46, 80)):
    sx, sy = side * SHOULDER_DX, SHOULDER_Y
    hx, hy = side * hand_at[0], hand_at[1]
    line = "M%s L%s" % (P(sx, sy - 4), P(hx, hy + 6))
    return [path(line, stroke=OUTLINE, width=22), path(line, stroke="skin", width=14),
            circle(hx, -hy, 10, fill="skin", stroke=OUTLINE, width=3),
            circle(sx + side * 2, -(sy - 4), 15, fill=sleeve, stroke=OUTLINE, width=3.5)]


def head(cheeks=True):
    hx, hy = HEAD
    body = [circle(hx, -hy, HEAD_R, fill="skin", stroke=OUTLINE, width=4)]
    for s in (-1, 1):
        body.append(ellipse(s * EYE_DX, -EYE_Y, EYE_RX, EYE_RY, fill="cloud", stroke=OUTLINE, width=3))
        if cheeks:
            body.append(circle(s * 40, -176, 8.5, fill="cheek", extra='opacity="0.85"'))
    body.append(path("M%s Q%s %s" % (P(-3, 184), P(0, 181), P(3, 184)), stroke=OUTLINE, width=2.5))
    return body


def lens(iris):
    body = []
    for s in (-1, 1):
        x = s * EYE_DX
        body += [circle(x, -EYE_Y, IRIS_R, fill=iris, stroke=OUTLINE, width=1.5),
                 circle(x, -EYE_Y, 4.6, fill="ink"),
                 circle(x + 2.8, -(EYE_Y + 3), 2.3, fill="cloud")]
    return body


def lids():
    body = []
    for s in (-1, 1):
        x = s * EYE_DX
        body += [ellipse(x, -EYE_Y, EYE_RX + 2.8, EYE_RY + 2.8, fill="skin"),
                 path("M%s Q%s %s" % (P(x - 12, EYE_Y - 1), P(x, EYE_Y - 9), P(x + 12, EYE_Y - 1)),
                      stroke=OUTLINE, width=3),
                 path("M%s L%s M%s L%s" % (P(x - 10, EYE_Y - 4), P(x - 14, EYE_Y - 9),
                                          P(x + 10, EYE_Y - 4), P(x + 14, EYE_Y - 9)), stroke=OUTLINE, width=2.2)]
    return body


def mouth():
    return [path("M%s Q%s %s Q%s %s Z" % (P(-10, 170), P(0, 166), P(10, 170), P(0, 156), P(-10, 170)),
                 fill="berry", stroke=OUTLINE, width=2.5),
            ellipse(0, -161.5, 4, 1.8, fill="cheek")]


def hair_cap(colour, style):
    hx, hy = HEAD
    body = [circle(hx, -(hy + 6), HEAD_R + 9, fill=colour, stroke=OUTLINE, width=4)]
    if style == "buns":
        for s in (-1, 1):
            body.insert(0, circle(s * 56, -252, 25, fill=colour, stroke=OUTLINE, width=4))
            body.insert(1, path("M%s Q%s %s" % (P(s * 44, 262), P(s * 58, 270), P(s * 70, 258)),
                                stroke=OUTLINE, width=2.2, extra='opacity="0.6"'))
    if style == "short":
        body = [circle(hx, -(hy + 8), HEAD_R + 6, fill=colour, stroke=OUTLINE, width=4)]
    return body


def bangs(colour, style):
    # over the top of the head, then back along a scalloped fringe
    if style == "short":
        top = [(-64, 204), (-62, 272), (0, 274), (62, 272), (64, 204)]
        fringe = [(54, 232), (34, 226), (20, 240), (6, 226), (-12, 238), (-28, 226), (-48, 236), (-64, 204)]
    else:
        top = [(-66, 196), (-64, 270), (0, 272), (64, 270), (66, 196)]
        fringe = [(58, 226), (38, 222), (24, 232), (10, 220), (-4, 232), (-18, 222), (-30, 234), (-44, 224),
                  (-60, 222), (-66, 196)]
    pts = top + fringe
    d = "M" + P(*pts[0]) + "".join(" Q%s %s" % (P(*pts[i]), P(*pts[i + 1])) for i in range(1, len(pts) - 1, 2)) + " Z"
    body = [path(d, fill=colour, stroke=OUTLINE, width=4),
            path("M%s Q%s %s" % (P(-38, 258), P(-24, 266), P(-8, 264)), stroke="cloud", width=4,
                 extra='opacity="0.45"')]
    return body


def long_hair(colour):
    d = ("M%s Q%s %s Q%s %s Q%s %s Q%s %s Q%s %s Z" % (
        P(-64, 236), P(-86, 160), P(-70, 96), P(-50, 86), P(-36, 100), P(0, 112), P(36, 100),
        P(50, 86), P(70, 96), P(86, 160), P(64, 236)))
    return [path(d, fill=colour, stroke=OUTLINE, width=4),
            path("M%s Q%s %s M%s Q%s %s" % (P(-58, 190), P(-66, 140), P(-56, 104),
                                           P(58, 190), P(66, 140), P(56, 104)), stroke=OUTLINE, width=2.2,
                 extra='opacity="0.5"')]


def ponytail(colour, trim):
    d = ("M%s Q%s %s Q%s %s Q%s %s Q%s %s Z" % (
        P(40, 250), P(96, 250), P(92, 190), P(88, 140), P(64, 130), P(82, 170), P(70, 214),
        P(60, 236), P(40, 250)))
    return [path(d, fill=colour, stroke=OUTLINE, width=4),
            ellipse(60, -244, 9, 12, fill=trim, stroke=OUTLINE, width=3, extra='transform="rotate(-35 60 -244)"')]


def crown():
    d = "M%s L%s L%s L%s L%s L%s L%s Z" % (P(-22, 256), P(-24, 284), P(-11, 270), P(0, 290), P(11, 270),
                                           P(24, 284), P(22, 256))
    return [path(d, fill="sunflower", stroke=OUTLINE, width=3.5),
            circle(0, -268, 4, fill="berry", stroke=OUTLINE, width=2),
            circle(-24, -284, 3.5, fill="butter", stroke=OUTLINE, width=2),
            circle(24, -284, 3.5, fill="butter", stroke=OUTLINE, width=2)]


def tiara():
    return [path("M%s Q%s %s" % (P(-34, 258), P(0, 272), P(34, 258)), stroke=OUTLINE, width=9),
            path("M%s Q%s %s" % (P(-34, 258), P(0, 272), P(34, 258)), stroke="cloud", width=4.5),
            path(heart_path(0, -276, 9), fill="rose", stroke=OUTLINE, width=2.5),
            circle(-20, -266, 4, fill="sky", stroke=OUTLINE, width=2),
            circle(20, -266, 4, fill="sky", stroke=OUTLINE, width=2)]


def cap():
    return [path("M%s Q%s %s Z" % (P(-52, 252), P(0, 316), P(52, 252)), fill="plum", stroke=OUTLINE, width=4),
            path("M%s Q%s %s Q%s %s Z" % (P(-56, 250), P(0, 262), P(78, 246), P(40, 238), P(-56, 250)),
                 fill="sunflower", stroke=OUTLINE, width=3.5),
            star(0, -270, 10, 4.5, "butter", OUTLINE, 2),
            circle(0, -289, 6, fill="butter", stroke=OUTLINE, width=2.5)]  # the bobble sits on the dome's top


def purse():
    return [path("M%s Q%s %s" % (P(40, 82), P(48, 100), P(56, 82)), stroke=OUTLINE, width=6),
            path("M%s Q%s %s" % (P(40, 82), P(48, 100), P(56, 82)), stroke="caramel", width=2.5),
            path("M%s L%s Q%s %s L%s Z" % (P(32, 82), P(64, 82), P(66, 56), P(48, 56), P(30, 56)),
                 fill="berry", stroke=OUTLINE, width=3.5),
            path(heart_path(48, -70, 6), fill="blush", stroke=OUTLINE, width=1.8)]


def perfume():
    return [rect(-47 - 5, -110, 10, 10, 2, fill="stone", stroke=OUTLINE, width=2.5),
            rect(-47 - 13, -102, 26, 28, 9, fill="lilac", stroke=OUTLINE, width=3.5),
            path(heart_path(-47, -88, 6), fill="rose", stroke=OUTLINE, width=1.5)]


def posy():
    """A small bouquet held in the hand: three blooms over a rose paper cone."""
    body = [path("M%s L%s L%s Z" % (P(34, 104), P(58, 104), P(46, 66)), fill="rose", stroke=OUTLINE, width=2.5)]
    for (x, y, col) in ((38, 108, "berry"), (54, 108, "sunflower"), (46, 118, "cloud")):
        body.append(circle(x, -y, 8, fill=col, stroke=OUTLINE, width=2))
        body.append(circle(x, -y, 2.5, fill="butter" if col != "sunflower" else "apricot"))
    body.append(ellipse(34, -100, 6, 3.5, fill="leaf", stroke=OUTLINE, width=1.8))
    body.append(ellipse(58, -100, 6, 3.5, fill="leaf", stroke=OUTLINE, width=1.8))
    return body


def puff():
    body = []
    for dx, dy, r in ((0, 0, 10), (14, 6, 8), (12, -10, 7), (26, 0, 6)):
        body.append(circle(-70 + dx, -(120 + dy), r, fill="cloud", stroke="plum", width=2.5))
    body.append(star(-44, -132, 5, 2.2, "butter"))
    return body


# ---- timelines ---------------------------------------------------------------------------

class Timeline:
    """Animations laid one after another; every track rests at each animation's start and end."""

    def __init__(self, rest):
        self.rest = rest  # (node path, property) -> rest value
        self.anims = []   # (name, start, end, {track: [(frame, value, ease)]})
        self.next = 0

    def add(self, name, length, moves):
        start = self.next
        self.anims.append((name, start, start + length, moves))
        self.next = start + length + GAP

    def build(self):
        keys = {t: {} for t in self.rest}
        for _, s, e, moves in self.anims:
            for t in self.rest:
                keys[t][s] = key(s, self.rest[t], "sineInOut")
                keys[t][e] = key(e, self.rest[t], "sineInOut")
            for t, ks in moves.items():
                for f, v, *ease in ks:
                    keys[t][s + f] = key(s + f, v, ease[0] if ease else "sineInOut")
        tracks = [track(n, p, list(keys[(n, p)].values())) for (n, p) in self.rest]
        return [animation(n, s, e) for n, s, e, _ in self.anims], tracks


def wave(length, period, amp, rest=0.0, phase=0):
    """Keys of a smooth back-and-forth around rest that returns to rest at the end."""
    n = max(1, round(length / period))
    step = length / (2.0 * n)
    out = []
    for i in range(1, 2 * n):
        v = rest + (amp if (i + phase) % 2 else -amp * 0.4)
        out.append((round(i * step), v))
    return out


def blink(at):
    return [(at, 0), (at + 3, 255), (at + 9, 255), (at + 12, 0)]


# ---- characters -------------------------------------------------------------------------

GIRLS = {
    "Girl1": dict(hair="hairGold", main="rose", trim="blush", iris="ocean", style="long", top="crown",
                  face="face", lens_bone="eyelens", lens="eyelens"),
    "Girl2": dict(hair="hairAuburn", main="mint", trim="leaf", iris="leaf", style="buns", top="tiara",
                  face="faceBone", lens_bone="eyelens", lens="eyelens"),
    "Girl3": dict(hair="hairPlum", main="lilac", trim="plum", iris="plum", style="ponytail", top="cap",
                  face="faceBone", lens_bone="eyelensBone", lens="eyelens"),
}


def character(pack, name, spec, boy=False):
    """The node tree and rest table of one character."""
    rig = Rig(pack, "Armatures/" + name)
    main_bone = "MainBone" if boy else "MainCenterBone"
    face_bone = spec["face"]
    hair = c(spec["hair"])
    mb = (0, 0)

    back = []
    if spec["style"] == "long":
        back.append(rig.part("hairBack", long_hair(hair), (-92, 80, 92, 242), (0, 230), mb))
    elif spec["style"] == "ponytail":
        back.append(rig.part("hairBack", ponytail(hair, spec["trim"]), (30, 124, 102, 262), (48, 246), mb))

    if boy:
        lower = rig.part("legs", legs("ocean", trousers="caramel"), (-44, -5, 44, 64), (0, 0), mb)
        torso = rig.part("body", shirt(spec["main"]), (-42, 46, 42, 150), (0, 50), mb)
    else:
        lower = rig.part("legs", legs(spec["trim"]), (-36, -5, 36, 56), (0, 0), mb)
        torso = rig.part("body", dress(spec["main"], spec["trim"]), (-76, 20, 76, 152), (0, 26), mb)

    arms = []
    for side, nm in ((-1, "armL"), (1, "armR")):
        extra = []
        arm_body = arm(side, spec["trim"] if not boy else spec["main"])
        box = (-64, 66, -12, 152) if side < 0 else (12, 66, 64, 152)
        sh = (side * SHOULDER_DX, SHOULDER_Y - 4)
        corner = (box[0], box[1])  # a sprite's children sit in its picture's space
        if side > 0 and spec.get("holds") == "purse":
            extra.append(rig.part("purse", purse(), (26, 50, 70, 104), (48, 84), corner))
        if side > 0 and spec.get("holds") == "posy":
            # Her own left arm is the one on the viewer's right; the posy waits hidden in its hand.
            posy_part = rig.part("flower", posy(), (22, 54, 70, 132), (46, 80), corner, visible=False)
            chain = node("leftArmDown", [posy_part])
            extra.append(node("leftArmTop", [node("leftArmCenter", [chain])]))
        if side < 0 and spec.get("holds") == "perfume":
            extra.append(rig.part("perfume", perfume(), (-64, 70, -30, 114), (-47, 84), corner, opacity=0))
            extra.append(rig.part("spray", puff(), (-88, 98, -30, 140), (-70, 120), corner, opacity=0))
        arms.append(rig.part(nm, arm_body, box, sh, mb, children=extra or None))

    fb = NECK
    lens_node = node(spec["lens_bone"], [rig.part(spec["lens"], lens(spec["iris"]), (-36, 183, 36, 209),
                                                  LENS_AT, LENS_AT)],
                     position=[LENS_AT[0] - fb[0], LENS_AT[1] - fb[1]])
    top = []
    if spec["top"] == "crown":
        top.append(rig.part("crown", crown(), (-30, 250, 30, 294), (0, 256), fb))
    elif spec["top"] == "tiara":
        top.append(rig.part("tiara", tiara(), (-40, 250, 40, 288), (0, 262), fb))
    elif spec["top"] == "cap":
        top.append(rig.part("cap", cap(), (-62, 232, 82, 306), (0, 252), fb))
    style = "short" if boy else spec["style"]
    face_children = [
        rig.part("hairCap", hair_cap(hair, style), (-84, 124, 84, 280), (0, 206), fb),
        rig.part("head", head(), (-66, 134, 66, 266), HEAD, fb),
        lens_node,
        rig.part("eyeShut", lids(), (-45, 174, 45, 218), (0, EYE_Y), fb, opacity=0),
        rig.part("lips", mouth(), (-14, 152, 14, 174), (0, 164), fb),
        rig.part("hair", bangs(hair, style), (-72, 190, 72, 278), (0, 240), fb),
    ] + top
    face = node(face_bone, face_children, position=list(fb))
    bone = node(main_bone, back + [lower, torso] + arms + [face], position=[0, 0])
    return node("root", [bone]), main_bone, face_bone


def rest_table(main_bone, face_bone, extra=()):
    r = {
        (main_bone, "rotation"): 0,
        (main_bone + "/body", "scale"): [1, 1],
        (main_bone + "/" + face_bone, "y"): NECK[1],
        (main_bone + "/" + face_bone, "rotation"): 0,
        (main_bone + "/armL", "rotation"): 0,
        (main_bone + "/armR", "rotation"): 0,
        (face_bone + "/lips", "scale"): [1, 1],
        (face_bone + "/eyeShut", "opacity"): 0,
    }
    for t, v in extra:
        r[t] = v
    return r


def breathing(mb, fb, length, blink_at=None):
    """Breathing in and out, a slow sway and hands swinging with the breath."""
    cycles = max(1, round(length / 110))
    step = length / (2.0 * cycles)
    body, head_y, arm_l, arm_r = [], [], [], []
    for i in range(1, 2 * cycles):
        up = i % 2 == 1
        f = round(i * step)
        body.append((f, [1.02, 1.035] if up else [1, 1]))
        head_y.append((f, NECK[1] + (3 if up else 0)))
        arm_l.append((f, -4 if up else 0))
        arm_r.append((f, 4 if up else 0))
    moves = {
        (mb + "/body", "scale"): body,
        (mb + "/" + fb, "y"): head_y,
        (mb + "/armL", "rotation"): arm_l,
        (mb + "/armR", "rotation"): arm_r,
        (mb, "rotation"): [(round(length * 0.25), 1.5), (round(length * 0.75), -1.5)],
    }
    if blink_at is not None:
        moves[(fb + "/eyeShut", "opacity")] = blink(blink_at)
    return moves


def talking(fb, length, start=10):
    keys = []
    f = start
    while f + 16 < length - 10:
        keys += [(f, [1.1, 0.5]), (f + 8, [1, 1.25])]
        f += 16
    return {(fb + "/lips", "scale"): keys + [(length - 10, [1, 1])]}


def head_tilt(mb, fb, length, amp=5):
    return {(mb + "/" + fb, "rotation"): wave(length, 90, amp)}


def dance(mb, fb, length, tail=None):
    """Swaying side to side with both arms waving over the head to the music box's tune; it
    starts and ends in the rest pose, so it loops."""
    beat = length // 8
    sway, arm_l, arm_r, head = [], [], [], []
    for i in range(1, 8):
        s = 1 if i % 2 else -1
        f = i * beat
        sway.append((f, 7 * s))
        arm_l.append((f, 150 if s > 0 else 120))
        arm_r.append((f, -120 if s > 0 else -150))
        head.append((f, -6 * s))
    moves = {(mb, "rotation"): sway, (mb + "/armL", "rotation"): arm_l, (mb + "/armR", "rotation"): arm_r,
             (mb + "/" + fb, "rotation"): head,
             (mb + "/body", "scale"): [(f, [1.04, 0.97] if i % 2 else [1, 1]) for i, (f, _) in enumerate(sway)],
             (fb + "/eyeShut", "opacity"): blink(length // 2)}
    if tail:
        moves[tail] = [(f, -10 * v / 7) for f, v in sway]
    return moves


def merge(*parts):
    out = {}
    for p in parts:
        out.update(p)
    return out


def girl1(pack):
    spec = dict(GIRLS["Girl1"], holds="purse")
    root, mb, fb = character(pack, "Girl1", spec)
    hair = (mb + "/hairBack", "rotation")
    tl = Timeline(rest_table(mb, fb, [(hair, 0)]))
    tl.add("BreatAnimation", 60, breathing(mb, fb, 60, blink_at=40))
    tl.add("lipsAndHair", 180, merge(talking(fb, 180), {hair: wave(180, 60, 3)},
                                     head_tilt(mb, fb, 180, 4)))
    # swings her purse up and down, pleased with it
    tl.add("ParseAnimation", 240, merge(breathing(mb, fb, 240, blink_at=150), {
        (mb + "/armR", "rotation"): [(20, -50, "backOut"), (60, -38), (90, -55), (120, -40), (150, -52),
                                     (190, -40), (225, 0)],
        (mb + "/" + fb, "rotation"): [(30, -6), (190, -6), (225, 0)],
        hair: [(30, 3), (120, -2), (200, 2)]}))
    return root, tl


def girl2(pack):
    root, mb, fb = character(pack, "Girl2", GIRLS["Girl2"])
    tl = Timeline(rest_table(mb, fb, [((mb, "y"), 0)]))
    tl.add("Breath", 240, breathing(mb, fb, 240, blink_at=120))
    tl.add("lipAndHead", 180, merge(talking(fb, 180), head_tilt(mb, fb, 180, 7)))
    # waves with both hands and hops
    arm_l = [(20, 60, "backOut"), (40, 40), (60, 60), (80, 40), (100, 60), (120, 40), (150, 0)]
    arm_r = [(f, -v, *e) for f, v, *e in arm_l]
    tl.add("MainAnimation", 240, {
        (mb + "/armL", "rotation"): arm_l, (mb + "/armR", "rotation"): arm_r,
        (mb, "y"): [(160, 0, "quadOut"), (175, 26, "quadIn"), (190, 0, "quadOut"), (202, 14, "quadIn"), (214, 0)],
        (mb + "/body", "scale"): [(160, [1.06, 0.94]), (172, [0.97, 1.04]), (190, [1.05, 0.95]), (210, [1, 1])],
        (fb + "/eyeShut", "opacity"): blink(126)})
    return root, tl


def girl3(pack, name):
    root, mb, fb = character(pack, name, dict(GIRLS["Girl3"], holds="posy"))
    tail = (mb + "/hairBack", "rotation")
    cap_y, cap_r = (fb + "/cap", "y"), (fb + "/cap", "rotation")
    cap_rest = 252 - NECK[1]
    tl = Timeline(rest_table(mb, fb, [(tail, 0), (cap_y, cap_rest), (cap_r, 0)]))
    tl.add("Breath", 240, merge(breathing(mb, fb, 240, blink_at=170), {tail: wave(240, 120, 2)}))
    tl.add("lipandHair", 240, merge(talking(fb, 240), {tail: wave(240, 50, 6)}, head_tilt(mb, fb, 240, 4)))
    # the cap hops off her head, spins once and lands again
    tl.add("CapAni", 180, {
        cap_y: [(20, cap_rest - 4, "quadOut"), (60, cap_rest + 90, "quadIn"), (100, cap_rest - 6, "quadOut"),
                (112, cap_rest + 4), (124, cap_rest)],
        cap_r: [(20, 0), (100, 360, "hold"), (101, 0), (112, -8), (124, 0)],
        (mb + "/armR", "rotation"): [(40, -120), (80, -120), (110, 0)],
        (mb + "/armL", "rotation"): [(110, 0), (125, 30), (145, 0)],
        (mb + "/" + fb, "rotation"): [(40, -6), (100, -6), (120, 0)],
        tail: [(100, 8), (130, -4), (160, 0)]})
    tl.add("girlDancing", 240, dance(mb, fb, 240, tail))
    return root, tl


def boy(pack):
    spec = dict(hair="hairBoy", main="ocean", trim="sky", iris="caramel", style="short", top=None,
                face="faceBone", lens_bone="lensBone", lens="lens", holds="perfume")
    root, mb, fb = character(pack, "Boy", spec, boy=True)
    perf, spray = (mb + "/armL/perfume", "opacity"), (mb + "/armL/spray", "opacity")
    spray_s = (mb + "/armL/spray", "scale")
    tl = Timeline(rest_table(mb, fb, [(perf, 0), (spray, 0), (spray_s, 1)]))
    tl.add("Breath", 180, breathing(mb, fb, 180, blink_at=130))
    tl.add("lipAndEye", 120, merge(talking(fb, 120), {(fb + "/eyeShut", "opacity"): blink(30) + blink(70)}))
    # lifts a perfume bottle and gives a little spray
    tl.add("PerfumAni", 180, {
        perf: [(10, 0), (24, 255), (150, 255), (165, 0)],
        (mb + "/armL", "rotation"): [(10, 0), (40, 110, "backOut"), (130, 110), (165, 0)],
        spray: [(60, 0), (64, 255), (100, 255), (116, 0)],
        spray_s: [(60, 0.4, "backOut"), (76, 1.1), (100, 1.3), (116, 1.4)],
        (mb + "/" + fb, "rotation"): [(40, 5), (130, 5), (160, 0)],
        (fb + "/eyeShut", "opacity"): [(66, 0), (70, 255), (100, 255), (104, 0)]})
    tl.add("RightHand", 120, {
        (mb + "/armR", "rotation"): [(12, -130, "backOut"), (30, -105), (46, -130), (62, -105), (78, -130),
                                     (105, 0)],
        (mb + "/" + fb, "rotation"): [(20, -4), (90, -4), (110, 0)]})
    tl.add("Dancing", 240, dance(mb, fb, 240))
    return root, tl


def emit(pack, name, root_tl):
    root, tl = root_tl
    anims, tracks = tl.build()
    pack.json("Armatures/%s.csb" % name, layout(root, anims, tracks))


def build(pack):
    emit(pack, "Girl1", girl1(pack))
    emit(pack, "Girl2", girl2(pack))
    emit(pack, "Girl3MainMenu", girl3(pack, "Girl3"))
    emit(pack, "Girl3", girl3(pack, "Girl3"))
    emit(pack, "Boy", boy(pack))

