# SPDX-License-Identifier: GPL-3.0-or-later
"""An offline listener for single spoken words: pocketsphinx (US English model) with a grammar of the words.

The grammar holds only the words being checked, so each clip is heard as the closest of them. Words that
sound alike ("see" and the letter C) cannot be told apart by ear and count as heard right.
"""

import re
import subprocess
import tempfile
import wave
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

from .build_error import BuildError

MODEL = Path("/usr/share/pocketsphinx/model/en-us")
RATE = 16000
# Silence around each clip, as a listener hears it in a quiet room; the recogniser needs some to set its levels.
PAD = 0.3
# The room noise of a noisy hearing: pink noise, the same stretch of it for every clip, long enough for any word.
NOISE_SECONDS = 6.0
# Letters are words of their own: the dictionary's "a" is also the article, said "uh".
LETTER_TOKEN = "letter-"
LETTER_SOUNDS = {"a": ["EY"]}
# Words the model's dictionary lacks.
EXTRA_SOUNDS = {"yo-yo": ["Y OW Y OW"]}


class WordRecogniser:
    def __init__(self, model=MODEL):
        self.model = Path(model)
        self.sounds = {}  # grammar token -> its pronunciations

    @staticmethod
    def tokens(word):
        """The grammar tokens of an expected word: a letter ("F") is one token, other words split on spaces."""
        if re.fullmatch(r"[A-Za-z]", word):
            return [LETTER_TOKEN + word.lower()]
        return re.findall(r"[a-z]+(?:['-][a-z]+)*", word.lower())

    @staticmethod
    def readable(heard):
        """Heard tokens as a person writes them: 'letter-k' is the letter K."""
        return " ".join(t[len(LETTER_TOKEN):].upper() if t.startswith(LETTER_TOKEN) else t for t in heard.split())

    def prepare(self, words):
        """Looks up every token of `words` in the model's dictionary; BuildError names the words it lacks."""
        wanted = {t for w in words for t in self.tokens(w)}
        lookup = {}  # dictionary word -> the tokens it sounds for ("a" is the article and the letter)
        for token in wanted:
            lookup.setdefault(token[len(LETTER_TOKEN):] if token.startswith(LETTER_TOKEN) else token, []).append(token)
        dictionary = self.model / "cmudict-en-us.dict"
        if not dictionary.is_file():
            raise BuildError(f"{dictionary}: the recogniser's model is not installed (run scripts/setup.sh)")
        found = {}
        for line in dictionary.read_text(encoding="utf-8").splitlines():
            head, _, phones = line.partition(" ")
            for token in lookup.get(re.sub(r"\(\d+\)$", "", head), ()):
                found.setdefault(token, []).append(phones.strip())
        for letter, phones in LETTER_SOUNDS.items():
            if LETTER_TOKEN + letter in wanted:
                found[LETTER_TOKEN + letter] = phones
        for token, phones in EXTRA_SOUNDS.items():
            if token in wanted:
                found.setdefault(token, phones)
        missing = sorted(wanted - set(found))
        if missing:
            raise BuildError(f"the recogniser's dictionary lacks: {', '.join(missing)}")
        self.sounds = found

    def heard_right(self, expected, heard):
        """True when `heard` is `expected` or sounds the same, token by token."""
        want, got = self.tokens(expected), heard.split()
        return len(want) == len(got) and all(w == g or set(self.sounds.get(w, ())) & set(self.sounds.get(g, ()))
                                             for w, g in zip(want, got))

    def grammar(self, words):
        choices = sorted({" ".join(self.tokens(w)) for w in words})
        return "#JSGF V1.0;\ngrammar words;\npublic <word> = " + " | ".join(choices) + ";\n"

    def dictionary(self):
        return "".join(f"{token}{'' if i == 0 else f'({i + 1})'} {phones}\n"
                       for token in sorted(self.sounds) for i, phones in enumerate(self.sounds[token]))

    def recognise(self, clips, words, gains_db, jobs=2, noise_db=None):
        """`clips`: {key: audio file}; each is heard once at each gain of `gains_db` (dB added to the clip),
        in silence or, with `noise_db`, with pink noise that many dB under the clip's level.
        Returns {key: [the heard text, in grammar tokens ('' for nothing), at each gain]}.

        Each hearing is a process of its own, so that what one clip leaves in the recogniser's adaptive
        state cannot change what the next is heard as.
        """
        self.prepare(words)
        with tempfile.TemporaryDirectory(prefix="pipit-recognise-") as tmp:
            tmp = Path(tmp)
            (tmp / "words.gram").write_text(self.grammar(words), encoding="utf-8")
            (tmp / "words.dict").write_text(self.dictionary(), encoding="utf-8")
            noise = self._noise(tmp / "noise.wav") if noise_db is not None else None
            hearings = [(key, gain) for key in sorted(clips) for gain in gains_db]
            with ThreadPoolExecutor(max(1, jobs)) as pool:
                texts = pool.map(lambda n, h: self._hear(clips[h[0]], h[1], tmp / f"{n}.wav", tmp, noise, noise_db),
                                 range(len(hearings)), hearings)
                heard = dict(zip(hearings, texts))
            return {key: [heard[(key, gain)] for gain in gains_db] for key in sorted(clips)}

    @staticmethod
    def _sox(cmd, what):
        try:
            done = subprocess.run(["sox", *cmd], capture_output=True, text=True)
        except FileNotFoundError:
            raise BuildError("sox is not installed (run scripts/setup.sh)")
        if done.returncode != 0:
            raise BuildError(f"{what}: sox failed: {done.stderr.strip()}")
        return done.stderr

    @staticmethod
    def _rms_db(path):
        return float(re.search(r"RMS lev dB\s+(\S+)", WordRecogniser._sox([str(path), "-n", "stats"], path)).group(1))

    def _noise(self, path):
        """(file, its RMS level in dB) of the room noise: seeded (-R), so every run hears the same noise."""
        self._sox(["-R", "-n", "-r", str(RATE), "-c", "1", "-b", "16", str(path), "synth", str(NOISE_SECONDS),
                   "pinknoise", "gain", "-n", "-6"], path)
        return path, self._rms_db(path)

    def _hear(self, source, gain_db, wav, folder, noise=None, noise_db=None):
        # No dither (-D): the same clip must always be heard the same way.
        self._sox(["-D", str(source), "-r", str(RATE), "-c", "1", "-b", "16", str(wav),
                   "pad", str(PAD), str(PAD), "gain", str(gain_db)], source)
        if noise is not None:
            noise_file, noise_rms = noise
            level = self._rms_db(source) + gain_db - noise_db
            with wave.open(str(wav), "rb") as w:
                seconds = w.getnframes() / w.getframerate()
            mixed = wav.with_suffix(".noisy.wav")
            self._sox(["-D", "-m", "-v", "1", str(wav), "-v", f"{10 ** ((level - noise_rms) / 20):.6f}", str(noise_file),
                       str(mixed), "trim", "0", f"{seconds:.4f}"], source)
            mixed.replace(wav)
        cmd = ["pocketsphinx_continuous", "-hmm", str(self.model / "en-us"), "-dict", str(folder / "words.dict"),
               "-jsgf", str(folder / "words.gram"), "-infile", str(wav), "-samprate", str(RATE), "-logfn", "/dev/null"]
        try:
            done = subprocess.run(cmd, capture_output=True, text=True)
        except FileNotFoundError:
            raise BuildError("pocketsphinx_continuous is not installed (run scripts/setup.sh)")
        finally:
            wav.unlink()
        if done.returncode != 0:
            raise BuildError(f"{source}: pocketsphinx_continuous failed (exit {done.returncode}): "
                             f"{done.stderr.strip()[-300:]}")
        return " ".join(done.stdout.split())
