"""The screens' introductions (the "screens" tables of catalog/alphabet.json and numbers.json): what a broken
table says, and the run-time table a good one gives."""

import json
import shutil
import sys
import tempfile
import unittest
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parents[1] / "tools" / "content"))

from pipit_content.build_error import BuildError  # noqa: E402
from pipit_content.screen_intros import ScreenIntros  # noqa: E402

INTROS = {"CountingIntro": {"line": "Let's count!", "fitWithin": 2.5}, "Quiz1Intro": "Find it!"}


def catalog(test, numbers):
    folder = Path(tempfile.mkdtemp(prefix="pipit-screens-"))
    test.addCleanup(shutil.rmtree, folder, True)
    (folder / "numbers.json").write_text(json.dumps(numbers))
    return folder


class ScreenIntrosTest(unittest.TestCase):
    def test_a_broken_row_names_the_file_the_screen_and_the_field(self):
        cases = [
            ("an intro the file does not have", {"Counting": {"intro": "CountIntro", "cover": 2}},
             ["catalog/numbers.json: screens.Counting", "'intro'", "CountIntro", "CountingIntro"]),
            ("no intro", {"Counting": {"cover": 2}}, ["screens.Counting", "'intro'"]),
            ("a cover of no time", {"Counting": {"intro": "CountingIntro", "cover": 0}}, ["screens.Counting", "'cover'"]),
            ("a cover that is not a number", {"Counting": {"intro": "CountingIntro", "cover": True}}, ["'cover'"]),
            ("a misspelt field", {"Counting": {"intro": "CountingIntro", "cover": 2, "covr": 1}}, ["unknown field 'covr'"]),
            ("a row that is not an object", {"Counting": "CountingIntro"}, ["screens.Counting", "expected an object"]),
        ]
        for what, screens, words in cases:
            with self.subTest(what):
                folder = catalog(self, {"intros": INTROS, "screens": screens})
                with self.assertRaises(BuildError) as raised:
                    ScreenIntros(folder)
                for word in words:
                    self.assertIn(word, str(raised.exception))

    def test_the_run_time_table_keeps_the_catalog_order_and_an_intro_two_screens_speak_fits_the_shorter(self):
        folder = catalog(self, {"intros": INTROS, "screens": {
            "NumbersQuiz": {"intro": "Quiz1Intro", "cover": 5}, "Counting": {"intro": "CountingIntro", "cover": 2.5},
            "Quiz1": {"intro": "Quiz1Intro", "cover": 3}}})
        intros = ScreenIntros(folder)
        self.assertEqual(intros.runtime(), {"alphabet": [], "numbers": [
            {"scene": "NumbersQuiz", "clip": "Quiz1Intro", "cover": 5.0},
            {"scene": "Counting", "clip": "CountingIntro", "cover": 2.5},
            {"scene": "Quiz1", "clip": "Quiz1Intro", "cover": 3.0}]})
        self.assertEqual(intros.covers("numbers"), {"Quiz1Intro": 3.0, "CountingIntro": 2.5})


if __name__ == "__main__":
    unittest.main()
