"""Assets every mini-game scene shares: buttons, photo frame, hint hand, particles, sounds; and
the timeline helpers every scene generator uses: tracks by keys, pulses and wiggles, and the
check that a layout's timeline leaves the game's nodes alone, loops without a jump and shows
at each pause frame the state its step needs."""

import math
import random

from . import audio
from .common import (OUTLINE, c, circle, ellipse, group, heart_path, outlined, path, polyline, rect,
                     round_button, star, star_points, stroke_line, svg)
from .layout import emitter

# Round buttons, in pixels (design points). The scenes set them 70 points apart (sound
# and next at 850 and 920), so they must stay narrower than that and inside the edge.
BUTTON = 68
# Two scenes put a button's centre 30 points from the right edge (the camera in calling a
# friend, next in packing): the drawing keeps 2 points clear of it; the touch box stays BUTTON.
BUTTON_INSET = 4.5
ICON_STROKE = 5  # in the 100 x 100 icon box


# ---- timeline tracks and their checks --------------------------------------------------------

def keys(*ks):
    out = []
    for k in ks:
        d = {"frame": k[0], "value": k[1]}
        if len(k) > 2:
            d["ease"] = k[2]
        out.append(d)
    return out


def tr(node_path, prop, *ks):
    return {"node": node_path, "property": prop, "keys": keys(*ks)}


def pulse(start, end, big=1.16, base=1):
    """Two soft beats inside a loop range, back to the base value at both ends. An item that
    asks for a touch keeps the default: a child does not see a beat much under 15% at a glance."""
    n = end - start
    return [(start, base, "sineInOut"), (start + n // 4, big, "sineInOut"), (start + n // 2, base, "sineInOut"),
            (start + 3 * n // 4, base + (big - base) * 0.7, "sineInOut"), (end, base)]


def wiggle(start, end, amp, base=0):
    n = end - start
    return [(start, base, "sineInOut"), (start + n // 4, base + amp, "sineInOut"),
            (start + 3 * n // 4, base - amp, "sineInOut"), (end, base)]


def slide(node_path, come, go, away):
    """A card's position track: it overshoots in from `away` to the origin over the frames
    `come` (start, end) and back out to `away` over `go`."""
    return tr(node_path, "position", (come[0], away, "backOut"), (come[1], [0, 0]), (go[0], [0, 0], "backIn"),
              (go[1], away))


def value_at(t, frame):
    """A track's value at a frame; exact at keys and on flat stretches, which is all we ask."""
    ks = t["keys"]
    if frame <= ks[0]["frame"]:
        return ks[0]["value"]
    for a, b in zip(ks, ks[1:]):
        if a["frame"] <= frame < b["frame"]:
            if isinstance(a["value"], bool) or a.get("ease") == "hold" or t["property"] in ("visible", "picture", "z"):
                return a["value"]
            u = (frame - a["frame"]) / float(b["frame"] - a["frame"])
            if isinstance(a["value"], list):
                return [x + (y - x) * u for x, y in zip(a["value"], b["value"])]
            return a["value"] + (b["value"] - a["value"]) * u
    return ks[-1]["value"]


def same(a, b):
    if isinstance(a, str) or isinstance(b, str):  # pictures
        return a == b
    a, b = (a if isinstance(a, list) else [a]), (b if isinstance(b, list) else [b])
    return len(a) == len(b) and all(abs(x - y) < 1e-6 for x, y in zip(a, b))


def check(name, doc, game_owned, states, looping=()):
    """Fails the build when a track fights the game, a loop jumps, or a pause frame is wrong.

    game_owned: (node, property) pairs the game sets, "*" for any property;
    states: (frame, node, property, value) that a pause frame must show, value a callable to
    test it instead; looping: prefixes of the animations that the game plays looping."""
    tl = doc["timeline"]
    by = {(t["node"], t["property"]): t for t in tl["tracks"]}
    problems = []
    for (n, prop) in by:
        head = n.split("/")[0]
        if (n, prop) in game_owned or (n, "*") in game_owned or (head + "/", "*") in game_owned and "/" in n:
            problems.append("track on %s.%s, which the game or the node's own timeline sets" % (n, prop))
    for a in tl["animations"]:
        for t in tl["tracks"]:
            if not same(value_at(t, a["start"]), value_at(t, a["end"])) and a["name"].startswith(tuple(looping)):
                problems.append("%s: %s.%s jumps when it loops" % (a["name"], t["node"], t["property"]))
    for frame, n, prop, want in states:
        t = by.get((n, prop))
        got = value_at(t, frame) if t else None
        if t is None or not (want(got) if callable(want) else same(got, want)):
            problems.append("frame %d: %s.%s is %r" % (frame, n, prop, got))
    if problems:
        raise ValueError(name + ": " + "; ".join(problems))


# ---- pictures ---------------------------------------------------------------------------------

def house_icon(base):
    shapes = [
        path("M14,52 L50,18 L86,52 Z", fill="cloud"),
        rect(25, 46, 50, 36, 5, fill="cloud"),
        rect(62, 22, 10, 20, 2, fill="cloud"),
    ]
    return [outlined(shapes, ICON_STROKE), rect(42, 58, 16, 24, 7, fill=base),
            rect(42, 58, 16, 24, 7, stroke=OUTLINE, width=3)]


def arrow_icon():
    return [outlined([path("M18,38 H52 V20 L86,50 L52,80 V62 H18 Z", fill="cloud")], ICON_STROKE)]


def camera_icon(base):
    shapes = [rect(14, 32, 72, 48, 12, fill="cloud"), rect(34, 22, 30, 18, 6, fill="cloud")]
    return [outlined(shapes, ICON_STROKE),
            circle(50, 56, 17, fill=base, stroke=OUTLINE, width=4),
            circle(50, 56, 8, fill="cloud", extra='opacity="0.8"'),
            circle(74, 42, 4, fill="sunflower", stroke=OUTLINE, width=2)]


def save_icon(base):
    return [outlined([path(heart_path(50, 52, 36), fill="cloud")], ICON_STROKE),
            path("M44,30 H56 V50 H66 L50,68 L34,50 H44 Z", fill=base, stroke=OUTLINE, width=3)]


def speaker_icon(on):
    body = [outlined([path("M14,38 H32 L54,18 V82 L32,62 H14 Z", fill="cloud")], ICON_STROKE)]
    if on:
        body.append(path("M64,36 Q74,50 64,64", stroke=OUTLINE, width=13))
        body.append(path("M64,36 Q74,50 64,64", stroke="cloud", width=7))
        body.append(path("M74,24 Q92,50 74,76", stroke=OUTLINE, width=13))
        body.append(path("M74,24 Q92,50 74,76", stroke="cloud", width=7))
    else:
        for a, b in (((64, 36), (88, 64)), ((88, 36), (64, 64))):
            body.append(stroke_line([a, b], "cherry", 9, outline_width=15))
    return body


def on_handle(w, h, head, handle_top, handle_w, details, hole_r, hole_up):
    """A tool on a caramel handle (a brush, a scrub): head and handle in one silhouette, the
    head's details on top and a hanging hole `hole_up` above the handle's end.
    head is the head's rectangle: x, y, width, height, corner radius, fill."""
    x, y, hw, hh, r, fill = head
    shapes = [rect(w / 2 - handle_w / 2, handle_top, handle_w, h - handle_top - 6, handle_w / 2, fill="caramel"),
              rect(x, y, hw, hh, r, fill=fill)]
    return svg(w, h, [outlined(shapes, 3)] + details +
               [circle(w / 2, h - hole_up, hole_r, fill="cream", stroke=OUTLINE, width=2)])


def photo_frame():
    w, h, b = 960, 640, 34
    ring = ("M0,0 H%d V%d H0 Z M%d,%d V%d A26,26 0 0 0 %d,%d H%d A26,26 0 0 0 %d,%d V%d "
            "A26,26 0 0 0 %d,%d H%d A26,26 0 0 0 %d,%d Z" % (
                w, h, b, b + 26, h - b - 26, b + 26, h - b, w - b - 26, w - b, h - b - 26, b + 26,
                w - b - 26, b, b + 26, b, b + 26))
    body = [path(ring, fill="rose", extra='fill-rule="evenodd"')]
    # dotted trim along the border
    for x in range(40, w - 20, 44):
        body.append(circle(x, b / 2, 5, fill="blush"))
        body.append(circle(x + 22, h - b / 2, 5, fill="blush"))
    for y in range(62, h - 40, 44):
        body.append(circle(b / 2, y, 5, fill="blush"))
        body.append(circle(w - b / 2, y + 22, 5, fill="blush"))
    inner = "M" + ring.split(" M", 1)[1]
    body.append(path(inner, stroke="cloud", width=6))
    body.append(path(inner, stroke=OUTLINE, width=2.5))
    # corner hearts and stars
    for (x, y), kind in (((38, 38), "heart"), ((w - 38, 38), "star"), ((38, h - 38), "star"),
                         ((w - 38, h - 38), "heart")):
        body.append(circle(x, y, 30, fill="butter", stroke=OUTLINE, width=3))
        if kind == "heart":
            body.append(path(heart_path(x, y + 1, 16), fill="berry", stroke=OUTLINE, width=2.5))
        else:
            body.append(star(x, y + 1, 20, 9, "sunflower", OUTLINE, 2.5))
    return svg(w, h, body)


def pointing_hand():
    w, h = 64, 84
    shapes = [
        rect(15, 2, 34, 14, 5, fill="cloud"),              # sleeve cuff
        rect(10, 12, 44, 40, 16, fill="skin"),             # fist
        rect(25, 30, 15, 50, 7.5, fill="skin"),            # index finger pointing down
        ellipse(11, 34, 7, 11, fill="skin"),               # thumb
    ]
    body = [outlined(shapes, 3),
            rect(15, 2, 34, 14, 5, fill="cloud"), rect(17, 7, 30, 4, 2, fill="rose"),
            rect(15, 2, 34, 14, 5, stroke=OUTLINE, width=2.5),
            path("M41,34 Q47,38 52,34", stroke=OUTLINE, width=2.2),   # folded fingers
            path("M41,42 Q47,46 51,42", stroke=OUTLINE, width=2.2),
            path("M28,72 Q32.5,75 37,72", stroke="cheek", width=2.5),  # fingernail
            ]
    return svg(w, h, body)


def white_star():
    return svg(64, 64, [star(32, 34, 29, 13, "cloud", "cloud", 4)])


def white_sparkle():
    d = "M32,2 Q36,28 62,32 Q36,36 32,62 Q28,36 2,32 Q28,28 32,2 Z"
    return svg(64, 64, [circle(32, 32, 14, fill="cloud", extra='opacity="0.45"'), path(d, fill="cloud")])


def white_heart():
    return svg(64, 64, [path(heart_path(32, 31, 27), fill="cloud", stroke="cloud", width=3)])


def chime(notes, step=0.09, vol=0.5, decay=0.18):
    parts = [audio.tone(f, 0.5, vol, attack=0.003, decay=decay, harmonics=(1.0, 0.3, 0.1)) for f in notes]
    return audio.mix(*parts, offsets=[i * step for i in range(len(parts))])


def whoosh(seconds, seed, smooth, vol=0.5):
    n = audio.noise(seconds, vol, decay=10, seed=seed, smooth=smooth)
    m = len(n)
    return [v * math.sin(math.pi * i / m) for i, v in enumerate(n)]


def selection_sound():
    pop = audio.tone(480, 0.09, 0.7, attack=0.002, decay=0.03, sweep_to=1150, harmonics=(1.0, 0.25))
    tick = audio.noise(0.01, 0.3, decay=0.003, seed=7, smooth=0.5)
    return audio.to_wav(audio.mix(pop, tick))


def not_yet_sound():
    # Two low, soft notes falling a little: "not yet", without any alarm in it.
    parts = [audio.tone(f, 0.16, 0.22, attack=0.012, decay=0.07, harmonics=(1.0, 0.2)) for f in (440, 370)]
    return audio.to_wav(audio.mix(*parts, offsets=[0.0, 0.13]))


def camera_sound():
    click1 = audio.noise(0.05, 0.9, decay=0.008, seed=3, smooth=0.3)
    click2 = audio.noise(0.07, 0.8, decay=0.012, seed=4, smooth=0.55)
    whirr = audio.tone(170, 0.08, 0.15, attack=0.01, decay=0.05, harmonics=(1.0, 0.5, 0.3))
    return audio.to_wav(audio.mix(click1, whirr, click2, offsets=[0.0, 0.02, 0.09]))


EXPRESSIONS = ["Wow!", "Yay!", "Great!", "Super!", "Hooray!", "Nice!", "Amazing!", "Well done!", "Yippee!"]


def particles(pack):
    pack.png("particles/star.png", white_star(), 64, 64)
    pack.png("particles/sparkle.png", white_sparkle(), 64, 64)
    pack.png("particles/heart.png", white_heart(), 64, 64)
    pack.json("particles/explosion.plist", emitter(
        "particles/star.png", maxParticles=160, duration=0.25, emissionRate=640,
        life=1.1, lifeVar=0.3, speed=330, speedVar=110, angle=90, angleVar=180,
        gravity=[0, -380], positionVar=[20, 20],
        startSize=44, startSizeVar=14, endSize=14, endSizeVar=6,
        startColor=[250, 150, 120, 255], startColorVar=[5, 90, 110, 0],
        endColor=[250, 140, 190, 60], endColorVar=[5, 60, 60, 0],
        spin=0, spinVar=360, blend="alpha"))
    pack.json("particles/tinyExp.plist", emitter(
        "particles/sparkle.png", maxParticles=40, duration=-1, emissionRate=45,
        life=0.5, lifeVar=0.15, speed=60, speedVar=25, angle=90, angleVar=180,
        gravity=[0, -40], positionVar=[8, 8],
        startSize=26, startSizeVar=8, endSize=4, endSizeVar=2,
        startColor=[255, 200, 60, 255], startColorVar=[0, 30, 40, 0],
        endColor=[255, 170, 200, 0], endColorVar=[0, 0, 0, 0],
        spin=0, spinVar=90, blend="alpha"))
    pack.json("particles/dressExp.plist", emitter(
        "particles/heart.png", maxParticles=70, duration=0.35, emissionRate=200,
        life=1.0, lifeVar=0.25, speed=180, speedVar=60, angle=90, angleVar=70,
        gravity=[0, -160], positionVar=[30, 6],
        startSize=30, startSizeVar=10, endSize=10, endSizeVar=4,
        startColor=[235, 90, 140, 255], startColorVar=[20, 40, 40, 0],
        endColor=[255, 210, 230, 0], endColorVar=[0, 0, 0, 0],
        spin=0, spinVar=40, blend="alpha"))


def build(pack):
    for name, base, icon in (("home.png", "ocean", house_icon(c("ocean"))), ("next.png", "leaf", arrow_icon()),
                             ("camera.png", "apricot", camera_icon(c("apricot"))),
                             ("save.png", "rose", save_icon(c("berry"))), ("soundOn.png", "plum", speaker_icon(True)),
                             ("soundOff.png", "stone", speaker_icon(False))):
        pack.png(name, round_button(BUTTON, base, icon), BUTTON, BUTTON, inset=BUTTON_INSET)
    pack.png("frame.png", photo_frame(), 960, 640)
    pack.png("hand-XS.png", pointing_hand(), 64, 84, inset=3)
    pack.png("black.png", svg(100, 64, [rect(0, 0, 100, 64, fill="#000000")]), 100, 64)
    # The camera's flash, stretched over the screen for a moment after a photo.
    pack.png("flash.png", svg(100, 64, [rect(0, 0, 100, 64, fill="cloud")]), 100, 64)
    particles(pack)
    pack.wav("sounds/selection.mp3", selection_sound())
    pack.wav("sounds/camera.mp3", camera_sound())
    pack.wav("sounds/not-yet.mp3", not_yet_sound())
    # Things put together (the packing's lunch box, the playing's puzzle): a rising shimmer.
    pack.wav("sounds/merged.mp3", audio.to_wav(chime([1046, 1318, 1568, 2093, 1568, 1318, 1046], 0.12, 0.35, 0.4)))
    for i, words in enumerate(EXPRESSIONS):
        pack.say("sounds/expressions/%d.mp3" % i, words)
