"""Pictures of the desktop runner's stand-in for the phone app's Java side: the placeholder
interstitial advertisement with its close button, and the banner along the top. They are
plainly advertisements ("AD"), drawn in the game's own style."""

import random

from .common import (H, OUTLINE, W, circle, ellipse, group, heart_path, lettering, path, raised, rect, round_button,
                     star, svg, text)
from .exitmenu import cross_icon

CARD_W, CARD_H = 560, 360
CLOSE = 72
BANNER_W, BANNER_H = 480, 90


def ad_badge(x, y, h):
    """The "AD" label: a sunflower pill with the letters in berry, its top left at (x, y)."""
    w = h * 1.9
    return [raised(x, y, w, h, h / 2, "sunflower", drop=3, width=3),
            rect(x + h * 0.3, y + h * 0.16, w - h * 0.6, h * 0.14, h * 0.07, fill="cloud", extra='opacity="0.5"'),
            *lettering(x + w / 2, y + h * 0.74, "AD", h * 0.62, "berry")]


def gift(cx, cy, s):
    """A wrapped present, the friendliest thing an advertisement could promise."""
    return [rect(cx - 60 * s, cy - 10 * s, 120 * s, 86 * s, 16 * s, fill="rose", stroke=OUTLINE, width=4),
            rect(cx - 70 * s, cy - 40 * s, 140 * s, 38 * s, 14 * s, fill="berry", stroke=OUTLINE, width=4),
            rect(cx - 11 * s, cy - 40 * s, 22 * s, 116 * s, 6 * s, fill="leaf", stroke=OUTLINE, width=3),
            path("M%g,%g C%g,%g %g,%g %g,%g Z" % (cx, cy - 40 * s, cx - 50 * s, cy - 90 * s, cx - 60 * s, cy - 30 * s,
                                                 cx, cy - 40 * s), fill="leaf", stroke=OUTLINE, width=3.5),
            path("M%g,%g C%g,%g %g,%g %g,%g Z" % (cx, cy - 40 * s, cx + 50 * s, cy - 90 * s, cx + 60 * s, cy - 30 * s,
                                                 cx, cy - 40 * s), fill="leaf", stroke=OUTLINE, width=3.5),
            circle(cx, cy - 40 * s, 9 * s, fill="fern", stroke=OUTLINE, width=3),
            path("M%g,%g Q%g,%g %g,%g" % (cx - 50 * s, cy - 32 * s, cx - 30 * s, cy - 36 * s, cx - 18 * s, cy - 33 * s),
                 stroke="cloud", width=4, extra='opacity="0.5"')]


def interstitial():
    rnd = random.Random(23)
    body = [rect(0, 0, W, H, fill="lilac"),
            circle(W / 2, H / 2, 400, fill="blush", extra='opacity="0.5"'),
            circle(W / 2, H / 2, 290, fill="cream", extra='opacity="0.35"')]
    for _ in range(30):
        x, y = rnd.uniform(24, W - 24), rnd.uniform(24, H - 24)
        if abs(x - W / 2) < CARD_W / 2 + 10 and abs(y - H / 2) < CARD_H / 2 + 10:
            continue
        kind = rnd.random()
        if kind < 0.45:
            body.append(star(x, y, rnd.uniform(7, 13), 3.2, "cloud"))
        elif kind < 0.7:
            body.append(path(heart_path(x, y, rnd.uniform(6, 10)), fill="rose", extra='opacity="0.6"'))
        else:
            body.append(circle(x, y, rnd.uniform(3, 7), fill="cloud", extra='opacity="0.7"'))
    x0, y0 = (W - CARD_W) / 2, (H - CARD_H) / 2
    body += [raised(x0, y0, CARD_W, CARD_H, 44, "paper", drop=8),
             rect(x0 + 16, y0 + 16, CARD_W - 32, CARD_H - 32, 32, stroke="plum", width=4,
                  extra='stroke-dasharray="2 12"')]
    body += ad_badge(W / 2 - 70 * 1.9 / 2, y0 + 30, 70)
    body += gift(W / 2, H / 2 + 44, 1.0)
    for x, y, r in ((W / 2 - 150, H / 2 - 40, 16), (W / 2 + 150, H / 2 - 70, 20), (W / 2 + 170, H / 2 + 70, 12),
                    (W / 2 - 170, H / 2 + 90, 13)):
        body.append(star(x, y, r, r * 0.45, "sunflower", OUTLINE, 2.5))
    body.append(text(W / 2, y0 + CARD_H - 30, "a message from our sponsor", 22, "plum"))
    return svg(W, H, body)


def banner():
    w, h = BANNER_W, BANNER_H
    body = [rect(6, 10, w - 12, h - 16, (h - 16) / 2, fill=OUTLINE),
            rect(6, 6, w - 12, h - 16, (h - 16) / 2, fill="cream", stroke=OUTLINE, width=3.5)]
    body += ad_badge(22, 21, 40)
    body += [group(gift(0, 0, 0.34), "translate(%g,%g)" % (w - 70, h / 2 + 2)),
             text(w / 2 + 20, h / 2 + 9, "your banner here", 24, "plum", stroke="cloud", width=5)]
    for x, y in ((w / 2 - 70, 22), (w / 2 + 110, h - 24)):
        body.append(star(x, y, 7, 3, "sunflower", OUTLINE, 1.8))
    return svg(w, h, body)


def build(pack):
    pack.png("JavaSide/interstitial.png", interstitial(), W, H)
    # The game's own round button, in the no button's red with its cross.
    pack.png("JavaSide/close.png", round_button(CLOSE, "cherry", cross_icon()), CLOSE, CLOSE)
    pack.png("JavaSide/banner.png", banner(), BANNER_W, BANNER_H)
