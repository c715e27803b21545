#!/usr/bin/env python3
"""Draws pictures of a generated pack side by side on a checkerboard, for looking at them.

usage: preview.py PACKDIR OUT.png NAME [NAME ...] [--scale S] [--bg #rrggbb]
"""

import argparse
import base64
import os
import struct
import subprocess
import sys


def png_size(data):
    return struct.unpack(">II", data[16:24])


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("pack")
    ap.add_argument("out")
    ap.add_argument("names", nargs="+")
    ap.add_argument("--scale", type=float, default=1.0)
    ap.add_argument("--bg", default=None)
    o = ap.parse_args()
    items, x, height = [], 10, 0
    for n in o.names:
        with open(os.path.join(o.pack, n), "rb") as f:
            data = f.read()
        w, h = png_size(data)
        w, h = w * o.scale, h * o.scale
        items.append((x, w, h, base64.b64encode(data).decode()))
        x += w + 10
        height = max(height, h)
    W, H = int(x), int(height + 20)
    bg = ('<rect width="%d" height="%d" fill="%s"/>' % (W, H, o.bg) if o.bg else
          '<defs><pattern id="k" width="20" height="20" patternUnits="userSpaceOnUse">'
          '<rect width="20" height="20" fill="#ddd"/><rect width="10" height="10" fill="#fff"/>'
          '<rect x="10" y="10" width="10" height="10" fill="#fff"/></pattern></defs>'
          '<rect width="%d" height="%d" fill="url(#k)"/>' % (W, H))
    imgs = "".join('<image x="%g" y="10" width="%g" height="%g" href="data:image/png;base64,%s"/>' % it
                   for it in items)
    doc = '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d">%s%s</svg>' % (W, H, bg, imgs)
    subprocess.run(["rsvg-convert", "-o", o.out], input=doc.encode(), check=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
