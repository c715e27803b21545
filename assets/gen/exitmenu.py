"""The exit dialogs "exitMenu.csb" and "exitMenuLand.csb" (with rate-us and two app tiles),
sliding in from the top with "exitIn" and out again with "exitOut"."""

from .common import (OUTLINE, circle, heart_path, lettering, outlined, path, raised, rect, round_button, star,
                     stroke_line, svg, text)
from .layout import animation, key, layout, node, sprite, track

BUTTON = 104
TILE = 200
OUT_Y = 320 + 640  # the panel's centre when it is out of view, above the screen
IN_Y = 320


def panel(w, h):
    body = [raised(6, 4, w - 12, h - 16, 44, "cream", drop=8),
            rect(22, 20, w - 44, h - 48, 30, stroke="rose", width=4, extra='stroke-dasharray="2 12"')]
    for x, y in ((40, 38), (w - 40, 38), (40, h - 48), (w - 40, h - 48)):
        body.append(path(heart_path(x, y, 10), fill="rose", stroke=OUTLINE, width=2))
    return svg(w, h, body)


def question(w):
    return svg(w, 90, lettering(w / 2, 62, "Leave the game?", 48, "berry"))


def tick_icon():
    return [stroke_line([(20, 52), (42, 74), (82, 28)], "cloud", 16, outline_width=26)]


def cross_icon():
    lines = ("M26,26 L74,74", "M74,26 L26,74")
    return ([path(d, stroke=OUTLINE, width=26) for d in lines] +
            [path(d, stroke="cloud", width=16) for d in lines])


def rate_icon():
    return [outlined([star(50, 53, 44, 20, "cloud", "cloud", 8)], 5),
            star(50, 53, 22, 10, "sunflower")]


def app_tile(n):
    """Stands in for a tile of the exit picture until the download has replaced it."""
    colours = ["sky", "mint", "blush", "lilac"]
    s = TILE
    body = [raised(4, 4, s - 8, s - 10, 40, colours[n % 4]),
            circle(s / 2, s / 2 - 8, 54, fill="cloud", stroke=OUTLINE, width=4)]
    if n == 0:
        body.append(star(s / 2, s / 2 - 6, 40, 18, "sunflower", OUTLINE, 3.5))
    else:
        body.append(path(heart_path(s / 2, s / 2 - 6, 34), fill="rose", stroke=OUTLINE, width=3.5))
    body.append(rect(44, s - 52, s - 88, 26, 13, fill="leaf", stroke=OUTLINE, width=3))
    body.append(text(s / 2, s - 33, "PLAY", 18, "cloud", stroke=OUTLINE, width=4))
    return svg(s, s, body)


def dialog(children):
    shade = sprite("shade", "black.png", [480, 320], scale=[9.8, 10.2], opacity=0)
    text_node = node("text", children, position=[480, OUT_Y], z=1)
    root = node("root", [shade, text_node], size=[960, 640])
    tracks = [
        track("text", "position", [key(0, [480, OUT_Y], "backOut"), key(24, [480, IN_Y]),
                                   key(40, [480, IN_Y], "backIn"), key(60, [480, OUT_Y])]),
        track("shade", "opacity", [key(0, 0), key(18, 130), key(40, 130), key(60, 0)]),
    ]
    return layout(root, [animation("exitIn", 0, 24), animation("exitOut", 40, 60)], tracks)


def small_dialog():
    return dialog([
        sprite("panel", "exitMenu/panel.png", [0, 0]),
        sprite("question", "exitMenu/question.png", [0, 80], z=1),
        sprite("no", "exitMenu/no.png", [-120, -62], z=1),
        sprite("yes", "exitMenu/yes.png", [120, -62], z=1),
    ])


def land_dialog():
    return dialog([
        sprite("panel", "exitMenu/panelLand.png", [0, 0]),
        sprite("question", "exitMenu/question.png", [0, 212], z=1),
        sprite("exitAd_0", "exitMenu/tile0.png", [-108, 30], scale=0.9, z=1),
        sprite("exitAd_1", "exitMenu/tile1.png", [108, 30], scale=0.9, z=1),
        sprite("no", "exitMenu/no.png", [-190, -170], z=1),
        sprite("rateus", "exitMenu/rateus.png", [0, -170], z=1),
        sprite("yes", "exitMenu/yes.png", [190, -170], z=1),
    ])


def build(pack):
    pack.png("exitMenu/panel.png", panel(580, 330), 580, 330)
    pack.png("exitMenu/panelLand.png", panel(600, 560), 600, 560)
    pack.png("exitMenu/question.png", question(540), 540, 90)
    pack.png("exitMenu/yes.png", round_button(BUTTON, "leaf", tick_icon()), BUTTON, BUTTON)
    pack.png("exitMenu/no.png", round_button(BUTTON, "cherry", cross_icon()), BUTTON, BUTTON)
    pack.png("exitMenu/rateus.png", round_button(BUTTON, "sunflower", rate_icon()), BUTTON, BUTTON)
    pack.png("exitMenu/tile0.png", app_tile(0), TILE, TILE)
    pack.png("exitMenu/tile1.png", app_tile(1), TILE, TILE)
    pack.json("exitMenu.csb", small_dialog())
    pack.json("exitMenuLand.csb", land_dialog())
