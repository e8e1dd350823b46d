#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""How far speech stands over the music in a recorded session.

Record the same session twice, with music and without (the virtual clock, or the window's recorder on the game
clock, makes both runs sample for sample the same), then compare:

  build/pipit --headless --script bench/speech-over-music.txt --prefs /tmp/a.json --pref WelcomeParents=1 \\
      --pref MusicPref=1 --audio-out /tmp/with.wav
  build/pipit --headless --script bench/speech-over-music.txt --prefs /tmp/b.json --pref WelcomeParents=1 \\
      --pref MusicPref=0 --audio-out /tmp/without.wav
  python3 bench/speech_over_music.py /tmp/with.wav /tmp/without.wav

The run without music is the speech alone; the difference of the two is the music alone. Prints the speech's level
where it sounds (50 ms windows above -40 dBFS), the music's level there and elsewhere, and their differences.
"""

import math
import struct
import sys
import wave

WINDOW = 0.05
SPEAKING = 0.01  # RMS of a window of speech alone that counts as speaking (-40 dBFS)


def left_channel(path):
    with wave.open(path) as w:
        frames, channels = w.getnframes(), w.getnchannels()
        data = struct.unpack(f"<{frames * channels}h", w.readframes(frames))
        return [data[i] / 32768 for i in range(0, len(data), channels)], w.getframerate()


def main(argv):
    if len(argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    mixed, rate = left_channel(argv[1])
    speech, _ = left_channel(argv[2])
    n = min(len(mixed), len(speech))
    music = [mixed[i] - speech[i] for i in range(n)]
    size = int(rate * WINDOW)
    starts = range(0, n - size, size)
    speaking = [math.sqrt(sum(v * v for v in speech[a:a + size]) / size) > SPEAKING for a in starts]

    def level(track, want):
        energy = sum(sum(v * v for v in track[a:a + size]) for a, s in zip(starts, speaking) if s == want)
        count = size * sum(1 for s in speaking if s == want)
        return 10 * math.log10(energy / count + 1e-24) if count else float("-inf")

    voice, under, alone = level(speech, True), level(music, True), level(music, False)
    print(f"speech {voice:.1f} dBFS, music under speech {under:.1f} dBFS, music alone {alone:.1f} dBFS: "
          f"speech over music {voice - under:.1f} dB, music lowered by {alone - under:.1f} dB "
          f"({sum(speaking) * WINDOW:.2f} s of speech)")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
