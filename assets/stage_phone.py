#!/usr/bin/env python3
"""Stages the phone's asset folder: what an APK's assets/ takes as it is.

Only the files the generator made go in (its render index names them; the pack folder is
also CMake's binary folder for assets/, with CMakeFiles/ and .cmake files beside the
pack), less the files the desktop's manifests name (the Java-side stand-in's pictures). A
file already staged with the same size and time is left alone; anything else in the
folder is removed, so a file the generator no longer makes is gone from the next APK.

usage: stage_phone.py PACKDIR INDEX.json OUTDIR [DESKTOP_MANIFEST.json ...]
"""

import json
import os
import shutil
import sys


def phone_files(index_path, desktop_manifests):
    """The pack paths the phone takes, sorted."""
    with open(index_path) as f:
        names = set(json.load(f))
    for manifest in desktop_manifests:
        with open(manifest) as f:
            names -= set(json.load(f).get("files", []))
    return sorted(names)


def stage(pack, names, out):
    """Makes out hold exactly names, copied from pack. Returns how many were copied."""
    copied = 0
    for name in names:
        src = os.path.join(pack, name)
        dst = os.path.join(out, name)
        s = os.stat(src)
        try:
            d = os.stat(dst)
            if (d.st_size, d.st_mtime_ns) == (s.st_size, s.st_mtime_ns):
                continue
        except FileNotFoundError:
            pass
        os.makedirs(os.path.dirname(dst), exist_ok=True)
        tmp = dst + ".staging"
        shutil.copy2(src, tmp)
        os.replace(tmp, dst)
        copied += 1
    wanted = set(os.path.normpath(n) for n in names)
    for root, dirs, files in os.walk(out, topdown=False):
        for f in files:
            path = os.path.join(root, f)
            if os.path.relpath(path, out) not in wanted:
                os.unlink(path)
        for d in dirs:
            path = os.path.join(root, d)
            if not os.listdir(path):
                os.rmdir(path)
    return copied


def main(argv):
    if len(argv) < 3:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    pack, index, out = argv[:3]
    try:
        names = phone_files(index, argv[3:])
        missing = [n for n in names if not os.path.isfile(os.path.join(pack, n))]
        if missing:
            print("stage_phone: not in the pack: " + ", ".join(missing), file=sys.stderr)
            return 1
        os.makedirs(out, exist_ok=True)
        copied = stage(pack, names, out)
    except (OSError, ValueError) as e:
        print("stage_phone: %s" % e, file=sys.stderr)
        return 1
    print("stage_phone: %d files in %s, %d copied" % (len(names), out, copied))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
