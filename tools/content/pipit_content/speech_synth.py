"""Speaks lines of text into WAV files: festival's HTS voice, espeak-ng when festival fails, or test tones."""

import re
import subprocess
import tempfile
from pathlib import Path

from .build_error import BuildError
from .tool_runner import ToolRunner

FESTIVAL_VOICE = "cmu_us_slt_arctic_hts"
ESPEAK_VOICE = "en-us+f3"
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
        return "|".join([FESTIVAL_VOICE, f"rate={SPEECH_RATE}", ToolRunner.version("festival"), ESPEAK_VOICE,
                         ToolRunner.version("espeak-ng")])

    @staticmethod
    def spoken_text(text):
        return LETTER_A.sub("Ay", text)

    def speak_all(self, lines):
        """`lines`: list of (text, wav path, what) or (text, wav path, what, rate), rate None for the usual
        SPEECH_RATE. One festival process speaks the whole batch."""
        lines = [(*line[:3], line[3] if len(line) > 3 and line[3] is not None else SPEECH_RATE) for line in lines]
        if self.fake:
            for text, wav, what, _ in lines:
                self._tone(text, wav, what)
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
    def _espeak(text, wav, what, rate):
        words_a_minute = str(int(165 * rate))
        ToolRunner.run(["espeak-ng", "-v", ESPEAK_VOICE, "-s", words_a_minute, "-w", str(wav), SpeechSynth.spoken_text(text)], what)

    @staticmethod
    def _tone(text, wav, what):
        # A tone whose length grows with the text, so that long lines still come out long.
        words = len(re.findall(r"\w+", text)) or 1
        seconds = min(0.15 + 0.2 * words, 12.0)
        ToolRunner.run(["sox", "-n", "-r", "22050", "-c", "1", "-b", "16", str(wav),
                        "synth", f"{seconds:.3f}", "sine", "440", "fade", "q", "0.01", f"{seconds:.3f}", "0.01"], what)
