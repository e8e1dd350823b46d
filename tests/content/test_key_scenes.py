# SPDX-License-Identifier: GPL-3.0-or-later
"""The rows of number keys the content build writes out (pipit_content/key_rows.py, tools/scenes/build_key_scenes.py):
each key's name, picture and bindings from its number alone, laid out row by row in place of the entry, a
component's list that follows the keys, and a bad entry refused naming the file, the object and the field, with
nothing written."""

import json
import shutil
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tools" / "content"))

from pipit_content.build_error import BuildError  # noqa: E402
from pipit_content.key_rows import expand  # noqa: E402

ROW = {"from": 3, "to": 7, "columns": 2, "first": [-100, 50], "step": [200, -75], "size": 25,
       "anchorMin": [0.5, 0], "anchorMax": [0.5, 0],
       "bindings": [{"target": "Reader", "operation": "Read{key}", "text": "say {key}"}]}


def scene(row=ROW, lists=None):
    lists = lists if lists is not None else {"pictures": {"eachKey": "numbers/{key}"},
                                             "keys": {"eachKey": "Key{key}", "from": 5}}
    return {"objects": [{"name": "Board", "components": [], "children": [
        {"name": "Before"}, {"numberKeys": row}, {"name": "After"}]},
        {"name": "Reader", "components": [{"class": "Reader", **lists}]}]}


class KeyRowsTest(unittest.TestCase):
    def test_each_key_is_written_from_its_number_in_rows_in_place_of_the_entry(self):
        children = expand(scene(), "Fixture.json")["objects"][0]["children"]
        self.assertEqual([c.get("name") or c["params"]["name"] for c in children],
                         ["Before", "Key3", "Key4", "Key5", "Key6", "Key7", "After"])
        key5 = children[3]
        self.assertEqual(key5, {"prefab": "Key", "params": {
            "name": "Key5", "picture": "keys/5",
            "bindings": [{"target": "UIMngr", "operation": "LetterSelectAnimation", "object": "Key5"},
                         {"target": "Reader", "operation": "Read5", "text": "say 5"}],
            "anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "offsetMin": [-112.5, -37.5], "offsetMax": [-87.5, -12.5]}})
        # centres: two a row, rows going down; whole numbers stay whole
        centres = {c["params"]["name"]: [(a + b) / 2 for a, b in zip(c["params"]["offsetMin"],
                                                                     c["params"]["offsetMax"])]
                   for c in children[1:-1]}
        self.assertEqual(centres, {"Key3": [-100, 50], "Key4": [100, 50], "Key5": [-100, -25], "Key6": [100, -25],
                                   "Key7": [-100, -100]})
        self.assertEqual(ROW["bindings"][0]["operation"], "Read{key}", "the entry itself is left as it was")

    def test_a_list_of_keys_follows_the_row_from_its_first_number_or_a_later_one(self):
        reader = expand(scene(), "Fixture.json")["objects"][1]["components"][0]
        self.assertEqual(reader, {"class": "Reader", "pictures": ["numbers/3", "numbers/4", "numbers/5", "numbers/6",
                                                                  "numbers/7"], "keys": ["Key5", "Key6", "Key7"]})

    def test_a_bad_list_of_keys_names_the_file_the_object_and_the_field(self):
        two_rows = {"objects": [{"numberKeys": ROW}, {"numberKeys": ROW}, {"name": "Reader", "components": [
            {"class": "Reader", "keys": {"eachKey": "Key{key}"}}]}]}
        cases = [
            ("no {key}", scene(lists={"keys": {"eachKey": "Key"}}), "field 'eachKey' must be a text with {key} in it"),
            ("unknown field", scene(lists={"keys": {"eachKey": "Key{key}", "to": 4}}), "unknown field 'to'"),
            ("before the row", scene(lists={"keys": {"eachKey": "Key{key}", "from": 2}}),
             "field 'from' must be a whole number, 3 or more"),
            ("two rows", two_rows, "a list of keys needs the scene's one numberKeys entry, and it has 2"),
        ]
        for label, data, message in cases:
            with self.subTest(label):
                with self.assertRaises(BuildError) as raised:
                    expand(data, "Fixture.json")
                self.assertTrue(str(raised.exception).startswith(f"Fixture.json 'Reader' eachKey: {message}"),
                                str(raised.exception))

    def test_a_bad_entry_names_the_file_the_object_and_the_field(self):
        cases = [
            ({"to": 2}, "field 'to' (2) is before field 'from' (3)"),
            ({"from": "3"}, "field 'from' must be a whole number, 0 or more"),
            ({"columns": 0}, "field 'columns' must be a whole number, 1 or more"),
            ({"first": [1]}, "field 'first' must be two numbers, [x, y]"),
            ({"size": None}, "field 'size' must be a number"),
            ({"bindings": {"target": "Reader"}}, "field 'bindings' must be a list of bindings"),
            ({"colour": 1}, "unknown field 'colour'"),
        ]
        for change, message in cases:
            with self.subTest(message):
                with self.assertRaises(BuildError) as raised:
                    expand(scene({**ROW, **change}), "Fixture.json")
                self.assertTrue(str(raised.exception).startswith(f"Fixture.json 'Board' numberKeys: {message}"),
                                str(raised.exception))

    def test_the_step_writes_every_scene_of_the_folder_or_none(self):
        root = Path(tempfile.mkdtemp(prefix="pipit-key-scenes-"))
        self.addCleanup(shutil.rmtree, root, True)
        folder = root / "content" / "scenes-with-keys"
        folder.mkdir(parents=True)
        (folder / "Good.json").write_text(json.dumps(scene()))

        def run():
            return subprocess.run([sys.executable, str(ROOT / "tools" / "scenes" / "build_key_scenes.py"),
                                   "--content", str(root / "content"), "--out", str(root / "assets")],
                                  capture_output=True, text=True)

        (folder / "Bad.json").write_text(json.dumps(scene({**ROW, "columns": 0})))
        done = run()
        self.assertEqual(done.returncode, 1)
        self.assertIn("scenes-with-keys/Bad.json 'Board' numberKeys: field 'columns'", done.stderr)
        self.assertFalse((root / "assets" / "scenes" / "Good.json").exists(), "a good scene beside a bad one waits")
        (folder / "Bad.json").unlink()
        self.assertEqual(run().returncode, 0)
        written = json.loads((root / "assets" / "scenes" / "Good.json").read_text())
        self.assertEqual(written, expand(scene(), "Good.json"))
        (folder / "Good.json").unlink()
        self.assertEqual(run().returncode, 0)
        self.assertFalse((root / "assets" / "scenes" / "Good.json").exists(), "a scene taken out goes from the assets")


if __name__ == "__main__":
    unittest.main()
