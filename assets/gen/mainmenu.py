"""The title screen: "MainMenu.csb" (garden stage with the four characters), "MainTitle.csb",
"MainPlay.csb", the advertisement panel "mainAd.csb", and the menu's music and sounds."""

import random

from . import audio
from .common import (H, OUTLINE, W, circle, ellipse, group, heart_path, lettering, outlined, path, raised, rect,
                     round_button, star, stroke_line, svg, text)
from .layout import animation, instance, key, layout, node, sprite, track

FEET_Y = 136
CHAR_SCALE = 0.85
SUBTITLE_H = 68
# Feet of the characters; all of them left of the play button, where the lens motion stays small.
PLACES = {"girl1": 112, "girl2": 272, "girl3": 432, "boy": 594}


def cloud(x, y, s):
    return group([ellipse(x, y, 60 * s, 24 * s, fill="cloud"), circle(x - 22 * s, y - 12 * s, 26 * s, fill="cloud"),
                  circle(x + 18 * s, y - 20 * s, 32 * s, fill="cloud")], extra='opacity="0.95"')


def castle(x, base):
    """A small pastel castle on the horizon."""
    body = []
    for tx, tw, th, roof in ((x - 95, 44, 150, "berry"), (x + 95, 44, 150, "berry"), (x - 40, 50, 200, "plum"),
                             (x + 40, 50, 200, "plum")):
        body.append(rect(tx - tw / 2, base - th, tw, th, 6, fill="blush", stroke=OUTLINE, width=3))
        body.append(path("M%g,%g L%g,%g L%g,%g Z" % (tx - tw / 2 - 8, base - th + 4, tx, base - th - 50,
                                                      tx + tw / 2 + 8, base - th + 4), fill=roof, stroke=OUTLINE, width=3))
        body.append(rect(tx - 8, base - th + 30, 16, 22, 8, fill="sky", stroke=OUTLINE, width=2.5))
    body.append(rect(x - 120, base - 90, 240, 90, 8, fill="cream", stroke=OUTLINE, width=3))
    body.append(path("M%g,%g V%g A28,28 0 0 1 %g,%g V%g Z" % (x - 28, base, base - 46, x + 28, base - 46, base),
                     fill="caramel", stroke=OUTLINE, width=3))
    for tx in (x - 40, x + 40):
        body.append(path("M%g,%g V%g L%g,%g L%g,%g" % (tx, base - 250, base - 274, tx + 22, base - 266, tx, base - 258),
                         fill="sunflower", stroke=OUTLINE, width=2.5))
    return group(body, extra='opacity="0.9"')


def background():
    rnd = random.Random(3)
    body = [rect(0, 0, W, H, fill="sky"),
            circle(820, 110, 170, fill="cloud", extra='opacity="0.25"'),
            circle(820, 110, 64, fill="butter"), circle(820, 110, 48, fill="sunflower", extra='opacity="0.6"')]
    body += [cloud(140, 110, 1.0), cloud(560, 80, 0.8), cloud(330, 190, 0.6), cloud(700, 230, 0.5)]
    body.append(path("M0,360 Q200,300 420,350 Q640,400 960,330 V640 H0 Z", fill="mint"))
    body.append(castle(760, 360))
    body.append(path("M0,420 Q260,380 520,420 Q760,455 960,410 V640 H0 Z", fill="leaf", extra='opacity="0.55"'))
    for _ in range(40):  # little flowers in the grass
        x, y = rnd.uniform(10, W - 10), rnd.uniform(440, 630)
        colour = rnd.choice(["cloud", "butter", "blush"])
        body.append(circle(x, y, rnd.uniform(3, 5), fill=colour))
    return svg(W, H, body)


def stage():
    w, h = 760, 150
    body = [ellipse(w / 2, h - 22, w / 2 - 6, 20, fill=OUTLINE, extra='opacity="0.25"'),
            path("M14,56 Q14,40 40,40 H%g Q%g,40 %g,56 V%g Q%g,%g %g,%g H40 Q14,%g 14,%g Z" % (
                w - 40, w - 14, w - 14, h - 46, w - 14, h - 26, w - 40, h - 26, h - 26, h - 46),
                fill="caramel", stroke=OUTLINE, width=4),
            ellipse(w / 2, 46, w / 2 - 16, 30, fill="peach", stroke=OUTLINE, width=4),
            ellipse(w / 2, 46, w / 2 - 60, 18, stroke="cloud", width=3, extra='opacity="0.5"')]
    for i in range(9):
        x = 50 + i * (w - 100) / 8
        body.append(path(heart_path(x, 100, 9), fill="rose", stroke=OUTLINE, width=2))
    return svg(w, h, body)


def grid_icon():
    shapes = [rect(16, 16, 30, 30, 9, fill="cloud"), rect(54, 16, 30, 30, 9, fill="cloud"),
              rect(16, 54, 30, 30, 9, fill="cloud"), rect(54, 54, 30, 30, 9, fill="cloud")]
    return [outlined(shapes, 5), star(69, 69, 10, 4.5, "sunflower"), path(heart_path(31, 31, 9), fill="rose")]


def play_icon():
    return [outlined([path("M34,18 Q30,16 30,22 V78 Q30,84 36,82 L82,54 Q86,50 82,46 Z", fill="cloud")], 5)]


def title_text():
    return svg(680, 120, lettering(340, 84, "Dawnmeadow", 78, "berry"))


def title_back():
    w, h = 660, 150
    body = [path("M30,50 L90,40 L90,120 L30,130 L56,86 Z", fill="plum", stroke=OUTLINE, width=4),
            path("M%g,50 L%g,40 L%g,120 L%g,130 L%g,86 Z" % (w - 30, w - 90, w - 90, w - 30, w - 56),
                 fill="plum", stroke=OUTLINE, width=4),
            path("M70,30 Q330,0 %g,30 L%g,112 Q330,84 70,112 Z" % (w - 70, w - 70), fill="blush",
                 stroke=OUTLINE, width=4),
            path("M92,42 Q330,14 %g,42" % (w - 92), stroke="cloud", width=4, extra='opacity="0.6"')]
    for x in (110, w - 110):
        body.append(star(x, 74, 14, 6, "sunflower", OUTLINE, 2.5))
    return svg(w, h, body)


def subtitle():
    # Tall enough for the descender of "y" with its rings.
    return svg(360, SUBTITLE_H, lettering(180, 46, "A Princess Day", 36, "plum"))


def title_layout():
    root = node("root", [
        sprite("back", "MainMenu/titleBack.png", [0, -18], scale=0),
        sprite("text", "MainMenu/title.png", [0, 6], z=1, opacity=0, scale=0.3),
        sprite("sub", "MainMenu/subtitle.png", [0, -62], z=1, opacity=0),
        sprite("star1", "particles/sparkle.png", [-300, 30], z=2, scale=0, color=[255, 220, 90]),
        sprite("star2", "particles/sparkle.png", [305, -20], z=2, scale=0, color=[255, 200, 230]),
    ])
    tracks = [
        # "TextBackCpming" 0-40: the ribbon; "TextComing" 50-100: the letters; "AnimateText" 110-230 loops
        track("back", "scale", [key(0, 0, "backOut"), key(30, 1.0), key(230, 1.0)]),
        track("back", "rotation", [key(0, -8, "sineOut"), key(40, 0)]),
        track("text", "opacity", [key(0, 0), key(50, 0, "sineOut"), key(64, 255)]),
        track("text", "scale", [key(0, 0.3), key(50, 0.3, "backOut"), key(80, 1.0), key(110, 1.0, "sineInOut"),
                                key(140, 1.06, "sineInOut"), key(170, 1.0, "sineInOut"), key(200, 1.04, "sineInOut"),
                                key(230, 1.0)]),
        track("text", "rotation", [key(0, 0), key(110, 0, "sineInOut"), key(150, -2, "sineInOut"),
                                   key(190, 2, "sineInOut"), key(230, 0)]),
        track("sub", "opacity", [key(0, 0), key(76, 0, "sineOut"), key(96, 255)]),
        track("star1", "scale", [key(0, 0), key(80, 0, "backOut"), key(100, 1.0), key(110, 1.0, "sineInOut"),
                                 key(150, 0.4, "sineInOut"), key(190, 1.1, "sineInOut"), key(230, 1.0)]),
        track("star2", "scale", [key(0, 0), key(86, 0, "backOut"), key(104, 0.9), key(110, 1.0, "sineInOut"),
                                 key(170, 0.3, "sineInOut"), key(230, 1.0)]),
        track("star1", "rotation", [key(0, 0), key(110, 0), key(230, 360)]),
        track("star2", "rotation", [key(0, 0), key(110, 0), key(230, -360)]),
    ]
    return layout(root, [animation("TextBackCpming", 0, 40), animation("TextComing", 50, 100),
                         animation("AnimateText", 110, 230)], tracks)


PLAY = 170


def play_layout():
    root = node("root", [sprite("button", "MainMenu/play.png", [PLAY / 2 + 10, PLAY / 2 + 10])],
                size=[PLAY + 20, PLAY + 20], anchor=[0.5, 0.5])
    tracks = [
        track("button", "scale", [key(0, [1, 1], "sineInOut"), key(20, [1.1, 0.92], "sineInOut"),
                                  key(40, [0.95, 1.06], "sineInOut"), key(60, [1.04, 0.97], "sineInOut"),
                                  key(80, [1, 1]), key(110, [1, 1])]),
        track("button", "rotation", [key(0, 0), key(80, 0, "sineInOut"), key(90, -6, "sineInOut"),
                                     key(100, 6, "sineInOut"), key(110, 0)]),
    ]
    return layout(root, [animation("Play", 0, 110)], tracks)


def menu_layout():
    kids = [sprite("bg", "MainMenu/bg.png", [480, 320]),
            sprite("stage", "MainMenu/stage.png", [400, FEET_Y - 50], z=1)]
    for i, (name, file) in enumerate((("girl1", "Girl1.csb"), ("girl2", "Girl2.csb"),
                                      ("girl3", "Girl3MainMenu.csb"), ("boy", "Boy.csb"))):
        kids.append(instance(name, file, [PLACES[name], FEET_Y + (8 if i % 2 else 0)], scale=CHAR_SCALE, z=2))
    kids += [instance("title", "MainTitle.csb", [480, 548], scale=0.9, z=3),
             instance("play", "MainPlay.csb", [815, 230], z=3),
             sprite("moregames", "MainMenu/moregames.png", [250, 56], z=4, scale=0)]
    root = node("root", kids, size=[W, H])
    tracks = [
        # "MoreFunComing" 0-40 pops the more-games button up; "MoreFunAnimate" 50-170 wiggles it
        track("moregames", "scale", [key(0, 0, "backOut"), key(30, 1.0), key(50, 1.0, "sineInOut"),
                                     key(70, 1.12, "sineInOut"), key(90, 1.0), key(170, 1.0)]),
        track("moregames", "rotation", [key(0, -90, "backOut"), key(30, 0), key(90, 0, "sineInOut"),
                                        key(105, -10, "sineInOut"), key(120, 10, "sineInOut"),
                                        key(135, -6, "sineInOut"), key(150, 0), key(170, 0)]),
        track("moregames", "y", [key(0, 20, "backOut"), key(30, 56), key(170, 56)]),
    ]
    return layout(root, [animation("MoreFunComing", 0, 40), animation("MoreFunAnimate", 50, 170)], tracks)


# ---- the advertisement panel ----------------------------------------------------------------

AD_W, AD_H = 600, 400  # the promotion picture's size (see gen/promo.py)
THUMB = 150


def ad_placeholder():
    body = [raised(6, 6, AD_W - 12, AD_H - 18, 44, "cream", drop=8, width=5)]
    body += lettering(AD_W / 2, 140, "More fun!", 64, "berry")
    for i, col in enumerate(("rose", "sunflower", "leaf", "ocean")):
        body.append(path(heart_path(165 + i * 90, 250, 30), fill=col, stroke=OUTLINE, width=3.5))
    return svg(AD_W, AD_H, body)


def close_button():
    s = 64
    lines = ("M32,32 L68,68", "M68,32 L32,68")
    icon = [path(d, stroke=OUTLINE, width=24) for d in lines] + [path(d, stroke="cloud", width=14) for d in lines]
    return round_button(s, "cherry", icon)


def thumb_placeholder():
    s = THUMB
    return svg(s, s, [rect(4, 4, s - 8, s - 8, 30, fill="butter", stroke=OUTLINE, width=4),
                      star(s / 2, s / 2, 44, 20, "sunflower", OUTLINE, 3.5)])


def new_apps_frame():
    """A ring around the 150 x 150 tile with a "NEW" ribbon; its centre sits at (75.9, 85.76)
    of the tile, as the panel places it."""
    w, h = 180, 200
    x0, y0 = 14.1, 35.76  # the tile's top left corner in this picture
    # the middle is cut out so the tile shows through
    body = ['<mask id="m"><rect width="%d" height="%d" fill="white"/>'
            '<rect x="%g" y="%g" width="%d" height="%d" rx="24" fill="black"/></mask>' % (w, h, x0 + 3, y0 + 3,
                                                                                        THUMB - 6, THUMB - 6),
            group([rect(x0 - 8, y0 - 8, THUMB + 16, THUMB + 16, 34, fill="rose", stroke=OUTLINE, width=4),
                   rect(x0 + 3, y0 + 3, THUMB - 6, THUMB - 6, 24, stroke=OUTLINE, width=3)], extra='mask="url(#m)"')]
    body += [path("M30,10 H150 L140,26 L150,42 H30 L40,26 Z", fill="sunflower", stroke=OUTLINE, width=3.5),
             text(90, 36, "NEW", 24, "cloud", stroke=OUTLINE, width=5)]
    return svg(w, h, body)


def privacy_button():
    icon = [outlined([path("M50,12 L82,24 Q82,66 50,88 Q18,66 18,24 Z", fill="cloud")], 5),
            stroke_line([(36, 50), (46, 60), (66, 38)], "leaf", 7, outline_width=11)]
    return round_button(72, "ocean", icon)


def privacy_panel():
    w, h = 560, 360
    body = [raised(6, 4, w - 12, h - 16, 40, "cream", drop=8),
            rect(22, 20, w - 44, h - 48, 28, stroke="ocean", width=4, extra='stroke-dasharray="2 12"')]
    body += lettering(w / 2, 82, "Privacy Policy", 46, "ocean")
    body.append(text(w / 2, 150, "We care about you!", 24, "cocoa"))
    for x in (w / 2 - 150, w / 2 + 150):
        body.append(path(heart_path(x, 142, 10), fill="rose", stroke=OUTLINE, width=2))
    return svg(w, h, body)


def link_pill():
    w, h = 330, 56
    return svg(w, h, [rect(3, 6, w - 6, h - 8, (h - 8) / 2, fill=OUTLINE),
                      rect(3, 3, w - 6, h - 8, (h - 8) / 2, fill="sky", stroke=OUTLINE, width=3),
                      text(w / 2, 36, "Read our policy", 26, "ocean", stroke="cloud", width=5)])


def ok_button():
    w, h = 150, 70
    return svg(w, h, [raised(3, 3, w - 6, h - 10, 28, "leaf", drop=5, width=3.5),
                      rect(18, 10, w - 36, 8, 4, fill="cloud", extra='opacity="0.45"'),
                      text(w / 2, 46, "OK", 34, "cloud", stroke=OUTLINE, width=6)])


MODAL_OUT = -700


def ad_layout():
    ad = sprite("ad", "mainAd/ad.png", [480, 330], z=2, opacity=0, scale=0.3,
                children=[sprite("cross", "mainAd/close.png", [AD_W - 30, AD_H - 26])])
    thumb = sprite("newImg", "mainAd/thumb.png", [866, 520], z=1,
                   children=[sprite("newAppImages", "mainAd/newApps.png", [75.9, 85.76])])
    modal = node("modal", [
        sprite("shade", "black.png", [480, 320], scale=[9.8, 10.2], opacity=130),
        sprite("panel", "mainAd/privacy.png", [480, 320], z=1),
        sprite("cross", "mainAd/close.png", [736, 476], z=2),
        sprite("link", "mainAd/link.png", [480, 300], z=2),
        sprite("btnOk", "mainAd/ok.png", [480, 210], z=2),
    ], position=[0, MODAL_OUT], z=3)
    root = node("root", [
        sprite("adShade", "black.png", [480, 320], scale=[9.8, 10.2], opacity=0),
        ad, thumb,
        sprite("privacyBtn", "mainAd/privacy_btn.png", [52, 588], z=1),
        modal,
    ], size=[W, H])
    # "adIncoming" 0-30, "adOutGoing" 40-64, "policyInComing" 80-110, "policyOutGoing" 120-144;
    # one panel is in view at a time, the other rests out of view
    tracks = [
        track("ad", "opacity", [key(0, 0), key(14, 255), key(40, 255), key(64, 0), key(144, 0)]),
        track("ad", "scale", [key(0, 0.3, "backOut"), key(26, 1.0), key(40, 1.0, "backIn"), key(64, 0.3),
                              key(144, 0.3)]),
        track("adShade", "opacity", [key(0, 0), key(16, 140), key(40, 140), key(60, 0), key(144, 0)]),
        track("modal", "position", [key(0, [0, MODAL_OUT]), key(80, [0, MODAL_OUT], "backOut"), key(106, [0, 0]),
                                    key(110, [0, 0]), key(120, [0, 0], "backIn"), key(144, [0, MODAL_OUT])]),
    ]
    return layout(root, [animation("adIncoming", 0, 30), animation("adOutGoing", 40, 64),
                         animation("policyInComing", 80, 110), animation("policyOutGoing", 120, 144)], tracks)


# ---- sounds -----------------------------------------------------------------------------------

def music():
    """A gentle music-box waltz of 16 bars, about 13 s, that loops without a seam."""
    beat = 0.27
    # three melody notes a bar (semitones from C5) over the bar's chord root (from C3)
    bars = [(0, 4, 7), (12, 11, 7), (9, 5, 9), (7, 4, 0), (2, 5, 9), (7, 2, 11), (12, 7, 4), (2, 0, -1),
            (0, 4, 7), (12, 14, 12), (9, 12, 9), (7, 4, 7), (5, 9, 5), (2, 7, 11), (12, 7, 4), (0, 0, 0)]
    roots = [0, 0, 5, 0, 5, 7, 0, 7, 0, 0, 5, 0, 5, 7, 0, 0]
    parts, offs = [], []
    for bar, (notes, r) in enumerate(zip(bars, roots)):
        t0 = bar * 3 * beat
        for k, n in enumerate(notes):
            if bar == 15 and k > 0:
                break  # the last bar holds its note
            parts.append(audio.tone(523.25 * 2 ** (n / 12.0), 0.5, 0.32, attack=0.003, decay=0.22,
                                    harmonics=(1.0, 0.2, 0.1)))
            offs.append(t0 + k * beat)
        f = 130.81 * 2 ** (r / 12.0)
        parts.append(audio.tone(f, 0.7, 0.22, attack=0.01, decay=0.3, harmonics=(1.0, 0.4)))
        offs.append(t0)
        for k in (1, 2):
            for iv in (4, 7):
                parts.append(audio.tone(f * 2 * 2 ** (iv / 12.0), 0.22, 0.08, attack=0.01, decay=0.12))
                offs.append(t0 + k * beat)
    n = int(audio.RATE * 16 * 3 * beat)
    mixed = audio.mix(*parts, offsets=offs)
    out = mixed[:n] + [0.0] * max(0, n - len(mixed))
    for i, v in enumerate(mixed[n:]):  # tails wrap round to the start, so the loop has no seam
        out[i % n] += v
    return audio.to_wav(out)


def spray():
    hiss = audio.noise(0.55, 0.7, decay=0.25, seed=9, smooth=0.15)
    fade_in = [min(1.0, i / (audio.RATE * 0.03)) * v for i, v in enumerate(hiss)]
    click = audio.noise(0.02, 0.6, decay=0.004, seed=2, smooth=0.6)
    return audio.to_wav(audio.mix(click, fade_in, offsets=[0.0, 0.02]))


def build(pack):
    pack.png("MainMenu/bg.png", background(), W, H)
    pack.png("MainMenu/stage.png", stage(), 760, 150)
    pack.png("MainMenu/title.png", title_text(), 680, 120)
    pack.png("MainMenu/titleBack.png", title_back(), 660, 150)
    pack.png("MainMenu/subtitle.png", subtitle(), 360, SUBTITLE_H)
    pack.png("MainMenu/play.png", round_button(PLAY, "leaf", play_icon()), PLAY, PLAY)
    pack.png("MainMenu/moregames.png", round_button(88, "plum", grid_icon()), 88, 88)
    pack.json("MainMenu.csb", menu_layout())
    pack.json("MainTitle.csb", title_layout())
    pack.json("MainPlay.csb", play_layout())

    pack.png("mainAd/ad.png", ad_placeholder(), AD_W, AD_H)
    pack.png("mainAd/close.png", close_button(), 64, 64)
    pack.png("mainAd/thumb.png", thumb_placeholder(), THUMB, THUMB)
    pack.png("mainAd/newApps.png", new_apps_frame(), 180, 200)
    pack.png("mainAd/privacy_btn.png", privacy_button(), 72, 72)
    pack.png("mainAd/privacy.png", privacy_panel(), 560, 360)
    pack.png("mainAd/link.png", link_pill(), 330, 56)
    pack.png("mainAd/ok.png", ok_button(), 150, 70)
    pack.json("mainAd.csb", ad_layout())

    pack.wav("sounds/bg.mp3", music())
    pack.wav("sounds/boyspray.mp3", spray())
    pack.say("sounds/welcome1.mp3", "Welcome, princess! Let's play!")

