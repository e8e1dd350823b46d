"""The tree of menus (catalog/menus.json): what a broken tree says, and the menu scenes and run-time tree the
generator writes from a good one."""

import copy
import json
import shutil
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

HERE = Path(__file__).resolve().parent
TOOLS = HERE.parents[1] / "tools"
sys.path.insert(0, str(TOOLS / "content"))

from pipit_content.build_error import BuildError  # noqa: E402
from pipit_content.menu_tree import MenuTree  # noqa: E402


def button(scene, frame=None, **rest):
    out = {"scene": scene, "label": scene, "picture": "emoji:red-apple", **rest}
    if frame:
        out["frame"] = frame
    return out


def menu(*buttons, hint=True):
    return {"title": "A menu", "intro": "Hello!", "background": [1, 1, 1, 1], "hint": hint, "buttons": list(buttons)}


TREE = {
    "MainMenu": menu(button("Food_SubMenu"), button("Jobs", "topic")),
    "Food_SubMenu": menu(button("Fruits", "topic"), button("Letters", "alphabet", binding="LoadScene"),
                         button("AlphabetTracing", "tracing", line="Trace!"), hint=False),
}


def tree_with(change):
    data = copy.deepcopy(TREE)
    change(data)
    return data


class Catalog:
    """A scratch content folder with one menus.json."""

    def __init__(self, test, data):
        self.dir = Path(tempfile.mkdtemp(prefix="pipit-menus-"))
        test.addCleanup(shutil.rmtree, self.dir, True)
        (self.dir / "catalog").mkdir()
        (self.dir / "catalog" / "menus.json").write_text(json.dumps(data))

    def tree(self):
        return MenuTree(self.dir / "catalog")


class BrokenTreeTest(unittest.TestCase):
    CASES = [
        # (what is wrong, change to the tree, words the error must contain)
        ("no main menu", lambda d: d.pop("MainMenu"), ["catalog/menus.json: no menu 'MainMenu'"]),
        ("a menu that is no submenu", lambda d: d.update(Food=d.pop("Food_SubMenu")),
         ["catalog/menus.json: Food: a menu is 'MainMenu' or a name ending with 'SubMenu'"]),
        ("an activity without its frame", lambda d: d["MainMenu"]["buttons"][1].pop("frame"),
         ["MainMenu buttons[1] 'Jobs': field 'frame' is None", "topic, alphabet, numbers, tracing"]),
        ("an unknown frame", lambda d: d["MainMenu"]["buttons"][1].update(frame="quiz"),
         ["MainMenu buttons[1] 'Jobs': field 'frame' is 'quiz'"]),
        ("a binding that is not LoadScene", lambda d: d["Food_SubMenu"]["buttons"][1].update(binding="GoHome"),
         ["Food_SubMenu buttons[1] 'Letters': field 'binding' is 'GoHome'"]),
        ("a submenu's button with a frame", lambda d: d["MainMenu"]["buttons"][0].update(frame="topic"),
         ["MainMenu buttons[0] 'Food_SubMenu': a submenu's button has no 'frame'"]),
        ("a submenu button that opens no menu", lambda d: d["MainMenu"]["buttons"].append(button("Zoo_SubMenu")),
         ["MainMenu buttons[2] 'Zoo_SubMenu': no menu 'Zoo_SubMenu'"]),
        ("a submenu no button opens", lambda d: d["MainMenu"]["buttons"].pop(0),
         ["catalog/menus.json: Food_SubMenu: no button of 'MainMenu' opens this menu"]),
        ("a submenu opened from a submenu", lambda d: (d.update(Snack_SubMenu=menu(button("Nuts", "topic"))),
                                                       d["Food_SubMenu"]["buttons"].append(button("Snack_SubMenu"))),
         ["Food_SubMenu buttons[3] 'Snack_SubMenu': a submenu's button sits on 'MainMenu'"]),
        ("the main menu as a button", lambda d: d["Food_SubMenu"]["buttons"].append(button("MainMenu", "topic")),
         ["Food_SubMenu buttons[3] 'MainMenu'", "home button"]),
        ("a scene on two menus", lambda d: d["MainMenu"]["buttons"].append(button("Fruits", "topic")),
         ["Food_SubMenu buttons[0] 'Fruits': the scene is on a menu already, at catalog/menus.json: MainMenu buttons[2]"]),
        ("a picture of no form", lambda d: d["MainMenu"]["buttons"][1].update(picture="jobs.png"),
         ["MainMenu buttons[1] 'Jobs': field 'picture' is 'jobs.png'"]),
        ("a label missing", lambda d: d["MainMenu"]["buttons"][1].pop("label"),
         ["MainMenu buttons[1] 'Jobs': field 'label' must be a non-empty text"]),
        ("an unknown button field", lambda d: d["MainMenu"]["buttons"][1].update(home="Food_SubMenu"),
         ["MainMenu buttons[1]: unknown field 'home'"]),
        ("a hint that is no flag", lambda d: d["Food_SubMenu"].update(hint="yes"),
         ["catalog/menus.json: Food_SubMenu: field 'hint' must be true or false"]),
        ("a colour out of range", lambda d: d["Food_SubMenu"].update(background=[1, 2, 1, 1]),
         ["Food_SubMenu: field 'background' must be a colour"]),
        ("a menu without buttons", lambda d: d["Food_SubMenu"].update(buttons=[]),
         ["Food_SubMenu: field 'buttons' must list at least one button"]),
    ]

    def test_a_broken_tree_is_named_with_its_menu_button_and_field(self):
        for label, change, expected in self.CASES:
            with self.subTest(label):
                with self.assertRaises(BuildError) as caught:
                    Catalog(self, tree_with(change)).tree()
                for words in expected:
                    self.assertIn(words, str(caught.exception))

    def test_the_generator_writes_nothing_for_a_broken_tree(self):
        catalog = Catalog(self, tree_with(lambda d: d["MainMenu"]["buttons"][1].pop("frame")))
        out = catalog.dir / "assets"
        done = subprocess.run([sys.executable, str(TOOLS / "scenes" / "build_menu_scenes.py"), "--content",
                               str(catalog.dir), "--out", str(out)], capture_output=True, text=True)
        self.assertEqual(done.returncode, 1)
        self.assertIn("menu scenes not written: catalog/menus.json: MainMenu buttons[1] 'Jobs'", done.stderr)
        self.assertFalse(out.exists())


class GeneratedMenusTest(unittest.TestCase):
    def generate(self, data):
        catalog = Catalog(self, data)
        out = catalog.dir / "assets"
        subprocess.run([sys.executable, str(TOOLS / "scenes" / "build_menu_scenes.py"), "--content", str(catalog.dir),
                        "--out", str(out)], check=True, capture_output=True)
        return out

    @staticmethod
    def read(path):
        return json.loads(path.read_text())

    def test_buttons_are_laid_out_in_catalog_order_and_a_strip_wider_than_the_screen_scrolls(self):
        for count, scrolls, offsets in ((3, False, ([-710, 0], [710, 0])), (4, False, ([-930, 0], [930, 0])),
                                        (5, True, ([0, 0], [2300, 0]))):
            with self.subTest(buttons=count):
                data = tree_with(lambda d: d["Food_SubMenu"].update(
                    buttons=[button(f"Topic{i}", "topic") for i in range(count)]))
                scene = self.read(self.generate(data) / "scenes" / "Food_SubMenu.json")
                params = scene["objects"][0]["params"]
                self.assertEqual(scene["objects"][0]["prefab"], "MenuSubMenuFrame")
                self.assertEqual(params["scroll"], scrolls)
                self.assertEqual((params["contentOffsetMin"], params["contentOffsetMax"]), offsets)
                self.assertEqual([b["position"] for b in params["buttons"]], [[270 + 440 * i, 0] for i in range(count)])
                self.assertEqual([b["params"]["scene"] for b in params["buttons"]], [f"Topic{i}" for i in range(count)])
                # Neighbours never share a colour.
                tints = [b["params"]["tint"] for b in params["buttons"]]
                self.assertTrue(all(a != b for a, b in zip(tints, tints[1:])))

    def test_each_button_opens_its_scene_by_its_operation_or_by_load_scene(self):
        out = self.generate(TREE)
        buttons = {b["params"]["scene"]: b["params"]
                   for b in self.read(out / "scenes" / "Food_SubMenu.json")["objects"][0]["params"]["buttons"]}
        self.assertEqual(buttons["Fruits"]["open"], {"target": "MenuUIMngr", "operation": "Fruits"})
        self.assertEqual(buttons["Letters"]["open"], {"target": "MenuUIMngr", "operation": "LoadScene", "text": "Letters"})
        self.assertEqual(buttons["AlphabetTracing"]["label"], "AlphabetTracing", "the label is written, the line said")
        self.assertEqual(buttons["Fruits"]["picture"], "emoji/red-apple")

    def test_the_main_menu_has_its_own_frame_and_the_rating_prompts_beside_it(self):
        out = self.generate(TREE)
        main = self.read(out / "scenes" / "MainMenu.json")
        # Every menu links to the privacy page from its welcome panel; the grown-up check comes last, over all.
        self.assertEqual([o["prefab"] for o in main["objects"]],
                         ["MenuMainFrame", "RatePanel", "RateUsPopup", "PrivacyPolicy", "ParentalGate"])
        self.assertEqual(main["objects"][0]["params"]["intro"], "voice/menus/MainMenu/intro")
        food = self.read(out / "scenes" / "Food_SubMenu.json")
        self.assertEqual(food["objects"][0]["params"]["hint"], False)
        self.assertEqual([o["prefab"] for o in food["objects"]], ["MenuSubMenuFrame", "PrivacyPolicy", "ParentalGate"])

    def test_the_run_time_tree_has_every_menu_with_its_hint_and_every_activity_with_its_menu(self):
        out = self.generate(TREE)
        self.assertEqual(self.read(out / "menu-tree.json"), {
            "menus": [{"scene": "MainMenu", "hint": True}, {"scene": "Food_SubMenu", "hint": False}],
            "activities": [
                {"scene": "Jobs", "menu": "MainMenu", "frame": "topic"},
                {"scene": "Fruits", "menu": "Food_SubMenu", "frame": "topic"},
                {"scene": "Letters", "menu": "Food_SubMenu", "frame": "alphabet", "binding": "LoadScene"},
                {"scene": "AlphabetTracing", "menu": "Food_SubMenu", "frame": "tracing"}],
            "introductions": {"alphabet": [], "numbers": []}})


if __name__ == "__main__":
    unittest.main()
