"""Holds down the rare short spike the speech synthesiser leaves in a word (a burst a fraction of a
millisecond long), which would otherwise set the clip's peak and leave the whole line too quiet."""

import math
import wave
from array import array

RAMP = 0.002  # seconds over which the gain dips and recovers around a spike


class SpikeLimiter:
    @staticmethod
    def limit(path, threshold_db):
        """Rewrites the 16-bit mono WAV at `path` so that no sample exceeds `threshold_db` (dBFS)."""
        with wave.open(str(path), "rb") as w:
            params = w.getparams()
            samples = array("h")
            samples.frombytes(w.readframes(params.nframes))
        limit = 32767 * 10 ** (threshold_db / 20)
        ramp = max(1, int(params.framerate * RAMP))
        gains = [1.0] * len(samples)
        for i, s in enumerate(samples):
            if abs(s) <= limit:
                continue
            need = limit / abs(s)
            # A raised-cosine dip centred on the sample, so the gain change itself makes no click.
            for j in range(max(0, i - ramp), min(len(samples), i + ramp + 1)):
                g = 1 - (1 - need) * 0.5 * (1 + math.cos(math.pi * (j - i) / ramp))
                if g < gains[j]:
                    gains[j] = g
        out = array("h", (int(s * g) for s, g in zip(samples, gains)))
        with wave.open(str(path), "wb") as w:
            w.setparams(params)
            w.writeframes(out.tobytes())
