# SPDX-License-Identifier: GPL-3.0-or-later
"""Speaks lines of text into WAV files: festival's HTS voice, espeak-ng when festival fails, or test tones.

A line may ask for the other engine of the same speaker ("engine": "flite"): flite's rendering of the
same recorded voice. Festival's hiss of an s or f is faint in some words (the s of "ess" about 25 dB
under its vowel below 8 kHz, flite's about 15) and sits mostly above 7 kHz in others ("see"); flite's is
strong and under 8 kHz (it works at 16 kHz). It stays the same woman's voice, so the app keeps one voice
while a word festival blurs gets its hiss back.
"""

import re
import shutil
import subprocess
import tempfile
from pathlib import Path

from .build_error import BuildError
from .clip_finisher import ClipFinisher
from .tool_runner import ToolRunner

FESTIVAL_VOICE = "cmu_us_slt_arctic_hts"
FLITE_VOICE = "slt"   # the same speaker as FESTIVAL_VOICE
ESPEAK_VOICE = "en-us+f3"
ENGINES = ("festival", "flite")  # the first is the usual one
# flite starts every line with a pause of about 200 ms, filled with a faint noise (near -65 dBFS) that
# trimming would keep as sound; its first 150 ms show the noise's level.
FLITE_PAUSE = 0.15
# A little slower than the voice's own pace: the listeners are three to five years old.
SPEECH_RATE = 0.9

# Festival reads a lone "A" as the article: the letter, alone or in "A is for apple", must say its name.
LETTER_A = re.compile(r"^\s*A(?=[\s.!?]*$| is for\b)")


class SpeechSynth:
    def __init__(self, fake=False):
        self.fake = fake
        self.fallbacks = []  # lines festival could not speak, spoken by espeak-ng instead

    def identity(self):
        """What, besides the text, decides how a line sounds: part of each voice clip's cache key."""
        if self.fake:
            return "fake-tones-1"
        return "|".join([FESTIVAL_VOICE, f"rate={SPEECH_RATE}", ToolRunner.version("festival"), FLITE_VOICE,
                         self._flite_version(), ESPEAK_VOICE, ToolRunner.version("espeak-ng")])

    @staticmethod
    def _flite_version():
        # flite prints its copyright first and its version on a line of its own.
        if shutil.which("flite") is None:
            return "flite: missing"
        out = subprocess.run(["flite", "--version"], capture_output=True, text=True).stdout
        return next((line.strip() for line in out.splitlines() if "version" in line), out.strip())

    @staticmethod
    def spoken_text(text):
        return LETTER_A.sub("Ay", text)

    def speak_all(self, lines):
        """`lines`: list of (text, wav path, what[, rate[, engine]]), rate None for the usual SPEECH_RATE and
        engine None for festival. One festival process speaks the festival lines of the batch."""
        lines = [(*line[:3], line[3] if len(line) > 3 and line[3] is not None else SPEECH_RATE,
                  line[4] if len(line) > 4 and line[4] is not None else ENGINES[0]) for line in lines]
        for text, wav, what, rate, engine in lines:
            if engine not in ENGINES:
                raise BuildError(f"{what}: no speech engine '{engine}' (known: {', '.join(ENGINES)})")
        if self.fake:
            for text, wav, what, _, _ in lines:
                self._tone(text, wav, what)
            return
        for text, wav, what, rate, _ in [line for line in lines if line[4] == "flite"]:
            self._flite(text, wav, what, rate)
        self._festival([line[:4] for line in lines if line[4] == "festival"])

    def _festival(self, lines):
        if not lines:
            return
        # The voice's engine settings, kept so that each line's speed replaces the last one's.
        script = [f"(voice_{FESTIVAL_VOICE})", "(set! pipit_engine_params hts_engine_params)"]
        for text, wav, _, rate in lines:
            script.append(f'(set! hts_engine_params (append pipit_engine_params (list (list "-r" {rate}))))')
            script.append(f'(utt.save.wave (utt.synth (Utterance Text "{self._scheme(self.spoken_text(text))}")) '
                          f'"{self._scheme(str(wav))}" \'riff)')
        with tempfile.NamedTemporaryFile("w", suffix=".scm", delete=False) as f:
            f.write("\n".join(script) + "\n")
            script_path = f.name
        try:
            subprocess.run(["festival", "--batch", script_path], capture_output=True, text=True)
        except FileNotFoundError:
            raise BuildError("festival is not installed (run scripts/setup.sh)")
        finally:
            Path(script_path).unlink()
        for text, wav, what, rate in lines:
            if not Path(wav).is_file() or Path(wav).stat().st_size <= 44:
                self._espeak(text, wav, what, rate)
                self.fallbacks.append(what)

    @staticmethod
    def _scheme(text):
        return text.replace("\\", "\\\\").replace('"', '\\"')

    @staticmethod
    def _flite(text, wav, what, rate):
        # flite's duration_stretch lengthens: a line half as fast is stretched twice, from the usual pace.
        stretch = f"{SPEECH_RATE / rate:.3f}"
        ToolRunner.run(["flite", "-voice", FLITE_VOICE, "--setf", f"duration_stretch={stretch}",
                        "-t", SpeechSynth.spoken_text(text), "-o", str(wav)], what)
        ClipFinisher.quiet_edges(wav, FLITE_PAUSE)

    @staticmethod
    def _espeak(text, wav, what, rate):
        words_a_minute = str(int(165 * rate))
        ToolRunner.run(["espeak-ng", "-v", ESPEAK_VOICE, "-s", words_a_minute, "-w", str(wav), SpeechSynth.spoken_text(text)], what)

    @staticmethod
    def _tone(text, wav, what):
        # A tone whose length grows with the text, so that long lines still come out long.
        words = len(re.findall(r"\w+", text)) or 1
        seconds = min(0.15 + 0.2 * words, 12.0)
        ToolRunner.run(["sox", "-R", "-n", "-r", "22050", "-c", "1", "-b", "16", str(wav),
                        "synth", f"{seconds:.3f}", "sine", "440", "fade", "q", "0.01", f"{seconds:.3f}", "0.01"], what)
