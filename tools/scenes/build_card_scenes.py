#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the scene of every activity that carries its own screen in the catalog's tree of menus: its frame, one
card a tap for each of its cards, and its component.

Usage: build_card_scenes.py --content content --out build/assets
Reads content/catalog/menus.json and writes <out>/scenes/<Scene>.json for each alphabet or numbers button with
"intro" and "cards": a use of the ActivityFrame prefab whose "UIMngr" is the frame of the button's "frame", an
Option card for each card in a row (its picture cards/<bank>/<Scene>Card<k>, its line written under it), and the
object <Scene> with the component of the same name, which each card's tap asks to say <Scene>Card<k>. The frame
speaks <Scene>Intro as the screen opens and lifts the cover after the intro's "cover". Problems name the file,
the button and the field, and nothing is written when there is one.
"""

import argparse
import sys
from pathlib import Path

from scene_files import replace_scenes

from pipit_content.build_error import BuildError  # noqa: E402
from pipit_content.menu_tree import MenuTree  # noqa: E402

WRITTEN = "card-scenes.json"  # in OUT: the scenes the last run wrote, so that one taken out of the catalog goes
FRAME_CLASSES = {"alphabet": "UIManager_v2", "numbers": "NumbersUIMngr"}
# The row of cards, in the canvas' reference units (1920 wide): the Option prefab's card is 380 x 500 here, and
# cards stand 60 apart about the centre.
CARD_WIDTH = 380
CARD_HEIGHT = 500
GAP = 60


def card(button, index, line, x):
    name = button.card_name(index)
    return {"prefab": "Option", "position": [x, -40], "params": {
        "name": f"Card{index}", "pictureName": f"CardPicture{index}", "label": f"CardLabel{index}",
        "mark": f"CardMark{index}", "picture": f"cards/{button.frame}/{name}", "text": line.text,
        "font": "ui", "fontSize": 64,
        "offsetMin": [-CARD_WIDTH // 2, -CARD_HEIGHT // 2], "offsetMax": [CARD_WIDTH // 2, CARD_HEIGHT // 2],
        "pictureOffsetMin": [-150, -340], "pictureOffsetMax": [150, -40],
        "bindings": [{"target": "UIMngr", "operation": "LetterSelectAnimation", "object": f"Card{index}"},
                     {"target": button.scene, "operation": "SayCard", "text": name}]}}


def card_scene(button):
    count = len(button.cards)
    step = CARD_WIDTH + GAP
    first = -(count - 1) * step / 2
    cards = [card(button, k, line, int(first + (k - 1) * step)) for k, line in enumerate(button.cards, start=1)]
    frame = {"class": FRAME_CLASSES[button.frame], "initiationCover": "IntroCover"}
    return button.scene, {"objects": [
        {"prefab": "ActivityFrame", "params": {"frame": frame, "content": cards}},
        {"name": button.scene, "components": [{"class": button.scene}]}]}


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--content", required=True, help="the content directory (holds catalog/menus.json)")
    parser.add_argument("--out", required=True, help="the assets directory; scenes go to OUT/scenes/")
    args = parser.parse_args(argv)
    try:
        tree = MenuTree(Path(args.content) / "catalog")
    except BuildError as error:
        print(f"card scenes not written: {error}", file=sys.stderr)
        return 1
    scenes = [card_scene(button) for button in tree.screens()]
    replace_scenes(args.out, scenes, WRITTEN)
    print(f"{len(scenes)} card scenes written to {args.out}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
