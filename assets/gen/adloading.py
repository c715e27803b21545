"""The advertisement loading overlay: background, text panel, studio badge, title, bar."""

import random

from .common import H, OUTLINE, W, circle, ellipse, group, heart_path, path, raised, rect, star, svg, text
from .layout import emitter

PANEL_W, PANEL_H = 520, 260
BAR_W, BAR_H = 600, 40
BADGE_W, BADGE_H = 260, 64


def cloud(x, y, s):
    return group([ellipse(x, y, 60 * s, 26 * s, fill="cloud"), circle(x - 22 * s, y - 14 * s, 26 * s, fill="cloud"),
                  circle(x + 18 * s, y - 22 * s, 32 * s, fill="cloud")], extra='opacity="0.9"')


def background():
    rnd = random.Random(11)
    body = [rect(0, 0, W, H, fill="lilac"),
            circle(W / 2, H * 0.45, 420, fill="blush", extra='opacity="0.55"'),
            circle(W / 2, H * 0.45, 300, fill="cream", extra='opacity="0.35"')]
    for _ in range(26):
        x, y = rnd.uniform(20, W - 20), rnd.uniform(20, H - 20)
        body.append(star(x, y, rnd.uniform(6, 13), 3, "cloud") if rnd.random() < 0.5
                    else circle(x, y, rnd.uniform(3, 7), fill="cloud", extra='opacity="0.7"'))
    body += [cloud(110, 560, 1.1), cloud(840, 90, 1.3), cloud(860, 540, 0.8), cloud(90, 130, 0.9)]
    body.append(path("M0,600 Q240,560 480,600 Q720,640 960,600 V640 H0 Z", fill="mint"))
    return svg(W, H, body)


def panel():
    body = [raised(6, 4, PANEL_W - 12, PANEL_H - 14, 40, "cream", drop=6),
            rect(20, 18, PANEL_W - 40, PANEL_H - 42, 28, stroke="rose", width=4,
                 extra='stroke-dasharray="2 12"')]
    for x, y in ((34, 30), (PANEL_W - 34, 30), (34, PANEL_H - 40), (PANEL_W - 34, PANEL_H - 40)):
        body.append(path(heart_path(x, y, 9), fill="rose", stroke=OUTLINE, width=2))
    return svg(PANEL_W, PANEL_H, body)


def badge():
    w, h = BADGE_W, BADGE_H
    sun = [circle(34, 32, 19, fill="sunflower", stroke=OUTLINE, width=3),
           path("M26,30 Q28,26 30,30 M38,30 Q40,26 42,30", stroke=OUTLINE, width=2.5),
           path("M27,37 Q34,43 41,37", stroke=OUTLINE, width=2.5)]
    body = [rect(3, 6, w - 6, h - 9, (h - 9) / 2, fill=OUTLINE),
            rect(3, 3, w - 6, h - 9, (h - 9) / 2, fill="sky", stroke=OUTLINE, width=3)]
    body += sun
    body.append(text(152, 40, "Dawnmeadow", 22, "cloud", stroke=OUTLINE, width=5))
    return svg(w, h, body)


def title():
    w, h = 400, 96
    return svg(w, h, [
        text(w / 2, 70, "Loading...", 62, OUTLINE, stroke=OUTLINE, width=22),
        text(w / 2, 66, "Loading...", 62, "berry", stroke="cloud", width=10),
        text(w / 2, 66, "Loading...", 62, "berry"),
    ])


def strip():
    r = BAR_H / 2 - 2
    return svg(BAR_W, BAR_H, [
        rect(2, 2, BAR_W - 4, BAR_H - 4, r, fill="cloud", stroke=OUTLINE, width=4, extra='fill-opacity="0.2"'),
        rect(20, 9, BAR_W - 40, 5, 2.5, fill="cloud", extra='opacity="0.6"'),
    ])


def bar():
    r = BAR_H / 2 - 6
    stripes = "".join("M%d,0 L%d,0 L%d,%d L%d,%d Z " % (x, x + 16, x - 4, BAR_H, x - 20, BAR_H)
                      for x in range(0, BAR_W + 40, 36))
    return svg(BAR_W, BAR_H, [
        '<clipPath id="in"><rect x="6" y="6" width="%d" height="%d" rx="%g"/></clipPath>' % (BAR_W - 12, BAR_H - 12, r),
        group([rect(0, 0, BAR_W, BAR_H, fill="berry"), path(stripes, fill="rose")],
              extra='clip-path="url(#in)"'),
    ])


def build(pack):
    pack.png("Adloading/bg.png", background(), W, H)
    pack.png("Adloading/textBg.png", panel(), PANEL_W, PANEL_H)
    pack.png("Adloading/pub.png", badge(), BADGE_W, BADGE_H)
    pack.png("Adloading/title.png", title(), 400, 96)
    pack.png("Adloading/strip.png", strip(), BAR_W, BAR_H)
    pack.png("Adloading/bar.png", bar(), BAR_W, BAR_H)
    pack.json("Adloading/title.plist", emitter(
        "particles/sparkle.png", maxParticles=30, duration=-1, emissionRate=12,
        life=1.6, lifeVar=0.4, speed=14, speedVar=8, angle=90, angleVar=30,
        gravity=[0, 6], positionVar=[250, 120],
        startSize=22, startSizeVar=8, endSize=4, endSizeVar=2,
        startColor=[255, 205, 70, 255], startColorVar=[0, 25, 50, 0],
        endColor=[255, 190, 220, 0], endColorVar=[0, 0, 0, 0],
        spin=0, spinVar=60, blend="alpha"))
