"""Reads the catalog (content/catalog/) into the voice lines to speak and the records of each sound bank.

Errors name the file, the item and the field. The order of letters and numbers in the catalog is kept
in the banks; the validator checks it against the positions the code reads.
"""

import json
import re
from pathlib import Path

from .build_error import BuildError
from .sound_contract import SoundContract
from .sound_effects import SoundEffects
from .voice_line import VoiceLine


MIN_RATE, MAX_RATE = 0.5, 1.5


def slug(word):
    return re.sub(r"[^a-z0-9]+", "-", word.lower()).strip("-")


class Catalog:
    def __init__(self, content_dir):
        self.root = Path(content_dir) / "catalog"
        if not self.root.is_dir():
            raise BuildError(f"{self.root}: no catalog directory")
        self.lines = []          # every VoiceLine, in catalog order
        self.banks = {"universal": [], "alphabet": [], "numbers": []}  # (sound name, clip id), in bank order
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

    def _speak(self, clip, text, origin, cover=None, rate=None):
        self.lines.append(VoiceLine(clip, text, origin, cover, rate))

    @staticmethod
    def _rate(obj, where):
        """A line's own speed ("rate": 0.8 is slower, 1.0 the voice's own pace), or None for the usual one."""
        if not isinstance(obj, dict) or "rate" not in obj:
            return None
        rate = obj["rate"]
        if isinstance(rate, bool) or not isinstance(rate, (int, float)) or not MIN_RATE <= rate <= MAX_RATE:
            raise BuildError(f"{where}: field 'rate' must be a number from {MIN_RATE} to {MAX_RATE}, got {rate!r}")
        return float(rate)

    def _bank(self, bank, name, clip):
        self.banks[bank].append((name, clip))

    # -- the four parts of the catalog -----------------------------------------------------------

    def _read_menus(self):
        data, rel = self._load("menus.json")
        if not isinstance(data, dict):
            raise BuildError(f"{rel}: expected an object of menu scenes")
        for scene, menu in data.items():
            where = f"{rel}: {scene}"
            self._speak(f"voice/menus/{scene}/intro", self._field(menu, "intro", where), f"{where} intro")
            for i, button in enumerate(self._field(menu, "buttons", where, list)):
                bwhere = f"{where} buttons[{i}]"
                name = self._field(button, "name", bwhere)
                self._picture(self._field(button, "picture", bwhere), bwhere)
                self._category(name, self._field(button, "line", bwhere), bwhere)

    def _picture(self, reference, where):
        """Catalog pictures are written "emoji:red-apple"; the picture step lists them as "emoji/red-apple"."""
        self.pictures.append((reference.replace(":", "/", 1), where))

    def _category(self, name, text, origin):
        clip = f"voice/universal/{name}"
        same = [line for line in self.lines if line.clip == clip]
        if same and same[0].text != text:
            raise BuildError(f"{origin}: the category '{name}' is said as '{text}' here "
                             f"but as '{same[0].text}' in {same[0].origin}")
        if not same:  # the same category is on several menus
            self._speak(clip, text, origin)
            self._bank("universal", name, clip)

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
                self._picture(self._field(card, "picture", where), where)
                self._speak(f"voice/topics/{scene}/{key}", word, f"{where} word", rate=self._rate(card, where))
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
        contract = SoundContract().intro_covers(bank)
        for name, (text, value, where) in self._texts(data, rel, "intros").items():
            if name not in contract:
                raise BuildError(f"{where}: no screen plays an intro named '{name}' (known: {', '.join(contract)})")
            # The line must be over before the cover lifts, and before the screen's first speech if the
            # catalog says when that is ("fitWithin").
            limits = [contract[name]] + [float(value[k]) for k in ("cover", "fitWithin") if k in value]
            self._line(bank, name, text, where, min(limits))

    def _read_alphabet(self):
        data, rel = self._load("alphabet.json")
        self._bank("alphabet", "Click", "sfx/click")
        letters = self._field(data, "letters", rel, dict)
        for letter, entry in letters.items():
            where = f"{rel}: letters.{letter}"
            self._line("alphabet", letter, entry.get("line", letter) if isinstance(entry, dict) else letter, where,
                       rate=self._rate(entry, where))
        for letter, entry in letters.items():
            where = f"{rel}: letters.{letter}"
            for variant, obj in enumerate(self._field(entry, "objects", where, list)):
                owhere = f"{where}.objects[{variant}]"
                self._field(obj, "word", owhere)
                self._picture(self._field(obj, "picture", owhere), owhere)
                self._line("alphabet", f"describer{letter}{variant}", obj.get("line") or obj["word"], owhere)
        self._intros(data, rel, "alphabet")
        for name, (text, _, where) in self._texts(data, rel, "lines").items():
            self._line("alphabet", name, text, where)
        song = SoundContract.ALPHABET_SONG
        self._bank("alphabet", song, f"music/{song}")

    def _read_numbers(self):
        data, rel = self._load("numbers.json")
        numbers = self._texts(data, rel, "numbers")
        if not numbers:
            raise BuildError(f"{rel}: missing field 'numbers'")
        for name, (text, value, where) in numbers.items():
            self._line("numbers", name, text, where, rate=self._rate(value, where))
        self._bank("numbers", "Click", "sfx/click")
        for name in data.get("effects", {}):
            if f"sfx/{name}" not in SoundEffects.clips():
                raise BuildError(f"{rel}: effects.{name}: no such sound effect (known: {', '.join(SoundEffects.clips())})")
            self._bank("numbers", name, f"sfx/{name}")
        self._intros(data, rel, "numbers")
        for field in ("lines", "describers", "animals"):
            for name, (text, value, where) in self._texts(data, rel, field).items():
                if isinstance(value, dict) and "picture" in value:
                    self._picture(self._field(value, "picture", where), where)
                self._line("numbers", name, text, where)

    def _line(self, bank, name, text, origin, cover=None, rate=None):
        clip = f"voice/{bank}/{name}"
        if any(n == name for n, _ in self.banks[bank]):
            raise BuildError(f"{origin}: the sound '{name}' is defined twice")
        self._speak(clip, text, origin, cover, rate)
        self._bank(bank, name, clip)
