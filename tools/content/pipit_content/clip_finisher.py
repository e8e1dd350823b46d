"""Turns a raw WAV into a finished clip: silence trimmed, loudness brought to the common target, Ogg Vorbis.

Loudness: every clip is brought to the same RMS level (TARGET_RMS_DB) unless that would push its peak
over PEAK_CEILING_DB, in which case the peak sets the gain. A clip whose peak stands more than
MAX_CREST_DB over its RMS (a short spike the synthesiser left in a word, a plucked note's attack)
first has that spike held down. A fixed target, not one taken from the whole set, keeps each clip's
result independent of the others, so clips can be cached one by one.
"""

import re
from pathlib import Path

from .build_error import BuildError
from .spike_limiter import SpikeLimiter
from .tool_runner import ToolRunner

RATE = 44100
TARGET_RMS_DB = -18.0
PEAK_CEILING_DB = -1.0
SILENCE_DB = "-45d"
SILENT_PEAK_DB = -50.0  # below this a clip holds only dither
LEAD_IN = 0.01
TAIL = 0.06
MAX_CREST_DB = 16.0
QUALITY = "4"


class ClipFinisher:
    @staticmethod
    def identity():
        return f"rate={RATE} rms={TARGET_RMS_DB} peak={PEAK_CEILING_DB} crest={MAX_CREST_DB} silence={SILENCE_DB} " \
               f"lead={LEAD_IN} tail={TAIL} q={QUALITY} {ToolRunner.version('sox')}"

    @staticmethod
    def trim(source, target, what):
        """Cuts leading and trailing silence, so a clip starts sounding the moment it is played."""
        ToolRunner.run(["sox", str(source), "-r", str(RATE), "-c", "1", "-b", "16", str(target),
                        "silence", "1", "0.005", SILENCE_DB, "reverse", "silence", "1", "0.005", SILENCE_DB, "reverse",
                        "pad", str(LEAD_IN), str(TAIL)], what)

    @staticmethod
    def levels(wav, what):
        """(RMS dB, peak dB, length s) of a WAV, from sox's stats."""
        out = ToolRunner.run(["sox", str(wav), "-n", "stats"], what).stderr
        rms = re.search(r"RMS lev dB\s+(\S+)", out)
        peak = re.search(r"Pk lev dB\s+(\S+)", out)
        length = re.search(r"Length s\s+(\S+)", out)
        if not (rms and peak and length) or "inf" in peak.group(1) or float(peak.group(1)) < SILENT_PEAK_DB:
            raise BuildError(f"{what}: the clip is silent")
        return float(rms.group(1)), float(peak.group(1)), float(length.group(1))

    def finish(self, source, target, what, trim=True):
        """Writes `target` (.ogg) from `source` (any sox-readable file)."""
        source, target = Path(source), Path(target)
        work = target.with_suffix(".trim.wav")
        if trim:
            self.trim(source, work, what)
        else:
            # A mix may go past full scale: bring it under before it becomes 16-bit samples.
            ToolRunner.run(["sox", str(source), "-r", str(RATE), "-c", "1", "-b", "16", str(work), "gain", "-n", "-3"], what)
        rms, peak, _ = self.levels(work, what)
        for _ in range(3):  # a loud spike raises the RMS too: hold it down, measure again
            if peak - rms <= MAX_CREST_DB + 0.5:
                break
            SpikeLimiter.limit(work, rms + MAX_CREST_DB)
            rms, peak, _ = self.levels(work, what)
        gain = min(TARGET_RMS_DB - rms, PEAK_CEILING_DB - peak)
        ToolRunner.run(["sox", str(work), "-C", QUALITY, str(target), "gain", f"{gain:.2f}"], what)
        work.unlink()
