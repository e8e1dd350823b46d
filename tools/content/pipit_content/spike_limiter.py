# SPDX-License-Identifier: GPL-3.0-or-later
"""Holds down short spikes: the rare burst the speech synthesiser leaves in a word, which would otherwise
set the clip's peak and leave the whole line too quiet, and the sharp attacks of plucked notes."""

import math
import wave
from array import array

RAMP = 0.002  # seconds over which the gain dips before a spike and recovers after it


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
        gains = array("d", [1.0]) * len(samples)
        for start, end, loudest in SpikeLimiter._regions(samples, limit, ramp):
            need = limit / loudest
            for i in range(max(0, start - ramp), min(len(samples), end + ramp)):
                # Held at `need` over the spike, a raised-cosine slope on either side, so the dip makes no click.
                distance = start - i if i < start else (i - end + 1 if i >= end else 0)
                g = 1 - (1 - need) * 0.5 * (1 + math.cos(math.pi * distance / ramp))
                if g < gains[i]:
                    gains[i] = g
        out = array("h", (int(s * g) for s, g in zip(samples, gains)))
        with wave.open(str(path), "wb") as w:
            w.setparams(params)
            w.writeframes(out.tobytes())

    @staticmethod
    def _regions(samples, limit, ramp):
        """(first, past-last, loudest) of each run of samples over `limit`; runs closer than `ramp` merge."""
        regions = []
        for i, s in enumerate(samples):
            if abs(s) > limit:
                if regions and i - regions[-1][1] < ramp:
                    regions[-1][1] = i + 1
                    regions[-1][2] = max(regions[-1][2], abs(s))
                else:
                    regions.append([i, i + 1, abs(s)])
        return regions
