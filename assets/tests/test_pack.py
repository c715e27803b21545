"""Tests of the asset pack generator and the manifest check."""

import json
import os
import struct
import subprocess
import sys
import tempfile
import unittest

ASSETS = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, ASSETS)

import check_manifest  # noqa: E402


def run(*argv):
    return subprocess.run([sys.executable, "-B"] + list(argv), capture_output=True, text=True)


def write(root, name, obj):
    path = os.path.join(root, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(obj if isinstance(obj, str) else json.dumps(obj))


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


class Generator(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        cls.out = os.path.join(cls.tmp.name, "assets")
        cls.first = run(os.path.join(ASSETS, "generate.py"), cls.out)

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def test_pack_is_complete_and_passes_the_manifest_check(self):
        self.assertEqual(self.first.returncode, 0, self.first.stderr)
        manifests = sorted(os.path.join(ASSETS, "manifest", m) for m in os.listdir(os.path.join(ASSETS, "manifest")))
        r = run(os.path.join(ASSETS, "check_manifest.py"), self.out, *manifests)
        self.assertEqual(r.returncode, 0, r.stderr)

    def test_pictures_have_their_sizes_and_sounds_are_wav_whatever_the_name(self):
        for name, size in (("frame.png", (960, 640)), ("black.png", (100, 64)), ("home.png", (88, 88)),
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


if __name__ == "__main__":
    unittest.main()
