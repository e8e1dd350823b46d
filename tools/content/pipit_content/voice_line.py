# SPDX-License-Identifier: GPL-3.0-or-later
"""One spoken line of the catalog: the clip it becomes, its text, and where the catalog defines it."""

from dataclasses import dataclass
from typing import Optional


@dataclass(frozen=True)
class VoiceLine:
    clip: str                     # manifest id, e.g. "voice/alphabet/RightAnswer1"
    text: str                     # what the voice says
    origin: str                   # "file: item", for error messages
    cover: Optional[float] = None  # seconds the intro's cover stays up, for intros
    rate: Optional[float] = None   # the synthesiser's speed for this line, when not the usual one
    engine: Optional[str] = None   # the speech engine for this line, when not the usual one
