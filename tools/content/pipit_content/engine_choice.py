# SPDX-License-Identifier: GPL-3.0-or-later
"""Which speech engine says an isolated word: the usual one, unless the listener mishears it and another
engine of the same speaker is heard right. Chosen in quiet; the noisy room is left to check the choice."""

from .speech_synth import ENGINES


class EngineChoice:
    @staticmethod
    def choose(heard):
        """`heard`: {engine: HeardWord of that engine's rendering}. The first engine of ENGINES heard right;
        the usual one when none is, so that a word no engine says better is left as it was."""
        return next((e for e in ENGINES if e in heard and heard[e].heard_right), ENGINES[0])

    @staticmethod
    def apply(entry, engine):
        """The catalog entry of a letter, number or card with `engine` set ("engine" left out for the usual
        one). A number written as its bare line becomes {"line": ...} to hold it, and back."""
        usual = engine == ENGINES[0]
        if isinstance(entry, str):
            return entry if usual else {"line": entry, "engine": engine}
        out = {k: v for k, v in entry.items() if k != "engine"}
        if usual:
            return out["line"] if set(out) == {"line"} else out
        # Beside what it says and how fast, where a reader of the catalog looks for it.
        keys = list(out)
        at = max((keys.index(k) + 1 for k in ("word", "line", "rate") if k in out), default=len(keys))
        return {**dict(list(out.items())[:at]), "engine": engine, **dict(list(out.items())[at:])}
