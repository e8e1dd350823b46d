# SPDX-License-Identifier: GPL-3.0-or-later
"""Listens to every isolated word the app speaks (letters, numbers 0-20, topic cards) and scores how many an
offline recogniser hears right: a measure of how clearly the voices say them, for a child still learning them.

Each clip is heard at three listening levels (the clips are finished at -18 dBFS RMS; the model hears best
about 10 dB lower, at the level of the speech it was trained on) and counts as heard right when it is at
most of them, so that one borderline hearing neither passes nor fails a word. The check can also listen in
a noisy room (pink noise NOISY_ROOM_DB under each clip): a condition to check by what was chosen by ear
in quiet, so that what is heard right there was not fitted to the quiet hearing.
"""

import json
from pathlib import Path

from .build_error import BuildError
from .catalog import slug
from .heard_word import HeardWord
from .spoken_word import SpokenWord
from .word_recogniser import WordRecogniser

NUMBER_WORDS = ["zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten", "eleven",
                "twelve", "thirteen", "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen", "twenty"]
GROUPS = ("letters", "numbers", "cards")
LISTENING_GAINS_DB = (-4, -10, -16)
# The lowest share of each group heard right, in quiet and in the noisy room. What the voices reach:
# in quiet letters 23/26, numbers 20/21, cards 331/339, total 374/386; in the noisy room 17/26, 18/21,
# 312/339, 347/386. Each floor leaves a word or a few for borderline hearings that a new version of sox,
# festival, flite or the model may flip.
FLOORS = {"total": 0.94, "letters": 0.84, "numbers": 0.90, "cards": 0.95}
NOISY_ROOM_DB = 30
NOISY_FLOORS = {"total": 0.87, "letters": 0.61, "numbers": 0.80, "cards": 0.89}


class RecognitionCheck:
    def __init__(self, content, assets, recogniser=None, noise_db=None):
        """`noise_db`: hear every clip with room noise that many dB under it, or in silence (None)."""
        self.catalog = Path(content) / "catalog"
        self.assets = Path(assets)
        self.recogniser = recogniser or WordRecogniser()
        self.noise_db = noise_db

    def words(self):
        """Every isolated word, once per distinct text (a card word in two topics is the same clip)."""
        letters = self._load("alphabet.json").get("letters", {})
        words = [SpokenWord("letters", letter, f"voice/alphabet/{letter}") for letter in letters]
        numbers = self._load("numbers.json").get("numbers", {})
        words += [SpokenWord("numbers", NUMBER_WORDS[int(n)], f"voice/numbers/{n}")
                  for n in numbers if n.isdigit() and int(n) < len(NUMBER_WORDS)]
        seen = set()
        for path in sorted((self.catalog / "topics").glob("*.json")):
            topic = json.loads(path.read_text(encoding="utf-8"))
            for card in topic.get("cards", []):
                if card["word"].lower() not in seen:
                    seen.add(card["word"].lower())
                    words.append(SpokenWord("cards", card["word"], f"voice/topics/{topic['scene']}/{slug(card['word'])}"))
        return words

    def run(self, jobs=2):
        """A HeardWord for every word, in the order of words()."""
        words = self.words()
        manifest_path = self.assets / "manifest.json"
        if not manifest_path.is_file():
            raise BuildError(f"{manifest_path}: missing; run the content build first")
        manifest = json.loads(manifest_path.read_text(encoding="utf-8"))["clips"]
        missing = [w.clip for w in words if w.clip not in manifest]
        if missing:
            raise BuildError(f"{manifest_path}: no clip for {', '.join(missing[:5])}")
        heard = self.recogniser.recognise({w.clip: self.assets / manifest[w.clip]["file"] for w in words},
                                          [w.word for w in words], LISTENING_GAINS_DB, jobs, self.noise_db)
        return [HeardWord(w, heard[w.clip], [self.recogniser.heard_right(w.word, h) for h in heard[w.clip]])
                for w in words]

    @staticmethod
    def tally(results):
        """{group or "total": (heard right, tested)}."""
        out = {g: (sum(r.heard_right for r in results if r.word.group == g), sum(r.word.group == g for r in results))
               for g in GROUPS}
        out["total"] = (sum(r.heard_right for r in results), len(results))
        return out

    @staticmethod
    def worst(results, count=10):
        """The words heard right at the fewest levels; among equals, letters before numbers before cards."""
        wrong = [r for r in results if not all(r.right)]
        return sorted(wrong, key=lambda r: (sum(r.right), GROUPS.index(r.word.group)))[:count]

    @staticmethod
    def report(results):
        lines = [f"{g:<8} {right:4d} / {tested:<4d} {100 * right / max(1, tested):5.1f} %"
                 for g, (right, tested) in RecognitionCheck.tally(results).items()]
        levels = "/".join(f"{g:+d}" for g in LISTENING_GAINS_DB)
        wrong = [r for r in results if not r.heard_right]
        lines.append(f"misheard ({len(wrong)}), with what was heard at {levels} dB:")
        lines += [RecognitionCheck._line(r) for r in wrong]
        lines.append("worst ten:")
        lines += [RecognitionCheck._line(r) for r in RecognitionCheck.worst(results)]
        return "\n".join(lines)

    @staticmethod
    def _line(result):
        heard = ", ".join("right" if ok else (WordRecogniser.readable(h) or '(nothing)') for h, ok in zip(result.heard, result.right))
        return f"  {result.word.group:<8} {result.word.word!r:<16} {sum(result.right)}/{len(result.right)}  " \
               f"{heard}  ({result.word.clip})"

    @staticmethod
    def failures(results, floors):
        """What falls short of `floors` ({group or "total": lowest share heard right, 0..1}), as messages."""
        tally = RecognitionCheck.tally(results)
        return [f"{group}: {tally[group][0]} of {tally[group][1]} heard right, below the floor of {floor:.0%}"
                for group, floor in floors.items() if tally[group][0] < floor * tally[group][1]]

    def _load(self, name):
        path = self.catalog / name
        if not path.is_file():
            raise BuildError(f"{path}: missing catalog file")
        return json.loads(path.read_text(encoding="utf-8"))
