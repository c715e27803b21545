#!/usr/bin/env python3
"""Writes the sample promotion server folder (texts and pictures of gen/promo.py).

usage: make_promo.py [OUTDIR]   (default: tests/fixtures/promo of the repository)
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from generate import render_png, write_atomic  # noqa: E402
from gen import promo  # noqa: E402


def main(argv):
    out = argv[0] if argv else os.path.join(HERE, "..", "tests", "fixtures", "promo")
    for name, content in sorted(promo.files().items()):
        if isinstance(content, str):
            data = content.encode()
        else:
            data = render_png(name, *content)
        write_atomic(os.path.join(out, name), data)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
