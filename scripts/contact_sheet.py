#!/usr/bin/env python3
"""Plays scripts headless and lays their screenshots out on one labelled sheet: a row of
states per script, small, for the artist and the maker to review at a glance, and an HTML
page beside it with every state full size.

    contact_sheet.py --runner build/dawnmeadow --out DIR [--row LABEL SCRIPT 'RUNNER ARGS']...

With no --row it plays the day: the whole day from a fresh launch, then every scene the
runner lists (--list-scenes) with its own playthrough for its states. The sheet is drawn by rsvg-convert from an SVG that names the
screenshots, with labels in DejaVu Sans; nothing else is needed."""

import argparse
import html
import os
import shlex
import shutil
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
FIXTURES = os.path.join(ROOT, "tests", "fixtures")

THUMB_W, THUMB_H = 240, 160  # a quarter of the design size
GAP = 12
CAPTION = 22  # the state's name above its picture
HEADING = 34  # the row's name above its states
COLUMNS = 10  # a row longer than this goes on below
FONT = "DejaVu Sans"


class SheetError(Exception):
    pass


def screenshots(script):
    """The files a script writes with `screenshot`, in its order."""
    names = []
    with open(script) as f:
        for line in f:
            words = line.split()
            if len(words) == 2 and words[0] == "screenshot":
                names.append(words[1])
    return names


def day_plan(runner):
    """The whole day, then each scene of the runner's scene list with its own playthrough
    (tests/fixtures/SHORTNAME.script): (label, script, runner arguments besides --headless,
    --script, --data-dir and --events)."""
    try:
        listed = subprocess.run([runner, "--list-scenes"], capture_output=True, text=True, check=True).stdout
    except (OSError, subprocess.CalledProcessError) as e:
        raise SheetError("%s --list-scenes: %s" % (runner, e))
    plan = [("The day", os.path.join(FIXTURES, "day.script"), [])]
    for line in listed.splitlines():
        number, key, _, title = line.split("\t")
        plan.append(("%s %s" % (number, title), os.path.join(FIXTURES, key + ".script"), ["--scene", number]))
    return plan


def slug(label):
    return "".join(c if c.isalnum() else "-" for c in label.lower()).strip("-")


def play(runner, label, script, args, work):
    """Plays one script in a scratch folder of its own; the states it wrote, as (name, path)."""
    run = os.path.join(work, slug(label))
    shutil.rmtree(run, ignore_errors=True)
    os.makedirs(run)
    cmd = [runner, "--headless", "--data-dir", "data", "--events", "events.jsonl", "--script", script] + args
    with open(os.path.join(run, "run.log"), "w") as log:
        status = subprocess.call(cmd, cwd=run, stdout=log, stderr=subprocess.STDOUT)
    if status != 0:
        raise SheetError("%s: %s ended with %d (see %s)" % (label, os.path.basename(script), status,
                                                          os.path.join(run, "run.log")))
    states = []
    for name in screenshots(script):
        path = os.path.join(run, name)
        if not os.path.isfile(path):
            raise SheetError("%s: %s wrote no %s" % (label, os.path.basename(script), name))
        states.append((os.path.splitext(os.path.basename(name))[0], path))
    if not states:
        raise SheetError("%s: %s takes no screenshot" % (label, os.path.basename(script)))
    return states


def sheet_svg(rows):
    """The sheet as SVG: rows of (label, [(state, file relative to the sheet)])."""
    cell_w, cell_h = THUMB_W + GAP, CAPTION + THUMB_H + GAP
    widest = max(min(len(states), COLUMNS) for _, states in rows)
    width = GAP + widest * cell_w
    body, y = [], GAP
    for label, states in rows:
        body.append('<text x="%d" y="%d" font-size="22" font-weight="bold">%s</text>' %
                    (GAP, y + 24, html.escape(label)))
        y += HEADING
        for k, (state, href) in enumerate(states):
            if k and k % COLUMNS == 0:
                y += cell_h
            x = GAP + (k % COLUMNS) * cell_w
            body.append('<text x="%d" y="%d" font-size="14">%s</text>' % (x, y + 15, html.escape(state)))
            body.append('<rect x="%d" y="%d" width="%d" height="%d" fill="#000"/>' %
                        (x, y + CAPTION, THUMB_W, THUMB_H))
            body.append('<image x="%d" y="%d" width="%d" height="%d" href="%s"/>' %
                        (x, y + CAPTION, THUMB_W, THUMB_H, html.escape(href)))
        y += cell_h + GAP
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" font-family="%s" fill="#222">\n'
            '<rect width="100%%" height="100%%" fill="#f4f1ea"/>\n%s\n</svg>\n' % (width, y, FONT, "\n".join(body)))


def page_html(rows, sheet):
    parts = ['<!DOCTYPE html>', '<html><head><meta charset="utf-8"><title>Dawnmeadow: every scene</title>',
             '<style>body{font-family:"%s",sans-serif;background:#f4f1ea;color:#222}'
             'figure{display:inline-block;margin:0 12px 16px 0}img{display:block;border:1px solid #999}'
             '</style></head><body>' % FONT,
             '<h1>Dawnmeadow: every scene</h1>',
             '<p>The sheet: <a href="%s">%s</a></p>' % (html.escape(sheet), html.escape(sheet))]
    for label, states in rows:
        parts.append('<h2 id="%s">%s</h2>' % (slug(label), html.escape(label)))
        for state, href in states:
            parts.append('<figure><figcaption>%s</figcaption><img src="%s" width="960" height="640" alt="%s">'
                         '</figure>' % (html.escape(state), html.escape(href), html.escape(state)))
    parts.append('</body></html>')
    return "\n".join(parts) + "\n"


def make(runner, out, plan):
    os.makedirs(out, exist_ok=True)
    states_dir = os.path.join(out, "states")
    shutil.rmtree(states_dir, ignore_errors=True)
    os.makedirs(states_dir)
    rows = []
    for label, script, args in plan:
        print("contact-sheet: playing %s" % label, flush=True)
        placed = []
        for state, path in play(runner, label, script, args, os.path.join(out, "runs")):
            name = "%s--%s.png" % (slug(label), state)
            shutil.copyfile(path, os.path.join(states_dir, name))
            placed.append((state, "states/" + name))
        rows.append((label, placed))
    svg = os.path.join(out, "contact-sheet.svg")
    with open(svg, "w") as f:
        f.write(sheet_svg(rows))
    png = os.path.join(out, "contact-sheet.png")
    # rsvg-convert reads pictures beside the SVG or below it, as the states are.
    if subprocess.call(["rsvg-convert", "-o", png, svg]) != 0:
        raise SheetError("rsvg-convert could not draw %s" % svg)
    with open(os.path.join(out, "index.html"), "w") as f:
        f.write(page_html(rows, "contact-sheet.png"))
    return png


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--runner", required=True, help="the dawnmeadow command")
    parser.add_argument("--out", required=True, help="folder for the sheet, its page and the states")
    parser.add_argument("--row", nargs=3, action="append", metavar=("LABEL", "SCRIPT", "ARGS"),
                        help="a row of its own instead of the day's (ARGS as one shell-quoted string)")
    opts = parser.parse_args(argv)
    runner = os.path.abspath(opts.runner)
    try:
        if opts.row:
            plan = [(label, os.path.abspath(script), shlex.split(args)) for label, script, args in opts.row]
        else:
            plan = day_plan(runner)
        png = make(runner, os.path.abspath(opts.out), plan)
    except (SheetError, OSError) as e:
        print("contact-sheet: %s" % e, file=sys.stderr)
        return 1
    print("contact-sheet: %s and %s" % (png, os.path.join(os.path.dirname(png), "index.html")))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
