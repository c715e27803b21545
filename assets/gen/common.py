"""Palette, SVG drawing helpers and the Pack that collects every generated asset."""

import json
import math

# The pack's one palette; STYLE.md names and explains each colour.
PALETTE = {
    "cream": "#FFF6E9",
    "paper": "#FFFDF7",
    "blush": "#FAD3DC",
    "rose": "#F28DA8",
    "berry": "#D9577F",
    "peach": "#FFD2B0",
    "apricot": "#FFA36C",
    "butter": "#FFE89A",
    "sunflower": "#FFC83D",
    "mint": "#B5EBD0",
    "leaf": "#5DBB7E",
    "fern": "#3E9A5F",
    "sky": "#A9DCF7",
    "ocean": "#4FA3E0",
    "lilac": "#D6C6F5",
    "plum": "#9A78D6",
    "caramel": "#C58B5E",
    "cocoa": "#6B4A3A",
    "skin": "#FFDFC8",
    "cheek": "#F7A8A8",
    "cloud": "#FFFFFF",
    "stone": "#CFC3B8",
    "cherry": "#E8505B",
    "ink": "#2B1E1A",
    # hair, one colour per character
    "hairGold": "#F6C453",
    "hairAuburn": "#C8643F",
    "hairPlum": "#5A3F6B",
    "hairBoy": "#8A5A34",
}

# The design screen, in points; its origin is at the bottom left.
W, H = 960, 640

OUTLINE = PALETTE["cocoa"]
OUTLINE_WIDTH = 4  # at design size; small icons use 3
FONT = "DejaVu Sans"  # present wherever fontconfig is (its default font package)
VOICE = ("-v", "en+f3", "-p", "70", "-s", "150")  # espeak-ng: the princess's voice


def Y(y):
    """A screen y (from the bottom) as a y in a full-screen picture (from the top)."""
    return H - y


def c(name):
    """A palette colour by name; raw '#rrggbb' values pass through."""
    return name if name.startswith("#") else PALETTE[name]


def rgb(name):
    h = c(name).lstrip("#")
    return [int(h[i:i + 2], 16) for i in (0, 2, 4)]


def _attrs(fill=None, stroke=None, width=None, extra=""):
    parts = []
    parts.append('fill="%s"' % (c(fill) if fill else "none"))
    if stroke:
        parts.append('stroke="%s" stroke-width="%g" stroke-linejoin="round" stroke-linecap="round"'
                     % (c(stroke), OUTLINE_WIDTH if width is None else width))
    if extra:
        parts.append(extra)
    return " ".join(parts)


def svg(w, h, body):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">%s</svg>'
            % (w, h, w, h, "".join(body) if isinstance(body, (list, tuple)) else body))


def circle(cx, cy, r, fill=None, stroke=None, width=None, extra=""):
    return '<circle cx="%g" cy="%g" r="%g" %s/>' % (cx, cy, r, _attrs(fill, stroke, width, extra))


def ellipse(cx, cy, rx, ry, fill=None, stroke=None, width=None, extra=""):
    return '<ellipse cx="%g" cy="%g" rx="%g" ry="%g" %s/>' % (cx, cy, rx, ry, _attrs(fill, stroke, width, extra))


def rect(x, y, w, h, r=0, fill=None, stroke=None, width=None, extra=""):
    return '<rect x="%g" y="%g" width="%g" height="%g" rx="%g" %s/>' % (x, y, w, h, r, _attrs(fill, stroke, width, extra))


def raised(x, y, w, h, r, fill, drop=4, width=OUTLINE_WIDTH):
    """A rounded outlined panel or button on its flat cocoa contact shadow, `drop` below."""
    return (rect(x, y + drop, w, h, r, fill=OUTLINE) +
            rect(x, y, w, h, r, fill=fill, stroke=OUTLINE, width=width))


def path(d, fill=None, stroke=None, width=None, extra=""):
    return '<path d="%s" %s/>' % (d, _attrs(fill, stroke, width, extra))


def polyline(points, stroke, width, fill=None, extra=""):
    pts = " ".join("%g,%g" % p for p in points)
    return '<polyline points="%s" %s/>' % (pts, _attrs(fill, stroke, width, extra))


def group(body, transform="", extra=""):
    t = ' transform="%s"' % transform if transform else ""
    return "<g%s %s>%s</g>" % (t, extra, "".join(body))


def text(x, y, s, size, fill, stroke=None, width=None, weight="bold", anchor="middle", extra=""):
    """Friendly lettering: bold, rounded joins, outline painted behind the fill."""
    outline = ""
    if stroke:
        outline = ('stroke="%s" stroke-width="%g" stroke-linejoin="round" paint-order="stroke"'
                   % (c(stroke), width or size / 8))
    return ('<text x="%g" y="%g" font-family="%s" font-size="%g" font-weight="%s" text-anchor="%s" '
            'fill="%s" %s %s>%s</text>' % (x, y, FONT, size, weight, anchor, c(fill), outline, extra, s))


def ring(cx, cy, radius, r, n=5, start=-90, **style):
    """n circles of radius r spaced evenly round (cx, cy), the first at angle `start`
    (degrees, -90 is straight up): petals, sun rays, spots."""
    out = []
    for i in range(n):
        a = math.radians(start + i * 360.0 / n)
        out.append(circle(cx + math.cos(a) * radius, cy + math.sin(a) * radius, r, **style))
    return out


def star_points(cx, cy, r_out, r_in, n=5, rot=-90):
    pts = []
    for i in range(n * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180.0 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def star(cx, cy, r_out, r_in, fill, stroke=None, width=None, n=5):
    """A star with softly rounded points (round joins on the outline)."""
    pts = star_points(cx, cy, r_out, r_in, n)
    d = "M" + " L".join("%g,%g" % p for p in pts) + " Z"
    return path(d, fill, stroke, width)


def heart_path(cx, cy, s):
    """A heart of about 2s wide, centred on (cx, cy)."""
    return ("M%g,%g C%g,%g %g,%g %g,%g C%g,%g %g,%g %g,%g C%g,%g %g,%g %g,%g C%g,%g %g,%g %g,%g Z" % (
        cx, cy + 0.9 * s,
        cx - 0.2 * s, cy + 0.65 * s, cx - 1.0 * s, cy + 0.25 * s, cx - 1.0 * s, cy - 0.3 * s,
        cx - 1.0 * s, cy - 0.85 * s, cx - 0.3 * s, cy - 1.05 * s, cx, cy - 0.55 * s,
        cx + 0.3 * s, cy - 1.05 * s, cx + 1.0 * s, cy - 0.85 * s, cx + 1.0 * s, cy - 0.3 * s,
        cx + 1.0 * s, cy + 0.25 * s, cx + 0.2 * s, cy + 0.65 * s, cx, cy + 0.9 * s))


def round_button(size, base, icon_body, rim=None):
    """The pack's round UI button: flat coloured disc, darker lip, white ring, icon on top.

    icon_body is drawn in a 100 x 100 box centred on the disc and scaled to fit."""
    # The outer edge reaches r + 2.75 round the disc's centre, one point above the middle:
    # this radius keeps it and the lip inside the picture.
    r = size / 2.0 - 4.5
    cx = cy = size / 2.0
    k = size / 100.0
    body = [
        circle(cx, cy + 2.5, r, fill=rim or OUTLINE),                        # lip / shadow
        circle(cx, cy - 1, r - 1, fill=base, stroke="cloud", width=4.5 * k),  # disc with white ring
        circle(cx, cy - 1, r + 1.5, stroke=OUTLINE, width=2.5),              # crisp outer edge
        path("M%g,%g A%g,%g 0 0 1 %g,%g" % (cx - r * 0.62, cy - r * 0.45, r * 0.75, r * 0.75,
                                             cx + r * 0.1, cy - r * 0.8),
             stroke="cloud", width=5 * k, extra='opacity="0.45"'),            # soft highlight
        group(icon_body, "translate(%g,%g) scale(%g)" % (cx - 50 * k * 0.78, cy - 1 - 50 * k * 0.78, k * 0.78)),
    ]
    return svg(size, size, body)


class Pack:
    """Everything one generator run produces, by asset file path inside the pack."""

    def __init__(self):
        self.pngs = {}     # name -> (svg text, width, height)
        self.texts = {}    # name -> text
        self.wavs = {}     # name -> bytes
        self.speech = {}   # name -> (words, espeak arguments)

    def _claim(self, name):
        for table in (self.pngs, self.texts, self.wavs, self.speech):
            if name in table:
                raise ValueError("asset generated twice: " + name)

    def png(self, name, svg_text, w, h, inset=0):
        """inset: the drawing is shrunk about the picture's centre so that this many pixels
        stay clear at every edge, for a drawing whose outline would reach the edge."""
        self._claim(name)
        if inset:
            head, tail = svg_text.index(">") + 1, svg_text.rindex("</svg>")
            s = min((w - 2.0 * inset) / w, (h - 2.0 * inset) / h)
            fit = "translate(%g,%g) scale(%g) translate(%g,%g)" % (w / 2, h / 2, s, -w / 2, -h / 2)
            svg_text = svg_text[:head] + '<g transform="%s">' % fit + svg_text[head:tail] + "</g>" + svg_text[tail:]
        self.pngs[name] = (svg_text, w, h)

    def json(self, name, obj):
        self._claim(name)
        self.texts[name] = json.dumps(obj, indent=1, sort_keys=False) + "\n"

    def scenes(self, docs):
        """Layout files by name, into the "scenes" folder the game searches."""
        for name, doc in docs.items():
            self.json("scenes/" + name, doc)

    def wav(self, name, data):
        self._claim(name)
        self.wavs[name] = data

    def say(self, name, words, args=VOICE):
        self._claim(name)
        self.speech[name] = (words, tuple(args))

    def say_all(self, lines, args=VOICE):
        """Voice lines by sound file name, all in one voice."""
        for name, words in lines.items():
            self.say(name, words, args)

    def names(self):
        return sorted(set(self.pngs) | set(self.texts) | set(self.wavs) | set(self.speech))


def outlined(shapes, width=OUTLINE_WIDTH, color=OUTLINE):
    """Fill-only shapes drawn as one silhouette: a thick outline pass under a fill pass, so
    overlapping parts merge without inner outlines."""
    under = group(shapes, extra='stroke="%s" stroke-width="%g" stroke-linejoin="round" stroke-linecap="round"'
                  % (c(color), 2 * width))
    return under + group(shapes)


def stroke_line(points, color, width, outline=OUTLINE, outline_width=None):
    """A thick rounded line with an outline around it (icon waves, ticks, arrows)."""
    ow = outline_width if outline_width is not None else width + 5
    return (polyline(points, outline, ow) + polyline(points, color, width))


def lettering(x, y, s, size, fill="berry"):
    """Title lettering: the fill with a white ring and a cocoa outer edge, as on the loading title."""
    return [text(x, y + size * 0.065, s, size, OUTLINE, stroke=OUTLINE, width=size * 0.35),
            text(x, y, s, size, fill, stroke="cloud", width=size * 0.16),
            text(x, y, s, size, fill)]
