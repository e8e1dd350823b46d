# SPDX-License-Identifier: GPL-3.0-or-later
"""One clip to make: its manifest id, the cache key of its inputs, and how to make it into a file."""

from dataclasses import dataclass
from typing import Callable, Optional


@dataclass
class ClipPlan:
    clip: str
    key: str
    kind: str                        # "voice", "song" or "effect"
    text: Optional[str] = None       # what a voice clip says
    rate: Optional[float] = None     # its own speed, when not the voice's usual one
    engine: Optional[str] = None     # its own speech engine, when not the usual one
    origin: str = ""
    make: Optional[Callable] = None  # make(target path) for songs and effects; voices are made in batches

    @property
    def file(self):
        return f"audio/{self.clip}.ogg"
