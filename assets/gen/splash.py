"""The maker's splash: "splashLandQV.csb" with the animated studio badge on a podium
("timeLineSN"), the podium burst and the jingle."""

import math
import random

from . import audio
from .common import H, OUTLINE, W, circle, ellipse, group, heart_path, lettering, path, rect, star, svg, text
from .layout import animation, emitter, key, layout, node, sprite, track

BADGE = 300
TITLE_W = 544  # the lettering's shadow needs room on the right
PODIUM_W, PODIUM_H = 420, 150


def background():
    rnd = random.Random(5)
    body = [rect(0, 0, W, H, fill="butter"),
            circle(W / 2, 330, 470, fill="cream", extra='opacity="0.7"'),
            circle(W / 2, 330, 330, fill="paper", extra='opacity="0.6"')]
    for i in range(16):  # soft sun rays behind the badge
        pts = [(480 + 900 * math.cos(math.radians(a)), 310 + 900 * math.sin(math.radians(a)))
               for a in (i * 22.5 - 4, i * 22.5 + 4)]
        body.append(path("M480,310 L%g,%g L%g,%g Z" % (pts[0] + pts[1]), fill="sunflower",
                         extra='opacity="0.13"'))
    for _ in range(22):
        x, y = rnd.uniform(30, W - 30), rnd.uniform(30, H - 180)
        body.append(star(x, y, rnd.uniform(7, 13), 3.5, "cloud") if rnd.random() < 0.6
                    else circle(x, y, rnd.uniform(3, 6), fill="cloud", extra='opacity="0.8"'))
    body.append(path("M0,560 Q240,520 480,555 Q720,590 960,545 V640 H0 Z", fill="mint"))
    body.append(path("M0,600 Q300,575 520,598 Q760,620 960,592 V640 H0 Z", fill="leaf", extra='opacity="0.45"'))
    return svg(W, H, body)


def badge():
    """A round studio badge: a smiling sun in a scalloped rosette with a ribbon name."""
    s = BADGE
    cx = cy = s / 2
    scallop = []
    for i in range(14):
        a = math.radians(i * 360 / 14)
        scallop.append(circle(cx + 112 * math.cos(a), cy - 14 + 112 * math.sin(a), 30, fill="rose"))
    body = [group(scallop, extra='stroke="%s" stroke-width="8"' % OUTLINE), group(scallop),
            circle(cx, cy - 14, 112, fill="rose"),
            circle(cx, cy - 14, 98, fill="cream", stroke=OUTLINE, width=4),
            circle(cx, cy - 14, 86, stroke="blush", width=5, extra='stroke-dasharray="3 11"')]
    # the sun
    sun_y = cy - 30
    for i in range(10):
        a = math.radians(i * 36)
        body.append(path("M%g,%g L%g,%g" % (cx + 46 * math.cos(a), sun_y + 46 * math.sin(a),
                                            cx + 62 * math.cos(a), sun_y + 62 * math.sin(a)),
                         stroke=OUTLINE, width=11))
        body.append(path("M%g,%g L%g,%g" % (cx + 46 * math.cos(a), sun_y + 46 * math.sin(a),
                                            cx + 62 * math.cos(a), sun_y + 62 * math.sin(a)),
                         stroke="sunflower", width=6))
    body += [circle(cx, sun_y, 40, fill="sunflower", stroke=OUTLINE, width=4),
             path("M%g,%g A34,34 0 0 1 %g,%g" % (cx - 26, sun_y - 14, cx - 4, sun_y - 32), stroke="cloud",
                  width=5, extra='opacity="0.5"'),
             ellipse(cx - 13, sun_y - 3, 4.5, 6, fill="ink"), ellipse(cx + 13, sun_y - 3, 4.5, 6, fill="ink"),
             circle(cx - 11.5, sun_y - 5, 1.6, fill="cloud"), circle(cx + 14.5, sun_y - 5, 1.6, fill="cloud"),
             circle(cx - 24, sun_y + 9, 6, fill="cheek", extra='opacity="0.8"'),
             circle(cx + 24, sun_y + 9, 6, fill="cheek", extra='opacity="0.8"'),
             path("M%g,%g Q%g,%g %g,%g" % (cx - 12, sun_y + 12, cx, sun_y + 24, cx + 12, sun_y + 12),
                  stroke=OUTLINE, width=3.5)]
    # the ribbon with the maker's name
    ry = cy + 62
    body += [path("M22,%g L58,%g L48,%g L58,%g L22,%g L34,%g Z" % (ry - 6, ry - 16, ry + 12, ry + 38, ry + 34, ry + 14),
                  fill="berry", stroke=OUTLINE, width=3.5),
             path("M278,%g L242,%g L252,%g L242,%g L278,%g L266,%g Z" % (ry - 6, ry - 16, ry + 12, ry + 38, ry + 34, ry + 14),
                  fill="berry", stroke=OUTLINE, width=3.5),
             rect(46, ry - 20, 208, 52, 18, fill="sky", stroke=OUTLINE, width=4),
             rect(58, ry - 14, 184, 7, 3.5, fill="cloud", extra='opacity="0.5"'),
             text(cx, ry + 15, "quenfy studio", 26, "cloud", stroke=OUTLINE, width=6)]
    for x, y in ((cx - 60, cy - 88), (cx + 62, cy - 80)):
        body.append(star(x, y, 10, 4.5, "butter", OUTLINE, 2))
    # The top scallops reach 10 px above the rosette's box: a little smaller and lower, the
    # whole rosette, outline and all, stays inside the picture.
    fit = "translate(%g,%g) scale(0.92) translate(%g,%g)" % (cx, cy, -cx, -(cy - 7))
    return svg(s, s, [group(body, fit)])


def podium():
    w, h = PODIUM_W, PODIUM_H
    body = [ellipse(w / 2, h - 20, w / 2 - 10, 16, fill=OUTLINE, extra='opacity="0.25"'),
            # lower step
            path("M20,70 H%g V%g Q%g,%g %g,%g H36 Q20,%g 20,%g Z" % (w - 20, h - 34, w - 20, h - 22, w - 36, h - 22, h - 22, h - 34),
                 fill="plum", stroke=OUTLINE, width=4),
            rect(12, 56, w - 24, 26, 13, fill="lilac", stroke=OUTLINE, width=4),
            # upper step
            path("M80,28 H%g V66 H80 Z" % (w - 80), fill="berry", stroke=OUTLINE, width=4),
            rect(70, 14, w - 140, 24, 12, fill="rose", stroke=OUTLINE, width=4),
            rect(84, 19, 80, 6, 3, fill="cloud", extra='opacity="0.5"')]
    for i in range(5):
        x = 60 + i * (w - 120) / 4
        body.append(star(x, 104, 11, 5, "sunflower", OUTLINE, 2.5))
    return svg(w, h, body)


def confetti_star(colour):
    return svg(44, 44, [star(22, 23, 19, 9, colour, OUTLINE, 3)])


def heart_pic(colour):
    return svg(44, 44, [path(heart_path(22, 22, 17), fill=colour, stroke=OUTLINE, width=3)])


def title():
    return svg(TITLE_W, 96, lettering(TITLE_W / 2, 70, "Dawnmeadow", 64, "berry"))


def jingle():
    """A bright rising arpeggio with a bell on top, about 1.6 s."""
    notes = [(523.25, 0.0), (659.25, 0.12), (783.99, 0.24), (1046.5, 0.38)]
    parts, offs = [], []
    for f, t in notes:
        parts.append(audio.tone(f, 0.5, 0.45, attack=0.004, decay=0.18, harmonics=(1.0, 0.35, 0.12)))
        offs.append(t)
    for f in (1046.5, 1318.5, 1568.0):  # final chord
        parts.append(audio.tone(f, 1.1, 0.3, attack=0.01, decay=0.45, harmonics=(1.0, 0.3)))
        offs.append(0.56)
    for i, f in enumerate((2093.0, 2637.0, 3136.0, 4186.0)):  # sparkle
        parts.append(audio.tone(f, 0.18, 0.12, attack=0.002, decay=0.05))
        offs.append(0.62 + i * 0.07)
    return audio.to_wav(audio.mix(*parts, offsets=offs))


def splash_layout():
    root = node("root", [
        sprite("bg", "Splash/bg.png", [480, 320]),
        sprite("podium", "Splash/podium.png", [480, 200], z=1),
        sprite("badge", "Splash/badge.png", [480, 392], z=2, scale=0),
        sprite("title", "Splash/title.png", [480, 80], z=3, opacity=0),
        sprite("star1", "Splash/star1.png", [250, 470], z=3, scale=0),
        sprite("star2", "Splash/star2.png", [715, 500], z=3, scale=0),
        sprite("heart1", "Splash/heart1.png", [300, 300], z=3, scale=0),
        sprite("heart2", "Splash/heart2.png", [665, 320], z=3, scale=0),
    ], size=[W, H])
    tracks = [
        track("podium", "position", [key(0, [480, -80], "backOut"), key(24, [480, 200])]),
        track("badge", "scale", [key(0, 0), key(18, 0, "backOut"), key(40, 1.12, "sineInOut"),
                                 key(52, 0.96, "sineInOut"), key(62, 1.0), key(100, 1.0, "sineInOut"),
                                 key(112, 1.05, "sineInOut"), key(124, 1.0)]),
        track("badge", "rotation", [key(0, -25), key(18, -25, "backOut"), key(44, 6, "sineInOut"),
                                    key(60, -3, "sineInOut"), key(72, 0)]),
        track("title", "opacity", [key(0, 0), key(56, 0, "sineOut"), key(76, 255)]),
        track("title", "position", [key(0, [480, 40]), key(56, [480, 40], "backOut"), key(80, [480, 80])]),
    ]
    for i, (n, at) in enumerate((("star1", 44), ("star2", 52), ("heart1", 60), ("heart2", 68))):
        tracks.append(track(n, "scale", [key(0, 0), key(at, 0, "backOut"), key(at + 16, 1.0)]))
        tracks.append(track(n, "rotation", [key(0, 0), key(at, -40, "sineOut"), key(at + 20, 0),
                                            key(130, 12 if i % 2 else -12)]))
    return layout(root, [animation("timeLineSN", 0, 130)], tracks)


def build(pack):
    pack.png("Splash/bg.png", background(), W, H)
    pack.png("Splash/badge.png", badge(), BADGE, BADGE)
    pack.png("Splash/podium.png", podium(), PODIUM_W, PODIUM_H)
    pack.png("Splash/title.png", title(), TITLE_W, 96)
    pack.png("Splash/star1.png", confetti_star("sunflower"), 44, 44)
    pack.png("Splash/star2.png", confetti_star("ocean"), 44, 44)
    pack.png("Splash/heart1.png", heart_pic("rose"), 44, 44)
    pack.png("Splash/heart2.png", heart_pic("plum"), 44, 44)
    pack.json("splashLandQV.csb", splash_layout())
    pack.json("particles/onPodium.plist", emitter(
        "particles/star.png", maxParticles=120, duration=0.3, emissionRate=400,
        life=1.4, lifeVar=0.3, speed=300, speedVar=90, angle=90, angleVar=55,
        gravity=[0, -330], positionVar=[150, 6],
        startSize=34, startSizeVar=12, endSize=12, endSizeVar=4,
        startColor=[250, 170, 120, 255], startColorVar=[5, 80, 120, 0],
        endColor=[250, 150, 200, 80], endColorVar=[5, 60, 50, 0],
        spin=0, spinVar=300, blend="alpha"))
    pack.wav("allPubSounds/quenfa.mp3", jingle())
