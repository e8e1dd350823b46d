# SPDX-License-Identifier: GPL-3.0-or-later
"""One isolated word the app speaks, as the voice check hears it: its group, what it must be heard as, its clip."""

from dataclasses import dataclass


@dataclass(frozen=True)
class SpokenWord:
    group: str   # "letters", "numbers" or "cards"
    word: str    # what the clip must be heard as: "F", "seven", "Fire engine"
    clip: str    # manifest id
