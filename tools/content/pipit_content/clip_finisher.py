# SPDX-License-Identifier: GPL-3.0-or-later
"""Turns a raw WAV into a finished clip: silence trimmed, loudness brought to the common target, Ogg Vorbis.

Trimming: a clip keeps everything from its first to its last sound above the noise floor, with a margin
of silence on both sides. The soft edges of a word (the hiss of an f, the release of a final t) are
30 to 45 dB under its vowel but well over the synthesiser's floor; a cut at a fixed level under full
scale would take them away.

Loudness: every clip is brought to the same RMS level (TARGET_RMS_DB) unless that would push its peak
over PEAK_CEILING_DB, in which case the peak sets the gain. A clip whose peak stands more than
MAX_CREST_DB over its RMS (a short spike the synthesiser left in a word, a plucked note's attack)
first has that spike held down. A fixed target, not one taken from the whole set, keeps each clip's
result independent of the others, so clips can be cached one by one. Dither is seeded the same on every
run (sox -R): the same line always gives the same clip.
"""

import math
import re
import wave
from array import array
from pathlib import Path

from .build_error import BuildError
from .spike_limiter import SpikeLimiter
from .tool_runner import ToolRunner

RATE = 44100
TARGET_RMS_DB = -18.0
PEAK_CEILING_DB = -1.0
SILENT_PEAK_DB = -50.0  # below this a clip holds only dither
FRAME = 0.01             # seconds over which the level is measured when trimming
OVER_FLOOR_DB = 12.0     # a frame this far over the noise floor holds sound,
UNDER_PEAK_DB = 60.0     # one this far under the loudest frame never does, however clean the floor,
NEAR_PEAK_DB = 20.0      # and one this close to the loudest always does (a clip with no silence to measure)
MARGIN = 0.08            # silence kept before the first sound and after the last
SUNG_MARGIN = 0.01       # a sung syllable must start on its beat
MAX_CREST_DB = 16.0
PAUSE_OVER_DB = 6.0        # a pause's noise wavers this much over its loudest frame at the start
PAUSE_UNDER_PEAK_DB = 40.0  # the weakest sound a word starts or ends on (an f) stands 30 to 40 dB under its vowel
QUALITY = "4"


class ClipFinisher:
    @staticmethod
    def identity():
        return f"rate={RATE} rms={TARGET_RMS_DB} peak={PEAK_CEILING_DB} crest={MAX_CREST_DB} frame={FRAME} " \
               f"floor+{OVER_FLOOR_DB} peak-{UNDER_PEAK_DB}/{NEAR_PEAK_DB} margin={MARGIN} q={QUALITY} {ToolRunner.version('sox')}"

    @staticmethod
    def trim(source, target, what, margin=MARGIN):
        """Cuts the silence before the first sound and after the last, keeping `margin` seconds of it on
        each side (padding with silence where the source has less)."""
        ToolRunner.run(["sox", "-R", str(source), "-r", str(RATE), "-c", "1", "-b", "16", str(target)], what)
        with wave.open(str(target), "rb") as w:
            params = w.getparams()
            samples = array("h")
            samples.frombytes(w.readframes(params.nframes))
        first, last = ClipFinisher.sound_span(samples, RATE)
        keep = int(round(margin * RATE))
        lead, tail = max(0, keep - first), max(0, keep - (len(samples) - last))
        kept = array("h", bytes(2 * lead)) + samples[max(0, first - keep):last + keep] + array("h", bytes(2 * tail))
        with wave.open(str(target), "wb") as w:
            w.setparams(params)
            w.writeframes(kept.tobytes())

    @staticmethod
    def quiet_edges(wav, pause):
        """Silences the faint noise an engine fills the pause around a line with, which trimming would keep as
        sound: the start and end of a 16-bit WAV up to its first and after its last 10 ms frame louder than
        that noise. The noise's level is that of the loudest frame of the first `pause` seconds, which hold
        only the pause, plus PAUSE_OVER_DB; a frame less than PAUSE_UNDER_PEAK_DB under the loudest is never
        taken for it."""
        with wave.open(str(wav), "rb") as w:
            params = w.getparams()
            samples = array("h")
            samples.frombytes(w.readframes(params.nframes))
        size = max(1, int(params.framerate * FRAME))
        levels = ClipFinisher._levels(samples, size)
        if not levels or max(levels) <= -120.0:
            return
        noise = max(levels[:max(1, int(round(pause / FRAME)))]) + PAUSE_OVER_DB
        loud = [i for i, level in enumerate(levels) if level > min(noise, max(levels) - PAUSE_UNDER_PEAK_DB)]
        first, last = loud[0] * size, min(len(samples), (loud[-1] + 1) * size)
        kept = array("h", bytes(2 * first)) + samples[first:last] + array("h", bytes(2 * (len(samples) - last)))
        with wave.open(str(wav), "wb") as w:
            w.setparams(params)
            w.writeframes(kept.tobytes())

    @staticmethod
    def _levels(samples, size):
        """The level in dB of each frame of `size` samples (-120 for digital silence)."""
        levels = []
        for start in range(0, len(samples), size):
            frame = samples[start:start + size]
            power = sum(s * s for s in frame) / len(frame)
            levels.append(10 * math.log10(power / 32768 ** 2) if power > 0 else -120.0)
        return levels

    @staticmethod
    def sound_span(samples, rate):
        """(first, past-last) sample of the sound: the frames above the noise floor. The floor is the level
        of the quietest tenth of the frames; (0, 0) for a clip of digital silence."""
        size = max(1, int(rate * FRAME))
        levels = ClipFinisher._levels(samples, size)
        if not levels or max(levels) <= -120.0:
            return 0, 0
        quiet = sorted(levels)[:max(1, len(levels) // 10)]
        floor = sum(quiet) / len(quiet)
        peak = max(levels)
        threshold = min(max(floor + OVER_FLOOR_DB, peak - UNDER_PEAK_DB), peak - NEAR_PEAK_DB)
        loud = [i for i, level in enumerate(levels) if level > threshold]
        return loud[0] * size, min(len(samples), (loud[-1] + 1) * size)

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
            ToolRunner.run(["sox", "-R", str(source), "-r", str(RATE), "-c", "1", "-b", "16", str(work), "gain", "-n", "-3"], what)
        rms, peak, _ = self.levels(work, what)
        for _ in range(3):  # a loud spike raises the RMS too: hold it down, measure again
            if peak - rms <= MAX_CREST_DB + 0.5:
                break
            SpikeLimiter.limit(work, rms + MAX_CREST_DB)
            rms, peak, _ = self.levels(work, what)
        gain = min(TARGET_RMS_DB - rms, PEAK_CEILING_DB - peak)
        ToolRunner.run(["sox", "-R", str(work), "-C", QUALITY, str(target), "gain", f"{gain:.2f}"], what)
        work.unlink()
