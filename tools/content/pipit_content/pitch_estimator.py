# SPDX-License-Identifier: GPL-3.0-or-later
"""Estimates the typical pitch of a spoken syllable, so that the song can shift it onto its note."""

import operator
import statistics
import subprocess
from array import array

RATE = 8000
FRAME = 256
HOP = 128
LOWEST_HZ = 70
HIGHEST_HZ = 400
DEFAULT_HZ = 190.0  # the HTS voice's usual speaking pitch, for a syllable with no voiced frame


class PitchEstimator:
    @staticmethod
    def median_hz(wav):
        raw = subprocess.run(["sox", str(wav), "-r", str(RATE), "-c", "1", "-b", "16", "-e", "signed", "-t", "raw", "-"],
                             capture_output=True, check=True).stdout
        samples = array("h")
        samples.frombytes(raw[: len(raw) // 2 * 2])
        frames = [samples[i:i + FRAME] for i in range(0, len(samples) - FRAME - RATE // LOWEST_HZ, HOP)]
        if not frames:
            return DEFAULT_HZ
        energies = [sum(map(operator.mul, f, f)) for f in frames]
        loud = max(energies) * 0.3
        estimates = []
        for start, energy in zip(range(0, len(samples), HOP), energies):
            if energy < loud or energy == 0:
                continue
            frame = samples[start:start + FRAME]
            scores = []
            for lag in range(RATE // HIGHEST_HZ, RATE // LOWEST_HZ + 1):
                other = samples[start + lag:start + lag + FRAME]
                norm = (energy * sum(map(operator.mul, other, other))) ** 0.5
                scores.append((sum(map(operator.mul, frame, other)) / norm if norm else 0.0, lag))
            top = max(scores)[0]
            if top < 0.5:
                continue  # not a voiced frame
            # The period is the first peak close to the best one; its multiples correlate as well.
            i = next(i for i, (score, _) in enumerate(scores) if score >= 0.9 * top)
            while i + 1 < len(scores) and scores[i + 1][0] > scores[i][0]:
                i += 1
            lag = scores[i][1]
            if 0 < i < len(scores) - 1:  # parabolic interpolation between the neighbouring lags
                a, b, c = scores[i - 1][0], scores[i][0], scores[i + 1][0]
                if a - 2 * b + c:
                    lag += 0.5 * (a - c) / (a - 2 * b + c)
            estimates.append(RATE / lag)
        return statistics.median(estimates) if estimates else DEFAULT_HZ
