# SPDX-License-Identifier: GPL-3.0-or-later
"""What the recogniser heard for one spoken word, at each listening level."""

from dataclasses import dataclass
from typing import List

from .spoken_word import SpokenWord


@dataclass(frozen=True)
class HeardWord:
    word: SpokenWord
    heard: List[str]   # the text heard at each listening level, quietest last
    right: List[bool]  # whether each was the word (or one that sounds the same)

    @property
    def heard_right(self):
        """Heard right at most levels: one borderline hearing neither passes nor fails a word."""
        return 2 * sum(self.right) > len(self.right)
