"""Tests of the asset pack generator and its checks."""

import io
import json
import os
import struct
import subprocess
import sys
import tempfile
import unittest

ASSETS = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, ASSETS)

import numpy  # noqa: E402
from PIL import Image  # noqa: E402

import check_manifest  # noqa: E402
import check_pictures  # noqa: E402
import preview_layout  # noqa: E402
from gen import clear, promo  # noqa: E402

REPO = os.path.dirname(ASSETS)


def run(*argv):
    return subprocess.run([sys.executable, "-B"] + list(argv), capture_output=True, text=True)


def write(root, name, obj):
    path = os.path.join(root, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(obj if isinstance(obj, str) else json.dumps(obj))


def rgba_png(path, w, h, opaque, clear=b"\x6b\x4a\x3a"):
    """A w x h RGBA picture, see-through (of the colour clear) but for the opaque (x, y)
    pixels."""
    import zlib
    rows = b"".join(b"\x00" + b"".join(b"\x6b\x4a\x3a\xff" if (x, y) in opaque else clear + b"\0"
                                        for x in range(w)) for y in range(h))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


def png_of(pixels):
    """PNG bytes of a rows x columns x RGBA list or array."""
    out = io.BytesIO()
    Image.fromarray(numpy.array(pixels, numpy.uint8), "RGBA").save(out, "PNG")
    return out.getvalue()


def pixels_of(png):
    return numpy.array(Image.open(io.BytesIO(png)))


class PictureCheck(unittest.TestCase):
    def test_opaque_pixels_on_an_edge_are_flagged_unless_the_picture_may_bleed_there(self):
        with tempfile.TemporaryDirectory() as pack:
            os.makedirs(os.path.join(pack, "Room"))
            rgba_png(os.path.join(pack, "inside.png"), 8, 6, {(1, 1), (6, 4)})
            rgba_png(os.path.join(pack, "Room/badge.png"), 8, 6, {(3, 0), (7, 5)})
            rgba_png(os.path.join(pack, "Room/bg.png"), 8, 6, {(0, 0), (7, 5)})
            rgba_png(os.path.join(pack, "Room/web.png"), 8, 6, {(3, 0), (0, 3)})
            with open(os.path.join(pack, "broken.png"), "wb") as f:
                f.write(b"not a picture")
            saved = check_pictures.BLEED
            check_pictures.BLEED = [("*/bg.png", check_pictures.ALL, "fills"), ("Room/web.png", ("top",), "hangs")]
            try:
                problems = check_pictures.check(pack)
            finally:
                check_pictures.BLEED = saved
        self.assertEqual([p.split(" (")[0] for p in problems], [
            "broken.png: unreadable: not a PNG",
            "Room/badge.png: opaque at the top, bottom, right edge of the picture",
            "Room/web.png: opaque at the left edge of the picture"])

    def test_black_see_through_pixels_beside_the_drawing_fail_the_build_naming_the_picture(self):
        with tempfile.TemporaryDirectory() as pack:
            # A brown dot with black round it, as the SVG renderer leaves it; the same dot
            # with brown round it; a black dot, whose black surround is its own colour.
            rgba_png(os.path.join(pack, "dark.png"), 8, 6, {(1, 1), (5, 3)}, clear=b"\0\0\0")
            rgba_png(os.path.join(pack, "coloured.png"), 8, 6, {(1, 1), (5, 3)})
            with open(os.path.join(pack, "ink.png"), "wb") as f:
                f.write(png_of([[[0, 0, 0, 255 if (x, y) == (3, 3) else 0] for x in range(8)] for y in range(6)]))
            r = run(os.path.join(ASSETS, "check_pictures.py"), pack)
        self.assertEqual(r.returncode, 1)
        self.assertEqual([line.split(":")[0:2] for line in r.stdout.splitlines()],
                         [["dark.png", " 16 see-through pixels beside the drawing are not of its colour (black as "
                           "rendered?)"]])

    def test_the_built_pack_passes(self):
        pack = os.environ.get("DAWN_ASSET_PACK", "")
        if not os.path.isdir(pack):
            self.skipTest("no built pack named by DAWN_ASSET_PACK")
        self.assertEqual(check_pictures.check(pack), [])


class ClearColour(unittest.TestCase):
    RED, BLUE = [200, 30, 40], [20, 60, 210]

    def test_see_through_pixels_take_the_colour_of_the_nearest_pixel_that_shows(self):
        # One row: red shows at 0 and 1, a faint green rim at 2 (alpha under clear.SHOWS,
        # its colour rounded by the renderer), blue shows at 6 and 7.
        row = [self.RED + [255], self.RED + [128], [0, 255, 0, 5], [0, 0, 0, 0], [0, 0, 0, 0], [0, 0, 0, 0],
               self.BLUE + [90], self.BLUE + [255]]
        before = numpy.array([row, [[0, 0, 0, 0]] * 8], numpy.uint8)
        after = pixels_of(clear.colour_clear(png_of(before)))
        shows = before[..., 3] > 0
        self.assertTrue((after[shows] == before[shows]).all(), "a pixel that shows changed")
        self.assertTrue((after[..., 3] == before[..., 3]).all(), "an alpha changed")
        self.assertEqual(after[0, 3:6, :3].tolist(), [self.RED, self.BLUE, self.BLUE])
        # Below the row each pixel takes the nearer end's colour.
        self.assertEqual(after[1, :, :3].tolist(), [self.RED, self.RED, self.RED, self.RED, self.BLUE,
                                                    self.BLUE, self.BLUE, self.BLUE])
        self.assertGreater(clear.uncoloured(before), 0)
        self.assertEqual(clear.uncoloured(after), 0)

    def test_pictures_with_nothing_to_colour_come_back_as_they_are(self):
        opaque = png_of([[self.RED + [255]] * 3] * 2)
        empty = png_of([[[0, 0, 0, 0]] * 3] * 2)
        with io.BytesIO() as rgb:
            Image.new("RGB", (3, 2), tuple(self.RED)).save(rgb, "PNG")
            rgb_png = rgb.getvalue()
        for png in (opaque, empty, rgb_png):
            self.assertEqual(clear.colour_clear(png), png)

    def test_a_picture_that_is_all_faint_takes_its_faint_colours(self):
        before = numpy.array([[self.BLUE + [12], [0, 0, 0, 0], [0, 0, 0, 0]]], numpy.uint8)
        after = pixels_of(clear.colour_clear(png_of(before)))
        self.assertEqual(after[0, :, :3].tolist(), [self.BLUE] * 3)


class ManifestCheck(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.pack = self.tmp.name
        write(self.pack, "a.png", "x")
        write(self.pack, "sounds/sounds/deep.mp3", "x")
        write(self.pack, "scenes/Inner.csb", {
            "format": "dawnmeadow-layout", "version": 1,
            "root": {"name": "root", "children": [{"name": "face", "children": [{"name": "eyelens"}]}]}})
        write(self.pack, "Outer.csb", {
            "format": "dawnmeadow-layout", "version": 1,
            "root": {"name": "root", "children": [
                {"type": "layout", "name": "girl1", "file": "Inner.csb"},
                {"type": "sprite", "name": "bg", "picture": "a.png"}]},
            "timeline": {"fps": 60, "duration": 30, "animations": [{"name": "Go", "start": 0, "end": 30}],
                         "tracks": [{"node": "girl1/face", "property": "x",
                                     "keys": [{"frame": 0, "value": 1}, {"frame": 30, "value": 2}]}]}})

    def tearDown(self):
        self.tmp.cleanup()

    def check(self, manifest):
        write(self.pack, "../m.json", manifest)
        c = check_manifest.Checker(self.pack)
        c.check_manifest(os.path.join(self.pack, "../m.json"))
        c.check_pack()
        return c.problems

    def test_names_are_found_in_the_top_folder_then_the_search_folders(self):
        self.assertEqual(self.check({"files": ["a.png", "Inner.csb", "sounds/deep.mp3"]}), [])
        self.assertEqual(self.check({"files": ["deep.mp3"]}), ["m.json: missing file: deep.mp3"])

    def test_children_reach_into_nested_layouts_and_animations_are_listed(self):
        ok = {"layouts": {"Outer.csb": {"children": ["girl1/face/eyelens", "girl1/eyelens", "bg"],
                                        "animations": ["Go"]}}}
        self.assertEqual(self.check(ok), [])
        bad = {"layouts": {"Outer.csb": {"children": ["face/girl1", "root/bg"], "animations": ["Stop"]},
                           "Gone.csb": {}}}
        self.assertEqual(self.check(bad), [
            "m.json: Outer.csb: missing child: face/girl1",
            "m.json: Outer.csb: missing child: root/bg",
            "m.json: Outer.csb: missing animation: Stop",
            "m.json: missing file: Gone.csb"])

    def test_broken_references_inside_the_pack_are_reported(self):
        write(self.pack, "Bad.csb", {
            "format": "dawnmeadow-layout", "version": 1,
            "root": {"name": "root", "children": [{"type": "sprite", "name": "s", "picture": "no.png"}]},
            "timeline": {"fps": 30, "duration": 10, "animations": [],
                         "tracks": [{"node": "t", "property": "size", "keys": [{"frame": 20, "value": 1}]}]}})
        write(self.pack, "p.plist", {"format": "dawnmeadow-particles", "texture": "none.png"})
        write(self.pack, "Broken.csb", "{not json")
        problems = self.check({})
        for want in ("Bad.csb: root/s: missing file: no.png", "Bad.csb: timeline fps is not 60",
                     "Bad.csb: track t.size: missing node", "Bad.csb: track t.size: unknown property",
                     "Bad.csb: track t.size: keys out of order or past the end",
                     "p.plist: missing texture: none.png"):
            self.assertIn(want, problems)
        self.assertTrue(any(p.startswith("Broken.csb: unreadable") for p in problems))

    def test_a_picture_nothing_names_is_reported(self):
        write(self.pack, "scenes/Room/bg.png", "x")          # a manifest names it through a search folder
        write(self.pack, "Room/bg.png", "x")                 # same name, but the search finds the top folder's
        write(self.pack, "misc/star.png", "x")               # an emitter's texture
        write(self.pack, "misc/flip.png", "x")               # a picture track's key
        write(self.pack, "p.plist", {"format": "dawnmeadow-particles", "texture": "star.png"})
        write(self.pack, "Flip.csb", {
            "format": "dawnmeadow-layout", "version": 1,
            "root": {"name": "root", "children": [{"type": "sprite", "name": "s", "picture": "a.png"}]},
            "timeline": {"fps": 60, "duration": 10, "animations": [],
                         "tracks": [{"node": "s", "property": "picture", "keys": [{"frame": 5, "value": "flip.png"}]}]}})
        self.assertEqual(self.check({"files": ["Room/bg.png"]}),
                         ["scenes/Room/bg.png: picture named by no manifest, layout or particle file"])

    def test_hint_hands_and_items_under_the_book_are_reported(self):
        os.remove(os.path.join(self.pack, "a.png"))
        rgba_png(os.path.join(self.pack, "a.png"), 40, 40, set())
        rgba_png(os.path.join(self.pack, "hand-XS.png"), 20, 60, set())
        write(self.pack, "Book1.csb", {"format": "dawnmeadow-layout", "version": 1, "root": {
            "name": "root", "children": [{"type": "sprite", "name": "cover", "picture": "a.png", "position": [0, -20]}]}})
        # the book covers (335.42, 35.22) to (375.42, 75.22)
        write(self.pack, "Room.csb", {
            "format": "dawnmeadow-layout", "version": 1,
            "root": {"name": "root", "size": [960, 640], "children": [
                {"name": "shelf", "position": [300, 0], "children": [
                    {"type": "sprite", "name": "low", "picture": "a.png", "position": [60, 60]},
                    {"type": "sprite", "name": "high", "picture": "a.png", "position": [60, 130]}]},
                {"type": "sprite", "name": "comes", "picture": "a.png", "position": [800, 50]}]},
            "timeline": {"fps": 60, "duration": 30, "animations": [{"name": "In", "start": 0, "end": 30}],
                         "tracks": [{"node": "comes", "property": "x",
                                     "keys": [{"frame": 0, "value": 800}, {"frame": 30, "value": 350}]}]}})
        problems = self.check({"book": {
            "hints": [[355, 100], [355, 120], [400, 70, 90], [420, 70, 90]],  # upright 60 tall; turned 60 wide
            "items": {"Room.csb": ["shelf/low", "shelf/high", "comes"], "Room.csb@30": ["comes"]}}})
        self.assertEqual(problems, [
            "m.json: the hint hand at (355, 100) is under the to-do book",
            "m.json: the hint hand at (400, 70) is under the to-do book",
            "m.json: Room.csb: shelf/low rests under the to-do book",
            "m.json: Room.csb: comes rests under the to-do book"])  # where it comes in, at frame 30

    def test_things_that_cover_each_other_where_they_are_shown_together_are_reported(self):
        os.remove(os.path.join(self.pack, "a.png"))
        rgba_png(os.path.join(self.pack, "a.png"), 40, 40, set())
        # a card that its own timeline brings up and keeps up, at a bubble's place or beside it
        write(self.pack, "Pop.csb", {
            "format": "dawnmeadow-layout", "version": 1,
            "root": {"name": "root", "children": [
                {"type": "sprite", "name": "bubble", "picture": "a.png", "scale": 0},
                {"type": "sprite", "name": "card", "picture": "a.png", "scale": 0},
                {"type": "sprite", "name": "aside", "picture": "a.png", "position": [50, 0], "scale": 0}]},
            "timeline": {"fps": 60, "duration": 20, "animations": [{"name": "Show", "start": 0, "end": 20}],
                         "tracks": [{"node": n, "property": "scale",
                                     "keys": [{"frame": 0, "value": 0}, {"frame": 20, "value": 1}]}
                                    for n in ("card", "aside")]}})
        # the scene's own timeline brings the bubble back later
        write(self.pack, "Party.csb", {
            "format": "dawnmeadow-layout", "version": 1,
            "root": {"name": "root", "size": [960, 640], "children": [
                {"type": "layout", "name": "pop", "file": "Pop.csb", "position": [500, 500]}]},
            "timeline": {"fps": 60, "duration": 30, "animations": [{"name": "Talk", "start": 10, "end": 30}],
                         "tracks": [{"node": "pop/bubble", "property": "scale",
                                     "keys": [{"frame": 0, "value": 0}, {"frame": 30, "value": 1}]}]}})
        apart = [{"layout": "Party.csb", "frame": f, "nested": {"pop": n}, "nodes": [a, "pop/bubble"]}
                 for f, n, a in ((30, 20, "pop/card"), (30, 20, "pop/aside"), (0, 20, "pop/card"),
                                 (30, 0, "pop/card"), (30, 20, "pop/none"))]
        self.assertEqual(self.check({"apart": apart}), [
            "m.json: Party.csb@30: pop/card covers pop/bubble",
            "m.json: Party.csb: missing child: pop/none"])

    def test_ranges_that_partly_overlap_on_a_keyed_track_are_reported(self):
        def timeline(ranges, frames):
            write(self.pack, "T.csb", {
                "format": "dawnmeadow-layout", "version": 1, "root": {"name": "root", "children": [{"name": "a"}]},
                "timeline": {"fps": 60, "duration": 100,
                             "animations": [{"name": n, "start": s, "end": e} for n, s, e in ranges],
                             "tracks": [{"node": "a", "property": "x",
                                         "keys": [{"frame": f, "value": f} for f in frames]}]}})
            return [p for p in self.check({}) if p.startswith("T.csb")]

        cases = [  # ranges, key frames, reported
            ([("Go", 0, 30), ("Come", 20, 50)], [0, 25, 50], True),    # a key inside the overlap
            ([("Go", 0, 30), ("Come", 20, 50)], [10, 40], True),       # keys in both: the node jumps back
            ([("Go", 0, 30), ("Come", 20, 50)], [0, 10], False),       # only the first range moves it
            ([("Go", 0, 30), ("Come", 30, 50)], [0, 30, 50], False),   # one ends where the next starts
            ([("Whole", 0, 60), ("Loop", 10, 40)], [0, 20, 60], False),  # a loop inside its whole
        ]
        for ranges, frames, reported in cases:
            with self.subTest(ranges=ranges, frames=frames):
                problems = timeline(ranges, frames)
                self.assertEqual(problems, ["T.csb: animations Go 0-30 and Come 20-50 overlap on track a.x"]
                                 if reported else [])

    def test_the_command_fails_with_the_missing_name(self):
        write(self.pack, "../m.json", {"files": ["nothere.png"]})
        r = run(os.path.join(ASSETS, "check_manifest.py"), self.pack, os.path.join(self.pack, "../m.json"))
        self.assertEqual(r.returncode, 1)
        self.assertIn("missing file: nothere.png", r.stderr)


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    assert head[:8] == b"\x89PNG\r\n\x1a\n", path
    return struct.unpack(">II", head[16:24])


_PACK = {}


def generated():
    """One generated pack for the whole run: (folder, result of the first run)."""
    if not _PACK:
        _PACK["tmp"] = tempfile.TemporaryDirectory()
        out = os.path.join(_PACK["tmp"].name, "assets")
        _PACK["run"] = (out, run(os.path.join(ASSETS, "generate.py"), out))
    return _PACK["run"]


def tearDownModule():
    if _PACK:
        _PACK["tmp"].cleanup()


class Generator(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.out, cls.first = generated()

    def test_pack_is_complete_and_passes_the_manifest_check(self):
        self.assertEqual(self.first.returncode, 0, self.first.stderr)
        manifests = sorted(os.path.join(ASSETS, "manifest", m) for m in os.listdir(os.path.join(ASSETS, "manifest")))
        r = run(os.path.join(ASSETS, "check_manifest.py"), self.out, *manifests)
        self.assertEqual(r.returncode, 0, r.stderr)

    def test_pictures_have_their_sizes_and_sounds_are_wav_whatever_the_name(self):
        for name, size in (("frame.png", (960, 640)), ("black.png", (100, 64)), ("home.png", (68, 68)),
                           ("Adloading/bg.png", (960, 640)), ("Adloading/strip.png", (600, 40)),
                           ("Adloading/bar.png", (600, 40))):
            self.assertEqual(png_size(os.path.join(self.out, name)), size, name)
        for name in ["sounds/selection.mp3", "sounds/camera.mp3"] + \
                ["sounds/expressions/%d.mp3" % i for i in range(9)]:
            with open(os.path.join(self.out, name), "rb") as f:
                head = f.read(12)
            self.assertEqual((head[:4], head[8:12]), (b"RIFF", b"WAVE"), name)

    def test_a_second_run_rewrites_nothing_and_restores_a_deleted_file(self):
        os.unlink(os.path.join(self.out, "next.png"))
        stamp = os.stat(os.path.join(self.out, "home.png")).st_mtime_ns
        r = run(os.path.join(ASSETS, "generate.py"), self.out)
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertIn(", 1 written", r.stdout)
        self.assertTrue(os.path.exists(os.path.join(self.out, "next.png")))
        self.assertEqual(os.stat(os.path.join(self.out, "home.png")).st_mtime_ns, stamp)

    def test_files_no_longer_generated_are_removed(self):
        index_path = self.out + ".cache.json"
        with open(index_path) as f:
            index = json.load(f)
        index["old/gone.png"] = "x"
        write(self.out, "old/gone.png", "x")
        write(self.out, "kept.txt", "not ours")
        with open(index_path, "w") as f:
            json.dump(index, f)
        self.assertEqual(run(os.path.join(ASSETS, "generate.py"), self.out).returncode, 0)
        self.assertFalse(os.path.exists(os.path.join(self.out, "old/gone.png")))
        self.assertTrue(os.path.exists(os.path.join(self.out, "kept.txt")))


class LayoutContracts(unittest.TestCase):
    """Poses that the screens rely on, read from the generated timelines."""

    @classmethod
    def setUpClass(cls):
        cls.out, first = generated()
        assert first.returncode == 0, first.stderr

    def doc(self, name):
        return preview_layout.load(self.out, name)

    @staticmethod
    def at(doc, node, prop, frame):
        t = next(t for t in doc["timeline"]["tracks"] if t["node"] == node and t["property"] == prop)
        return preview_layout.value_at(t["keys"], frame)

    @staticmethod
    def anim(doc, name):
        a = next(a for a in doc["timeline"]["animations"] if a["name"] == name)
        return a["start"], a["end"]

    def test_exit_dialogs_start_and_end_out_of_view_and_come_into_view(self):
        for name, half_height in (("exitMenu.csb", 165), ("exitMenuLand.csb", 280)):
            d = self.doc(name)
            in_end = self.anim(d, "exitIn")[1]
            out_end = self.anim(d, "exitOut")[1]
            for frame in (0, out_end):
                self.assertGreater(self.at(d, "text", "position", frame)[1] - half_height, 640, (name, frame))
            x, y = self.at(d, "text", "position", in_end)
            self.assertEqual((x, y), (480, 320), name)

    def test_advertisement_panel_fades_and_slides_as_the_menu_reads_it(self):
        d = self.doc("mainAd.csb")
        self.assertEqual(self.at(d, "ad", "opacity", 0), 0)
        self.assertEqual(self.at(d, "ad", "opacity", self.anim(d, "adIncoming")[1]), 255)
        self.assertLess(self.at(d, "ad", "opacity", self.anim(d, "adOutGoing")[1]), 251)
        # the privacy controls are tested against touches in design space: in view, the panel is at the origin
        self.assertEqual(self.at(d, "modal", "position", self.anim(d, "policyInComing")[1]), [0, 0])
        for frame in (0, self.anim(d, "policyOutGoing")[1]):
            self.assertLess(self.at(d, "modal", "position", frame)[1], -640)

    def test_idle_and_looping_animations_end_where_they_start(self):
        loops = {"Girl1.csb": None, "Girl2.csb": None, "Girl3.csb": None, "Girl3MainMenu.csb": None, "Boy.csb": None,
                 "MainMenu.csb": ["MoreFunAnimate"], "MainTitle.csb": ["AnimateText"], "MainPlay.csb": ["Play"],
                 "SelectionScence.csb": ["SelectionCommon"], "SelectionRainBoo.csb": ["cloudAnimation"]}
        for name, anims in loops.items():
            d = self.doc(name)
            for a in d["timeline"]["animations"]:
                if anims is not None and a["name"] not in anims:
                    continue
                for t in d["timeline"]["tracks"]:
                    first = preview_layout.value_at(t["keys"], a["start"])
                    last = preview_layout.value_at(t["keys"], a["end"])
                    if t["property"] == "rotation":
                        first, last = first % 360, last % 360
                    self.assertEqual(first, last, (name, a["name"], t["node"], t["property"]))
                    if anims is None:  # a character's animations all start from the rest pose
                        self.assertEqual(first, preview_layout.value_at(t["keys"], 0), (name, a["name"], t["node"]))

    def test_the_main_menu_timeline_leaves_the_more_games_x_to_the_game(self):
        d = self.doc("MainMenu.csb")
        self.assertFalse([t for t in d["timeline"]["tracks"] if t["property"] in ("position", "x")])


class PromotionSample(unittest.TestCase):
    FOLDER = os.path.join(REPO, "tests", "fixtures", "promo")

    def test_the_served_folder_is_what_the_generator_makes(self):
        for name, content in promo.files().items():
            path = os.path.join(self.FOLDER, name)
            if isinstance(content, str):
                with open(path) as f:
                    self.assertEqual(f.read(), content, name)
            else:
                self.assertEqual(png_size(path), content[1:], name)

    def test_the_texts_have_the_shapes_the_game_parses(self):
        with open(os.path.join(self.FOLDER, "quenfy_extra/universal/back_exit.xml")) as f:
            exit_list = f.read()
        ids, _, rest = exit_list.partition("</ids>")
        self.assertTrue(ids.startswith("<ids>"))
        self.assertEqual(len(ids[5:].split(",")), 4)
        picture = rest.split("<img>")[-1].split("</img>")[0]
        self.assertTrue(os.path.isfile(os.path.join(self.FOLDER, picture.lstrip("/"))), picture)
        with open(os.path.join(self.FOLDER, "quenfy_extra/universal/start_universal_landscape.txt")) as f:
            fields = [field.split("=")[-1] for field in f.read().split("|")]
        self.assertEqual(len(fields), 9)
        self.assertEqual(fields[0], "on")
        for i in (2, 3, 4):
            int(fields[i])
        self.assertEqual(len(fields[5].split(",")), 4)
        for i in (6, 8):
            self.assertTrue(os.path.isfile(os.path.join(self.FOLDER, fields[i].lstrip("/"))), fields[i])


class PhoneAssets(unittest.TestCase):
    STAGE = os.path.join(ASSETS, "stage_phone.py")

    def test_only_the_generated_files_are_staged_and_the_rest_is_removed(self):
        with tempfile.TemporaryDirectory() as tmp:
            pack, out = os.path.join(tmp, "pack"), os.path.join(tmp, "out")
            for name in ("a.png", "sub/b.csb", "JavaSide/x.png", "CMakeFiles/asset_pack.stamp",
                         "cmake_install.cmake", "CTestTestfile.cmake"):
                write(pack, name, name)
            write(tmp, "index.json", {"a.png": "1", "sub/b.csb": "2", "JavaSide/x.png": "3"})
            write(tmp, "desktop.json", {"files": ["JavaSide/x.png"]})
            write(out, "stale.png", "gone")
            write(out, "old/deep/c.plist", "gone")
            argv = (self.STAGE, pack, os.path.join(tmp, "index.json"), out, os.path.join(tmp, "desktop.json"))
            r = run(*argv)
            self.assertEqual(r.returncode, 0, r.stderr)
            self.assertIn(", 2 copied", r.stdout)
            staged = sorted(os.path.relpath(os.path.join(root, f), out)
                            for root, _, files in os.walk(out) for f in files)
            self.assertEqual(staged, ["a.png", "sub/b.csb"])
            self.assertFalse(os.path.exists(os.path.join(out, "old")))
            self.assertIn(", 0 copied", run(*argv).stdout)
            write(pack, "a.png", "changed")
            self.assertIn(", 1 copied", run(*argv).stdout)
            with open(os.path.join(out, "a.png")) as f:
                self.assertEqual(f.read(), "changed")
            os.unlink(os.path.join(pack, "sub/b.csb"))
            r = run(*argv)
            self.assertEqual((r.returncode, r.stderr), (1, "stage_phone: not in the pack: sub/b.csb\n"))

    def test_the_built_folder_holds_the_game_s_files_and_nothing_else(self):
        out = os.environ.get("DAWN_PHONE_ASSETS", "")
        pack = os.environ.get("DAWN_ASSET_PACK", "")
        if not os.path.isdir(out):
            self.skipTest("no staged folder named by DAWN_PHONE_ASSETS")
        with open(os.path.join(pack, "CMakeFiles", "asset_pack.cache.json")) as f:
            generated = set(json.load(f))
        staged = set(os.path.relpath(os.path.join(root, f), out) for root, _, files in os.walk(out) for f in files)
        self.assertEqual(staged - generated, set())
        self.assertFalse([n for n in staged if n.startswith(("JavaSide/", "CMakeFiles/")) or n.endswith(".cmake")])
        manifests = sorted(os.path.join(ASSETS, "manifest", m) for m in os.listdir(os.path.join(ASSETS, "manifest"))
                           if m != "runner.json")
        r = run(os.path.join(ASSETS, "check_manifest.py"), out, *manifests)
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertGreater(len(staged), 900)


if __name__ == "__main__":
    unittest.main()
