# SPDX-License-Identifier: GPL-3.0-or-later
"""The sounds the app's classes play, as `pipit --list-sounds` prints them, merged by bank.

The listing is {class: {bank class: {"names", "optional", "intros", "series", "positions", "minimumRecords",
"argumentOf"}}}; each class declares it in its bind (src/platform/core/SoundUse.h). The build checks the catalog
against what is declared: a declared name missing from its bank, a record out of the place a class reads it at,
an intro longer than its cover or a series line longer than its pace. Sounds of the catalog that no registered
class declares yet are built all the same.
"""

import json
import subprocess

from .bank_builder import BANKS
from .build_error import BuildError

BANK_OF_CLASS = {cls: bank for bank, (_, cls, _) in BANKS.items()}


class SoundContract:
    def __init__(self, listing, source="the app's sound list"):
        if not isinstance(listing, dict):
            raise BuildError(f"{source}: expected an object of classes")
        self.source = source
        self._names = {bank: {} for bank in BANKS}      # bank: {name: [classes]}, in declaration order
        self._optional = {bank: set() for bank in BANKS}
        self._positions = {bank: {} for bank in BANKS}  # bank: {index: (name, class)}
        self._minimum = {bank: 0 for bank in BANKS}
        self._intros = {bank: {} for bank in BANKS}     # bank: {name: shortest cover}
        self._series = {bank: [] for bank in BANKS}     # bank: [(names, seconds apart, class)]
        self._operations = {}                           # operation: bank its text argument names a sound of
        for cls, uses in listing.items():
            for bank_class, use in uses.items():
                bank = BANK_OF_CLASS.get(bank_class)
                if bank is None:
                    raise BuildError(f"{source}: {cls} plays sounds of {bank_class}, for which the content build "
                                     f"makes no bank (it makes {', '.join(BANK_OF_CLASS)})")
                self._add(bank, cls, use)

    @classmethod
    def from_file(cls, path):
        try:
            return cls(json.loads(path.read_text(encoding="utf-8")), str(path))
        except (OSError, ValueError) as e:
            raise BuildError(f"{path}: cannot read the app's sound list: {e}")

    @classmethod
    def from_app(cls, binary):
        """Runs `binary --list-sounds`."""
        try:
            done = subprocess.run([str(binary), "--list-sounds"], capture_output=True, text=True, check=True)
            return cls(json.loads(done.stdout), f"{binary} --list-sounds")
        except (OSError, subprocess.CalledProcessError, ValueError) as e:
            detail = getattr(e, "stderr", "") or e
            raise BuildError(f"{binary} --list-sounds failed: {detail}")

    def _add(self, bank, cls, use):
        for name in use.get("names", []):
            self._names[bank].setdefault(name, []).append(cls)
        self._optional[bank].update(use.get("optional", []))
        for index, name in use.get("positions", []):
            other = self._positions[bank].get(index)
            if other and other[0] != name:
                raise BuildError(f"{self.source}: {cls} reads record {index} of the {bank} bank as '{name}', "
                                 f"{other[1]} as '{other[0]}'")
            self._positions[bank][index] = (name, cls)
        self._minimum[bank] = max(self._minimum[bank], use.get("minimumRecords", 0))
        for name, cover in use.get("intros", {}).items():
            self._intros[bank][name] = min(cover, self._intros[bank].get(name, cover))
        for series in use.get("series", []):
            self._series[bank].append((series["names"], series["secondsApart"], cls))
        for operation in use.get("argumentOf", []):
            self._operations[operation] = bank

    # -- what the build asks ---------------------------------------------------------------------

    def required(self, bank):
        """Names some class plays from `bank`, in declaration order."""
        return list(self._names[bank])

    def declares(self, bank, name):
        return name in self._names[bank] or name in self._optional[bank]

    def players(self, bank, name):
        """The classes that play `name` from `bank`, for messages."""
        return ", ".join(self._names[bank].get(name, [])) or "no class"

    def positions(self, bank):
        """Records some class reads by index: {index: name}."""
        return {index: name for index, (name, _) in self._positions[bank].items()}

    def minimum_records(self, bank):
        return self._minimum[bank]

    def intro_covers(self, bank):
        """{intro name: seconds its cover stays up}; empty when no class of `bank` has an intro table."""
        return dict(self._intros[bank])

    def series(self, bank):
        """[(names, seconds apart, class)]: lines said one after another at a fixed pace."""
        return list(self._series[bank])

    def sound_operations(self):
        """{operation: bank}: button operations whose text argument names a sound of that bank."""
        return dict(self._operations)

    def song_banks(self, song):
        """The banks a song of catalog/songs goes to: those whose classes play it, else the music player."""
        banks = [bank for bank in BANKS if self.declares(bank, song)]
        return banks or ["music"]
