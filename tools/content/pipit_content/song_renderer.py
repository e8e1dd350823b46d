# SPDX-License-Identifier: GPL-3.0-or-later
"""Renders a song from its note list (content/catalog/songs/<Name>.json) with sox's synthesizer.

A song: {"name", "tempo" (beats a minute), "beatsPerBar", "loop", "volume", "tracks": [TRACK]}.
A track: {"name", "instrument", "gain" (dB), "notes": "TOKEN TOKEN | TOKEN ..."}. A token is
PITCH[+PITCH...]:BEATS, "R:BEATS" for a rest, "X:BEATS" for an unpitched hit; on the "voice"
instrument a token may end in ":TEXT", the syllable sung on that note ("_" stands for a space).
"|" marks a bar line: the bars are checked to hold beatsPerBar beats each.
"""

import json
import math
import re
import tempfile
from pathlib import Path

from .build_error import BuildError
from .clip_finisher import ClipFinisher, RATE, SUNG_MARGIN
from .pitch_estimator import PitchEstimator
from .tool_runner import ToolRunner

NOTE = re.compile(r"^([A-G])([#b]?)(-?\d)$")
SEMITONES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}

# Each instrument: the sox waveform per pitch, and the effects that shape one note of d seconds.
INSTRUMENTS = {
    "pluck": ("pluck", lambda d: ["fade", "q", "0.003", f"{d:.4f}", f"{min(0.08, d / 3):.4f}"]),
    "bell": ("sine", lambda d: ["fade", "l", "0.004", f"{d:.4f}", f"{d * 0.95:.4f}"]),
    "bass": ("triangle", lambda d: ["lowpass", "700", "fade", "q", "0.01", f"{d:.4f}", f"{d * 0.4:.4f}"]),
    "pad": ("sine", lambda d: ["fade", "h", f"{d * 0.2:.4f}", f"{d:.4f}", f"{d * 0.3:.4f}"]),
    "shaker": ("whitenoise", lambda d: ["highpass", "6000", "fade", "p", "0.001", f"{min(d, 0.06):.4f}", f"{min(d, 0.06) * 0.9:.4f}"]),
}
HIT = 0.06
TRACK_LEVEL_DB = -24.0  # length of an unpitched hit; the rest of its note is silence


def frequency(note, where):
    m = NOTE.match(note)
    if not m:
        raise BuildError(f"{where}: '{note}' is not a note (like C4, F#3, Bb4)")
    semis = SEMITONES[m.group(1)] + {"#": 1, "b": -1, "": 0}[m.group(2)] + 12 * (int(m.group(3)) + 1)
    return 440.0 * 2 ** ((semis - 69) / 12)


class SongRenderer:
    def __init__(self, synth, finisher):
        self.synth = synth
        self.finisher = finisher

    @staticmethod
    def load(path):
        try:
            song = json.loads(Path(path).read_text(encoding="utf-8"))
        except (OSError, json.JSONDecodeError) as e:
            raise BuildError(f"{path}: cannot read the song: {e}")
        for field in ("name", "tempo", "tracks"):
            if field not in song:
                raise BuildError(f"{path}: missing field '{field}'")
        return song

    def parse(self, song, where):
        """Returns [(track, [(pitches or None, seconds, text or None)])] and the song's length."""
        beat = 60.0 / song["tempo"]
        per_bar = song.get("beatsPerBar", 4)
        tracks, total = [], None
        for t, track in enumerate(song["tracks"]):
            twhere = f"{where} tracks[{t}] ({track.get('name', track.get('instrument'))})"
            instrument = track.get("instrument")
            if instrument != "voice" and instrument not in INSTRUMENTS:
                raise BuildError(f"{twhere}: unknown instrument '{instrument}' (known: voice, {', '.join(INSTRUMENTS)})")
            notes, beats, bar_beats, bar = [], 0.0, 0.0, 1
            for token in str(track.get("notes", "")).split():
                if token == "|":
                    if abs(bar_beats - per_bar) > 1e-6:
                        raise BuildError(f"{twhere}: bar {bar} holds {bar_beats:g} beats, not {per_bar}")
                    bar, bar_beats = bar + 1, 0.0
                    continue
                parts = token.split(":")
                if len(parts) not in (2, 3) or (len(parts) == 3 and instrument != "voice"):
                    raise BuildError(f"{twhere}: bad note '{token}' in bar {bar}")
                try:
                    length = float(parts[1])
                except ValueError:
                    raise BuildError(f"{twhere}: bad length in note '{token}' in bar {bar}")
                pitches = None if parts[0] in ("R", "X") else [frequency(p, f"{twhere} bar {bar}") for p in parts[0].split("+")]
                text = parts[2].replace("_", " ") if len(parts) == 3 else None
                notes.append((pitches if parts[0] != "X" else "hit", length * beat, text))
                beats += length
                bar_beats += length
            if total is not None and abs(beats * beat - total) > 1e-6:
                raise BuildError(f"{twhere}: {beats:g} beats long, but the first track is {total / beat:g}")
            total = beats * beat
            tracks.append((track, notes))
        if not tracks or not total:
            raise BuildError(f"{where}: the song has no notes")
        return tracks, total

    def render(self, song, target, where):
        tracks, total = self.parse(song, where)
        with tempfile.TemporaryDirectory() as tmp:
            tmp = Path(tmp)
            mix = ["sox", "-R", "-m"]
            for t, (track, notes) in enumerate(tracks):
                wav = tmp / f"track{t}.wav"
                if track["instrument"] == "voice":
                    self._voice_track(notes, wav, tmp, f"{where} track {t}")
                else:
                    self._instrument_track(track["instrument"], notes, wav, tmp, f"{where} track {t}")
                # Each track is first brought to a common level, so that "gain" alone sets the balance.
                level = ClipFinisher.levels(wav, f"{where} track {t}")[0] if any(p for p, _, _ in notes) else 0.0
                mix += ["-v", f"{10 ** ((TRACK_LEVEL_DB - level + track.get('gain', 0)) / 20):.5f}", str(wav)]
            if len(tracks) == 1:
                mix.remove("-m")
            mixed = tmp / "mix.wav"
            ToolRunner.run(mix + ["-r", str(RATE), "-c", "1", "-e", "floating-point", "-b", "32", str(mixed), "trim", "0", f"{total:.4f}"], where)
            self.finisher.finish(mixed, target, where, trim=False)
        return total

    def _instrument_track(self, instrument, notes, wav, tmp, where):
        wave, shape = INSTRUMENTS[instrument]
        made = {}
        parts = []
        for pitches, seconds, _ in notes:
            key = (str(pitches), round(seconds, 5))
            if key not in made:
                path = tmp / f"{instrument}{len(made)}.wav"
                cmd = ["sox", "-R", "-n", "-r", str(RATE), "-c", "1", str(path)]
                if pitches is None:
                    cmd += ["trim", "0", f"{seconds:.5f}"]
                elif pitches == "hit":
                    cmd[cmd.index("-c") + 1] = "1"
                    cmd += ["synth", f"{HIT:.4f}", wave] + shape(seconds) + ["pad", "0", f"{max(0.0, seconds - HIT):.5f}"]
                else:
                    cmd[cmd.index("-c") + 1] = str(len(pitches))
                    cmd += ["synth", f"{seconds:.5f}"]
                    for f in pitches:
                        cmd += [wave, f"{f:.3f}"]
                    cmd += ["remix", "-"] + shape(seconds) + ["trim", "0", f"{seconds:.5f}"]
                ToolRunner.run(cmd, where)
                made[key] = path
            parts.append(str(made[key]))
        ToolRunner.run(["sox", "-R"] + parts + [str(wav)], where)

    def _voice_track(self, notes, wav, tmp, where):
        texts = sorted({text for _, _, text in notes if text})
        raw = {text: tmp / f"said{i}.wav" for i, text in enumerate(texts)}
        self.synth.speak_all([(text, raw[text], f"{where} '{text}'") for text in texts])
        said, pitch = {}, {}
        for text in texts:
            said[text] = tmp / f"said{len(said)}.trim.wav"
            self.finisher.trim(raw[text], said[text], f"{where} '{text}'", SUNG_MARGIN)
            pitch[text] = PitchEstimator.median_hz(said[text])
        parts = []
        for i, (pitches, seconds, text) in enumerate(notes):
            path = tmp / f"sung{i}.wav"
            if text is None or pitches in (None, "hit"):
                ToolRunner.run(["sox", "-R", "-n", "-r", str(RATE), "-c", "1", str(path), "trim", "0", f"{seconds:.5f}"], where)
            else:
                length = ClipFinisher.levels(said[text], f"{where} '{text}'")[2]
                fit = max(1.0, length / (seconds * 0.92))  # speed up a syllable longer than its note
                cents = 1200 * math.log2(pitches[0] / pitch[text])
                ToolRunner.run(["sox", "-R", str(said[text]), "-r", str(RATE), str(path), "pitch", f"{cents:.0f}",
                                "tempo", "-s", f"{fit:.4f}", "fade", "t", "0.005", "0", "0.03",
                                "pad", "0", f"{seconds:.5f}", "trim", "0", f"{seconds:.5f}"], f"{where} '{text}'")
            parts.append(str(path))
        ToolRunner.run(["sox", "-R"] + parts + [str(wav)], where)
