#!/usr/bin/env python3
"""scripts/contact_sheet.py on the demo screen: two rows of short scripts make a sheet whose
pictures really are the states, a page that names each state, a failing or silent script
stops it with one line naming its row, and the day's rows are the runner's scene list.
    contact_sheet_test.py DAWNMEADOW SOURCE_DIR WORK"""

import os
import shutil
import subprocess
import sys


def main():
    exe, src, work = sys.argv[1:4]
    sys.path.insert(0, os.path.join(src, "assets"))
    from check_pictures import read_rgba
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    tool = os.path.join(src, "scripts", "contact_sheet.py")
    scripts = {
        "two.script": "wait 0.5\nscreenshot first.png\ntap-node menu/button\nwait 1\nscreenshot second.png\nquit\n",
        "one.script": "screenshot only.png\nquit\n",
        "fails.script": "expect-screen Nowhere\nscreenshot never.png\nquit\n",
        "silent.script": "wait 0.1\nquit\n",
    }
    for name, text in scripts.items():
        with open(os.path.join(work, name), "w") as f:
            f.write(text)

    def sheet(out, *rows):
        cmd = [sys.executable, tool, "--runner", exe, "--out", os.path.join(work, out)]
        for label, script in rows:
            cmd += ["--row", label, os.path.join(work, script), "--app demo"]
        return subprocess.run(cmd, capture_output=True, text=True)

    run = sheet("good", ("Two states", "two.script"), ("One state", "one.script"))
    assert run.returncode == 0, run.stdout + run.stderr
    out = os.path.join(work, "good")
    pixels = read_rgba(os.path.join(out, "contact-sheet.png"))
    h, w = pixels.shape[:2]
    # Two rows, the wider of two states: 12 + 2 * 252 by 12 + 2 * (34 + 194 + 12).
    assert (w, h) == (516, 492), (w, h)
    # The middle of the first state's picture is the demo screen, not the black frame
    # behind it nor the sheet's paper: the screenshot was read.
    x, y = 12 + 120, 12 + 34 + 22 + 80
    px = bytes(pixels[y, x, :3])
    assert px not in (b"\x00\x00\x00", b"\xf4\xf1\xea"), px
    page = open(os.path.join(out, "index.html")).read()
    for state in ("two-states--first.png", "two-states--second.png", "one-state--only.png"):
        assert 'src="states/%s"' % state in page, state
        assert os.path.isfile(os.path.join(out, "states", state)), state
    assert 'href="contact-sheet.png"' in page

    for script, why in (("fails.script", "fails.script ended with 1"), ("silent.script", "takes no screenshot")):
        run = sheet("bad-" + script, ("Broken", script))
        assert run.returncode == 1, run.stdout + run.stderr
        lines = run.stderr.splitlines()
        assert len(lines) == 1 and lines[0].startswith("contact-sheet: Broken: ") and why in lines[0], run.stderr
        assert not os.path.exists(os.path.join(work, "bad-" + script, "contact-sheet.png")), script
    # The day's plan comes from the runner's scene list: the whole day, then every scene by
    # its number with its own playthrough, which is there.
    sys.path.insert(0, os.path.join(src, "scripts"))
    from contact_sheet import day_plan
    plan = day_plan(exe)
    assert plan[0][0] == "The day", plan[0]
    listed = subprocess.run([exe, "--list-scenes"], capture_output=True, text=True, check=True).stdout.splitlines()
    assert len(plan) == 1 + len(listed) and listed, plan
    for (label, script, args), line in zip(plan[1:], listed):
        number = line.split("\t")[0]
        assert label.startswith(number + " ") and args == ["--scene", number], (label, args)
        assert os.path.isfile(script), script
    print("contact-sheet: ok")


if __name__ == "__main__":
    main()
