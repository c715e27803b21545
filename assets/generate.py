#!/usr/bin/env python3
"""Writes the whole asset pack into an output folder.

Every module in gen/ that has a build(pack) function adds its assets to one Pack; this
script then writes them, rendering pictures with rsvg-convert (their see-through pixels
then coloured as the drawing beside them, gen/clear.py) and voice lines with espeak-ng, on
a process per core. Renders are cached by the hash of their source, so a run after a
small change only redoes what changed. Files are written to a temporary name and renamed
into place, so the pack never holds a half-written file.

usage: generate.py OUTDIR [--cache DIR] [--jobs N]
"""

import argparse
import concurrent.futures
import hashlib
import importlib
import json
import os
import pkgutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from gen.clear import colour_clear  # noqa: E402
from gen.common import Pack  # noqa: E402
import gen  # noqa: E402


def collect():
    pack = Pack()
    for info in sorted(pkgutil.iter_modules(gen.__path__), key=lambda m: m.name):
        module = importlib.import_module("gen." + info.name)
        build = getattr(module, "build", None)
        if callable(build):
            build(pack)
    return pack


def write_atomic(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    fd, tmp = tempfile.mkstemp(dir=os.path.dirname(path), prefix=".tmp-")
    try:
        with os.fdopen(fd, "wb") as f:
            f.write(data)
        os.chmod(tmp, 0o644)
        os.replace(tmp, path)
    except BaseException:
        if os.path.exists(tmp):
            os.unlink(tmp)
        raise


def run_tool(name, argv, stdin=None):
    proc = subprocess.run(argv, input=stdin, capture_output=True)
    if proc.returncode != 0:
        raise RuntimeError("%s: %s failed: %s" % (name, argv[0], proc.stderr.decode(errors="replace").strip()))
    return proc.stdout


def render_png(name, svg_text, w, h):
    return colour_clear(run_tool(name, ["rsvg-convert", "-w", str(w), "-h", str(h), "-f", "png"], svg_text.encode()))


def render_speech(name, words, args):
    with tempfile.TemporaryDirectory() as tmp:
        out = os.path.join(tmp, "say.wav")
        run_tool(name, ["espeak-ng"] + list(args) + ["-w", out, words])
        with open(out, "rb") as f:
            return f.read()


def key_of(*parts):
    h = hashlib.sha256()
    for p in parts:
        h.update(repr(p).encode())
        h.update(b"\0")
    return h.hexdigest()


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("outdir")
    ap.add_argument("--cache", help="render cache index (default: OUTDIR.cache.json)")
    # The cores this process may run on: a taskset narrows them.
    ap.add_argument("--jobs", type=int, default=len(os.sched_getaffinity(0)))
    opts = ap.parse_args()

    out = os.path.normpath(opts.outdir)
    index_path = opts.cache or out + ".cache.json"
    try:
        with open(index_path) as f:
            old = json.load(f)
        if not isinstance(old, dict):
            old = {}
    except (OSError, ValueError):
        old = {}

    pack = collect()
    index = {}
    jobs = []  # (name, key, function, arguments)
    for name, (svg_text, w, h) in pack.pngs.items():
        jobs.append((name, key_of("png", "coloured", svg_text, w, h), render_png, (name, svg_text, w, h)))
    for name, (words, args) in pack.speech.items():
        jobs.append((name, key_of("say", words, args), render_speech, (name, words, args)))

    written = 0
    for name, text in pack.texts.items():
        data = text.encode()
        index[name] = key_of("bytes", data)
        if old.get(name) != index[name] or not os.path.exists(os.path.join(out, name)):
            write_atomic(os.path.join(out, name), data)
            written += 1
    for name, data in pack.wavs.items():
        index[name] = key_of("bytes", data)
        if old.get(name) != index[name] or not os.path.exists(os.path.join(out, name)):
            write_atomic(os.path.join(out, name), data)
            written += 1

    todo = []
    for name, key, fn, args in jobs:
        if old.get(name) == key and os.path.exists(os.path.join(out, name)):
            index[name] = key
        else:
            todo.append((name, key, fn, args))

    failed = []
    # Processes: the colouring of see-through pixels holds the interpreter's lock.
    with concurrent.futures.ProcessPoolExecutor(max_workers=max(1, opts.jobs)) as pool:
        futures = {pool.submit(fn, *args): (name, key) for name, key, fn, args in todo}
        for fut in concurrent.futures.as_completed(futures):
            name, key = futures[fut]
            try:
                write_atomic(os.path.join(out, name), fut.result())
                index[name] = key
                written += 1
            except Exception as e:  # report every failure, then fail the run
                failed.append(str(e))

    current = set(pack.names())
    for name in old:
        if name not in current:  # no module makes it any more
            try:
                os.unlink(os.path.join(out, name))
            except OSError:
                pass

    write_atomic(index_path, (json.dumps(index, indent=0, sort_keys=True) + "\n").encode())
    if failed:
        for line in sorted(failed):
            print("generate: " + line, file=sys.stderr)
        return 1
    print("generate: %d assets, %d written" % (len(pack.names()), written))
    return 0


if __name__ == "__main__":
    sys.exit(main())
