"""Packing: the princess's room "Packing.csb" with eight things to pack and the open bag
"PackingBag.csb", the calendar "packingCalendar.csb", the burger card "PackingMakingBurger.csb"
showing burger making's plate "MakingBurgerItem.csb" and tray "MakingBurgerGrid.csb", the pizza card
"PackingMakingPizza.csb", the lunch box and the scene's sounds.

The game drags the items, moves the boy, the princess and the baby, and shows or hides the
items, the bag and the closed bag, so no timeline touches those properties. It tests the
pizza toppings against the touch in layer space, and the burger pieces by their box carried
into the burger card's space, so both cards rest at (0, 0) in the root while in view."""

from . import audio, burgermaking
from .common import H, OUTLINE, W, Y, circle, ellipse, group, heart_path, lettering, outlined, path, rect, star, svg
from .layout import animation, instance, layout, node, sprite
from .roomcleaning import item_tracks, shade, window
from .shared import check, chime, pulse, slide, tr, whoosh, wiggle
from .wedding import card

P = "packing/"
OUT = [0, -720]

# Home places of the eight things (the game glides them back here) and their pictures' sizes.
ITEMS = [(98.31, 516.47), (184.98, 520.6), (78.5, 358.39), (189.27, 315.35), (393.01, 376.55),
         (51.24, 123.91), (393.92, 171.11), (880.69, 255.1)]
ITEM_SIZE = [(96, 70), (96, 60), (90, 76), (64, 104), (92, 92), (92, 62), (84, 84), (80, 100)]
PICK_FRAMES = [30, 65, 100, 135, 170, 205, 240, 275]
BAG = (627, 318)
BAG_SIZE = (236, 176)
LUNCH = (372, 374)
BOY_AT, GIRL_AT, BABY_AT = (1060, 96), (-200, 120), (-100, 226.61)

MAIN = {"item%d" % (i + 1): (f - 30, f) for i, f in enumerate(PICK_FRAMES)}
MAIN.update({"lunchBoxcoming": (290, 330), "RemoveburgerBg": (340, 370), "MakingPizzaComing": (380, 420),
             "RemovePizza": (430, 470)})

# The grid pauses at these frames as each burger piece is tapped, bottom bun first.
PIECE_FRAMES = [30, 65, 100, 135, 170, 205]
# The burger card shows burger making's own tray and plate, which pause at the same frames;
# the plate's pieces fly from the tray's slots, so the two keep burger making's offset.
PLATE_AT = (315, 290)
GRID_AT = (PLATE_AT[0] + burgermaking.GRID[0] - burgermaking.PLATE[0],
           PLATE_AT[1] + burgermaking.GRID[1] - burgermaking.PLATE[1])

# Pizza toppings: the hint before each pause frame, the drop after it.
TOPPING_STEPS = [(0, 30, 70), (70, 100, 140), (140, 170, 210), (210, 240, 280)]
TOPPING_START = [(610, 420), (760, 420), (610, 260), (760, 260)]
TOPPING_SLOT = [(290, 370), (370, 370), (290, 296), (370, 296)]
PIZZA_AT = (330, 334)


# ---- pictures ---------------------------------------------------------------------------------

def room():
    floor = 170
    body = [rect(0, 0, W, Y(floor), fill="cream")]
    for x in range(30, W, 80):
        for y in range(40, Y(floor) - 20, 80):
            body.append(star(x + (y // 80 % 2) * 40, y, 6, 2.6, "butter"))
    body += window(520, 40, 200, 150)
    body.append(rect(0, Y(floor), W, floor, fill="peach"))
    body.append(rect(-10, Y(floor) - 12, W + 20, 16, 6, fill="cloud", stroke=OUTLINE, width=3))
    body.append(ellipse(430, Y(110), 200, 48, fill="mint", stroke=OUTLINE, width=3))
    body.append(ellipse(430, Y(110), 180, 36, stroke="leaf", width=4, extra='stroke-dasharray="2 12"'))
    # the shelf on the left: two boards for the top four things, on a back panel so it reads
    # as one piece of furniture
    body.append(outlined([rect(20, Y(560), 248, 96, 10, fill="peach"), rect(20, Y(560), 126, 254, 10, fill="peach")],
                         1.5))
    body += [rect(16, Y(560), 256, 14, 6, fill="caramel", stroke=OUTLINE, width=3),
             rect(24, Y(478), 240, 16, 6, fill="caramel", stroke=OUTLINE, width=3),
             rect(24, Y(318), 110, 16, 6, fill="caramel", stroke=OUTLINE, width=3),
             rect(20, Y(560), 12, 250, 5, fill="caramel", stroke=OUTLINE, width=3),
             rect(140, Y(478), 10, 168, 5, fill="caramel", stroke=OUTLINE, width=3)]
    # the stool under the bottle, the table, the bench under the bag and the chair
    body += [rect(150, Y(262), 80, 16, 7, fill="apricot", stroke=OUTLINE, width=3),
             rect(162, Y(246), 12, 96, 5, fill="caramel", stroke=OUTLINE, width=3),
             rect(206, Y(246), 12, 96, 5, fill="caramel", stroke=OUTLINE, width=3)]
    body += [rect(296, Y(336), 196, 20, 8, fill="caramel", stroke=OUTLINE, width=3.5),
             rect(310, Y(316), 14, 150, 6, fill="caramel", stroke=OUTLINE, width=3),
             rect(464, Y(316), 14, 150, 6, fill="caramel", stroke=OUTLINE, width=3)]
    body += [rect(498, Y(236), 264, 24, 10, fill="lilac", stroke=OUTLINE, width=3.5),
             rect(512, Y(212), 16, 60, 6, fill="plum", stroke=OUTLINE, width=3),
             rect(732, Y(212), 16, 60, 6, fill="plum", stroke=OUTLINE, width=3)]
    body += [rect(816, Y(360), 16, 170, 7, fill="rose", stroke=OUTLINE, width=3),
             rect(816, Y(205), 128, 20, 8, fill="rose", stroke=OUTLINE, width=3.5),
             rect(826, Y(185), 14, 70, 6, fill="berry", stroke=OUTLINE, width=3),
             rect(920, Y(185), 14, 70, 6, fill="berry", stroke=OUTLINE, width=3)]
    return svg(W, H, body)


def sun_hat():
    return [ellipse(48, 50, 44, 14, fill="sunflower", stroke=OUTLINE, width=3.5),
            path("M24,48 Q24,12 48,12 Q72,12 72,48 Z", fill="sunflower", stroke=OUTLINE, width=3.5),
            path("M25,40 Q48,48 71,40 L71,48 Q48,56 25,48 Z", fill="rose", stroke=OUTLINE, width=2.5),
            path(heart_path(68, 40, 7), fill="berry", stroke=OUTLINE, width=2)]


def sunglasses():
    return [path("M10,18 H86", stroke=OUTLINE, width=7), path("M10,18 H86", stroke="berry", width=3),
            path("M12,18 Q12,48 30,48 Q44,48 44,18 Z", fill="ink", stroke=OUTLINE, width=3),
            path("M52,18 Q52,48 66,48 Q84,48 84,18 Z", fill="ink", stroke=OUTLINE, width=3),
            path("M20,24 L28,30", stroke="cloud", width=3), path("M60,24 L68,30", stroke="cloud", width=3)]


def tshirt():
    return [path("M28,8 L10,20 L18,34 L26,30 V70 H64 V30 L72,34 L80,20 L62,8 Q45,20 28,8 Z",
                 fill="ocean", stroke=OUTLINE, width=3.5),
            star(45, 42, 12, 5, "sunflower", OUTLINE, 2)]


def bottle():
    return [rect(22, 4, 20, 14, 5, fill="leaf", stroke=OUTLINE, width=3),
            rect(10, 16, 44, 84, 16, fill="sky", stroke=OUTLINE, width=3.5),
            rect(10, 46, 44, 24, 4, fill="cloud", stroke=OUTLINE, width=2.5),
            path("M18,26 V40", stroke="cloud", width=4, extra='opacity="0.6"')]


def teddy():
    return [circle(22, 22, 14, fill="caramel", stroke=OUTLINE, width=3), circle(70, 22, 14, fill="caramel",
                                                                          stroke=OUTLINE, width=3),
            ellipse(46, 68, 30, 22, fill="caramel", stroke=OUTLINE, width=3.5),
            circle(46, 40, 28, fill="caramel", stroke=OUTLINE, width=3.5),
            ellipse(46, 50, 12, 9, fill="peach", stroke=OUTLINE, width=2),
            circle(36, 36, 3.5, fill="ink"), circle(56, 36, 3.5, fill="ink"), circle(46, 47, 3.5, fill="ink"),
            path(heart_path(46, 70, 8), fill="rose", stroke=OUTLINE, width=2)]


def sandals():
    body = []
    for x in (4, 48):
        body += [ellipse(x + 20, 38, 19, 21, fill="apricot", stroke=OUTLINE, width=3),
                 path("M%g,30 Q%g,14 %g,30" % (x + 6, x + 20, x + 34), stroke=OUTLINE, width=7),
                 path("M%g,30 Q%g,14 %g,30" % (x + 6, x + 20, x + 34), stroke="rose", width=3.5),
                 circle(x + 20, 22, 4, fill="sunflower", stroke=OUTLINE, width=2)]
    return body


def ball():
    return [circle(42, 42, 38, fill="cloud", stroke=OUTLINE, width=3.5),
            path("M42,4 Q22,42 42,80 Q8,74 4,42 Q8,10 42,4 Z", fill="cherry"),
            path("M42,4 Q62,42 42,80 Q76,74 80,42 Q76,10 42,4 Z", fill="ocean"),
            circle(42, 42, 38, stroke=OUTLINE, width=3.5), circle(42, 42, 7, fill="sunflower", stroke=OUTLINE, width=2.5)]


def book():
    return [rect(8, 6, 64, 88, 10, fill="berry", stroke=OUTLINE, width=3.5),
            rect(16, 6, 56, 88, 8, fill="rose", stroke=OUTLINE, width=3),
            path(heart_path(44, 40, 12), fill="cloud", stroke=OUTLINE, width=2),
            path("M26,68 H62 M26,78 H54", stroke="cloud", width=4)]


ITEM_DRAW = [sun_hat, sunglasses, tshirt, bottle, teddy, sandals, ball, book]


def item_picture(i):
    w, h = ITEM_SIZE[i]
    body = ITEM_DRAW[i]()
    bw, bh = {0: (96, 64), 1: (96, 52), 2: (90, 76), 3: (64, 104), 4: (92, 92), 5: (92, 62), 6: (84, 84),
              7: (80, 100)}[i]
    # a little smaller than its box, so no outline touches the picture's edge
    return svg(w, h, [group(body, "translate(%g,%g) scale(0.92) translate(%g,%g)" % (w / 2, h / 2, -bw / 2, -bh / 2))])


def bag_back():
    w, h = BAG_SIZE
    return svg(w, 60, [ellipse(w / 2, 32, w / 2 - 10, 24, fill="berry", stroke=OUTLINE, width=4),
                       ellipse(w / 2, 34, w / 2 - 26, 14, fill=OUTLINE, extra='opacity="0.6"')])


def bag_front(closed=False):
    w, h = BAG_SIZE
    body = []
    if closed:
        body += [path("M70,40 Q70,12 118,12 Q166,12 166,40", stroke=OUTLINE, width=14),
                 path("M70,40 Q70,12 118,12 Q166,12 166,40", stroke="caramel", width=8)]
    body += [path("M10,40 H%g L%g,%g Q%g,%g %g,%g H40 Q20,%g 18,%g Z" % (
        w - 10, w - 18, h - 24, w - 20, h - 4, w - 40, h - 4, h - 4, h - 24), fill="rose", stroke=OUTLINE, width=4),
        rect(54, 86, w - 108, 56, 18, fill="blush", stroke=OUTLINE, width=3),
        path(heart_path(w / 2, 112, 12), fill="berry", stroke=OUTLINE, width=2.5)]
    if closed:
        body += [rect(8, 30, w - 16, 24, 10, fill="berry", stroke=OUTLINE, width=4),
                 path("M24,42 H%g" % (w - 24), stroke="cloud", width=3, extra='stroke-dasharray="6 6"'),
                 circle(w - 40, 42, 8, fill="sunflower", stroke=OUTLINE, width=2.5)]
    else:
        body.append(path("M10,40 H%g" % (w - 10), stroke="berry", width=6))
    return svg(w, h, body)


LUNCH_SIZE = (170, 104)


def lunch_box():
    w, h = LUNCH_SIZE
    return svg(w, h, [rect(6, 30, w - 12, h - 36, 18, fill="leaf", stroke=OUTLINE, width=4),
                      rect(16, 38, w - 32, h - 58, 12, fill="mint", stroke=OUTLINE, width=2.5),
                      path("M58,32 Q58,12 85,12 Q112,12 112,32", stroke=OUTLINE, width=10),
                      path("M58,32 Q58,12 85,12 Q112,12 112,32", stroke="sunflower", width=4.5),
                      star(w / 2, h - 16, 8, 3.5, "sunflower", OUTLINE, 2)])


def mini_burger():
    return svg(56, 46, [path("M6,22 Q6,4 28,4 Q50,4 50,22 Z", fill="sunflower", stroke=OUTLINE, width=2.5),
                        rect(4, 22, 48, 7, 3, fill="leaf", stroke=OUTLINE, width=2),
                        rect(6, 28, 44, 7, 3, fill="caramel", stroke=OUTLINE, width=2),
                        path("M6,34 H50 Q50,42 42,42 H14 Q6,42 6,34 Z", fill="sunflower", stroke=OUTLINE, width=2.5)])


def pizza_slice():
    return svg(56, 50, [path("M6,9 Q28,3 50,9 L28,46 Z", fill="butter", stroke=OUTLINE, width=2.5),
                        path("M6,9 Q28,3 50,9", stroke="caramel", width=6),
                        circle(24, 18, 4, fill="cherry"), circle(34, 24, 3.5, fill="cherry"),
                        circle(28, 32, 3, fill="leaf")])


def pizza_base():
    return svg(200, 200, [circle(100, 100, 94, fill="caramel", stroke=OUTLINE, width=4),
                          circle(100, 100, 78, fill="cherry", stroke=OUTLINE, width=2.5),
                          circle(100, 100, 70, fill="butter", extra='opacity="0.9"')])


def topping(kind):
    body = []
    spots = [(24, 24), (62, 22), (42, 48), (22, 66), (64, 64)]
    for x, y in spots:
        if kind == 0:  # pepperoni
            body += [circle(x, y, 13, fill="cherry", stroke=OUTLINE, width=2.5), circle(x - 4, y - 3, 2.5, fill="blush")]
        elif kind == 1:  # mushrooms
            body += [path("M%g,%g Q%g,%g %g,%g Z" % (x - 13, y + 2, x, y - 20, x + 13, y + 2), fill="stone",
                          stroke=OUTLINE, width=2.5),
                     rect(x - 5, y, 10, 12, 4, fill="cream", stroke=OUTLINE, width=2.5)]
        elif kind == 2:  # green peppers
            body += [circle(x, y, 11, stroke=OUTLINE, width=8), circle(x, y, 11, stroke="leaf", width=4)]
        else:  # olives
            body += [circle(x, y, 9, fill="ink", stroke=OUTLINE, width=2.5), circle(x, y, 3.5, fill="plum")]
    return svg(88, 88, body)


def bowl():
    return svg(120, 70, [path("M6,20 H114 Q110,64 60,64 Q10,64 6,20 Z", fill="sky", stroke=OUTLINE, width=3.5),
                         ellipse(60, 20, 54, 12, fill="cloud", stroke=OUTLINE, width=3),
                         path("M30,44 Q60,54 90,44", stroke="cloud", width=4, extra='opacity="0.6"')])


def calendar_card():
    w, h = 380, 400
    body = [rect(8, 28, w - 16, h - 36, 34, fill=OUTLINE, extra='transform="translate(0,5)"'),
            rect(8, 28, w - 16, h - 36, 34, fill="paper", stroke=OUTLINE, width=4),
            path("M8,120 V62 Q8,28 42,28 H%g Q%g,28 %g,62 V120 Z" % (w - 42, w - 8, w - 8), fill="berry",
                 stroke=OUTLINE, width=4)]
    for x in (90, w - 90):
        body += [rect(x - 9, 6, 18, 44, 9, fill="stone", stroke=OUTLINE, width=3)]
    for r in range(4):
        for col in range(5):
            x, y = 52 + col * 69, 160 + r * 58
            body.append(rect(x - 24, y - 18, 48, 40, 10, fill="cream", stroke=OUTLINE, width=2))
    body.append(star(w / 2, 76, 24, 10, "sunflower", OUTLINE, 3))
    return svg(w, h, body)


def day_mark():
    return svg(76, 70, [path(heart_path(38, 36, 30), fill="rose", stroke=OUTLINE, width=3.5),
                        path("M24,34 L34,44 L52,24", stroke="cloud", width=5)])


def popup_card():
    w, h = 420, 260
    return svg(w, h, [rect(8, 8, w - 16, h - 16, 40, fill=OUTLINE, extra='transform="translate(0,5)"'),
                      rect(8, 8, w - 16, h - 16, 40, fill="cream", stroke=OUTLINE, width=4),
                      rect(24, 24, w - 48, h - 48, 28, stroke="apricot", width=4, extra='stroke-dasharray="2 13"')])


def baby():
    return svg(90, 80, [ellipse(46, 54, 40, 22, fill="sky", stroke=OUTLINE, width=3.5),
                        circle(30, 38, 24, fill="skin", stroke=OUTLINE, width=3.5),
                        path("M14,28 Q30,6 46,26", fill="hairBoy", stroke=OUTLINE, width=2.5),
                        path("M20,40 q4,-4 8,0 M34,40 q4,-4 8,0", stroke=OUTLINE, width=2.2),
                        circle(22, 48, 4, fill="cheek"), circle(40, 48, 4, fill="cheek"),
                        path("M28,50 Q31,53 34,50", stroke=OUTLINE, width=2)])


# ---- layouts ----------------------------------------------------------------------------------

def main_layout():
    kids = [sprite("bg", P + "bg.png", [W / 2, H / 2])]
    for i, (x, y) in enumerate(ITEMS):
        kids.append(sprite("item%d" % (i + 1), P + "item%d.png" % (i + 1), [x, y], z=2))
    kids += [instance("bag", "PackingBag.csb", list(BAG), z=1),
             sprite("closebag", P + "bagClosed.png", list(BAG), z=1, visible=False),
             sprite("item9", P + "lunchBox.png", list(LUNCH), z=2, scale=0, children=[
                 sprite("burgerIn", P + "miniBurger.png", [52, 52], visible=False),
                 sprite("pizzaIn", P + "pizzaSlice.png", [118, 52], visible=False)]),
             instance("boy", "Boy.csb", list(BOY_AT), scale=0.85, z=4),
             instance("girl3", "Girl3.csb", list(GIRL_AT), scale=0.85, z=4),
             sprite("baby", P + "baby.png", list(BABY_AT), z=5),
             instance("makingBurger", "PackingMakingBurger.csb", OUT, z=7),
             instance("makingPizza", "PackingMakingPizza.csb", OUT, z=7),
             instance("calendar", "packingCalendar.csb", [0, 0], z=8, visible=False)]
    return layout(node("root", kids, size=[W, H]), [animation(n, s, e) for n, (s, e) in MAIN.items()],
                  main_tracks())


def main_tracks():
    t = []
    for i in range(8):
        s, e = MAIN["item%d" % (i + 1)]
        t.append(tr("item%d" % (i + 1), "scale", *pulse(s, e, 1.18)))
        t.append(tr("item%d" % (i + 1), "rotation", *wiggle(s, e, 8)))
    m = MAIN
    t.append(slide("makingBurger", m["lunchBoxcoming"], m["RemoveburgerBg"], OUT))
    t.append(slide("makingPizza", m["MakingPizzaComing"], m["RemovePizza"], OUT))
    l0, l1 = m["lunchBoxcoming"]
    t.append(tr("item9", "scale", (l0, 0, "backOut"), (l1, 1)))
    # the burger and then the pizza slice land in the lunch box as their cards go
    t.append(tr("item9/burgerIn", "visible", (0, False), (m["RemoveburgerBg"][0] + 10, True)))
    t.append(tr("item9/pizzaIn", "visible", (0, False), (m["RemovePizza"][0] + 10, True)))
    return t


def bag_layout():
    bw, bh = BAG_SIZE
    falls = []
    pictures = [P + "item%d.png" % (i + 1) for i in range(8)] + [P + "lunchBox.png"]
    for i, pic in enumerate(pictures):
        falls.append(sprite("fall%d" % (i + 1), pic, [bw / 2, bh + 120], scale=0.7, opacity=0))
    kids = [sprite("back", P + "bagBack.png", [bw / 2, bh - 36])] + falls + \
           [sprite("front", P + "bagFront.png", [bw / 2, bh / 2])]
    bagnode = node("body", kids, size=[bw, bh])
    anims, t, squash = [], [], []
    for i in range(9):
        s = i * 60
        e = s + 50
        anims.append(animation("drop%d" % (i + 1), s, e))
        f = "body/fall%d" % (i + 1)
        t.append(tr(f, "opacity", (0, 0, "hold"), (s + 1, 255, "hold"), (s + 26, 0)))
        t.append(tr(f, "position", (s, [bw / 2 - 8, bh + 130], "quadIn"), (s + 24, [bw / 2, bh - 40])))
        t.append(tr(f, "rotation", (s, -20), (s + 24, 30)))
        squash += [(s + 20, [1, 1], "sineOut"), (s + 26, [1.08, 0.9], "sineInOut"), (s + 34, [0.96, 1.05], "sineInOut"),
                   (s + 44, [1, 1])]
    t.append(tr("body", "scale", *squash))
    root = node("root", [bagnode], size=[bw, bh], anchor=[0.5, 0.5])
    return layout(root, anims, t)


def calendar_layout():
    kids = [sprite("shade", P + "shade.png", [W / 2, H / 2], scale=[10.2, 10.4], opacity=0),
            node("page", [sprite("card", P + "calendar.png", [0, 0]),
                          sprite("mark", P + "dayMark.png", [59, -88], scale=0)], position=[480, 340]),
            node("pop", [sprite("popCard", P + "popup.png", [0, 0]),
                         sprite("bag", P + "bagClosed.png", [-90, -6], scale=0.62),
                         sprite("sun", P + "item1.png", [70, 40]), sprite("ball", P + "item7.png", [110, -50]),
                         sprite("bear", P + "item5.png", [30, -50])], position=[480, 340], scale=0)]
    t = [tr("shade", "opacity", (0, 150), (210, 150), (230, 0), (240, 0), (252, 150), (340, 150), (360, 0)),
         tr("page/mark", "scale", (0, 0), (40, 0, "backOut"), (70, 1.2, "sineInOut"), (90, 1)),
         tr("page/mark", "rotation", (40, -40, "backOut"), (70, 0)),
         tr("page", "position", (0, [480, 340]), (200, [480, 340], "backIn"), (230, [480, 1000])),
         tr("page", "rotation", (0, 0), (20, -4, "sineInOut"), (40, 3, "sineInOut"), (60, 0), (200, 0), (230, 12)),
         tr("pop", "scale", (240, 0, "backOut"), (270, 1), (330, 1, "backIn"), (360, 0))]
    anims = [animation("MovingCalendar", 0, 120), animation("RemoveCalendar", 200, 230),
             animation("PopupComing", 240, 270), animation("RemovePop", 330, 360)]
    return layout(node("root", kids), anims, t)


def burger_card_layout():
    kids = [sprite("shade", P + "shade.png", [W / 2, H / 2], scale=[10.2, 10.4]),
            sprite("card", P + "card.png", [480, 348]),
            instance("burgerMaking", "MakingBurgerItem.csb", list(PLATE_AT)),
            instance("burgergrid", "MakingBurgerGrid.csb", list(GRID_AT))]
    # No animations of its own; the game still runs its (resting) timeline on the card.
    return layout(node("root", kids), [], [tr("card", "scale", (0, 1))])


def pizza_card_layout():
    kids = [sprite("shade", P + "shade.png", [W / 2, H / 2], scale=[10.2, 10.4]),
            sprite("card", P + "card.png", [480, 348]),
            sprite("pizza", P + "pizza.png", list(PIZZA_AT))]
    kids += [sprite("bowl%d" % (i + 1), P + "bowl.png", [x, y - 26]) for i, (x, y) in enumerate(TOPPING_START)]
    anims, t = [], []
    for i, (start, slot) in enumerate(zip(TOPPING_START, TOPPING_SLOT)):
        kids.append(sprite("item%d" % (i + 1), P + "topping%d.png" % (i + 1), list(start), z=1))
        t += item_tracks("item%d" % (i + 1), start, slot, 0, 0, TOPPING_STEPS[i])
        h0, pause, end = TOPPING_STEPS[i]
        anims += [animation("item%d" % (i + 1), h0, pause), animation("dropitem%d" % (i + 1), pause, end)]
    return layout(node("root", kids), anims, t)


# ---- checks -----------------------------------------------------------------------------------

LOOPING = ("item", "burger")


def check_all(main, bag, calendar, grid, pizza):
    owned = {("boy", "*"), ("boy/", "*"), ("girl3", "*"), ("girl3/", "*"), ("baby", "*"), ("bag", "visible"),
             ("closebag", "visible"), ("item9", "visible"), ("bag/", "*"), ("calendar/", "*"),
             ("makingBurger/", "*"), ("makingPizza/", "*"), ("calendar", "visible")}
    for i in range(1, 9):
        owned |= {("item%d" % i, p) for p in ("position", "x", "y", "visible")}
    states = [(0, "makingBurger", "position", OUT), (0, "makingPizza", "position", OUT), (0, "item9", "scale", 0)]
    for i, f in enumerate(PICK_FRAMES):
        states += [(f, "item%d" % (i + 1), "scale", 1), (f, "item%d" % (i + 1), "rotation", 0),
                   (f, "makingBurger", "position", OUT), (f, "item9", "scale", 0)]
    m = MAIN
    states += [(m["lunchBoxcoming"][1], "makingBurger", "position", [0, 0]),
               (m["lunchBoxcoming"][1], "item9", "scale", 1),
               (m["MakingPizzaComing"][1], "makingPizza", "position", [0, 0]),
               (m["MakingPizzaComing"][1], "makingBurger", "position", OUT),
               (m["RemovePizza"][1], "item9/burgerIn", "visible", True),
               (m["RemovePizza"][1], "item9/pizzaIn", "visible", True)]
    check("Packing.csb", main, owned, states, LOOPING)
    check("PackingBag.csb", bag, set(), [(0, "body/fall%d" % i, "opacity", 0) for i in range(1, 10)])
    check("packingCalendar.csb", calendar, set(), [(0, "page", "position", [480, 340]), (0, "pop", "scale", 0),
                                                   (360, "pop", "scale", 0), (0, "shade", "opacity", 150)])
    states = []
    for k, pause in enumerate(PIECE_FRAMES):
        for j in range(6):
            states.append((pause, "bu%d" % (j + 1), "visible", j > k))
        states.append((pause, "bu%d" % (k + 1), "scale", 1))
    check("MakingBurgerGrid.csb", grid, set(), states, LOOPING)
    states = []
    for i, (_, pause, _) in enumerate(TOPPING_STEPS):
        for j in range(4):
            at = TOPPING_START[j] if j >= i else TOPPING_SLOT[j]
            states.append((pause, "item%d" % (j + 1), "position", list(at)))
    check("PackingMakingPizza.csb", pizza, set(), states, LOOPING)


# ---- sounds -----------------------------------------------------------------------------------

def sounds(pack):
    pack.say_all({"sounds/packingstart.mp3": "Let's pack a bag for the trip!",
                  "sounds/when-start-packing.mp3": "Put the things in the bag!",
                  "sounds/burger-makingsttt.mp3": "Let's make a burger! Tap the pieces.",
                  "sounds/pizza-making.mp3": "Now the pizza! Tap the toppings.",
                  "sounds/when-lunch-box-done.mp3": "The lunch box is ready!"})
    pack.wav("sounds/bagpackingpop.mp3", audio.to_wav(audio.tone(300, 0.25, 0.7, attack=0.003, decay=0.08,
                                                                 sweep_to=900, harmonics=(1.0, 0.4))))
    thump = audio.tone(140, 0.16, 0.7, attack=0.002, decay=0.05, sweep_to=80)
    pack.wav("sounds/items-put-in-bag.mp3", audio.to_wav(audio.mix(thump, chime([784, 1046], 0.08, 0.35),
                                                                   offsets=[0, 0.1])))
    click = audio.mix(audio.tone(900, 0.06, 0.6, attack=0.001, decay=0.02),
                      audio.tone(1350, 0.07, 0.35, attack=0.001, decay=0.02), offsets=[0, 0.025])
    pack.wav("sounds/touch-on-pieces.mp3", audio.to_wav(click))


def build(pack):
    pack.png(P + "bg.png", room(), W, H)
    for i in range(8):
        pack.png(P + "item%d.png" % (i + 1), item_picture(i), *ITEM_SIZE[i])
    pack.png(P + "bagBack.png", bag_back(), BAG_SIZE[0], 60)
    pack.png(P + "bagFront.png", bag_front(), *BAG_SIZE)
    pack.png(P + "bagClosed.png", bag_front(closed=True), *BAG_SIZE)
    pack.png(P + "lunchBox.png", lunch_box(), *LUNCH_SIZE)
    pack.png(P + "miniBurger.png", mini_burger(), 56, 46)
    pack.png(P + "pizzaSlice.png", pizza_slice(), 56, 50)
    pack.png(P + "baby.png", baby(), 90, 80)
    pack.png(P + "shade.png", shade(), 96, 64)
    pack.png(P + "card.png", card(800, 440, "apricot"), 800, 440)
    pack.png(P + "calendar.png", calendar_card(), 380, 400)
    pack.png(P + "dayMark.png", day_mark(), 76, 70)
    pack.png(P + "popup.png", popup_card(), 420, 260)
    pack.png(P + "pizza.png", pizza_base(), 200, 200)
    pack.png(P + "bowl.png", bowl(), 120, 70)
    for k in range(4):
        pack.png(P + "topping%d.png" % (k + 1), topping(k), 88, 88)
    main, bag, calendar = main_layout(), bag_layout(), calendar_layout()
    pizza = pizza_card_layout()
    # the shared tray, checked against the frames this scene pauses it at
    check_all(main, bag, calendar, burgermaking.grid_layout(), pizza)
    pack.scenes({"Packing.csb": main,
                 "PackingBag.csb": bag,
                 "packingCalendar.csb": calendar,
                 "PackingMakingBurger.csb": burger_card_layout(),
                 "PackingMakingPizza.csb": pizza})
    sounds(pack)
