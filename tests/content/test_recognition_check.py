# SPDX-License-Identifier: GPL-3.0-or-later
"""The voice check: which words it tests, how it tells a word heard right, its floors, the choice of engine, and a recogniser run
over a few synthesised clips, one of them saying the wrong word."""

import json
import shutil
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

HERE = Path(__file__).resolve().parent
TOOLS = HERE.parents[1] / "tools" / "content"
sys.path.insert(0, str(TOOLS))
sys.path.insert(0, str(HERE))

import choose_engines  # noqa: E402
import fixture_catalog  # noqa: E402
from pipit_content.build_error import BuildError  # noqa: E402
from pipit_content.clip_finisher import ClipFinisher  # noqa: E402
from pipit_content.engine_choice import EngineChoice  # noqa: E402
from pipit_content.heard_word import HeardWord  # noqa: E402
from pipit_content.recognition_check import RecognitionCheck  # noqa: E402
from pipit_content.spoken_word import SpokenWord  # noqa: E402
from pipit_content.speech_synth import SpeechSynth  # noqa: E402
from pipit_content.word_recogniser import MODEL, WordRecogniser  # noqa: E402

HAS_MODEL = (MODEL / "cmudict-en-us.dict").is_file()
HAS_TOOLS = HAS_MODEL and all(shutil.which(t) for t in ("pocketsphinx_continuous", "festival", "sox"))


def heard(group, word, *right):
    return HeardWord(SpokenWord(group, word, f"voice/{group}/{word}"), ["x"] * len(right), list(right))


class WordsTestedTest(unittest.TestCase):
    def test_letters_numbers_and_each_card_word_once(self):
        data = fixture_catalog.catalog()
        data["topics/Snacks.json"] = {"scene": "Snacks", "cards": [{"word": "apple"}, {"word": "Pear"}]}
        content = Path(tempfile.mkdtemp(prefix="pipit-words-"))
        self.addCleanup(shutil.rmtree, content, True)
        fixture_catalog.write(content, data)
        words = RecognitionCheck(content, content / "assets").words()
        by_group = {g: [w.word for w in words if w.group == g] for g in ("letters", "numbers", "cards")}
        self.assertEqual(by_group["letters"], fixture_catalog.LETTERS)
        self.assertEqual(by_group["numbers"][:3], ["zero", "one", "two"])
        self.assertEqual(by_group["numbers"][-1], "twenty")
        # "apple" of Snacks is the same word as Fruits' "Apple": tested once, from the first topic.
        self.assertEqual(by_group["cards"], ["Apple", "Ice cream", "Pear"])
        clips = {w.word: w.clip for w in words}
        self.assertEqual(clips["F"], "voice/alphabet/F")
        self.assertEqual(clips["twenty"], "voice/numbers/20")
        self.assertEqual(clips["Ice cream"], "voice/topics/Fruits/ice-cream")


class HeardRightTest(unittest.TestCase):
    def test_tokens_of_a_word(self):
        cases = [("F", ["letter-f"]), ("a", ["letter-a"]), ("Fire engine", ["fire", "engine"]),
                 ("T-shirt", ["t-shirt"]), ("Ride a bike", ["ride", "a", "bike"]), ("seven", ["seven"])]
        for word, tokens in cases:
            self.assertEqual(WordRecogniser.tokens(word), tokens, word)

    @unittest.skipUnless(HAS_MODEL, "the recogniser's model (pocketsphinx-en-us) is not installed")
    def test_a_word_or_one_that_sounds_the_same(self):
        recogniser = WordRecogniser()
        recogniser.prepare(["C", "See", "A", "Ride a bike", "Eight", "Red", "Read", "Fire engine", "Yo-yo"])
        cases = [
            ("C", "letter-c", True), ("C", "see", True),            # one sound, two spellings
            ("See", "letter-c", True), ("Red", "read", True),
            ("A", "eight", False),                                   # the letter is "ay", not "eight"
            ("Ride a bike", "ride a bike", True), ("Ride a bike", "ride", False),
            ("Fire engine", "fire engine", True), ("Fire engine", "engine fire", False),
            ("Yo-yo", "yo-yo", True), ("Eight", "", False),
        ]
        for expected, text, right in cases:
            self.assertEqual(recogniser.heard_right(expected, text), right, f"{expected} heard as {text!r}")

    @unittest.skipUnless(HAS_MODEL, "the recogniser's model (pocketsphinx-en-us) is not installed")
    def test_the_letter_a_is_its_name_and_the_article_keeps_both_sounds(self):
        recogniser = WordRecogniser()
        recogniser.prepare(["A", "Ride a bike"])
        self.assertEqual(recogniser.sounds["letter-a"], ["EY"])
        self.assertIn("AH", recogniser.sounds["a"])
        grammar = recogniser.grammar(["A", "Ride a bike", "A"])
        self.assertIn("= letter-a | ride a bike;", grammar)

    @unittest.skipUnless(HAS_MODEL, "the recogniser's model (pocketsphinx-en-us) is not installed")
    def test_a_word_the_dictionary_lacks_is_named(self):
        with self.assertRaisesRegex(BuildError, "lacks: blorptangle"):
            WordRecogniser().prepare(["Apple", "Blorptangle"])

    def test_a_word_is_heard_right_at_most_listening_levels(self):
        cases = [((True, True, True), True), ((True, False, True), True), ((False, True, False), False),
                 ((False, False, False), False)]
        for right, expected in cases:
            self.assertEqual(heard("cards", "Cat", *right).heard_right, expected, right)


class FloorsTest(unittest.TestCase):
    RESULTS = [heard("letters", "A", True, True, True), heard("letters", "B", False, False, True),
               heard("numbers", "one", True, True, True), heard("cards", "Cat", True, True, False),
               heard("cards", "Dog", False, False, False), heard("cards", "Hen", True, True, True)]

    def test_tally_per_group_and_in_all(self):
        self.assertEqual(RecognitionCheck.tally(self.RESULTS),
                         {"letters": (1, 2), "numbers": (1, 1), "cards": (2, 3), "total": (4, 6)})

    def test_a_group_below_its_floor_fails_naming_it(self):
        cases = [
            ({"total": 0.6, "letters": 0.5}, []),              # 4/6 and 1/2 reach their floors exactly
            ({"letters": 0.51}, ["letters: 1 of 2 heard right, below the floor of 51%"]),
            ({"cards": 0.7, "numbers": 1.0}, ["cards: 2 of 3 heard right, below the floor of 70%"]),
            ({"total": 0.7}, ["total: 4 of 6 heard right"]),
        ]
        for floors, expected in cases:
            failures = RecognitionCheck.failures(self.RESULTS, floors)
            self.assertEqual(len(failures), len(expected), floors)
            for failure, words in zip(failures, expected):
                self.assertIn(words, failure)

    def test_worst_are_the_least_often_heard_right(self):
        worst = RecognitionCheck.worst(self.RESULTS, 3)
        self.assertEqual([r.word.word for r in worst], ["Dog", "B", "Cat"])


class EngineChoiceTest(unittest.TestCase):
    def test_the_usual_engine_unless_it_is_misheard_and_another_is_heard_right(self):
        right, wrong = (True, True, False), (False, False, True)
        cases = [
            ("both heard right", right, right, "festival"),
            ("only flite heard right", wrong, right, "flite"),
            ("only festival heard right", right, wrong, "festival"),
            ("neither heard right", wrong, wrong, "festival"),
        ]
        for label, festival, flite, expected in cases:
            with self.subTest(label):
                self.assertEqual(EngineChoice.choose({"festival": heard("letters", "S", *festival),
                                                      "flite": heard("letters", "S", *flite)}), expected)

    def test_the_catalog_entry_holds_the_engine_beside_its_line(self):
        letter = {"line": "ess", "objects": []}
        cases = [
            ("a number's bare line", "six", "flite", {"line": "six", "engine": "flite"}),
            ("a number back to the usual engine", {"line": "six", "engine": "flite"}, "festival", "six"),
            ("a number with its own speed", {"line": "six", "rate": 1.0}, "flite",
             {"line": "six", "rate": 1.0, "engine": "flite"}),
            ("a letter", letter, "flite", {"line": "ess", "engine": "flite", "objects": []}),
            ("a card", {"word": "Kitten", "picture": "emoji:cat", "comment": "Meow."}, "flite",
             {"word": "Kitten", "engine": "flite", "picture": "emoji:cat", "comment": "Meow."}),
            ("a card back to the usual engine", {"word": "Kitten", "engine": "flite", "picture": "p"}, "festival",
             {"word": "Kitten", "picture": "p"}),
        ]
        for label, entry, engine, expected in cases:
            with self.subTest(label):
                out = EngineChoice.apply(entry, engine)
                self.assertEqual(out, expected)
                if isinstance(out, dict):
                    self.assertEqual(list(out), list(expected))  # the engine sits beside the line, not at the end
        self.assertEqual(letter, {"line": "ess", "objects": []})  # the entry given is left as it was


class EngineWriteTest(unittest.TestCase):
    def test_the_choice_is_written_to_every_entry_of_its_word(self):
        data = fixture_catalog.catalog()
        data["topics/Snacks.json"] = {"scene": "Snacks", "cards": [{"word": "apple", "picture": "p", "comment": "c"}]}
        data["topics/Fruits.json"]["cards"][1]["engine"] = "flite"
        content = Path(tempfile.mkdtemp(prefix="pipit-engines-"))
        self.addCleanup(shutil.rmtree, content, True)
        fixture_catalog.write(content, data)
        words = RecognitionCheck(content, content / "assets").words()
        chosen = {w.clip: "festival" for w in words}
        chosen.update({"voice/alphabet/S": "flite", "voice/numbers/2": "flite", "voice/topics/Fruits/apple": "flite"})
        choose_engines.write(content, words, chosen)

        def read(name):
            return json.loads((content / "catalog" / name).read_text(encoding="utf-8"))
        cases = [
            ("a letter", read("alphabet.json")["letters"]["S"].get("engine"), "flite"),
            ("a letter left alone", read("alphabet.json")["letters"]["T"].get("engine"), None),
            ("a number", read("numbers.json")["numbers"]["2"], {"line": "2", "engine": "flite"}),
            ("a number left alone", read("numbers.json")["numbers"]["3"], "3"),
            ("a card", read("topics/Fruits.json")["cards"][0].get("engine"), "flite"),
            ("the same word in another topic", read("topics/Snacks.json")["cards"][0].get("engine"), "flite"),
            ("a card back to the usual engine", read("topics/Fruits.json")["cards"][1].get("engine"), None),
        ]
        for label, got, expected in cases:
            self.assertEqual(got, expected, label)


@unittest.skipUnless(HAS_TOOLS, "festival, sox and pocketsphinx with its US English model are needed")
class RecogniserRunTest(unittest.TestCase):
    """A catalog of one letter, one number and two cards; the clip of "Apple" says "banana"."""

    @classmethod
    def setUpClass(cls):
        cls.root = Path(tempfile.mkdtemp(prefix="pipit-recognise-test-"))
        cls.addClassCleanup(shutil.rmtree, cls.root, True)
        catalog = cls.root / "content" / "catalog"
        (catalog / "topics").mkdir(parents=True)
        (catalog / "alphabet.json").write_text(json.dumps({"letters": {"M": {"line": "em"}}}))
        (catalog / "numbers.json").write_text(json.dumps({"numbers": {"7": "seven"}}))
        (catalog / "topics" / "Fruits.json").write_text(json.dumps(
            {"scene": "Fruits", "cards": [{"word": "Apple"}, {"word": "Banana"}]}))
        assets = cls.root / "assets"
        said = {"voice/alphabet/M": "em", "voice/numbers/7": "seven", "voice/topics/Fruits/apple": "banana",
                "voice/topics/Fruits/banana": "banana"}
        lines = [(text, cls.root / f"{i}.wav", clip) for i, (clip, text) in enumerate(said.items())]
        SpeechSynth().speak_all(lines)
        clips = {}
        for _, wav, clip in lines:
            target = assets / "audio" / f"{clip}.ogg"
            target.parent.mkdir(parents=True, exist_ok=True)
            ClipFinisher().finish(wav, target, clip)
            clips[clip] = {"file": f"audio/{clip}.ogg"}
        (assets / "manifest.json").write_text(json.dumps({"clips": clips}))
        cls.content, cls.assets = cls.root / "content", assets

    def test_each_clip_is_heard_as_what_it_says(self):
        results = {r.word.word: r for r in RecognitionCheck(self.content, self.assets).run(jobs=2)}
        self.assertEqual({w: r.heard_right for w, r in results.items()},
                         {"M": True, "seven": True, "Apple": False, "Banana": True})
        self.assertIn("banana", results["Apple"].heard)

    def test_noise_is_mixed_under_each_clip_at_its_own_level(self):
        # Room noise 10 dB over the words drowns them; the quiet hearing of the same clips finds them.
        drowned = RecognitionCheck(self.content, self.assets, noise_db=-10).run(jobs=2)
        self.assertEqual([r.word.word for r in drowned if r.heard_right], [])
        quiet = RecognitionCheck(self.content, self.assets).run(jobs=2)
        self.assertEqual([r.word.word for r in quiet if r.heard_right], ["M", "seven", "Banana"])

    def test_command_line_reports_and_fails_below_a_floor(self):
        def check(*floors):
            return subprocess.run([sys.executable, str(TOOLS / "check_voices.py"), "--assets", str(self.assets),
                                   "--content", str(self.content), "--floor", "total=0.5", *floors],
                                  capture_output=True, text=True)
        passing = check("--floor", "cards=0.5")
        self.assertEqual(passing.returncode, 0, passing.stderr)
        self.assertRegex(passing.stdout, r"cards +1 / 2 ")
        self.assertIn("'Apple'", passing.stdout)
        failing = check("--floor", "cards=0.6")
        self.assertEqual(failing.returncode, 1)
        self.assertIn("cards: 1 of 2 heard right, below the floor of 60%", failing.stderr)
        noisy = check("--noisy", "--floor", "cards=0")
        self.assertIn("heard in a noisy room", noisy.stdout)
        self.assertRegex(noisy.stdout, r"total +\d / 4 ")
        missing = subprocess.run([sys.executable, str(TOOLS / "check_voices.py"), "--assets", str(self.root / "none"),
                                  "--content", str(self.content)], capture_output=True, text=True)
        self.assertEqual(missing.returncode, 2)
        self.assertIn("manifest.json: missing", missing.stderr)


if __name__ == "__main__":
    unittest.main()
