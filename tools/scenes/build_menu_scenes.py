#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the menu scenes from the catalog's tree of menus, and the tree the app registers its menu operations from.

Usage: build_menu_scenes.py --content content --out build/assets
Reads content/catalog/menus.json (and the screens' introductions of alphabet.json and numbers.json) and writes <out>/scenes/MainMenu.json, <out>/scenes/<Menu>_SubMenu.json (each a
use of a menu frame prefab with one MenuButton per button, laid out here) and <out>/menu-tree.json, which the app
reads its menu operations, homes and introductions from. Problems name
the file, the menu, the button and the field, and nothing is written when there is one.
"""

import argparse
import sys
from pathlib import Path

from scene_files import write_json, write_scenes

from pipit_content.build_error import BuildError  # noqa: E402
from pipit_content.menu_tree import MAIN_MENU, MenuTree  # noqa: E402
from pipit_content.screen_intros import ScreenIntros  # noqa: E402

# The strip of buttons, in the canvas' reference units (1920 x 1080): the MenuButton prefab is 380 wide, buttons
# stand 60 apart, and the first and last are 80 in from the strip's ends. A strip wider than the reference is laid
# from its left end (`scroll`); a narrower one stands centred. Either scrolls on a screen too narrow for it (a 4:3 one
# is about 1660 units wide), opening at its first button, and stands still where it fits.
REFERENCE_WIDTH = 1920
BUTTON_WIDTH = 380
GAP = 60
EDGE = 80
TINTS = [[1, 0.86, 0.86, 1], [0.86, 0.93, 1, 1], [0.88, 1, 0.86, 1], [1, 0.95, 0.8, 1], [0.93, 0.87, 1, 1],
         [0.84, 0.98, 0.98, 1]]

# Held upright (a 1080 x 1920 reference), the strip's buttons stand in two rows, still scrolling sideways when they
# are too many for the width, and the title moves down under the bird and the music switch, which would cover its
# ends. The buttons keep their landscape positions, so their upright offsets count from there. A 20:9 phone upright
# is only about 940 units wide at this reference, so the two columns stand closer than the landscape strip's.
PORTRAIT = [1080, 1920]
PORTRAIT_ROWS = 2
PORTRAIT_EDGE = 60
PORTRAIT_GAP = 40
PORTRAIT_TITLE = ([-460, -400], [460, -250])
PORTRAIT_STRIP = ([0, 200], [0, -440])
PORTRAIT_WELCOME = ([-460, -560], [460, 560])  # the welcome card, narrower and taller than its 1240 x 840
BUTTON_HEIGHT = 470
ROW_GAP = 60

# The main menu's frame has the logo, the music switch and the rating check; the rating prompts and the notice that
# there is no sound device stand beside it, canvases of their own. A submenu's frame has the home button. Every menu shows the welcome panel until it is
# dismissed, so every menu has the privacy page it links to, and last, over everything, the grown-up check.
FRAMES = {True: ("MenuMainFrame", ["RatePanel", "RateUsPopup", "NoSoundNotice"]), False: ("MenuSubMenuFrame", [])}
FOR_GROWN_UPS = ["PrivacyPolicy", "ParentalGate"]


def opening(button):
    """The third binding of a button: the operation named after its scene, or LoadScene with the scene's name."""
    if button.binding == "LoadScene":
        return {"target": "MenuUIMngr", "operation": "LoadScene", "text": button.scene}
    return {"target": "MenuUIMngr", "operation": button.scene}


def strip(count):
    """The layout of a strip of `count` buttons: the content box's anchors and offsets, and whether it scrolls."""
    width = strip_width(count)
    if width > REFERENCE_WIDTH:
        return {"scroll": True, "contentAnchorMin": [0, 0], "contentAnchorMax": [0, 1],
                "contentOffsetMin": [0, 0], "contentOffsetMax": [width, 0]}
    return {"scroll": False, "contentAnchorMin": [0.5, 0], "contentAnchorMax": [0.5, 1],
            "contentOffsetMin": [-width / 2, 0], "contentOffsetMax": [width / 2, 0]}


def button_x(i):
    return EDGE + BUTTON_WIDTH / 2 + i * (BUTTON_WIDTH + GAP)


def strip_width(columns):
    return 2 * EDGE + columns * BUTTON_WIDTH + (columns - 1) * GAP


def portrait_layout(names):
    """The menu's PortraitLayout object: the upright places of the title, the strip, its content box, the welcome
    card and every button (named by `names`, in strip order)."""
    count = len(names)
    columns = -(-count // PORTRAIT_ROWS)
    width = 2 * PORTRAIT_EDGE + columns * BUTTON_WIDTH + (columns - 1) * PORTRAIT_GAP
    # The content scrolls exactly when the landscape one does: a strip of up to four fits either way.
    if strip(count)["scroll"]:
        content = ([0, 0], [0, 1], [0, 0], [width, 0])
    else:
        content = ([0.5, 0], [0.5, 1], [-width / 2, 0], [width / 2, 0])
    places = [("TitleBanner", [0.5, 1], [0.5, 1], *PORTRAIT_TITLE), ("Strip", [0, 0], [1, 1], *PORTRAIT_STRIP),
              ("StripContent", *content), ("WelcomeCard", [0.5, 0.5], [0.5, 0.5], *PORTRAIT_WELCOME)]
    for i, name in enumerate(names):
        row, column = divmod(i, columns)
        dx = PORTRAIT_EDGE + BUTTON_WIDTH / 2 + column * (BUTTON_WIDTH + PORTRAIT_GAP) - button_x(i)
        dy = (PORTRAIT_ROWS - 1 - 2 * row) * (BUTTON_HEIGHT + ROW_GAP) / 2
        places.append((name, [0, 0.5], [0, 0.5], [dx - BUTTON_WIDTH / 2, dy - BUTTON_HEIGHT / 2],
                       [dx + BUTTON_WIDTH / 2, dy + BUTTON_HEIGHT / 2]))
    return {"name": "PortraitLayout", "components": [{
        "class": "PortraitLayout", "canvases": ["Canvas"], "portraitResolution": PORTRAIT,
        "objects": [name for name, *_ in places],
        **{field: [[number(v) for v in place[k]] for place in places]
           for k, field in enumerate(["anchorMin", "anchorMax", "offsetMin", "offsetMax"], start=1)}}]}


def number(value):
    """Whole numbers as integers, so the scene files read as the hand-written ones did."""
    return int(value) if float(value).is_integer() else value


def menu_scene(menu):
    prefab, beside = FRAMES[menu.scene == MAIN_MENU]
    buttons = [{"prefab": "MenuButton", "position": [number(button_x(i)), 0],
                "params": {"scene": b.scene, "picture": b.picture_id, "label": b.label, "tint": TINTS[i % len(TINTS)],
                           "open": opening(b)}}
               for i, b in enumerate(menu.buttons)]
    layout = {key: [number(v) for v in value] if isinstance(value, list) else value
              for key, value in strip(len(buttons)).items()}
    params = {"title": menu.title, "background": menu.background, "hint": menu.hint, **layout,
              "buttons": buttons, "intro": f"voice/menus/{menu.scene}/intro",
              "portrait": portrait_layout([b.scene for b in menu.buttons])}
    return menu.scene, {"objects": [{"prefab": prefab, "params": params}] +
                        [{"prefab": p} for p in beside + FOR_GROWN_UPS]}


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--content", required=True, help="the content directory (holds catalog/menus.json)")
    parser.add_argument("--out", required=True, help="the assets directory; scenes go to OUT/scenes/")
    args = parser.parse_args(argv)
    try:
        tree = MenuTree(Path(args.content) / "catalog")
        intros = ScreenIntros(Path(args.content) / "catalog", tree)
    except BuildError as error:
        print(f"menu scenes not written: {error}", file=sys.stderr)
        return 1
    scenes = [menu_scene(menu) for menu in tree.menus]
    write_scenes(args.out, scenes)
    write_json(Path(args.out) / "menu-tree.json", {**tree.runtime(), "introductions": intros.runtime()})
    print(f"{len(scenes)} menu scenes and menu-tree.json written to {args.out}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
