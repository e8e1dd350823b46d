# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks the built content against what the code needs; every problem is reported with the item it concerns.

Scene and prefab files (content/scenes/*.json, content/prefabs/*.json) are scanned for asset ids:
- a string under a key ending in "picture", "pictures", "sprite" or "sprites" is a picture id;
- a string under a key "clip" (Sound and Object records, audio sources) is a clip id;
- any other string whose first path segment is the first segment of a manifest id ("voice/...",
  "topics/...") is an asset id;
- "$key" strings are prefab parameters; the values given for them are scanned where they are given.
A "prefab" key must name a prefab of content/prefabs/ or a generated one. A bank component written in a
scene or prefab is checked like a generated bank. A button binding of an operation that plays the sound its
text names (ReadCategoryName: the app declares which) must pass a sound name that its bank holds.
"""

import json
import re
from pathlib import Path

from . import key_rows
from .bank_builder import BANKS
from .build_error import BuildError

PICTURE_KEY = re.compile(r"(picture|pictures|sprite|sprites)$", re.IGNORECASE)
BANK_CLASSES = {cls: bank for bank, (_, cls, _) in BANKS.items()}


class ContentValidator:
    def __init__(self, manifest, generated_prefabs, contract):
        self.manifest = manifest
        self.prefabs = generated_prefabs
        self.contract = contract
        self.sound_operations = contract.sound_operations()
        self.errors = []
        self.warnings = []
        self.roots = {i.split("/")[0] for kind in ("pictures", "clips") for i in manifest[kind] if "/" in i}
        self.names = {bank: {r["name"] for r in obj["components"][0][BANKS[bank][2]]}
                      for bank, obj in ((b, generated_prefabs[p]) for b, (p, _, _) in BANKS.items())}

    def fail(self, message):
        self.errors.append(message)

    # -- banks -----------------------------------------------------------------------------------

    def check_bank(self, bank, records, where):
        names = [r.get("name") if isinstance(r, dict) else None for r in records]
        for name in self.contract.required(bank):
            if name not in names:
                self.fail(f"{where}: the {bank} bank has no sound '{name}', which the app plays "
                          f"({self.contract.players(bank, name)})")
        minimum = self.contract.minimum_records(bank)
        if len(records) < minimum:
            self.fail(f"{where}: the {bank} bank has {len(records)} records, the app reads up to index {minimum - 1}")
        for index, name in sorted(self.contract.positions(bank).items()):
            if index < len(names) and names[index] != name:
                self.fail(f"{where}: record {index} of the {bank} bank is '{names[index]}', the app plays it as '{name}'")
        for i, r in enumerate(records):
            clip = r.get("clip") if isinstance(r, dict) else None
            if not (isinstance(clip, str) and clip.startswith("$")) and clip not in self.manifest["clips"]:
                self.fail(f"{where}: record {i} ('{names[i]}') names the clip '{clip}', which was not built")

    def check_generated_banks(self):
        for bank, (prefab, _, field) in BANKS.items():
            self.check_bank(bank, self.prefabs[prefab]["components"][0][field], f"prefabs/{prefab}.json")

    # -- intros ----------------------------------------------------------------------------------

    def check_intros(self, lines, lengths):
        """Returns [(clip, length, cover)] of every intro, for the report."""
        intros = []
        for line in lines:
            if line.cover is None:
                continue
            length = lengths[line.clip]
            intros.append((line.clip, length, line.cover))
            if length > line.cover:
                self.fail(f"{line.origin}: the intro {line.clip} lasts {length:.2f} s, longer than the time "
                          f"it must fit in ({line.cover:g} s: its cover, or fitWithin); shorten the line")
        return intros

    def check_paces(self, catalog, lengths):
        """A line longer than the gap before the next one of its series is talked over: a warning."""
        origins = {line.clip: line.origin for line in catalog.lines}
        for bank, records in catalog.banks.items():
            clips = dict(records)
            for names, gap, cls in self.contract.series(bank):
                for name in names:
                    clip = clips.get(name)
                    if clip in origins and lengths[clip] > gap:
                        self.warnings.append(f"{origins[clip]}: {clip} lasts {lengths[clip]:.2f} s, but {cls} says "
                                             f"these {gap:g} s apart; shorten the line")

    def check_catalog_pictures(self, pictures):
        if not self.manifest["pictures"]:
            return  # the picture step did not run
        for picture, where in pictures:
            if picture not in self.manifest["pictures"]:
                self.fail(f"{where}: the picture '{picture}' was not built")

    # -- scenes and prefabs ----------------------------------------------------------------------

    def check_content_files(self, content_dir):
        content_dir = Path(content_dir)
        authored = {p.stem for p in (content_dir / "prefabs").glob("*.json")}
        for kind in ("scenes", "prefabs", key_rows.FOLDER):
            for path in sorted((content_dir / kind).glob("*.json")):
                where = f"{kind}/{path.name}"
                try:
                    data = json.loads(path.read_text(encoding="utf-8"))
                    if kind == key_rows.FOLDER:
                        data = key_rows.expand(data, where)  # its keys' pictures are checked like the rest
                except json.JSONDecodeError as e:
                    self.fail(f"{where}: not valid JSON: {e}")
                    continue
                except BuildError as e:
                    self.fail(str(e))
                    continue
                self._walk(data, where, None, authored)

    def _walk(self, value, where, key, prefabs):
        if isinstance(value, dict):
            if "name" in value and isinstance(value.get("name"), str) and ("components" in value or "prefab" in value):
                where = f"{where} '{value['name']}'"
            self._check_object(value, where, prefabs)
            for k, v in value.items():
                self._walk(v, where, k, prefabs)
        elif isinstance(value, list):
            for item in value:
                self._walk(item, where, key, prefabs)
        elif isinstance(value, str) and value and not value.startswith("$"):
            if key and PICTURE_KEY.search(key):
                self._asset(value, f"{where} {key}", "pictures")
            elif key == "clip":
                self._asset(value, f"{where} clip", "clips")
            elif "/" in value and value.split("/")[0] in self.roots:
                self._asset(value, f"{where} {key}", None)

    def _asset(self, value, where, kind):
        kinds = [kind] if kind else ["pictures", "clips"]
        if not any(value in self.manifest[k] for k in kinds):
            self.fail(f"{where}: '{value}' is not a {' or '.join(k[:-1] for k in kinds)} of the manifest")

    def _check_object(self, obj, where, prefabs):
        prefab = obj.get("prefab")
        if isinstance(prefab, str) and prefab not in prefabs and prefab not in self.prefabs:
            self.fail(f"{where}: no prefab named '{prefab}'")
        cls = obj.get("class")
        if cls in BANK_CLASSES:
            bank = BANK_CLASSES[cls]
            field = BANKS[bank][2]
            if isinstance(obj.get(field), list):
                self.check_bank(bank, obj[field], f"{where} ({cls})")
        operation = obj.get("operation")
        if operation in self.sound_operations:
            bank = self.sound_operations[operation]
            argument = obj.get("text")
            if isinstance(argument, str) and not argument.startswith("$") and argument not in self.names[bank]:
                self.fail(f"{where}: {operation} plays '{argument}', which the {bank} bank does not hold")
