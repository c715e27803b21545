#!/usr/bin/env python3
"""Draws a layout of a generated pack at chosen timeline frames, side by side, for a look.

A frame is a number, or ANIM (its last frame), ANIM@start, ANIM@end or ANIM@+N (N frames
into it). --run PATH=FILE:FRAME also poses a nested instance with its own file's timeline
(as the game does when it runs that file's timeline on the child). A root of size 0
(a character) is placed at --origin.

usage: preview_layout.py PACKDIR LAYOUT OUT.png [FRAME ...] [--run PATH=FILE:FRAME] [--scale S]
                         [--origin X Y] [--view X Y W H]
"""

import argparse
import base64
import json
import math
import os
import struct
import subprocess
import sys

SEARCH = ["", "Armatures", "misc", "scenes", "sounds"]


def find(pack, name):
    for folder in SEARCH:
        p = os.path.join(pack, folder, name)
        if os.path.isfile(p):
            return p
    raise SystemExit("preview_layout: missing file: " + name)


def load(pack, name):
    with open(find(pack, name)) as f:
        return json.load(f)


def png_size(path):
    with open(path, "rb") as f:
        return struct.unpack(">II", f.read(24)[16:24])


class N:
    def __init__(self, d, pack):
        if d.get("type") == "layout":
            inner = load(pack, d["file"])["root"]
            merged = dict(inner)
            merged.update({k: v for k, v in d.items() if k not in ("type", "file", "children")})
            merged["children"] = inner.get("children", []) + d.get("children", [])
            d = merged
        t = d.get("type", "node")
        self.type, self.name = t, d.get("name", "")
        self.picture = d.get("picture")
        self.pos = list(d.get("position", [0, 0]))
        self.anchor = list(d.get("anchor", [0, 0] if t in ("node", "layout") else [0.5, 0.5]))
        s = d.get("scale", 1)
        self.scale = list(s) if isinstance(s, list) else [s, s]
        self.rotation = d.get("rotation", 0)
        self.opacity = d.get("opacity", 255)
        self.visible = d.get("visible", True)
        self.z = d.get("z", 0)
        self.size = list(d.get("size", [0, 0]))
        self.children = [N(k, pack) for k in d.get("children", [])]
        if self.picture and "size" not in d:
            self.size = list(png_size(find(pack, self.picture)))


def resolve(root, path):
    if path == "":
        return root
    seg = path.split("/")

    def walk(n, i):
        for k in n.children:
            if k.name == seg[i]:
                if i + 1 == len(seg):
                    return k
                hit = walk(k, i + 1)
                if hit:
                    return hit
            hit = walk(k, i)
            if hit:
                return hit
        return None

    return walk(root, 0)


def ease(name, t):
    if name == "hold":
        return 0.0
    if name in ("sineInOut", "quadInOut", "cubicInOut", "backInOut"):
        return 0.5 - 0.5 * math.cos(math.pi * t)
    if name in ("sineOut", "quadOut", "cubicOut", "backOut", "bounceOut", "elasticOut"):
        return math.sin(t * math.pi / 2)
    if name in ("sineIn", "quadIn", "cubicIn", "backIn"):
        return 1 - math.cos(t * math.pi / 2)
    return t


def value_at(keys, frame):
    if frame <= keys[0]["frame"]:
        return keys[0]["value"]
    for a, b in zip(keys, keys[1:]):
        if a["frame"] <= frame < b["frame"]:
            t = ease(a.get("ease", "linear"), (frame - a["frame"]) / float(b["frame"] - a["frame"]))
            va, vb = a["value"], b["value"]
            if isinstance(va, (bool, str)) or t == 0:
                return va
            if isinstance(va, list):
                return [x + (y - x) * t for x, y in zip(va, vb)]
            return va + (vb - va) * t
    return keys[-1]["value"]


def frame_of(doc, spec):
    if spec.lstrip("-").isdigit():
        return int(spec)
    name, _, where = spec.partition("@")
    a = next(a for a in doc["timeline"]["animations"] if a["name"] == name)
    if where in ("", "end"):
        return a["end"]
    if where == "start":
        return a["start"]
    return a["start"] + int(where.lstrip("+"))


def pose(root, doc, frame):
    for t in (doc.get("timeline") or {}).get("tracks", []):
        n = resolve(root, t["node"])
        v = value_at(t["keys"], frame)
        p = t["property"]
        if p == "position":
            n.pos = list(v)
        elif p in ("x", "y"):
            n.pos["xy".index(p)] = v
        elif p == "scale":
            n.scale = list(v) if isinstance(v, list) else [v, v]
        elif p in ("scaleX", "scaleY"):
            n.scale[p[-1] == "Y"] = v
        elif p in ("rotation", "opacity", "visible", "z", "anchor", "picture"):
            setattr(n, p, v)


def mul(m, o):
    a, b, c, d, tx, ty = m
    return (a * o[0] + c * o[1], b * o[0] + d * o[1], a * o[2] + c * o[3], b * o[2] + d * o[3],
            a * o[4] + c * o[5] + tx, b * o[4] + d * o[5] + ty)


def to_parent(n):
    ax, ay = n.anchor[0] * n.size[0], n.anchor[1] * n.size[1]
    r = -math.radians(n.rotation)
    cs, sn = math.cos(r), math.sin(r)
    m = (1, 0, 0, 1, n.pos[0], n.pos[1])
    m = mul(m, (cs, sn, -sn, cs, 0, 0))
    m = mul(m, (n.scale[0], 0, 0, n.scale[1], 0, 0))
    return mul(m, (1, 0, 0, 1, -ax, -ay))


def draw(pack, n, m, alpha, out, cache):
    if not n.visible:
        return
    m = mul(m, to_parent(n))
    alpha *= n.opacity / 255.0
    if n.picture and n.type in ("sprite", "button") and alpha > 0:
        if n.picture not in cache:
            with open(find(pack, n.picture), "rb") as f:
                cache[n.picture] = base64.b64encode(f.read()).decode()
        w, h = n.size
        mm = mul(m, (1, 0, 0, -1, 0, h))
        out.append('<image transform="matrix(%g,%g,%g,%g,%g,%g)" width="%g" height="%g" opacity="%g" '
                   'href="data:image/png;base64,%s"/>' % (mm + (w, h, alpha, cache[n.picture])))
    if n.type == "particle":
        out.append('<circle transform="matrix(%g,%g,%g,%g,%g,%g)" r="14" fill="none" stroke="#f0f" '
                   'stroke-dasharray="4 3"/>' % m)
    for k in sorted(n.children, key=lambda k: k.z):
        draw(pack, k, m, alpha, out, cache)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("pack")
    ap.add_argument("layout")
    ap.add_argument("out")
    ap.add_argument("frames", nargs="*", default=["0"])
    ap.add_argument("--run", action="append", default=[])
    ap.add_argument("--origin", type=float, nargs=2, default=[480, 60])
    ap.add_argument("--scale", type=float, default=0.5)
    ap.add_argument("--bg", default="#8fa08f")
    ap.add_argument("--under", action="append", default=[], metavar="PICTURE:X:Y:SCALE",
                    help="a picture the screen puts under the layout")
    ap.add_argument("--view", type=float, nargs=4, metavar=("X", "Y", "W", "H"), default=[0, 0, 960, 640],
                    help="the part of the design space to draw")
    o = ap.parse_args()
    doc = load(o.pack, o.layout)
    cache, parts = {}, []
    vx, vy, vw, vh = o.view
    W, H = vw * o.scale, vh * o.scale
    for i, spec in enumerate(o.frames):
        root = N(doc["root"], o.pack)
        if root.size == [0, 0]:
            root.pos = list(o.origin)
        else:
            root.pos, root.anchor = [480, 320], [0.5, 0.5]
        pose(root, doc, frame_of(doc, spec))
        for r in o.run:
            path, _, rest = r.partition("=")
            file, _, spec2 = rest.rpartition(":")
            inner = load(o.pack, file)
            pose(resolve(root, path), inner, frame_of(inner, spec2))
        # design space (y up) to picture space (y down), one panel per frame
        base = (o.scale, 0, 0, -o.scale, i * (W + 8) - vx * o.scale, (vy + vh) * o.scale)
        body = ['<rect x="%g" y="0" width="%g" height="%g" fill="%s"/>' % (i * (W + 8), W, H, o.bg)]
        for u in o.under:
            pic, x, y, sc = u.split(":")
            under = N({"type": "sprite", "picture": pic, "position": [float(x), float(y)], "scale": float(sc)}, o.pack)
            draw(o.pack, under, base, 1.0, body, cache)
        draw(o.pack, root, base, 1.0, body, cache)
        body.append('<text x="%g" y="14" font-family="DejaVu Sans" font-size="12">%s</text>' % (i * (W + 8) + 4, spec))
        parts.append('<g><clipPath id="c%d"><rect x="%g" width="%g" height="%g"/></clipPath><g clip-path="url(#c%d)">%s</g></g>'
                     % (i, i * (W + 8), W, H, i, "".join(body)))
    total = len(o.frames) * (W + 8) - 8
    svg = '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d">%s</svg>' % (total, H, "".join(parts))
    subprocess.run(["rsvg-convert", "-o", o.out], input=svg.encode(), check=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
