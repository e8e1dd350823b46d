"""Reads the catalog (content/catalog/) into the voice lines to speak and the records of each sound bank.

Errors name the file, the item and the field. The order of letters and numbers in the catalog is kept
in the banks; the validator checks it against the positions the code reads.
"""

import json
import re
from pathlib import Path

from .build_error import BuildError
from .sound_contract import SoundContract
from .voice_line import VoiceLine


def slug(word):
    return re.sub(r"[^a-z0-9]+", "-", word.lower()).strip("-")


class Catalog:
    def __init__(self, content_dir):
        self.root = Path(content_dir) / "catalog"
        if not self.root.is_dir():
            raise BuildError(f"{self.root}: no catalog directory")
        self.lines = []          # every VoiceLine, in catalog order
        self.banks = {"universal": [], "alphabet": [], "numbers": []}  # (sound name, clip id, origin)
        self.pictures = []       # (picture id, origin) named by the catalog
        self._read_menus()
        self._read_topics()
        self._read_alphabet()
        self._read_numbers()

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

    def _speak(self, clip, text, origin, cover=None):
        self.lines.append(VoiceLine(clip, text, origin, cover))

    def _bank(self, bank, name, clip, origin):
        self.banks[bank].append((name, clip, origin))

    # -- the four parts of the catalog -----------------------------------------------------------

    def _read_menus(self):
        data, rel = self._load("menus.json")
        menus = data.get("menus", data) if isinstance(data, dict) else None
        if not isinstance(menus, dict):
            raise BuildError(f"{rel}: expected an object of menu scenes")
        for scene, menu in menus.items():
            where = f"{rel}: {scene}"
            self._speak(f"voice/menus/{scene}/intro", self._field(menu, "intro", where), f"{where} intro")
            for i, button in enumerate(self._field(menu, "buttons", where, list)):
                bwhere = f"{where} buttons[{i}]"
                name = self._field(button, "name", bwhere)
                if "picture" in button:
                    self.pictures.append((self._field(button, "picture", bwhere), bwhere))
                if "spoken" in button:
                    self._category(name, self._field(button, "spoken", bwhere), bwhere)

    def _category(self, name, text, origin):
        clip = f"voice/universal/{name}"
        if any(line.clip == clip for line in self.lines):
            return  # the same category is on several menus
        self._speak(clip, text, origin)
        self._bank("universal", name, clip, origin)

    def _read_topics(self):
        folder = self.root / "topics"
        files = sorted(folder.glob("*.json")) if folder.is_dir() else []
        if not files:
            raise BuildError(f"{folder}: no topic files")
        for path in files:
            rel = self._rel(path)
            try:
                topic = json.loads(path.read_text(encoding="utf-8"))
            except json.JSONDecodeError as e:
                raise BuildError(f"{path}: not valid JSON: {e}")
            scene = self._field(topic, "scene", rel)
            if scene != path.stem:
                raise BuildError(f"{rel}: field 'scene' is '{scene}' but the file is named {path.name}")
            cover = self._field(topic, "introCover", rel, float)
            self._speak(f"voice/topics/{scene}/intro", self._field(topic, "intro", rel), f"{rel} intro", cover)
            self._category(scene, self._field(topic, "spokenName", rel), f"{rel} spokenName")
            seen = set()
            for i, card in enumerate(self._field(topic, "cards", rel, list)):
                where = f"{rel} cards[{i}]"
                word = self._field(card, "word", where)
                key = slug(word)
                if not key or key in seen:
                    raise BuildError(f"{where}: word '{word}' gives the clip name '{key}' twice or empty")
                seen.add(key)
                self.pictures.append((self._field(card, "picture", where), where))
                self._speak(f"voice/topics/{scene}/{key}", word, f"{where} word")
                self._speak(f"voice/topics/{scene}/{key}-comment", self._field(card, "comment", where), f"{where} comment")

    def _named_lines(self, data, rel):
        lines = self._field(data, "lines", rel, dict)
        for name, text in lines.items():
            if not isinstance(text, str) or not text.strip():
                raise BuildError(f"{rel}: lines.{name} must be a non-empty text")
        return lines

    def _read_alphabet(self):
        data, rel = self._load("alphabet.json")
        lines = self._named_lines(data, rel)
        self._bank("alphabet", "Click", "sfx/click", "the click effect")
        letters = self._field(data, "letters", rel, dict)
        for letter in letters:
            self._line("alphabet", letter, lines.get(letter, letter), f"{rel}: letters.{letter}")
        for letter, objects in letters.items():
            where = f"{rel}: letters.{letter}"
            if not isinstance(objects, list):
                raise BuildError(f"{where}: expected a list of objects")
            for variant, obj in enumerate(objects):
                owhere = f"{where}[{variant}]"
                self._field(obj, "word", owhere)
                self.pictures.append((self._field(obj, "picture", owhere), owhere))
                text = obj.get("line") or obj["word"]
                self._line("alphabet", f"describer{letter}{variant}", text, owhere)
        for name, text in lines.items():
            if name not in letters:
                self._line("alphabet", name, text, f"{rel}: lines.{name}")
        song = SoundContract.ALPHABET_SONG
        self._bank("alphabet", song, f"music/{song}", "the alphabet song")

    def _read_numbers(self):
        data, rel = self._load("numbers.json")
        lines = self._named_lines(data, rel)
        named = [name for name in lines if name.isdigit()]
        for name in named or [str(n) for n in range(0, 21)]:
            self._line("numbers", name, lines.get(name, name), f"{rel}: lines.{name}")
        self._bank("numbers", "Click", "sfx/click", "the click effect")
        self._bank("numbers", "blink", "sfx/blink", "the balloon effect")
        for name, text in lines.items():
            if name not in named:
                self._line("numbers", name, text, f"{rel}: lines.{name}")
        for i, card in enumerate(data.get("describers", [])):
            where = f"{rel}: describers[{i}]"
            self.pictures.append((self._field(card, "picture", where), where))
            self._line("numbers", self._field(card, "name", where), self._field(card, "line", where), where)
        animals = data.get("animals", {})
        if not isinstance(animals, dict):
            raise BuildError(f"{rel}: field 'animals' must map a sound name to its text")
        for name, text in animals.items():
            self._line("numbers", name, text, f"{rel}: animals.{name}")

    def _line(self, bank, name, text, origin):
        clip = f"voice/{bank}/{name}"
        if any(n == name for n, _, _ in self.banks[bank]):
            raise BuildError(f"{origin}: the sound '{name}' is defined twice")
        cover = SoundContract().intro_covers(bank).get(name)
        self._speak(clip, text, origin, cover)
        self._bank(bank, name, clip, origin)
