#!/usr/bin/env python3
"""Checks a generated pack against what the game names.

Every file of every manifest must be found (top folder first, then the search folders);
every listed layout child path and animation must exist in that layout, no hint hand
or resting item a manifest lists may lie under the to-do book, and no two things a manifest
lists as apart may cover each other where they are shown together. Every layout and particle
file in the pack must also be well formed and refer only to pictures, files and nodes that
exist, no two animations of a timeline may partly overlap on a keyed track, and every
picture in the pack must be named by a manifest, layout or particle file. Prints one line
per problem and exits 1 if there was any.

usage: check_manifest.py PACKDIR MANIFEST.json [MANIFEST.json ...]
"""

import json
import math
import os
import struct
import sys

SEARCH = ["", "Armatures", "misc", "scenes", "sounds"]
NODE_TYPES = {"node", "sprite", "button", "particle", "layout"}
PROPERTIES = {"position", "x", "y", "scale", "scaleX", "scaleY", "rotation", "opacity", "color",
              "anchor", "visible", "picture", "z"}
EASES = {"linear", "sineIn", "sineOut", "sineInOut", "quadIn", "quadOut", "quadInOut", "cubicIn",
         "cubicOut", "cubicInOut", "backIn", "backOut", "backInOut", "bounceOut", "elasticOut", "hold"}


# Where every book scene puts its to-do book (z 10, above the layout) and the hint hand's picture.
BOOK = ("Book1.csb", (355.42, 75.22))
HAND = "hand-XS.png"


def affine(position, anchor, size, scale, rotation):
    """A node's node-to-parent transform as (a, b, c, d, tx, ty): x' = a x + c y + tx."""
    sx, sy = scale
    r = math.radians(rotation)  # clockwise
    cos, sin = math.cos(r), math.sin(r)
    ax, ay = anchor[0] * size[0], anchor[1] * size[1]
    a, b, c, d = cos * sx, -sin * sx, sin * sy, cos * sy
    return (a, b, c, d, position[0] - (a * ax + c * ay), position[1] - (b * ax + d * ay))


def compose(m, n):
    """m after n."""
    a, b, c, d, tx, ty = m
    return (a * n[0] + c * n[1], b * n[0] + d * n[1], a * n[2] + c * n[3], b * n[2] + d * n[3],
            a * n[4] + c * n[5] + tx, b * n[4] + d * n[5] + ty)


def box_of(m, size):
    """The axis-aligned box round a content rectangle carried by m: (x0, y0, x1, y1)."""
    pts = [(m[0] * x + m[2] * y + m[4], m[1] * x + m[3] * y + m[5]) for x in (0, size[0]) for y in (0, size[1])]
    return (min(p[0] for p in pts), min(p[1] for p in pts), max(p[0] for p in pts), max(p[1] for p in pts))


def overlap(p, q):
    return p[0] < q[2] and q[0] < p[2] and p[1] < q[3] and q[1] < p[3]


class Checker:
    def __init__(self, pack):
        self.pack = pack
        self.problems = []
        self.docs = {}
        self.named = set()  # pack paths of the files a manifest, layout or emitter names

    def fail(self, where, what):
        self.problems.append("%s: %s" % (where, what))

    def find(self, name):
        for folder in SEARCH:
            p = os.path.join(self.pack, folder, name)
            if os.path.isfile(p):
                self.named.add(os.path.relpath(p, self.pack))
                return p
        return None

    def load(self, name, where):
        """A layout or particle document by asset name, or None (with a problem logged)."""
        if name in self.docs:
            return self.docs[name]
        path = self.find(name)
        doc = None
        if path is None:
            self.fail(where, "missing file: " + name)
        else:
            try:
                with open(path) as f:
                    doc = json.load(f)
                if not isinstance(doc, dict):
                    raise ValueError("not a JSON object")
            except (OSError, ValueError) as e:
                self.fail(name, "unreadable: %s" % e)
                doc = None
        self.docs[name] = doc
        return doc

    def tree(self, name, where, stack=()):
        """The layout's root with nested layout instances expanded (their file's children)."""
        doc = self.load(name, where)
        if doc is None or doc.get("format") != "dawnmeadow-layout" or not isinstance(doc.get("root"), dict):
            if doc is not None:
                self.fail(name, "not a dawnmeadow-layout")
            return None
        if name in stack:
            self.fail(name, "nested in itself")
            return None
        return self.expand(doc["root"], name, stack + (name,))

    def expand(self, n, name, stack):
        kids = [self.expand(k, name, stack) for k in n.get("children", []) if isinstance(k, dict)]
        if n.get("type") == "layout" and isinstance(n.get("file"), str):
            inner = self.tree(n["file"], name, stack)
            if inner is not None:
                kids = inner["children"] + kids
        return {"name": n.get("name", ""), "children": kids}

    @staticmethod
    def resolve(root, path):
        """Depth-first: the first chain of descendants whose names are the path's segments."""
        if path == "":
            return root
        segments = path.split("/")

        def walk(n, i):
            for k in n["children"]:
                if k["name"] == segments[i]:
                    if i + 1 == len(segments):
                        return k
                    hit = walk(k, i + 1)
                    if hit is not None:
                        return hit
                hit = walk(k, i)
                if hit is not None:
                    return hit
            return None

        return walk(root, 0)

    def check_layout_file(self, name):
        doc = self.load(name, name)
        root = self.tree(name, name)
        if doc is None or root is None:
            return

        def nodes(n, where):
            if n.get("type", "node") not in NODE_TYPES:
                self.fail(name, "%s: unknown node type %r" % (where, n.get("type")))
            for field in ("picture", "pressed", "disabled", "file"):
                if field in n and (not isinstance(n[field], str) or self.find(n[field]) is None):
                    self.fail(name, "%s: missing file: %s" % (where, n[field]))
            if n.get("type") in ("sprite", "button") and "picture" not in n:
                self.fail(name, "%s: sprite without a picture" % where)
            for k in n.get("children", []):
                nodes(k, where + "/" + str(k.get("name", "")))

        nodes(doc["root"], doc["root"].get("name", ""))
        tl = doc.get("timeline")
        if tl is None:
            return
        if tl.get("fps") != 60:
            self.fail(name, "timeline fps is not 60")
        duration = tl.get("duration", 0)
        seen = set()
        for a in tl.get("animations", []):
            if a.get("name") in seen:
                self.fail(name, "animation twice: %s" % a.get("name"))
            seen.add(a.get("name"))
            if not (0 <= a.get("start", -1) <= a.get("end", -1) <= duration):
                self.fail(name, "animation %s: bad range" % a.get("name"))
        self.check_overlaps(name, tl)
        for t in tl.get("tracks", []):
            where = "track %s.%s" % (t.get("node"), t.get("property"))
            if self.resolve(root, t.get("node", "")) is None:
                self.fail(name, where + ": missing node")
            if t.get("property") not in PROPERTIES:
                self.fail(name, where + ": unknown property")
            frames = [k.get("frame") for k in t.get("keys", [])]
            if not frames or frames != sorted(frames) or max(frames) > duration:
                self.fail(name, where + ": keys out of order or past the end")
            for k in t.get("keys", []):
                if "ease" in k and k["ease"] not in EASES:
                    self.fail(name, where + ": unknown ease " + str(k["ease"]))
                if t.get("property") == "picture" and self.find(str(k.get("value"))) is None:
                    self.fail(name, where + ": missing file: " + str(k.get("value")))

    def check_overlaps(self, name, tl):
        """Playing a range moves every track with a key inside it, so two ranges that partly
        overlap and share a keyed track make that node jump back when the second one starts.
        A range wholly inside another (a loop within its whole) is played on its own."""
        ranges = [(a["name"], a["start"], a["end"]) for a in tl.get("animations", [])
                  if isinstance(a.get("start"), int) and isinstance(a.get("end"), int)]
        tracks = [t for t in tl.get("tracks", []) if isinstance(t.get("keys"), list)]
        for i, (na, sa, ea) in enumerate(ranges):
            for nb, sb, eb in ranges[i + 1:]:
                if max(sa, sb) >= min(ea, eb):
                    continue  # apart, or one ending where the other starts
                if (sa <= sb and eb <= ea) or (sb <= sa and ea <= eb):
                    continue  # one inside the other
                for t in tracks:
                    frames = [k.get("frame") for k in t["keys"] if isinstance(k.get("frame"), (int, float))]
                    if any(sa <= f <= ea for f in frames) and any(sb <= f <= eb for f in frames):
                        self.fail(name, "animations %s %d-%d and %s %d-%d overlap on track %s.%s"
                                  % (na, sa, ea, nb, sb, eb, t.get("node"), t.get("property")))

    def picture_size(self, name):
        path = self.find(name) if isinstance(name, str) else None
        if path is None:
            return (0, 0)
        with open(path, "rb") as f:
            head = f.read(24)
        return struct.unpack(">II", head[16:24]) if head[:8] == b"\x89PNG\r\n\x1a\n" else (0, 0)

    def posed(self, name, over=None, stack=(), frame=0, nested=None):
        """The layout's tree as the game builds it, posed at a frame of its own timeline (nested
        instances at frame 0 of theirs, where the game pauses them, or at the frame `nested`
        gives for the instance's name): nodes with their fields."""
        doc = self.load(name, name)
        if doc is None or not isinstance(doc.get("root"), dict) or name in stack:
            return None

        def build(n):
            kids = [build(k) for k in n.get("children", []) if isinstance(k, dict)]
            out = dict(n, children=kids)
            if n.get("type") == "layout" and isinstance(n.get("file"), str):
                fields = {k: v for k, v in n.items() if k not in ("type", "file", "children")}
                inner = self.posed(n["file"], fields, stack + (name,), (nested or {}).get(n.get("name"), 0))
                if inner is not None:
                    out = dict(inner, children=inner["children"] + kids)
            return out

        root = build(dict(doc["root"], **(over or {})) if over else doc["root"])
        for t in (doc.get("timeline") or {}).get("tracks", []):
            target = self.track_target(root, t.get("node", ""))
            if target is not None and t.get("keys"):
                prop, value = t.get("property"), self.value_at(t["keys"], frame)
                if prop == "x" or prop == "y":
                    pos = list(target.get("position", [0, 0]))
                    pos["xy".index(prop)] = value
                    target["position"] = pos
                elif prop in ("scaleX", "scaleY"):
                    sc = target.get("scale", 1)
                    sc = list(sc) if isinstance(sc, list) else [sc, sc]
                    sc[prop == "scaleY"] = value
                    target["scale"] = sc
                elif prop in ("position", "scale", "rotation", "anchor", "visible"):
                    target[prop] = value
        return root

    @staticmethod
    def value_at(keys, frame):
        """A track's value at a frame: exact at keys and on held stretches, linear between."""
        if frame <= keys[0]["frame"]:
            return keys[0]["value"]
        for a, b in zip(keys, keys[1:]):
            if a["frame"] <= frame < b["frame"]:
                u = (frame - a["frame"]) / float(b["frame"] - a["frame"])
                va, vb = a["value"], b["value"]
                if a.get("ease") == "hold" or isinstance(va, (bool, str)):
                    return va
                if isinstance(va, list):
                    return [x + (y - x) * u for x, y in zip(va, vb)]
                return va + (vb - va) * u
        return keys[-1]["value"]

    @staticmethod
    def track_target(root, path):
        """A track's node: each name a direct child of the one before if there is one, else its
        first descendant of that name."""
        n = root
        for seg in path.split("/") if path else []:
            hit = next((k for k in n["children"] if k.get("name") == seg), None)
            if hit is None:
                stack = list(n["children"])
                while stack and hit is None:
                    k = stack.pop(0)
                    hit = k if k.get("name") == seg else None
                    stack = k["children"] + stack
            if hit is None:
                return None
            n = hit
        return n

    def screen_box(self, n, parent=(1, 0, 0, 1, 0, 0)):
        """(box of n's own content or None, n's node-to-screen transform)."""
        kind = n.get("type", "node")
        size = n.get("size") or (self.picture_size(n.get("picture")) if kind in ("sprite", "button") else [0, 0])
        sc = n.get("scale", 1)
        anchor = n.get("anchor", [0, 0] if kind in ("node", "layout") else [0.5, 0.5])
        m = compose(parent, affine(n.get("position", [0, 0]), anchor, size, sc if isinstance(sc, list) else [sc, sc],
                                   n.get("rotation", 0)))
        shown = size[0] > 0 and size[1] > 0 and n.get("visible", True) and n.get("opacity", 255) > 0 and sc != 0
        return (box_of(m, size) if shown else None), m

    def drawn_boxes(self, n, parent=(1, 0, 0, 1, 0, 0)):
        """Every shown picture's box in the subtree."""
        if not n.get("visible", True):
            return []
        box, m = self.screen_box(n, parent)
        out = [box] if box and n.get("type") in ("sprite", "button") else []
        for k in n["children"]:
            out += self.drawn_boxes(k, m)
        return out

    def check_book_cover(self, where, want):
        """No hint hand's place and no item's rest place may lie under the to-do book."""
        book = self.posed(BOOK[0])
        if book is None:
            return
        book = dict(book, position=list(BOOK[1]))
        cover = self.drawn_boxes(book)
        hand = self.picture_size(HAND)
        for x, y, *turn in want.get("hints", []):
            m = affine([x, y], [0.5, 0.5], hand, [1, 1], turn[0] if turn else 0)
            if any(overlap(box_of(m, hand), b) for b in cover):
                self.fail(where, "the hint hand at (%g, %g) is under the to-do book" % (x, y))
        for at, paths in want.get("items", {}).items():
            layout, _, frame = at.partition("@")  # "File.csb@120": posed at the frame it comes in
            root = self.posed(layout, frame=int(frame or 0))
            if root is None:
                continue
            for path in paths:
                chain = self.chain(root, path)
                if chain is None:
                    self.fail(where, "%s: missing child: %s" % (layout, path))
                    continue
                m = (1, 0, 0, 1, 0, 0)
                for n in chain[:-1]:
                    m = self.screen_box(n, m)[1]
                own = self.screen_box(chain[-1], m)[0]  # the box the game hit-tests
                if any(overlap(b, c) for b in self.drawn_boxes(chain[-1], m) + [own] if b for c in cover):
                    self.fail(where, "%s: %s rests under the to-do book" % (layout, path))

    def boxes_at(self, root, path, where, layout):
        """Every shown picture of a child path (its own box included), in the layout's space."""
        chain = self.chain(root, path)
        if chain is None:
            self.fail(where, "%s: missing child: %s" % (layout, path))
            return []
        m = (1, 0, 0, 1, 0, 0)
        for n in chain[:-1]:
            if not n.get("visible", True):
                return []
            m = self.screen_box(n, m)[1]
        # a picture scaled to nothing is not seen
        return [b for b in self.drawn_boxes(chain[-1], m) if b[0] < b[2] and b[1] < b[3]]

    def check_apart(self, where, entries):
        """Things shown together that must not cover each other, such as a card that stays up and
        a speech bubble that comes later at its place."""
        for e in entries:
            layout, frame, nested = e.get("layout", ""), int(e.get("frame", 0)), e.get("nested", {})
            root = self.posed(layout, frame=frame, nested=nested)
            if root is None:
                self.fail(where, "missing file: " + layout)
                continue
            a, b = e.get("nodes", ["", ""])
            if any(overlap(p, q) for p in self.boxes_at(root, a, where, layout)
                   for q in self.boxes_at(root, b, where, layout)):
                self.fail(where, "%s@%d: %s covers %s" % (layout, frame, a, b))

    @staticmethod
    def chain(root, path):
        """The nodes from the root down to a child path (as resolve() finds it), or None."""
        segments = path.split("/")

        def walk(n, i, trail):
            for k in n["children"]:
                if k.get("name") == segments[i]:
                    if i + 1 == len(segments):
                        return trail + [n, k]
                    hit = walk(k, i + 1, trail + [n])
                    if hit is not None:
                        return hit
                hit = walk(k, i, trail + [n])
                if hit is not None:
                    return hit
            return None

        return walk(root, 0, [])

    def check_particles_file(self, name):
        doc = self.load(name, name)
        if doc is None:
            return
        if doc.get("format") != "dawnmeadow-particles":
            self.fail(name, "not a dawnmeadow-particles file")
        elif self.find(str(doc.get("texture"))) is None:
            self.fail(name, "missing texture: " + str(doc.get("texture")))

    def check_manifest(self, path):
        where = os.path.basename(path)
        try:
            with open(path) as f:
                m = json.load(f)
        except (OSError, ValueError) as e:
            self.fail(where, "unreadable manifest: %s" % e)
            return
        for name in m.get("files", []):
            if self.find(name) is None:
                self.fail(where, "missing file: " + name)
        for name, want in m.get("layouts", {}).items():
            root = self.tree(name, where)
            if root is None:
                continue
            for child in want.get("children", []):
                if self.resolve(root, child) is None:
                    self.fail(where, "%s: missing child: %s" % (name, child))
            doc = self.docs.get(name) or {}
            have = {a.get("name") for a in (doc.get("timeline") or {}).get("animations", [])}
            for anim in want.get("animations", []):
                if anim not in have:
                    self.fail(where, "%s: missing animation: %s" % (name, anim))
        if "book" in m:
            self.check_book_cover(where, m["book"])
        if "apart" in m:
            self.check_apart(where, m["apart"])

    def check_pack(self):
        pictures = []
        for top, _, files in os.walk(self.pack):
            for f in sorted(files):
                rel = os.path.relpath(os.path.join(top, f), self.pack)
                if f.endswith(".csb"):
                    self.check_layout_file(rel)
                elif f.endswith(".plist"):
                    self.check_particles_file(rel)
                elif f.endswith(".png"):
                    pictures.append(rel)
        # A picture nothing names ships for nobody, and often means that another one of
        # the same name won the search.
        for rel in sorted(pictures):
            if rel not in self.named:
                self.fail(rel, "picture named by no manifest, layout or particle file")


def main(argv):
    if len(argv) < 2:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    checker = Checker(argv[0])
    for manifest in argv[1:]:
        checker.check_manifest(manifest)
    checker.check_pack()
    for p in checker.problems:
        print("check_manifest: " + p, file=sys.stderr)
    return 1 if checker.problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
