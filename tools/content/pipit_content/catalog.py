# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads the catalog (content/catalog/) into the voice lines to speak and the records of each sound bank.

Errors name the file, the item and the field. The order of letters and numbers in the catalog is kept
in the banks; the validator checks it against the positions the app's classes read.
"""

import json
import re
from pathlib import Path

from . import picture_reference
from .build_error import BuildError
from .menu_tree import MenuTree
from .screen_intros import ScreenIntros
from .sound_effects import SoundEffects
from .speech_synth import ENGINES
from .voice_line import VoiceLine


MIN_RATE, MAX_RATE = 0.5, 1.5


def slug(word):
    return re.sub(r"[^a-z0-9]+", "-", word.lower()).strip("-")


TOPIC_FIELDS = {"scene", "title", "intro", "introCover", "cards"}


class Catalog:
    def __init__(self, content_dir, contract):
        """`contract`: the SoundContract of the app, for the intros its screens play."""
        self.root = Path(content_dir) / "catalog"
        if not self.root.is_dir():
            raise BuildError(f"{self.root}: no catalog directory")
        self.contract = contract
        self.lines = []          # every VoiceLine, in catalog order
        self.banks = {"universal": [], "alphabet": [], "numbers": []}  # (sound name, clip id), in bank order
        self.pictures = []       # (picture id, origin) named by the catalog
        self.sound_pictures = []  # (bank, sound name, picture id): the picture of what a sound names
        self.spoken_by_buttons = set()  # universal bank names the menu buttons pass to ReadCategoryName
        self._read_menus()
        self.screens = ScreenIntros(self.root, self.tree)
        self._read_topics()
        self._read_alphabet()
        self._read_numbers()
        self._read_grownups()
        self._read_button_screens()

    # -- reading helpers -------------------------------------------------------------------------

    def _load(self, name):
        path = self.root / name
        if not path.is_file():
            raise BuildError(f"{path}: missing catalog file")
        try:
            return json.loads(path.read_text(encoding="utf-8")), self._rel(path)
        except json.JSONDecodeError as e:
            raise BuildError(f"{path}: not valid JSON: {e}")

    def _rel(self, path):
        return str(Path("catalog") / Path(path).relative_to(self.root))

    @staticmethod
    def _field(obj, field, where, kind=str):
        if not isinstance(obj, dict) or field not in obj:
            raise BuildError(f"{where}: missing field '{field}'")
        value = obj[field]
        if kind is float and isinstance(value, (int, float)) and not isinstance(value, bool):
            return float(value)
        if not isinstance(value, kind) or (kind is str and not value.strip()):
            raise BuildError(f"{where}: field '{field}' must be a non-empty {kind.__name__}")
        return value

    def _speak(self, clip, text, origin, cover=None, rate=None, engine=None):
        self.lines.append(VoiceLine(clip, text, origin, cover, rate, engine))

    @staticmethod
    def _rate(obj, where):
        """A line's own speed ("rate": 0.8 is slower, 1.0 the voice's own pace), or None for the usual one."""
        if not isinstance(obj, dict) or "rate" not in obj:
            return None
        rate = obj["rate"]
        if isinstance(rate, bool) or not isinstance(rate, (int, float)) or not MIN_RATE <= rate <= MAX_RATE:
            raise BuildError(f"{where}: field 'rate' must be a number from {MIN_RATE} to {MAX_RATE}, got {rate!r}")
        return float(rate)

    @staticmethod
    def _engine(obj, where):
        """A line's own speech engine ("engine": "flite"), or None for the usual one."""
        if not isinstance(obj, dict) or "engine" not in obj:
            return None
        if obj["engine"] not in ENGINES:
            raise BuildError(f"{where}: field 'engine' must be one of {', '.join(ENGINES)}, got {obj['engine']!r}")
        return obj["engine"]

    def _bank(self, bank, name, clip):
        self.banks[bank].append((name, clip))

    # -- the four parts of the catalog -----------------------------------------------------------

    def _read_menus(self):
        self.tree = MenuTree(self.root)
        for menu in self.tree.menus:
            self._speak(f"voice/menus/{menu.scene}/intro", menu.intro, f"{menu.where} intro")
            for button in menu.buttons:
                self.pictures.append((button.picture_id, button.where))
                # The universal bank says a button's name under its scene's name.
                clip = f"voice/universal/{button.scene}"
                self._speak(clip, button.line, button.where)
                self._bank("universal", button.scene, clip)
                self.spoken_by_buttons.add(button.scene)

    def _picture(self, reference, where):
        """Catalog pictures are written "emoji:red-apple"; the picture step lists them as "emoji/red-apple"."""
        picture_id = picture_reference.picture_id(reference, f"{where}: field 'picture'")
        self.pictures.append((picture_id, where))
        return picture_id

    def _read_topics(self):
        folder = self.root / "topics"
        files = sorted(folder.glob("*.json")) if folder.is_dir() else []
        if not files:
            raise BuildError(f"{folder}: no topic files")
        topics = {button.scene: button for _, button in self.tree.activities() if button.frame == "topic"}
        authored = self.root.parent / "scenes"
        for scene, button in topics.items():
            if not (folder / f"{scene}.json").is_file() and not (authored / f"{scene}.json").is_file():
                raise BuildError(f"{button.where}: a topic needs its deck, catalog/topics/{scene}.json "
                                 f"(or a scene of its own, scenes/{scene}.json)")
        for path in files:
            rel = self._rel(path)
            try:
                topic = json.loads(path.read_text(encoding="utf-8"))
            except json.JSONDecodeError as e:
                raise BuildError(f"{path}: not valid JSON: {e}")
            scene = self._field(topic, "scene", rel)
            if scene != path.stem:
                raise BuildError(f"{rel}: field 'scene' is '{scene}' but the file is named {path.name}")
            for key in topic:
                if key not in TOPIC_FIELDS:
                    raise BuildError(f"{rel}: unknown field '{key}' (a topic has {', '.join(sorted(TOPIC_FIELDS))}; "
                                     f"its menu, label and spoken name are its button's, in catalog/menus.json)")
            if scene not in topics:
                raise BuildError(f"{rel}: no button of catalog/menus.json opens '{scene}' with \"frame\": \"topic\"")
            cover = self._field(topic, "introCover", rel, float)
            self._speak(f"voice/topics/{scene}/intro", self._field(topic, "intro", rel), f"{rel} intro", cover)
            seen = set()
            for i, card in enumerate(self._field(topic, "cards", rel, list)):
                where = f"{rel} cards[{i}]"
                word = self._field(card, "word", where)
                key = slug(word)
                if not key or key in seen:
                    raise BuildError(f"{where}: word '{word}' gives the clip name '{key}' twice or empty")
                seen.add(key)
                self._picture(self._field(card, "picture", where), where)
                self._speak(f"voice/topics/{scene}/{key}", word, f"{where} word", rate=self._rate(card, where),
                            engine=self._engine(card, where))
                self._speak(f"voice/topics/{scene}/{key}-comment", self._field(card, "comment", where), f"{where} comment")

    def _texts(self, data, rel, field):
        """A field mapping sound names to texts, or to objects with the text under "line"."""
        table = data.get(field, {})
        if not isinstance(table, dict):
            raise BuildError(f"{rel}: field '{field}' must map sound names to lines")
        out = {}
        for name, value in table.items():
            where = f"{rel}: {field}.{name}"
            out[name] = (self._field(value, "line", where) if isinstance(value, dict) else value, value, where)
            if not isinstance(out[name][0], str) or not out[name][0].strip():
                raise BuildError(f"{where}: must be a non-empty text")
        return out

    def _intros(self, data, rel, bank):
        covers = self.contract.intro_covers(bank)
        screens = self.screens.covers(bank)  # the frame of the bank's name speaks these
        for name, (text, value, where) in self._texts(data, rel, "intros").items():
            # The line must be over before the cover lifts (the cover of each screen that speaks it: a screen of
            # "screens", a class's declared one, or the catalog's own "cover"), and before the screen's first
            # speech if the catalog says when that is ("fitWithin"). A misspelt intro leaves the one a screen
            # declares missing from the bank, which fails the build.
            limits = [c[name] for c in (covers, screens) if name in c]
            limits += [float(value[k]) for k in ("cover", "fitWithin") if isinstance(value, dict) and k in value]
            self._line(bank, name, text, where, min(limits) if limits else None)

    def _read_alphabet(self):
        data, rel = self._load("alphabet.json")
        self._bank("alphabet", "Click", "sfx/click")
        letters = self._field(data, "letters", rel, dict)
        for letter, entry in letters.items():
            where = f"{rel}: letters.{letter}"
            self._line("alphabet", letter, entry.get("line", letter) if isinstance(entry, dict) else letter, where,
                       rate=self._rate(entry, where), engine=self._engine(entry, where))
        for letter, entry in letters.items():
            where = f"{rel}: letters.{letter}"
            for variant, obj in enumerate(self._field(entry, "objects", where, list)):
                owhere = f"{where}.objects[{variant}]"
                word = self._field(obj, "word", owhere)
                # The screens and the quiz take a letter's objects for words that begin with it.
                if word.lstrip()[:1].upper() != letter.upper():
                    raise BuildError(f"{owhere}: field 'word' is '{word}', which does not begin with {letter}")
                name = f"describer{letter}{variant}"
                picture = self._picture(self._field(obj, "picture", owhere), owhere)
                self.sound_pictures.append(("alphabet", name, picture))
                self._line("alphabet", name, obj.get("line") or obj["word"], owhere)
        self._effects(data, rel, "alphabet")
        self._intros(data, rel, "alphabet")
        for name, (text, _, where) in self._texts(data, rel, "lines").items():
            self._line("alphabet", name, text, where)

    def _effects(self, data, rel, bank):
        for name in data.get("effects", {}):
            if f"sfx/{name}" not in SoundEffects.clips():
                raise BuildError(f"{rel}: effects.{name}: no such sound effect (known: {', '.join(SoundEffects.clips())})")
            self._bank(bank, name, f"sfx/{name}")

    def _read_numbers(self):
        data, rel = self._load("numbers.json")
        numbers = self._texts(data, rel, "numbers")
        if not numbers:
            raise BuildError(f"{rel}: missing field 'numbers'")
        for name, (text, value, where) in numbers.items():
            self._line("numbers", name, text, where, rate=self._rate(value, where), engine=self._engine(value, where))
        self._bank("numbers", "Click", "sfx/click")
        self._effects(data, rel, "numbers")
        self._intros(data, rel, "numbers")
        for field in ("lines", "describers", "animals"):
            for name, (text, value, where) in self._texts(data, rel, field).items():
                if isinstance(value, dict) and "picture" in value:
                    self.sound_pictures.append(("numbers", name, self._picture(self._field(value, "picture", where), where)))
                self._line("numbers", name, text, where)

    def _read_grownups(self):
        """The break screen's line and the pictures of the grown-ups' corner (marks, the sleeping bird's zzz)."""
        if not (self.root / "grownups.json").is_file():
            return  # a catalog without the corner (the build's own test catalogs); its scenes say what they miss
        data, rel = self._load("grownups.json")
        self._speak("voice/grownups/TimeForABreak", self._field(data, "breakLine", rel), f"{rel} breakLine")
        for name, entry in data.items():
            if isinstance(entry, dict) and "picture" in entry:
                self._picture(self._field(entry, "picture", f"{rel}: {name}"), f"{rel}: {name}")
        for name, mark in self._field(data, "marks", rel, dict).items():
            self._picture(self._field(mark, "picture", f"{rel}: marks.{name}"), f"{rel}: marks.{name}")

    def _read_button_screens(self):
        """An activity that carries its own screen: its intro and cards go into its frame's bank, after the
        bank's own records (whose places some classes read by index)."""
        for button in self.tree.screens():
            bank = button.frame
            self._line(bank, button.intro_name, button.intro.text, button.intro.where, button.intro.cover)
            for index, card in enumerate(button.cards, start=1):
                name = button.card_name(index)
                self.sound_pictures.append((bank, name, self._picture(card.picture, card.where)))
                self._line(bank, name, card.text, card.where)

    def _line(self, bank, name, text, origin, cover=None, rate=None, engine=None):
        clip = f"voice/{bank}/{name}"
        if any(n == name for n, _ in self.banks[bank]):
            raise BuildError(f"{origin}: the sound '{name}' is defined twice")
        self._speak(clip, text, origin, cover, rate, engine)
        self._bank(bank, name, clip)
