# SPDX-License-Identifier: GPL-3.0-or-later
"""The rows of keys the content build writes out (pipit_content/key_rows.py, tools/scenes/build_key_scenes.py): each
key's name, picture and bindings from its label alone (a number or a letter), laid out row by row in place of the
entry with a short last row centred, a component's list that follows the keys, and a bad entry refused naming the
file, the object and the field, with nothing written."""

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
       "bindings": [{"target": "UIMngr", "operation": "LetterSelectAnimation", "object": "Key{key}"},
                    {"target": "Reader", "operation": "Read{key}", "text": "say {key}"}]}


def scene(row=ROW, lists=None):
    lists = lists if lists is not None else {"pictures": {"eachKey": "numbers/{key}"},
                                             "keys": {"eachKey": "Key{key}", "from": 5}}
    return {"objects": [{"name": "Board", "components": [], "children": [
        {"name": "Before"}, {"keyRows": row}, {"name": "After"}]},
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
        # centres: two a row, rows going down, the short last row centred; whole numbers stay whole
        centres = {c["params"]["name"]: [(a + b) / 2 for a, b in zip(c["params"]["offsetMin"],
                                                                     c["params"]["offsetMax"])]
                   for c in children[1:-1]}
        self.assertEqual(centres, {"Key3": [-100, 50], "Key4": [100, 50], "Key5": [-100, -25], "Key6": [100, -25],
                                   "Key7": [0, -100]})
        self.assertEqual(ROW["bindings"][1]["operation"], "Read{key}", "the entry itself is left as it was")

    def test_a_list_of_keys_follows_the_row_from_its_first_number_or_a_later_one(self):
        reader = expand(scene(), "Fixture.json")["objects"][1]["components"][0]
        self.assertEqual(reader, {"class": "Reader", "pictures": ["numbers/3", "numbers/4", "numbers/5", "numbers/6",
                                                                  "numbers/7"], "keys": ["Key5", "Key6", "Key7"]})

    def test_letter_rows_are_written_from_their_letters_with_a_short_last_row_centred(self):
        # a key's centre: [x, y]; the cases' rows step 10 right and 20 down from [0, 0]
        cases = [
            ("small letters, one left over", "b", "h", 3,
             {"Keyb": [0, 0], "Keyc": [10, 0], "Keyd": [20, 0], "Keye": [0, -20], "Keyf": [10, -20], "Keyg": [20, -20],
              "Keyh": [10, -40]}),
            ("capitals filling their rows", "A", "F", 3,
             {"KeyA": [0, 0], "KeyB": [10, 0], "KeyC": [20, 0],
              "KeyD": [0, -20], "KeyE": [10, -20], "KeyF": [20, -20]}),
            ("one row, shorter than the columns", "X", "Z", 5, {"KeyX": [10, 0], "KeyY": [20, 0], "KeyZ": [30, 0]}),
            ("numbers, two left over: half a step in", 0, 4, 3,
             {"Key0": [0, 0], "Key1": [10, 0], "Key2": [20, 0], "Key3": [5, -20], "Key4": [15, -20]}),
        ]
        for label, first, last, columns, centres in cases:
            with self.subTest(label):
                row = {"from": first, "to": last, "columns": columns, "first": [0, 0], "step": [10, -20], "size": 8,
                       "placement": "position", "bindings": [{"target": "Reader", "operation": "Select{KEY}"}]}
                keys = expand(scene(row, lists={}), "Fixture.json")["objects"][0]["children"][1:-1]
                self.assertEqual({k["params"]["name"]: k["position"] for k in keys}, centres)
                for key in keys:
                    label_of_key = key["params"]["name"][3:]
                    self.assertEqual(key["params"], {
                        "name": f"Key{label_of_key}", "picture": f"keys/{label_of_key}",
                        "bindings": [{"target": "Reader", "operation": f"Select{label_of_key.upper()}"}],
                        "offsetMin": [-4, -4], "offsetMax": [4, 4]}, "no anchors unless the entry has them")

    def test_a_list_of_keys_runs_over_every_row_in_order_one_text_or_several_a_key(self):
        capitals = {**ROW, "from": "A", "to": "C"}
        small = {**ROW, "from": "a", "to": "c"}
        data = {"objects": [{"name": "Big", "children": [{"keyRows": capitals}]},
                            {"name": "Small", "children": [{"keyRows": small}]},
                            {"name": "Reader", "components": [{"class": "Reader",
                                                               "names": {"eachKey": "Key{key}"},
                                                               "cards": {"eachKey": ["letters/{key}", "say {KEY}"],
                                                                         "from": "b"}}]}]}
        reader = expand(data, "Fixture.json")["objects"][2]["components"][0]
        self.assertEqual(reader["names"], ["KeyA", "KeyB", "KeyC", "Keya", "Keyb", "Keyc"])
        self.assertEqual(reader["cards"], ["letters/b", "say B", "letters/c", "say C"])
        small_keys = expand(data, "Fixture.json")["objects"][1]["children"]
        self.assertEqual(small_keys[0]["params"]["bindings"][0]["object"], "Keya")
        self.assertEqual(small_keys[0]["params"]["bindings"][1]["text"], "say a")

    def test_a_bad_list_of_keys_names_the_file_the_object_and_the_field(self):
        no_rows = {"objects": [{"name": "Reader", "components": [
            {"class": "Reader", "keys": {"eachKey": "Key{key}"}}]}]}
        cases = [
            ("no {key}", scene(lists={"keys": {"eachKey": "Key"}}),
             "field 'eachKey' must be a text with {key} or {KEY} in it, or a list of them"),
            ("one text of several without {key}", scene(lists={"keys": {"eachKey": ["Key{key}", "Key"]}}),
             "field 'eachKey' must be a text with {key} or {KEY} in it"),
            ("no texts", scene(lists={"keys": {"eachKey": []}}),
             "field 'eachKey' must be a text with {key} or {KEY} in it"),
            ("unknown field", scene(lists={"keys": {"eachKey": "Key{key}", "to": 4}}), "unknown field 'to'"),
            ("before the row", scene(lists={"keys": {"eachKey": "Key{key}", "from": 2}}),
             "field 'from' (2) must be the label of one of the scene's keys (3, 4, 5, 6, 7)"),
            ("a number as a text", scene(lists={"keys": {"eachKey": "Key{key}", "from": "5"}}),
             "field 'from' ('5') must be the label of one of the scene's keys"),
            ("a letter of the other case", scene({**ROW, "from": "a", "to": "c"},
                                                 lists={"keys": {"eachKey": "Key{key}", "from": "B"}}),
             "field 'from' ('B') must be the label of one of the scene's keys ('a', 'b', 'c')"),
            ("no rows", no_rows, "a list of keys needs a keyRows entry in the scene, and it has none"),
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
            ({"from": "D", "to": "B"}, "field 'to' ('B') is before field 'from' ('D')"),
            ({"from": "AB", "to": "C"}, "field 'from' must be a whole number, 0 or more, or a letter"),
            ({"from": "A", "to": "\u00e9"}, "field 'to' must be a whole number, 0 or more, or a letter"),
            ({"from": True}, "field 'from' must be a whole number, 0 or more, or a letter"),
            ({"from": "A", "to": 5},
             "fields 'from' and 'to' must be two whole numbers or two letters of one case (they are 'A' and 5)"),
            ({"from": "A", "to": "z"},
             "fields 'from' and 'to' must be two whole numbers or two letters of one case (they are 'A' and 'z')"),
            ({"columns": 0}, "field 'columns' must be a whole number, 1 or more"),
            ({"first": [1]}, "field 'first' must be two numbers, [x, y]"),
            ({"anchorMin": [0]}, "field 'anchorMin' must be two numbers, [x, y]"),
            ({"size": None}, "field 'size' must be a number"),
            ({"placement": "centre"}, "field 'placement' must be \"offsets\" or \"position\""),
            ({"bindings": {"target": "Reader"}}, "field 'bindings' must be a list of bindings"),
            ({"colour": 1}, "unknown field 'colour'"),
        ]
        for change, message in cases:
            with self.subTest(message):
                with self.assertRaises(BuildError) as raised:
                    expand(scene({**ROW, **change}, lists={}), "Fixture.json")
                self.assertTrue(str(raised.exception).startswith(f"Fixture.json 'Board' keyRows: {message}"),
                                str(raised.exception))
        outside = {"objects": [{"name": "Board", "components": [], "children": [{"name": "Holder", "row": {
            "keyRows": ROW}}]}]}
        with self.assertRaises(BuildError) as raised:
            expand(outside, "Fixture.json")
        self.assertEqual(str(raised.exception),
                         "Fixture.json 'Board' 'Holder' keyRows: a row of keys stands in a list of objects")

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
        self.assertIn("scenes-with-keys/Bad.json 'Board' keyRows: field 'columns'", done.stderr)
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
