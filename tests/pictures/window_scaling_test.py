#!/usr/bin/env python3
"""The launch's main menu in a window of a phone's 2400 x 1080, drawn through SDL's GLES 2
renderer (Mesa's, under Xvfb), against the compositor's frame of the same state scaled
linearly to that size: no nearest-neighbour stair steps (the sum of squared steps between
neighbouring pixels stays near the reference's) and no dark ring round the pictures (next
to no pixel darker than everything the reference has within 4 pixels). Exits 77 (skipped)
where there is no Xvfb or no GLES 2 renderer.
    window_scaling_test.py DAWNMEADOW SOURCE_DIR WORK [--assets DIR]"""

import ctypes.util
import os
import shutil
import subprocess
import sys

import numpy
import scipy.ndimage
from PIL import Image

SKIP = 77
SIZE = (2400, 1080)
# Nearest neighbour gave 2.3 times the reference's steps, linear 1.02.
MAX_STEPS = 1.4
# Levels of luma a pixel may be darker than the darkest reference pixel near it, and how
# many pixels may be: the compositor's own nearest-sampled scaled copies (the menu's
# confetti) leave about 130 such; black see-through pixels under linear filtering 840,
# nearest neighbour 1760.
DARKER = 3
MAX_DARKER = SIZE[0] * SIZE[1] // 10000

# Asks SDL, in a process of its own, which renderer it makes for a window under the GLES 2
# hint: the name, or nothing.
PROBE = r"""
import ctypes, sys
sdl = ctypes.CDLL(sys.argv[1])
sdl.SDL_CreateWindow.restype = ctypes.c_void_p
sdl.SDL_CreateRenderer.restype = ctypes.c_void_p
sdl.SDL_CreateRenderer.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_uint32]
sdl.SDL_GetRendererInfo.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
class Info(ctypes.Structure):
    _fields_ = [("name", ctypes.c_char_p), ("flags", ctypes.c_uint32), ("formats", ctypes.c_uint32),
                ("format", ctypes.c_uint32 * 16), ("width", ctypes.c_int), ("height", ctypes.c_int)]
sdl.SDL_SetHint(b"SDL_RENDER_DRIVER", b"opengles2")
if sdl.SDL_Init(0x20) == 0:
    window = sdl.SDL_CreateWindow(b"probe", 0, 0, 16, 16, 0x8)
    renderer = sdl.SDL_CreateRenderer(window, -1, 0x2) if window else None
    info = Info()
    if renderer and sdl.SDL_GetRendererInfo(renderer, ctypes.byref(info)) == 0:
        print(info.name.decode())
"""


def luma(path):
    rgb = numpy.asarray(Image.open(path).convert("RGB"), numpy.float64)
    return rgb @ [0.299, 0.587, 0.114]


def steps(y):
    return (numpy.diff(y, axis=0) ** 2).sum() + (numpy.diff(y, axis=1) ** 2).sum()


def start_xvfb():
    """(process, display) of an Xvfb of the phone's size on a free display, or None."""
    xvfb = shutil.which("Xvfb")
    if not xvfb:
        return None
    read, write = os.pipe()
    proc = subprocess.Popen([xvfb, "-displayfd", str(write), "-screen", "0", "%dx%dx24" % SIZE, "-nolisten", "tcp"],
                            pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write)
    with os.fdopen(read) as f:
        number = f.readline().strip()
    if not number:
        proc.kill()
        proc.wait()
        return None
    return proc, ":" + number


def main():
    exe, src, work = sys.argv[1:4]
    extra = sys.argv[4:]
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    script = os.path.join(src, "tests", "fixtures", "launch.script")
    xvfb = start_xvfb()
    if not xvfb:
        print("window-scaling: skipped, no Xvfb")
        return SKIP
    proc, display = xvfb
    try:
        env = dict(os.environ, DISPLAY=display, SDL_RENDER_DRIVER="opengles2")
        # Under the sanitizers: what Mesa and the X libraries keep until exit is not ours.
        env["ASAN_OPTIONS"] = ":".join(filter(None, [os.environ.get("ASAN_OPTIONS"), "detect_leaks=0"]))
        env.pop("WAYLAND_DISPLAY", None)
        library = ctypes.util.find_library("SDL2-2.0") or "libSDL2-2.0.so.0"
        probe = subprocess.run([sys.executable, "-c", PROBE, library], env=env, capture_output=True, text=True,
                               timeout=60)
        if probe.stdout.strip() != "opengles2":
            print("window-scaling: skipped, SDL makes no GLES 2 renderer here (Mesa's GLES and EGL missing?)")
            return SKIP
        frames = {}
        for kind, args, run_env in (("window", ["--window", "%dx%d" % SIZE], env),
                                    ("compositor", ["--headless"], os.environ)):
            folder = os.path.join(work, kind)
            os.makedirs(folder)
            run = subprocess.run([exe] + args + extra + ["--script", script, "--data-dir", "data", "--events",
                                                         "events.jsonl", "--seed", "1"],
                                 cwd=folder, env=run_env, capture_output=True, text=True, timeout=120)
            if run.returncode != 0:
                print("window-scaling: the %s's run failed (%d): %s" % (kind, run.returncode, run.stderr))
                return 1
            frames[kind] = os.path.join(folder, "launch.png")
    finally:
        proc.kill()
        proc.wait()

    window = luma(frames["window"])
    if window.shape != (SIZE[1], SIZE[0]):
        print("window-scaling: the window's frame is %dx%d, not %dx%d" % (window.shape[1], window.shape[0], *SIZE))
        return 1
    scaled = Image.open(frames["compositor"]).convert("RGB").resize(SIZE, Image.BILINEAR)
    scaled.save(os.path.join(work, "compositor-scaled.png"))
    reference = luma(os.path.join(work, "compositor-scaled.png"))
    ratio = steps(window) / steps(reference)
    darkest_near = scipy.ndimage.minimum_filter(reference, size=9)
    darker = int(((darkest_near - window) > DARKER).sum())
    print("window-scaling: steps %.2f times the scaled compositor frame's (at most %.1f); %d pixels darker than "
          "it anywhere near (at most %d)" % (ratio, MAX_STEPS, darker, MAX_DARKER))
    failed = False
    if ratio > MAX_STEPS:
        print("window-scaling: FAILS, stair steps: the window is not scaled linearly")
        failed = True
    if darker > MAX_DARKER:
        print("window-scaling: FAILS, a dark ring round the pictures (see-through pixels left black?)")
        failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
