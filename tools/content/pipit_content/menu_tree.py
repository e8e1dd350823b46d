# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads the tree of menus and activities (content/catalog/menus.json): the one list from which the content
build speaks the menus and their buttons, the scene generator lays out the menu scenes, and the app registers
its menu operations, hinted menus and the topic frame's home table (through the menu-tree.json it is given).

{
  "MainMenu": {"title": "Pipit", "intro": "Hello!", "background": [r, g, b, a], "hint": true,
               "buttons": [{"scene": "Food_SubMenu", "label": "Food", "picture": "emoji:pizza"},
                           {"scene": "Jobs", "label": "Jobs", "picture": "emoji:firefighter", "frame": "topic"}]},
  "Food_SubMenu": {...}
}

A button opens a submenu (its scene is one of the menus) or an activity (it has a "frame": topic, alphabet,
numbers or tracing). "line" is what the button says when it differs from its label; "binding": "LoadScene"
makes the button call LoadScene with the scene's name instead of an operation named after the scene.
An alphabet or numbers activity may carry its own screen: "intro" ({"line", "cover"}: what it says as it
opens and how long its cover stays up) and "cards" ([{"line", "picture"}]: each card says its line when
tapped); the content build speaks them into the frame's bank and writes the scene.
Every problem names the file, the menu, the button and the field.
"""

import json
from dataclasses import dataclass
from typing import List, Optional

from . import picture_reference
from .build_error import BuildError

MAIN_MENU = "MainMenu"
SUBMENU_SUFFIX = "SubMenu"
FRAMES = ("topic", "alphabet", "numbers", "tracing")
BINDINGS = ("LoadScene",)
MENU_FIELDS = {"title", "intro", "background", "hint", "buttons"}
BUTTON_FIELDS = {"scene", "label", "line", "picture", "frame", "binding", "intro", "cards"}
SCREEN_FRAMES = ("alphabet", "numbers")  # the frames a button's own screen can have
INTRO_FIELDS = {"line", "cover"}
CARD_FIELDS = {"line", "picture"}
MAX_COVER = 60


@dataclass(frozen=True)
class Button:
    scene: str
    label: str             # written under the picture
    line: str              # what the button says (the label unless the catalog gives a "line")
    picture: str           # the catalog form, "emoji:red-apple"
    frame: Optional[str]   # None for a submenu's button
    binding: Optional[str]  # None: an operation named after the scene
    where: str             # "catalog/menus.json: Food_SubMenu buttons[1]"
    intro: Optional["Line"] = None   # the screen's own introduction (its cover in `cover`)
    cards: tuple = ()                # the screen's own cards (Line, with their pictures)

    @property
    def intro_name(self):
        """The intro's sound name in the frame's bank."""
        return f"{self.scene}Intro"

    def card_name(self, index):
        """Card `index`'s sound name (and, as cards/<bank>/<name>, its picture's), from 1."""
        return f"{self.scene}Card{index}"

    @property
    def picture_id(self):
        """The picture step's id: "emoji:red-apple" is "emoji/red-apple"."""
        return picture_reference.picture_id(self.picture, f"{self.where}: field 'picture'")


@dataclass(frozen=True)
class Line:
    text: str
    where: str
    cover: Optional[float] = None     # an intro's seconds of cover
    picture: Optional[str] = None     # a card's catalog picture, "emoji:red-apple"


@dataclass(frozen=True)
class Menu:
    scene: str
    title: str
    intro: str
    background: List[float]
    hint: bool
    buttons: List[Button]
    where: str


def is_submenu(scene):
    return scene.endswith(SUBMENU_SUFFIX)


class MenuTree:
    FILE = "menus.json"

    def __init__(self, catalog_dir):
        path = catalog_dir / self.FILE
        self.where = f"catalog/{self.FILE}"
        if not path.is_file():
            raise BuildError(f"{path}: missing catalog file")
        try:
            data = json.loads(path.read_text(encoding="utf-8"))
        except ValueError as e:
            raise BuildError(f"{path}: not valid JSON: {e}")
        if not isinstance(data, dict):
            raise BuildError(f"{self.where}: expected an object of menu scenes")
        if MAIN_MENU not in data:
            raise BuildError(f"{self.where}: no menu '{MAIN_MENU}'")
        self.menus = [self._menu(scene, menu) for scene, menu in data.items()]
        self._check_tree()

    # -- reading -----------------------------------------------------------------------------------

    @staticmethod
    def _fields(obj, allowed, where):
        if not isinstance(obj, dict):
            raise BuildError(f"{where}: expected an object")
        for key in obj:
            if key not in allowed:
                raise BuildError(f"{where}: unknown field '{key}' (known: {', '.join(sorted(allowed))})")

    @staticmethod
    def _text(obj, field, where, required=True):
        value = obj.get(field)
        if value is None and not required:
            return None
        if not isinstance(value, str) or not value.strip():
            raise BuildError(f"{where}: field '{field}' must be a non-empty text")
        return value

    def _menu(self, scene, menu):
        where = f"{self.where}: {scene}"
        if scene != MAIN_MENU and not is_submenu(scene):
            raise BuildError(f"{where}: a menu is '{MAIN_MENU}' or a name ending with '{SUBMENU_SUFFIX}'")
        self._fields(menu, MENU_FIELDS, where)
        background = menu.get("background")
        if (not isinstance(background, list) or len(background) != 4
                or not all(isinstance(c, (int, float)) and not isinstance(c, bool) and 0 <= c <= 1 for c in background)):
            raise BuildError(f"{where}: field 'background' must be a colour [r, g, b, a] of numbers from 0 to 1")
        if not isinstance(menu.get("hint"), bool):
            raise BuildError(f"{where}: field 'hint' must be true or false (whether the swiping finger shows)")
        buttons = menu.get("buttons")
        if not isinstance(buttons, list) or not buttons:
            raise BuildError(f"{where}: field 'buttons' must list at least one button")
        return Menu(scene, self._text(menu, "title", where), self._text(menu, "intro", where), background,
                    menu["hint"], [self._button(b, f"{where} buttons[{i}]") for i, b in enumerate(buttons)], where)

    def _button(self, button, where):
        self._fields(button, BUTTON_FIELDS, where)
        scene = self._text(button, "scene", where)
        where = f"{where} '{scene}'"
        label = self._text(button, "label", where)
        picture = self._text(button, "picture", where)
        frame = self._text(button, "frame", where, required=False)
        binding = self._text(button, "binding", where, required=False)
        if is_submenu(scene):
            for field in ("frame", "binding"):
                if field in button:
                    raise BuildError(f"{where}: a submenu's button has no '{field}'")
        else:
            if frame not in FRAMES:
                raise BuildError(f"{where}: field 'frame' is {frame!r}; an activity's frame is one of "
                                 f"{', '.join(FRAMES)}")
            if binding is not None and binding not in BINDINGS:
                raise BuildError(f"{where}: field 'binding' is '{binding}'; leave it out or write 'LoadScene'")
        picture_reference.picture_id(picture, f"{where}: field 'picture'")
        intro, cards = self._screen(button, frame, where)
        return Button(scene, label, self._text(button, "line", where, required=False) or label, picture, frame,
                      binding, where, intro, cards)

    def _screen(self, button, frame, where):
        """The intro and the cards of a button that carries its own screen."""
        if "intro" not in button and "cards" not in button:
            return None, ()
        if frame not in SCREEN_FRAMES:
            raise BuildError(f"{where}: only an alphabet or a numbers activity carries its own 'intro' and 'cards'")
        if "intro" not in button or "cards" not in button:
            raise BuildError(f"{where}: a screen of its own needs both 'intro' and 'cards'")
        intro = button["intro"]
        iwhere = f"{where} intro"
        self._fields(intro, INTRO_FIELDS, iwhere)
        cover = intro.get("cover")
        if isinstance(cover, bool) or not isinstance(cover, (int, float)) or not 0 < cover <= MAX_COVER:
            raise BuildError(f"{iwhere}: field 'cover' must be the seconds the cover stays up, from 0 to "
                             f"{MAX_COVER}, got {cover!r}")
        cards = button["cards"]
        if not isinstance(cards, list) or not cards:
            raise BuildError(f"{where}: field 'cards' must list at least one card")
        read = []
        for i, card in enumerate(cards):
            cwhere = f"{where} cards[{i}]"
            self._fields(card, CARD_FIELDS, cwhere)
            picture = self._text(card, "picture", cwhere)
            picture_reference.picture_id(picture, f"{cwhere}: field 'picture'")
            read.append(Line(self._text(card, "line", cwhere), cwhere, picture=picture))
        return Line(self._text(intro, "line", iwhere), iwhere, cover=float(cover)), tuple(read)

    def _check_tree(self):
        menus = {m.scene for m in self.menus}
        seen = {}
        for menu in self.menus:
            for button in menu.buttons:
                if button.scene in seen:
                    raise BuildError(f"{button.where}: the scene is on a menu already, at {seen[button.scene]}")
                seen[button.scene] = button.where
                if button.scene == MAIN_MENU:
                    raise BuildError(f"{button.where}: the main menu is reached by the home button, not a picture")
                if button.frame is None:
                    if button.scene not in menus:
                        raise BuildError(f"{button.where}: no menu '{button.scene}' in {self.where}")
                    if menu.scene != MAIN_MENU:
                        raise BuildError(f"{button.where}: a submenu's button sits on '{MAIN_MENU}'")
        for menu in self.menus:
            if menu.scene != MAIN_MENU and menu.scene not in seen:
                raise BuildError(f"{menu.where}: no button of '{MAIN_MENU}' opens this menu")

    # -- what the others read ----------------------------------------------------------------------

    def buttons(self):
        """Every button of every menu, in catalog order."""
        return [button for menu in self.menus for button in menu.buttons]

    def screens(self):
        """The buttons that carry their own screen (intro and cards), in catalog order."""
        return [button for _, button in self.activities() if button.cards]

    def activities(self):
        """(menu, button) of every activity, in catalog order."""
        return [(menu, button) for menu in self.menus for button in menu.buttons if button.frame]

    def runtime(self):
        """What the app reads at start-up (menu-tree.json): the menus and their hint, the activities."""
        activities = []
        for menu, button in self.activities():
            entry = {"scene": button.scene, "menu": menu.scene, "frame": button.frame}
            if button.binding:
                entry["binding"] = button.binding
            activities.append(entry)
        return {"menus": [{"scene": m.scene, "hint": m.hint} for m in self.menus], "activities": activities}
