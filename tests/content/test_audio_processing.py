# SPDX-License-Identifier: GPL-3.0-or-later
"""Clip finishing (silence trimmed, common loudness), song note lists, and reading an Ogg file's length."""

import math
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest
from array import array
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tools" / "content"))

from pipit_content.build_error import BuildError  # noqa: E402
from pipit_content.clip_finisher import ClipFinisher, MARGIN, PEAK_CEILING_DB, RATE, SUNG_MARGIN, TARGET_RMS_DB  # noqa: E402
from pipit_content.ogg_info import OggInfo  # noqa: E402
from pipit_content.pitch_estimator import PitchEstimator  # noqa: E402
from pipit_content.song_renderer import SongRenderer  # noqa: E402
from pipit_content.sound_effects import SoundEffects  # noqa: E402
from pipit_content.speech_synth import SpeechSynth  # noqa: E402


def sox(*args):
    subprocess.run(["sox", *map(str, args)], check=True, capture_output=True)


def stats(path):
    out = subprocess.run(["sox", str(path), "-n", "stats"], capture_output=True, text=True, check=True).stderr
    return {k: float(v) for k, v in re.findall(r"(RMS lev dB|Pk lev dB|Length s)\s+(-?[\d.]+)", out)}


class AudioTest(unittest.TestCase):
    def setUp(self):
        self.tmp = Path(tempfile.mkdtemp(prefix="pipit-audio-"))
        self.addCleanup(shutil.rmtree, self.tmp, True)


def levels(path, frame=0.01):
    """dBFS of each `frame` seconds of a sound file, from its 16-bit samples."""
    raw = subprocess.run(["sox", str(path), "-t", "raw", "-r", str(RATE), "-c", "1", "-b", "16", "-e", "signed", "-"],
                         capture_output=True, check=True).stdout
    samples = array("h")
    samples.frombytes(raw)
    size = int(RATE * frame)
    out = []
    for start in range(0, len(samples) - size + 1, size):
        power = sum(x * x for x in samples[start:start + size]) / size
        out.append(10 * math.log10(power / 32768 ** 2) if power else -120.0)
    return out


class ClipFinisherTest(AudioTest):
    def word(self, name, *parts, floor_db=None):
        """A WAV of sox synth parts [(seconds, kind, dBFS)] in a row; a noise floor under all of it if asked."""
        pieces = []
        for i, (seconds, kind, db) in enumerate(parts):
            piece = self.tmp / f"{name}{i}.wav"
            if kind == "silence":
                sox("-n", "-r", RATE, "-c", "1", "-b", "16", piece, "trim", "0", seconds)
            else:
                sox("-n", "-r", RATE, "-c", "1", "-b", "16", piece, "synth", seconds, kind, *(["300"] if kind == "sine" else []),
                    "fade", "q", 0.005, seconds, 0.005, "gain", "-n", db)
            pieces.append(piece)
        raw = self.tmp / f"{name}.wav"
        sox(*pieces, raw)
        if floor_db is not None:
            total = sum(p[0] for p in parts)
            hiss = self.tmp / f"{name}-floor.wav"
            sox("-n", "-r", RATE, "-c", "1", "-b", "16", hiss, "synth", total, "whitenoise", "gain", "-n", floor_db)
            mixed = self.tmp / f"{name}-mixed.wav"
            sox("-m", raw, hiss, mixed)
            raw = mixed
        return raw

    def test_the_sound_is_kept_whole_with_its_margin_of_silence(self):
        # (what, parts, noise floor): a vowel-like tone between silences, and a soft hiss after it like the
        # f of "knife", 40 dB under the tone but 30 dB over the synthesiser's floor.
        cases = [
            ("tone in digital silence", [(0.7, "silence", 0), (0.5, "sine", -6), (0.9, "silence", 0)], None, 0.5),
            ("tone in a noise floor", [(0.7, "silence", 0), (0.5, "sine", -6), (0.9, "silence", 0)], -80, 0.5),
            ("soft hiss after the tone", [(0.4, "silence", 0), (0.3, "sine", -6), (0.15, "whitenoise", -46),
                                          (0.5, "silence", 0)], -76, 0.45),
            ("soft hiss before the tone", [(0.4, "silence", 0), (0.12, "whitenoise", -46), (0.3, "sine", -6),
                                           (0.5, "silence", 0)], -76, 0.42),
            ("less silence than the margin", [(0.02, "silence", 0), (0.4, "sine", -6), (0.01, "silence", 0)], None, 0.4),
        ]
        for label, parts, floor, sound in cases:
            with self.subTest(label):
                trimmed = self.tmp / "trimmed.wav"
                ClipFinisher.trim(self.word("w", *parts, floor_db=floor), trimmed, label)
                frames = levels(trimmed)
                loud = [i for i, db in enumerate(frames) if db > -70]  # the hiss is near -56 dBFS, the floor near -81
                self.assertAlmostEqual(loud[0] * 0.01, MARGIN, delta=0.011)                       # the margin before,
                self.assertAlmostEqual((len(frames) - 1 - loud[-1]) * 0.01, MARGIN, delta=0.011)  # the margin after
                self.assertAlmostEqual((loud[-1] + 1 - loud[0]) * 0.01, sound, delta=0.011)      # and all the sound
                finished = self.tmp / "finished.ogg"
                ClipFinisher().finish(trimmed, finished, label)
                self.assertAlmostEqual(OggInfo.length(finished), sound + 2 * MARGIN, delta=0.025)

    def test_a_sung_syllable_keeps_only_a_short_lead(self):
        raw = self.word("w", (0.6, "silence", 0), (0.3, "sine", -6), (0.3, "silence", 0))
        trimmed = self.tmp / "sung.wav"
        ClipFinisher.trim(raw, trimmed, "song", SUNG_MARGIN)
        frames = levels(trimmed, 0.005)
        self.assertLessEqual(next(i for i, db in enumerate(frames) if db > -70) * 0.005, SUNG_MARGIN + 0.005)

    def test_the_same_line_always_gives_the_same_clip(self):
        raw = self.word("w", (0.2, "silence", 0), (0.5, "sine", -30), (0.2, "silence", 0), floor_db=-70)
        made = []
        for i in range(2):
            ClipFinisher().finish(raw, self.tmp / f"{i}.ogg", "tone")
            made.append((self.tmp / f"{i}.ogg").read_bytes())
        self.assertEqual(made[0], made[1])

    def test_quiet_and_loud_lines_end_at_one_loudness_without_clipping(self):
        cases = [("quiet tone", "-30"), ("loud tone", "-1"), ("spiky", "-30")]
        for label, gain in cases:
            with self.subTest(label):
                raw = self.tmp / f"{label}.wav"
                sox("-n", "-r", "22050", "-c", "1", raw, "synth", "1", "sine", "220", "gain", gain)
                if label == "spiky":  # a loud click on a quiet tone must not leave the tone quiet
                    click = self.tmp / "click.wav"
                    sox("-n", "-r", "22050", "-c", "1", click, "synth", "0.004", "square", "100", "pad", "0.5")
                    mixed = self.tmp / "mixed.wav"
                    sox("-m", raw, click, mixed)
                    raw = mixed
                out = self.tmp / f"{label}.ogg"
                ClipFinisher().finish(raw, out, label)
                level = stats(out)
                self.assertLessEqual(level["Pk lev dB"], PEAK_CEILING_DB + 1.0)  # Vorbis may overshoot a little
                self.assertAlmostEqual(level["RMS lev dB"], TARGET_RMS_DB, delta=0.7)

    def test_every_effect_is_one_channel_at_the_common_rate(self):
        for clip in SoundEffects.clips():
            with self.subTest(clip):
                out = self.tmp / "effect.ogg"
                SoundEffects.make(clip, ClipFinisher(), out, RATE)
                info = subprocess.run(["soxi", str(out)], capture_output=True, text=True, check=True).stdout
                self.assertRegex(info, r"Channels\s*: 1\n")
                self.assertRegex(info, rf"Sample Rate\s*: {RATE}\n")

    def test_silent_clip_fails_naming_it(self):
        raw = self.tmp / "silent.wav"
        sox("-n", "-r", "22050", "-c", "1", raw, "trim", "0", "1")
        with self.assertRaisesRegex(BuildError, "Fruits.json cards\\[2\\]: the clip is silent"):
            ClipFinisher().finish(raw, self.tmp / "out.ogg", "Fruits.json cards[2]")


class SpokenTextTest(unittest.TestCase):
    def test_the_letter_a_is_said_as_its_name_and_the_article_is_left_alone(self):
        cases = [("A", "Ay"), ("A!", "Ay!"), ("A is for apple.", "Ay is for apple."),
                 ("A big cat.", "A big cat."), ("Apple", "Apple"), ("B is for ball.", "B is for ball.")]
        for text, spoken in cases:
            self.assertEqual(SpeechSynth.spoken_text(text), spoken, text)


class SpeechRateTest(AudioTest):
    @unittest.skipUnless(shutil.which("festival"), "festival is not installed")
    def test_each_line_is_said_at_its_own_speed(self):
        lines = [("Elephant", self.tmp / "slow.wav", "slow", 0.7), ("Elephant", self.tmp / "usual.wav", "usual"),
                 ("Elephant", self.tmp / "fast.wav", "fast", 1.2), ("Elephant", self.tmp / "usual2.wav", "usual", None)]
        SpeechSynth().speak_all(lines)
        slow, usual, fast, usual2 = (stats(line[1])["Length s"] for line in lines)
        self.assertGreater(slow, usual * 1.15)
        self.assertLess(fast, usual * 0.9)
        self.assertEqual(usual, usual2)  # a line at another speed before does not change the next one


class QuietEdgesTest(AudioTest):
    word = ClipFinisherTest.word

    def test_the_faint_noise_around_a_line_is_silenced_and_the_line_kept(self):
        # (what, parts, the sound that must stay): an engine's pause noise 56 dB under the vowel around a word;
        # a soft f 36 dB under the vowel, or 10 dB over the noise, at the word's start is the word's and stays.
        pause = (0.2, "whitenoise", -62)
        cases = [
            ("noise around a tone", [pause, (0.3, "sine", -6), pause], (0.2, 0.5)),
            ("noise 48 dB under a quiet vowel", [pause, (0.3, "sine", -14), pause], (0.2, 0.5)),
            ("a soft f before the tone", [pause, (0.1, "whitenoise", -42), (0.3, "sine", -6), pause], (0.2, 0.6)),
            ("an f 10 dB over the noise", [pause, (0.1, "whitenoise", -52), (0.3, "sine", -6), pause], (0.2, 0.6)),
            ("no pause at all", [(0.3, "sine", -6), (0.1, "whitenoise", -42)], (0.0, 0.4)),
        ]
        for label, parts, (start, end) in cases:
            with self.subTest(label):
                wav = self.word("w", *parts)
                ClipFinisher.quiet_edges(wav, 0.1)
                frames = levels(wav)
                sounding = [i for i, db in enumerate(frames) if db > -119]
                self.assertAlmostEqual(sounding[0] * 0.01, start, delta=0.011)
                self.assertAlmostEqual((sounding[-1] + 1) * 0.01, end, delta=0.011)
                self.assertTrue(all(db > -120 for db in frames[sounding[0]:sounding[-1] + 1]), label)


class EngineTest(AudioTest):
    def test_an_engine_the_build_lacks_is_refused_naming_the_line(self):
        with self.assertRaisesRegex(BuildError, "alphabet.json: letters.S: no speech engine 'espeak'"):
            SpeechSynth(fake=True).speak_all([("ess", self.tmp / "s.wav", "alphabet.json: letters.S", None, "espeak")])

    @unittest.skipUnless(shutil.which("flite") and shutil.which("festival"), "flite and festival are needed")
    def test_each_line_is_said_by_its_own_engine_at_its_own_speed(self):
        lines = [("ess", self.tmp / "festival.wav", "festival"), ("ess", self.tmp / "flite.wav", "flite", None, "flite"),
                 ("ess", self.tmp / "flite-slow.wav", "slow flite", 0.6, "flite")]
        SpeechSynth().speak_all(lines)
        festival, flite, slow = (line[1] for line in lines)
        self.assertNotEqual(festival.read_bytes(), flite.read_bytes())
        self.assertGreater(stats(slow)["Length s"], stats(flite)["Length s"] * 1.2)
        # flite's pause noise is silenced, so the clip starts on the word after trimming's margin.
        trimmed = self.tmp / "trimmed.wav"
        ClipFinisher.trim(flite, trimmed, "flite")
        frames = levels(trimmed)
        self.assertAlmostEqual(next(i for i, db in enumerate(frames) if db > -60) * 0.01, MARGIN, delta=0.021)


class FallbackVoiceTest(AudioTest):
    @unittest.skipUnless(shutil.which("espeak-ng"), "espeak-ng is not installed")
    def test_espeak_speaks_what_festival_could_not(self):
        broken = self.tmp / "bin"
        broken.mkdir()
        (broken / "festival").write_text("#!/bin/sh\nexit 1\n")
        (broken / "festival").chmod(0o755)
        path = os.environ["PATH"]
        os.environ["PATH"] = f"{broken}:{path}"
        self.addCleanup(os.environ.__setitem__, "PATH", path)
        synth = SpeechSynth()
        wav = self.tmp / "hello.wav"
        synth.speak_all([("Hello!", wav, "menus.json: MainMenu intro")])
        self.assertEqual(synth.fallbacks, ["menus.json: MainMenu intro"])
        self.assertGreater(stats(wav)["Length s"], 0.2)
        self.assertGreater(stats(wav)["RMS lev dB"], -40)


class OggAndPitchTest(AudioTest):
    def test_length_read_from_the_file_matches_sox(self):
        for seconds in ("0.05", "1.3", "7.25"):
            with self.subTest(seconds):
                ogg = self.tmp / f"{seconds}.ogg"
                sox("-n", "-r", "44100", "-c", "1", ogg, "synth", seconds, "sine", "440")
                self.assertAlmostEqual(OggInfo.length(ogg), float(seconds), places=3)

    def test_pitch_of_a_tone(self):
        for hz in (120, 196, 330):
            with self.subTest(hz):
                wav = self.tmp / f"{hz}.wav"
                sox("-n", "-r", "22050", "-c", "1", wav, "synth", "0.4", "sawtooth", hz)
                self.assertAlmostEqual(PitchEstimator.median_hz(wav), hz, delta=hz * 0.02)


class SongTest(AudioTest):
    def song(self, *tracks, tempo=120):
        return {"name": "Tune", "tempo": tempo, "beatsPerBar": 4,
                "tracks": [{"name": f"t{i}", "instrument": inst, "notes": notes} for i, (inst, notes) in enumerate(tracks)]}

    def test_note_list_errors_name_the_track_and_bar(self):
        cases = [
            ("short bar", self.song(("pluck", "C4:1 D4:1 | E4:4 |")), "tracks[0] (t0): bar 1 holds 2 beats"),
            ("unequal tracks", self.song(("pluck", "C4:4 |"), ("bass", "C2:2")), "tracks[1] (t1): 2 beats long"),
            ("bad note", self.song(("pluck", "H4:4 |")), "'H4' is not a note"),
            ("unknown instrument", self.song(("kazoo", "C4:4 |")), "unknown instrument 'kazoo'"),
            ("words on an instrument", self.song(("bell", "C4:4:la |")), "bad note 'C4:4:la'"),
        ]
        renderer = SongRenderer(SpeechSynth(fake=True), ClipFinisher())
        for label, song, message in cases:
            with self.subTest(label):
                with self.assertRaisesRegex(BuildError, re.escape(message)):
                    renderer.parse(song, "songs/Tune.json")

    def test_song_lasts_its_beats_and_sings_on_its_notes(self):
        # Two sung notes, A3 then E4, one beat each at 60 beats a minute.
        song = self.song(("voice", "A3:1:la E4:1:la R:2 |"), ("bass", "A2:4 |"), tempo=60)
        song["tracks"][1]["gain"] = -40
        out = self.tmp / "tune.ogg"
        length = SongRenderer(SpeechSynth(fake=True), ClipFinisher()).render(song, out, "songs/Tune.json")
        self.assertAlmostEqual(length, 4.0)
        self.assertAlmostEqual(OggInfo.length(out), 4.0, places=2)
        for start, hz in ((0.05, 220), (1.05, 329.6)):
            part = self.tmp / f"{start}.wav"
            sox(out, part, "trim", start, "0.3")
            self.assertAlmostEqual(PitchEstimator.median_hz(part), hz, delta=hz * 0.03)


if __name__ == "__main__":
    unittest.main()
