# SPDX-License-Identifier: GPL-3.0-or-later
"""The scaffold of a new activity (tools/new_activity.py) on a scratch copy of the real catalog: the entry lands at
the end of the named submenu and is one the content build and the scene generator accept, the class and the test
are named after the activity, and a refused request writes nothing."""

import shutil
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tools" / "content"))
sys.path.insert(0, str(ROOT / "tools" / "scenes"))

import build_card_scenes  # noqa: E402
from build_card_scenes import card_scene  # noqa: E402
from pipit_content.menu_tree import MenuTree  # noqa: E402
from pipit_content.screen_intros import ScreenIntros  # noqa: E402


def unused(name):
    """`name`, or it lengthened until the real catalog has no such scene: the catalog the tests copy may hold an
    activity of that name already (the one a contributor is trying out)."""
    menus = MenuTree(ROOT / "content" / "catalog").menus
    taken = {m.scene for m in menus} | {b.scene for m in menus for b in m.buttons}
    while name in taken:
        name += "X"
    return name


SHAPES, LETTERS, FRUITS = unused("ShapeCards"), unused("LetterCards"), unused("FruitCards")


class NewActivityTest(unittest.TestCase):
    def setUp(self):
        self.root = Path(tempfile.mkdtemp(prefix="pipit-scaffold-"))
        self.addCleanup(shutil.rmtree, self.root, True)
        shutil.copytree(ROOT / "content" / "catalog", self.root / "content" / "catalog")
        (self.root / "content" / "scenes").mkdir()

    def scaffold(self, *args):
        return subprocess.run([sys.executable, str(ROOT / "tools" / "new_activity.py"), *args, "--root", str(self.root)],
                              capture_output=True, text=True)

    def test_writes_the_entry_at_the_end_of_the_submenu_the_class_and_the_test(self):
        for name, menu, frame, bank in [(SHAPES, "Numbers_SubMenu", "numbers", "NumbersAudioManager"),
                                        (LETTERS, "Alphabet_SubMenu", "alphabet", "AlphabetAudioManager"),
                                        (FRUITS, "Food_SubMenu", "numbers", "NumbersAudioManager")]:
            with self.subTest(name):
                done = self.scaffold(name, "--menu", menu, "--frame", frame)
                self.assertEqual(done.returncode, 0, done.stderr)
                catalog = self.root / "content" / "catalog"
                tree = MenuTree(catalog)
                placed = [(m.scene, b.scene) for m in tree.menus for b in m.buttons if b.scene == name]
                self.assertEqual(placed, [(menu, name)])
                self.assertEqual(next(m for m in tree.menus if m.scene == menu).buttons[-1].scene, name)
                button = next(b for b in tree.screens() if b.scene == name)
                self.assertEqual((button.frame, len(button.cards)), (frame, 4))
                rows = [r for r in ScreenIntros(catalog, tree).rows[frame] if r.scene == name]
                self.assertEqual([(r.intro, r.cover) for r in rows], [(f"{name}Intro", 3.0)])
                scene, data = card_scene(button)
                self.assertEqual(scene, name)
                self.assertEqual(data["objects"][1]["components"], [{"class": name}])
                header = (self.root / "src" / "activities" / f"{name}.h").read_text()
                self.assertIn(f"class {name} : public CardActivity<{bank}>", header)
                self.assertIn(f'kClassName = "{name}"', header)
                test = (self.root / "tests" / "activities" / f"{name}Test.cpp").read_text()
                self.assertIn(f"TEST_F({name}Test, ", test)

    def test_the_scene_of_an_activity_taken_out_of_the_catalog_goes_with_it(self):
        menus = self.root / "content" / "catalog" / "menus.json"
        original = menus.read_text()
        out = self.root / "assets"
        args = ["--content", str(self.root / "content"), "--out", str(out)]
        self.assertEqual(self.scaffold(SHAPES, "--menu", "Numbers_SubMenu", "--frame", "numbers").returncode, 0)
        self.assertEqual(build_card_scenes.main(args), 0)
        self.assertTrue((out / "scenes" / f"{SHAPES}.json").is_file())
        (out / "scenes" / "Kitchen.json").write_text("{}")  # another generator's scene
        menus.write_text(original)
        self.assertEqual(build_card_scenes.main(args), 0)
        self.assertFalse((out / "scenes" / f"{SHAPES}.json").exists())
        self.assertTrue((out / "scenes" / "Kitchen.json").is_file())

    def test_a_refused_request_writes_nothing(self):
        self.assertEqual(self.scaffold(SHAPES, "--menu", "Numbers_SubMenu", "--frame", "numbers").returncode, 0)
        menus = (self.root / "content" / "catalog" / "menus.json").read_text()
        for args, words in [((SHAPES, "--menu", "Food_SubMenu", "--frame", "numbers"), f"{SHAPES}.h exists"),
                            (("Counting", "--menu", "Food_SubMenu", "--frame", "numbers"), "is a button of Numbers_SubMenu"),
                            (("Pets2", "--menu", "MainMenu", "--frame", "numbers"), "no submenu 'MainMenu'"),
                            (("Pets2", "--menu", "Pets_SubMenu", "--frame", "numbers"), "no submenu 'Pets_SubMenu'"),
                            (("shapes", "--menu", "Food_SubMenu", "--frame", "numbers"), "no activity name"),
                            (("Snack_SubMenu", "--menu", "Food_SubMenu", "--frame", "numbers"), "no activity name")]:
            with self.subTest(args[0] + " " + args[2]):
                done = self.scaffold(*args)
                self.assertEqual(done.returncode, 1)
                self.assertIn(words, done.stderr)
                self.assertEqual((self.root / "content" / "catalog" / "menus.json").read_text(), menus)
                self.assertFalse((self.root / "src" / "activities" / "Pets2.h").exists())


if __name__ == "__main__":
    unittest.main()
