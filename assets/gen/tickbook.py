"""The to-do book "Book1.csb": an open notebook whose right page ("book") shows the scene's
task, and the "TickAni" animation that pops a big green tick onto it."""

from .common import (OUTLINE, circle, ellipse, group, heart_path, outlined, path, rect, star,
                     stroke_line, svg)
from .layout import animation, key, layout, node, sprite, track

COVER_W, COVER_H = 210, 140
PAGE_W, PAGE_H = 94, 120
TICK_W, TICK_H = 84, 74
# The book is drawn at this scale and this far below the point the game puts it at, so that it
# stays under the hands and the things near the bottom of the screen (the pack check sees to it).
SCALE = 0.68
DROP = 25


def scaled(w, h, body):
    """A picture drawn in w x h units, rendered at the book's scale: (svg, width, height)."""
    sw, sh = round(w * SCALE), round(h * SCALE)
    return svg(sw, sh, [group(body, "scale(%g)" % SCALE)]), sw, sh


# Task pictures, each drawn in a 60 x 60 box.

def broom():
    return [
        path("M41,4 L27,34", stroke=OUTLINE, width=8), path("M41,4 L27,34", stroke="caramel", width=4.5),
        path("M18,32 L36,38 L34,42 Q30,58 8,56 Q10,40 18,32 Z", fill="butter", stroke=OUTLINE, width=3),
        path("M14,48 L21,40 M20,53 L27,42", stroke="sunflower", width=2.5),
        rect(19, 30, 18, 8, 3, fill="rose", stroke=OUTLINE, width=2.5, extra='transform="rotate(22 28 34)"'),
    ]


def burger():
    return [
        path("M8,28 Q8,8 30,8 Q52,8 52,28 Z", fill="sunflower", stroke=OUTLINE, width=3),
        circle(22, 17, 1.6, fill="cloud"), circle(31, 14, 1.6, fill="cloud"), circle(39, 19, 1.6, fill="cloud"),
        path("M6,30 Q12,25 18,30 Q24,25 30,30 Q36,25 42,30 Q48,25 54,30 L54,33 L6,33 Z",
             fill="leaf", stroke=OUTLINE, width=2.5),
        path("M9,33 L51,33 L44,40 L38,34 Z", fill="butter", stroke=OUTLINE, width=2.5),
        rect(8, 36, 44, 9, 4.5, fill="caramel", stroke=OUTLINE, width=3),
        path("M8,47 H52 Q52,56 42,56 H18 Q8,56 8,47 Z", fill="sunflower", stroke=OUTLINE, width=3),
    ]


def towel():
    return [
        rect(8, 30, 44, 12, 5, fill="sky", stroke=OUTLINE, width=3),
        rect(12, 42, 40, 12, 5, fill="rose", stroke=OUTLINE, width=3),
        rect(10, 18, 38, 12, 5, fill="mint", stroke=OUTLINE, width=3),
        path("M16,24 H42 M16,36 H46 M18,48 H46", stroke="cloud", width=2, extra='opacity="0.8"'),
        circle(46, 10, 6, fill="blush", stroke=OUTLINE, width=2.5), circle(46, 10, 2.2, fill="sunflower"),
    ]


def basin():
    return [
        path("M14,8 Q18,4 22,8 L23,22 Q18,26 13,22 Z", fill="skin", stroke=OUTLINE, width=2.5),
        path("M24,12 Q28,8 31,12 L31,24 L24,24 Z", fill="skin", stroke=OUTLINE, width=2.5),
        path("M4,30 H56 Q54,54 30,54 Q6,54 4,30 Z", fill="sky", stroke=OUTLINE, width=3),
        path("M8,33 Q16,29 22,33 Q30,37 38,33 Q46,29 52,33", stroke="ocean", width=2.5),
        circle(44, 22, 4, fill="cloud", stroke="ocean", width=1.8),
        circle(51, 15, 2.8, fill="cloud", stroke="ocean", width=1.5),
        ellipse(30, 30, 26, 4, stroke=OUTLINE, width=3),
    ]


def polish():
    return [
        rect(22, 4, 16, 22, 4, fill="plum", stroke=OUTLINE, width=3),
        path("M14,30 Q14,24 22,24 H38 Q46,24 46,30 V48 Q46,56 38,56 H22 Q14,56 14,48 Z",
             fill="berry", stroke=OUTLINE, width=3),
        rect(19, 30, 6, 18, 3, fill="cloud", extra='opacity="0.55"'),
    ]


def plate_note():
    return [
        ellipse(26, 38, 22, 14, fill="cloud", stroke=OUTLINE, width=3),
        ellipse(26, 38, 13, 7.5, fill="butter", stroke=OUTLINE, width=2),
        circle(22, 37, 3, fill="cherry"), circle(30, 39, 3, fill="leaf"),
        path("M46,24 V6 L56,4 V20", stroke=OUTLINE, width=3),
        ellipse(43, 24, 5, 4, fill="plum", stroke=OUTLINE, width=2.5),
        ellipse(53, 20, 5, 4, fill="plum", stroke=OUTLINE, width=2.5),
    ]


def ring():
    return [
        circle(30, 38, 17, stroke=OUTLINE, width=11), circle(30, 38, 17, stroke="sunflower", width=6),
        path("M20,10 H40 L46,17 L30,30 L14,17 Z", fill="sky", stroke=OUTLINE, width=3),
        path("M20,10 L26,17 L30,10 L34,17 L40,10 M14,17 H46", stroke=OUTLINE, width=1.8),
        path("M24,14 L27,12", stroke="cloud", width=2),
    ]


def bag():
    return [
        path("M20,22 Q20,8 30,8 Q40,8 40,22", stroke=OUTLINE, width=7),
        path("M20,22 Q20,8 30,8 Q40,8 40,22", stroke="caramel", width=3.5),
        path("M8,22 H52 L48,54 H12 Z", fill="apricot", stroke=OUTLINE, width=3),
        rect(8, 20, 44, 10, 4, fill="rose", stroke=OUTLINE, width=3),
        circle(30, 38, 5, fill="butter", stroke=OUTLINE, width=2.5),
    ]


def toys():
    return [
        circle(24, 34, 20, fill="cloud", stroke=OUTLINE, width=3),
        path("M24,14 Q12,34 24,54 Q10,50 5,34 Q10,18 24,14 Z", fill="cherry"),
        path("M24,14 Q36,34 24,54 Q38,50 43,34 Q38,18 24,14 Z", fill="ocean"),
        circle(24, 34, 20, stroke=OUTLINE, width=3), circle(24, 34, 4, fill="sunflower", stroke=OUTLINE, width=2),
        rect(40, 38, 17, 17, 3, fill="leaf", stroke=OUTLINE, width=3),
        star(48.5, 46.5, 6, 2.8, "butter"),
    ]


TASKS = {1: broom, 3: burger, 4: towel, 5: basin, 6: polish, 7: plate_note, 8: ring, 9: bag, 10: toys}


def paper(x, y, w, h):
    lines = [path("M%g,%g H%g" % (x + 8, yy, x + w - 8), stroke="sky", width=1.5)
             for yy in range(int(y + 22), int(y + h - 6), 14)]
    return [rect(x, y, w, h, 7, fill="paper", stroke=OUTLINE, width=3)] + lines


def page(task):
    """The right page: a picture of the task inside a round badge, ready to be ticked."""
    body = paper(1.5, 1.5, PAGE_W - 3, PAGE_H - 3)
    body.append(path(heart_path(16, 14, 6), fill="rose", stroke=OUTLINE, width=1.5))
    body.append(path("M28,14 H78", stroke="caramel", width=3))
    body.append(circle(PAGE_W / 2, 66, 36, fill="blush", stroke=OUTLINE, width=2.5))
    body.append(group(task(), "translate(%g,%g) scale(1.05)" % (PAGE_W / 2 - 31.5, 66 - 31.5)))
    return scaled(PAGE_W, PAGE_H, body)


def cover():
    w, h = COVER_W, COVER_H
    body = [rect(2, 6, w - 4, h - 8, 14, fill="berry", stroke=OUTLINE, width=3)]
    body += paper(8, 12, 95, 120)
    for i in range(3):  # a checklist: two done, one to do
        y = 36 + i * 28
        body.append(rect(18, y, 16, 16, 4, fill="cloud", stroke=OUTLINE, width=2.5))
        body.append(path("M40,%g H92" % (y + 8), stroke="stone", width=4))
        if i < 2:
            body.append(path("M21,%g L26,%g L33,%g" % (y + 8, y + 13, y + 3), stroke="leaf", width=3))
    for i in range(6):  # spiral rings between the pages
        y = 22 + i * 19
        body.append(path("M98,%g Q106,%g 114,%g" % (y, y - 8, y), stroke=OUTLINE, width=6))
        body.append(path("M98,%g Q106,%g 114,%g" % (y, y - 8, y), stroke="stone", width=3))
    return scaled(w, h, body)


def tick():
    return scaled(TICK_W, TICK_H, [stroke_line([(10, 40), (32, 62), (74, 12)], "leaf", 14, outline_width=22),
                                   path("M14,40 L32,57", stroke="mint", width=4, extra='opacity="0.7"')])


def book_layout():
    page_x = (111 + PAGE_W / 2 - COVER_W / 2) * SCALE
    page_y = (COVER_H / 2 - (12 + PAGE_H / 2)) * SCALE - DROP
    root = node("root", [
        sprite("cover", "TickBook/cover.png", [0, -DROP]),
        sprite("book", "TickBook/1.png", [page_x, page_y], z=1),
        sprite("tick", "TickBook/tick.png", [page_x + 4 * SCALE, page_y - 6 * SCALE], z=2, scale=0, visible=False),
    ])
    tracks = [
        track("tick", "visible", [key(0, False), key(1, True)]),
        track("tick", "scale", [key(0, 0), key(1, 0.2, "backOut"), key(16, 1.35, "sineInOut"),
                                key(26, 0.95, "sineInOut"), key(34, 1.0)]),
        track("tick", "rotation", [key(0, -20), key(1, -20, "backOut"), key(16, 6, "sineInOut"), key(34, 0)]),
        track("book", "scale", [key(0, 1), key(12, 1, "sineInOut"), key(20, 1.08, "sineInOut"), key(30, 1)]),
    ]
    return layout(root, [animation("TickAni", 0, 40)], tracks)


def build(pack):
    # Their outlines run along the pictures' edges.
    pack.png("TickBook/cover.png", *cover(), inset=2)
    pack.png("TickBook/tick.png", *tick(), inset=2)
    for n, task in TASKS.items():
        pack.png("TickBook/%d.png" % n, *page(task), inset=2)
    pack.json("Book1.csb", book_layout())
