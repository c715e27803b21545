"""A sample of the maker's promotion server: the exit list, the start rules and the three
pictures they name (exit tiles, new-apps thumbnail sheet, promotion picture). Not part of the
pack: `make_promo.py` writes it into tests/fixtures/promo for `scripts/play --promo`."""

from .common import OUTLINE, circle, ellipse, group, heart_path, lettering, path, raised, rect, star, svg, text

EXIT_APPS = ["com.example.starfish", "com.example.cupcakes", "com.example.rocket", "com.example.puppy"]
NEW_APPS = ["com.example.dino", "com.example.bubbles", "com.example.garden", "com.example.piano"]
PROMO_APP = "com.example.unicorn"
PROMO_W, PROMO_H = 600, 400  # the size of the promotion placeholder in "mainAd.csb"

PICTURES = {"exit": "/promo/exit.png", "thumbs": "/promo/thumbs.png", "ad": "/promo/ad.png"}


def exit_list():
    return "<ids>%s</ids><img>%s</img>" % (",".join(EXIT_APPS), PICTURES["exit"])


def start_rules():
    fields = [("promoSwitch", "on"), ("policySwitch", "off"), ("useCase", "2"), ("load", "3"), ("show", "1"),
              ("newApps", ",".join(NEW_APPS)), ("newAppsImage", PICTURES["thumbs"]), ("promoApp", PROMO_APP),
              ("promoImage", PICTURES["ad"])]
    return "|".join("%s=%s" % f for f in fields)


# App icons, each drawn in a 100 x 100 box.

def starfish():
    return [star(50, 54, 44, 22, "apricot", OUTLINE, 4),
            ellipse(42, 50, 4, 5.5, fill="ink"), ellipse(58, 50, 4, 5.5, fill="ink"),
            path("M42,62 Q50,70 58,62", stroke=OUTLINE, width=3), circle(34, 60, 4, fill="cheek")]


def cupcake():
    return [path("M24,56 H76 L68,90 H32 Z", fill="sky", stroke=OUTLINE, width=4),
            path("M38,58 L42,88 M50,58 V88 M62,58 L58,88", stroke="ocean", width=2.5),
            path("M18,58 Q14,40 32,36 Q36,16 52,20 Q70,16 72,36 Q88,40 82,58 Z", fill="blush", stroke=OUTLINE, width=4),
            circle(50, 16, 8, fill="cherry", stroke=OUTLINE, width=3),
            circle(34, 46, 3, fill="sunflower"), circle(56, 34, 3, fill="leaf"), circle(66, 48, 3, fill="ocean")]


def rocket():
    return [path("M50,8 Q72,28 70,66 H30 Q28,28 50,8 Z", fill="cloud", stroke=OUTLINE, width=4),
            circle(50, 38, 10, fill="sky", stroke=OUTLINE, width=3.5),
            path("M30,52 L16,74 H32 Z M70,52 L84,74 H68 Z", fill="cherry", stroke=OUTLINE, width=3.5),
            path("M38,68 Q50,98 62,68 Z", fill="sunflower", stroke=OUTLINE, width=3.5)]


def puppy():
    return [ellipse(24, 44, 12, 22, fill="caramel", stroke=OUTLINE, width=4),
            ellipse(76, 44, 12, 22, fill="caramel", stroke=OUTLINE, width=4),
            circle(50, 52, 30, fill="peach", stroke=OUTLINE, width=4),
            ellipse(40, 48, 4, 5, fill="ink"), ellipse(60, 48, 4, 5, fill="ink"),
            ellipse(50, 60, 7, 5, fill="ink"), path("M44,68 Q50,73 56,68", stroke=OUTLINE, width=3)]


def dino():
    return [path("M14,74 Q14,40 46,40 Q56,18 74,24 Q88,30 82,44 Q76,50 66,48 L66,74 Z", fill="leaf",
                 stroke=OUTLINE, width=4),
            circle(74, 33, 4, fill="ink"), path("M28,44 L32,34 L38,42 L44,32 L48,40", fill="sunflower",
                                               stroke=OUTLINE, width=3),
            rect(22, 70, 12, 16, 5, fill="leaf", stroke=OUTLINE, width=3.5),
            rect(52, 70, 12, 16, 5, fill="leaf", stroke=OUTLINE, width=3.5)]


def bubbles():
    return [circle(40, 56, 28, fill="cloud", stroke=OUTLINE, width=4, extra='fill-opacity="0.7"'),
            circle(72, 32, 16, fill="cloud", stroke=OUTLINE, width=3.5, extra='fill-opacity="0.7"'),
            circle(74, 76, 10, fill="cloud", stroke=OUTLINE, width=3, extra='fill-opacity="0.7"'),
            path("M26,44 Q30,36 38,34", stroke="plum", width=4), path("M66,26 Q68,22 72,21", stroke="plum", width=3)]


def flower():
    petals = [circle(50 + dx, 42 + dy, 14, fill="rose", stroke=OUTLINE, width=3.5)
              for dx, dy in ((0, -16), (16, -4), (10, 14), (-10, 14), (-16, -4))]
    return [path("M50,56 V92", stroke=OUTLINE, width=9), path("M50,56 V92", stroke="fern", width=5),
            ellipse(64, 78, 12, 6, fill="leaf", stroke=OUTLINE, width=3)] + petals + [
        circle(50, 42, 10, fill="sunflower", stroke=OUTLINE, width=3.5)]


def piano():
    body = [rect(10, 26, 80, 52, 10, fill="cloud", stroke=OUTLINE, width=4)]
    for i in range(1, 5):
        body.append(path("M%g,30 V74" % (10 + i * 16), stroke=OUTLINE, width=2.5))
    for i in range(4):
        body.append(rect(21 + i * 16, 28, 10, 26, 3, fill="ink"))
    body.append(path("M70,8 V20 M70,8 L82,6", stroke="plum", width=4))
    return body


def sheet(icons, colours, tile, name_tag):
    """A square sheet of four app tiles, left to right, top to bottom."""
    body = []
    for i, (icon, colour) in enumerate(zip(icons, colours)):
        x, y = (i % 2) * tile, (i // 2) * tile
        k = tile / 200.0
        body.append(group([
            raised(8, 6, 184, 182, 44, colour, drop=6),
            circle(100, 86, 62, fill="cloud", extra='opacity="0.75"'),
            group(icon(), "translate(40,26) scale(1.2)"),
            rect(46, 152, 108, 28, 14, fill="leaf", stroke=OUTLINE, width=3),
            text(100, 172, name_tag, 18, "cloud", stroke=OUTLINE, width=4),
        ], "translate(%g,%g) scale(%g)" % (x, y, k)))
    return svg(2 * tile, 2 * tile, body)


def exit_picture():
    return sheet([starfish, cupcake, rocket, puppy], ["sky", "blush", "lilac", "mint"], 200, "PLAY")


def thumb_sheet():
    return sheet([dino, bubbles, flower, piano], ["butter", "sky", "mint", "lilac"], 150, "NEW")


def promo_picture():
    w, h = PROMO_W, PROMO_H
    body = [raised(6, 6, w - 12, h - 18, 44, "sky", drop=8, width=5)]
    for i, colour in enumerate(("cherry", "apricot", "sunflower", "leaf", "ocean", "plum")):
        r = 250 - i * 18
        body.append(path("M%g,%g A%g,%g 0 0 1 %g,%g" % (w / 2 - r, 330, r, r, w / 2 + r, 330),
                         stroke=colour, width=18))
    body += [path("M6,300 Q150,270 300,300 Q450,330 594,296 V338 Q594,382 550,382 H50 Q6,382 6,338 Z",
                  fill="mint", stroke=OUTLINE, width=4),
             group(cupcake(), "translate(210,120) scale(1.8)"),
             path("M300,138 L288,96 L312,96 Z", fill="butter", stroke=OUTLINE, width=3.5),
             star(120, 120, 20, 9, "butter", OUTLINE, 3), star(480, 100, 16, 7, "butter", OUTLINE, 3),
             path(heart_path(500, 200, 16), fill="rose", stroke=OUTLINE, width=3)]
    body += lettering(w / 2, 74, "Unicorn Cakes", 56, "berry")
    body += [rect(w / 2 - 80, 318, 160, 50, 25, fill="leaf", stroke=OUTLINE, width=4),
             text(w / 2, 353, "PLAY", 30, "cloud", stroke=OUTLINE, width=6)]
    return svg(w, h, body)


def files():
    """Server path (without the leading "/") to text, or to (svg, width, height) for pictures."""
    return {
        "quenfy_extra/universal/back_exit.xml": exit_list(),
        "quenfy_extra/universal/start_universal_landscape.txt": start_rules(),
        PICTURES["exit"][1:]: (exit_picture(), 400, 400),
        PICTURES["thumbs"][1:]: (thumb_sheet(), 300, 300),
        PICTURES["ad"][1:]: (promo_picture(), PROMO_W, PROMO_H),
    }
