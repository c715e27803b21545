#!/usr/bin/env python3
"""Checks a generated pack against what the game names.

Every file of every manifest must be found (top folder first, then the search folders);
every listed layout child path and animation must exist in that layout. Every layout and
particle file in the pack must also be well formed and refer only to pictures, files and
nodes that exist, and every picture in the pack must be named by one of them. Prints one line per problem and exits 1 if there was any.

usage: check_manifest.py PACKDIR MANIFEST.json [MANIFEST.json ...]
"""

import json
import os
import sys

SEARCH = ["", "Armatures", "misc", "scenes", "sounds"]
NODE_TYPES = {"node", "sprite", "button", "particle", "layout"}
PROPERTIES = {"position", "x", "y", "scale", "scaleX", "scaleY", "rotation", "opacity", "color",
              "anchor", "visible", "picture", "z"}
EASES = {"linear", "sineIn", "sineOut", "sineInOut", "quadIn", "quadOut", "quadInOut", "cubicIn",
         "cubicOut", "cubicInOut", "backIn", "backOut", "backInOut", "bounceOut", "elasticOut", "hold"}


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
                if max(sa, sb) > min(ea, eb) or max(sa, sb) == min(ea, eb):
                    continue  # apart, or one ending where the other starts
                if (sa <= sb and eb <= ea) or (sb <= sa and ea <= eb):
                    continue  # one inside the other
                for t in tracks:
                    frames = [k.get("frame") for k in t["keys"] if isinstance(k.get("frame"), (int, float))]
                    if any(sa <= f <= ea for f in frames) and any(sb <= f <= eb for f in frames):
                        self.fail(name, "animations %s %d-%d and %s %d-%d overlap on track %s.%s"
                                  % (na, sa, ea, nb, sb, eb, t.get("node"), t.get("property")))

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
