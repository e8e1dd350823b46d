# SPDX-License-Identifier: GPL-3.0-or-later
"""The content build: bank layout, validation failures naming their item, and the clip cache."""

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

import fixture_catalog  # noqa: E402
from pipit_content.build_error import BuildError  # noqa: E402
from pipit_content.content_build import ContentBuild  # noqa: E402
from pipit_content.sound_contract import SoundContract  # noqa: E402
from pipit_content.speech_synth import SpeechSynth  # noqa: E402

CACHE = None


def setUpModule():
    global CACHE
    CACHE = tempfile.mkdtemp(prefix="pipit-content-cache-")


def tearDownModule():
    shutil.rmtree(CACHE, ignore_errors=True)


class Workspace:
    """A content directory and an assets directory in a fresh temporary folder; the clip cache is shared."""

    def __init__(self, cleanup):
        self.root = Path(tempfile.mkdtemp(prefix="pipit-content-"))
        cleanup(shutil.rmtree, self.root, True)
        self.content = self.root / "content"
        self.assets = self.root / "assets"

    def build(self, data=None, scenes=None, prefabs=None, pictures=None, sounds=None):
        """`sounds`: the app's sound list (default: the fixture's complete app)."""
        fixture_catalog.write(self.content, data, scenes, prefabs)
        if pictures is not None:
            self.assets.mkdir(parents=True, exist_ok=True)
            (self.assets / "pictures.json").write_text(json.dumps(pictures))
        contract = SoundContract(fixture_catalog.sounds() if sounds is None else sounds)
        build = ContentBuild(self.content, self.assets, CACHE, 4, contract, fake_voices=True, pictures=False,
                             log=lambda _: None)
        build.run()
        return build

    def json(self, rel):
        return json.loads((self.assets / rel).read_text())

    def names(self, prefab):
        component = self.json(f"prefabs/{prefab}.json")["components"][0]
        return [r["name"] for r in component.get("sounds", component.get("songs"))]


class ValidCatalogTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.ws = Workspace(cls.addClassCleanup)
        cls.ws.build()

    def test_banks_hold_their_records_where_the_app_reads_them(self):
        alphabet = self.ws.names("AlphabetAudioBank")
        self.assertEqual(alphabet[1:27], fixture_catalog.LETTERS)
        self.assertEqual(alphabet[120], "AlphabetSong")
        self.assertEqual(alphabet.count("AlphabetSong"), 1)
        numbers = self.ws.names("NumbersAudioBank")
        self.assertEqual(numbers[1:21], [str(n) for n in range(1, 21)])
        self.assertIn("describer20", numbers)
        self.assertIn("Cow", numbers)
        universal = self.ws.names("UniversalAudioBank")
        self.assertEqual(universal[0], "Click")
        self.assertIn("Fruits", universal)            # a topic's spoken name
        self.assertIn("Animals_SubMenu", universal)   # a menu button's spoken name
        self.assertEqual(self.ws.names("MusicPlayer"), ["ThemeSong"])

    def test_every_record_clip_is_in_the_manifest_with_its_measured_length(self):
        clips = self.ws.json("manifest.json")["clips"]
        for prefab in ("UniversalAudioBank", "AlphabetAudioBank", "NumbersAudioBank", "MusicPlayer"):
            component = self.ws.json(f"prefabs/{prefab}.json")["components"][0]
            for record in component.get("sounds", component.get("songs")):
                self.assertIn(record["clip"], clips, f"{prefab} {record['name']}")
        for clip in ("voice/alphabet/A", "music/ThemeSong", "voice/topics/Fruits/ice-cream-comment", "sfx/click"):
            measured = float(subprocess.run(["soxi", "-D", str(self.ws.assets / clips[clip]["file"])],
                                            capture_output=True, text=True, check=True).stdout)
            self.assertAlmostEqual(clips[clip]["length"], measured, places=2, msg=clip)
        # The test song is one bar of four beats at 240 beats a minute.
        self.assertAlmostEqual(clips["music/ThemeSong"]["length"], 1.0, places=2)

    def test_report_lists_every_clip_with_its_length(self):
        report = (self.ws.assets / "report.txt").read_text()
        clips = self.ws.json("manifest.json")["clips"]
        for clip, entry in clips.items():
            self.assertRegex(report, rf"\n  {clip} +{entry['length']:.3f}")


def without(section, field, key):
    def change(data):
        del data[section][field][key]
    return change


def swap_letters(data):
    letters = data["alphabet.json"]["letters"]
    order = list(letters)
    order[1], order[2] = order[2], order[1]
    data["alphabet.json"]["letters"] = {k: letters[k] for k in order}


def swap_numbers(data):
    numbers = data["numbers.json"]["numbers"]
    order = list(numbers)
    order[2], order[3] = order[3], order[2]
    data["numbers.json"]["numbers"] = {k: numbers[k] for k in order}


def long_intro(section, key, **limits):
    def change(data):
        data[section]["intros"][key]["line"] = " ".join(["word"] * 20)
        data[section]["intros"][key].update(limits)
    return change


def long_topic_intro(data):
    data["topics/Fruits.json"]["intro"] = " ".join(["fruit"] * 30)


def scene_object(component):
    return {"objects": [{"name": "Widget", "components": [component]}]}


class ValidationTest(unittest.TestCase):
    CASES = [
        # (what is wrong, change to the catalog, scenes, prefabs, words the error must contain)
        ("alphabet praise missing", without("alphabet.json", "lines", "RightAnswer3"), None, None,
         ["'RightAnswer3'", "alphabet bank"]),
        ("number question missing", without("numbers.json", "lines", "FindTheNumber7"), None, None,
         ["'FindTheNumber7'", "numbers bank"]),
        ("letters out of order", swap_letters, None, None,
         ["record 2 of the alphabet bank is 'C'", "'B'"]),
        ("numbers out of order", swap_numbers, None, None,
         ["record 2 of the numbers bank is '3'"]),
        ("alphabet intro longer than its cover", long_intro("alphabet.json", "AlphabetIntro"), None, None,
         ["voice/alphabet/AlphabetIntro", "fit in (2 s"]),
        ("quiz intro over after the first question starts", long_intro("alphabet.json", "AlphabetQuizIntro", fitWithin=2),
         None, None, ["voice/alphabet/AlphabetQuizIntro", "fit in (2 s"]),
        ("catalog believes a cover stays up longer than it does", long_intro("numbers.json", "Game1Intro", cover=10),
         None, None, ["voice/numbers/Game1Intro", "fit in (3 s"]),
        ("sound effect the build cannot make", lambda d: d["numbers.json"]["effects"].update(honk="a horn"), None, None,
         ["effects.honk", "no such sound effect"]),
        ("card without its comment", lambda d: d["topics/Fruits.json"]["cards"][1].pop("comment"), None, None,
         ["catalog/topics/Fruits.json cards[1]: missing field 'comment'"]),
        # Each part of the catalog reads its pictures with the one reader of references.
        ("letter object's picture of an unknown form", lambda d: d["alphabet.json"]["letters"]["X"]["objects"][0]
         .update(picture="svg:xylophone"), None, None,
         ["alphabet.json: letters.X.objects[0]: field 'picture' is 'svg:xylophone', not 'emoji:<icon>' or 'composed:<name>'"]),
        ("counting card's picture without a name", lambda d: d["numbers.json"]["describers"]["describer3"]
         .update(picture="composed:"), None, None, ["describers.describer3: field 'picture' is 'composed:'"]),
        ("intro misspelt", lambda d: d["alphabet.json"]["intros"].update(
            AlphabetQiuzIntro=d["alphabet.json"]["intros"].pop("AlphabetQuizIntro")), None, None,
         ["the alphabet bank has no sound 'AlphabetQuizIntro', which the app plays (UIManager_v2)"]),
        ("scene on two menus", lambda d: d["menus.json"]["Animals_SubMenu"]["buttons"].append(
            {"scene": "Fruits", "label": "Fruit", "picture": "emoji:red-apple", "frame": "topic"}), None, None,
         ["menus.json: Animals_SubMenu buttons[1] 'Fruits'", "on a menu already", "menus.json: MainMenu buttons[0]"]),
        ("topic no button opens", lambda d: d["menus.json"]["MainMenu"]["buttons"].pop(0), None, None,
         ["catalog/topics/Fruits.json: no button of catalog/menus.json opens 'Fruits'"]),
        ("topic button without its deck", lambda d: d["menus.json"]["Animals_SubMenu"]["buttons"].append(
            {"scene": "Pears", "label": "Pears", "picture": "emoji:pear", "frame": "topic"}), None, None,
         ["Animals_SubMenu buttons[1] 'Pears'", "catalog/topics/Pears.json"]),
        ("topic still naming its spoken name", lambda d: d["topics/Fruits.json"].update(spokenName="Fruit"), None, None,
         ["catalog/topics/Fruits.json: unknown field 'spokenName'", "catalog/menus.json"]),
        ("card said at a speed the voice cannot take", lambda d: d["topics/Fruits.json"]["cards"][0].update(rate=3),
         None, None, ["catalog/topics/Fruits.json cards[0]: field 'rate' must be a number from 0.5 to 1.5, got 3"]),
        ("letter's speed written as text", lambda d: d["alphabet.json"]["letters"]["Q"].update(rate="slow"),
         None, None, ["alphabet.json: letters.Q: field 'rate'", "'slow'"]),
        ("card said by an engine the build lacks", lambda d: d["topics/Fruits.json"]["cards"][0].update(engine="espeak"),
         None, None, ["catalog/topics/Fruits.json cards[0]: field 'engine' must be one of festival, flite, got 'espeak'"]),
        ("number's engine written as a list", lambda d: d["numbers.json"]["numbers"].update({"4": {"line": "four", "engine": ["flite"]}}),
         None, None, ["numbers.json: numbers.4: field 'engine'", "['flite']"]),
        ("letter object that begins with another letter", lambda d: d["alphabet.json"]["letters"]["X"]["objects"][2]
         .update(word="Box"), None, None, ["alphabet.json: letters.X.objects[2]: field 'word' is 'Box'", "begin with X"]),
        ("letter object that only holds the letter later on", lambda d: d["alphabet.json"]["letters"]["O"]["objects"][0]
         .update(word="Zero"), None, None, ["letters.O.objects[0]", "'Zero'", "begin with O"]),
        ("blink effect missing", lambda d: d["numbers.json"].pop("effects"), None, None, ["'blink'", "numbers bank"]),
        ("topic intro longer than its cover", long_topic_intro, None, None,
         ["topics/Fruits.json", "voice/topics/Fruits/intro", "fit in (3 s"]),
        ("scene names a clip that was not built", None,
         {"Bad": scene_object({"class": "UIMngr", "categoryIntro": {"name": "x", "clip": "voice/topics/Fruits/nope",
                                                                  "volume": 1, "pitch": 1, "loop": False}})}, None,
         ["scenes/Bad.json", "'Widget'", "voice/topics/Fruits/nope"]),
        ("audio source names a clip outside the asset folders", None,
         {"Bad": scene_object({"class": "AudioSource", "clip": "Hello"})}, None, ["scenes/Bad.json", "'Hello'"]),
        ("scene names an unknown picture", None,
         {"Bad": scene_object({"class": "Image", "picture": "topics/unicorn"})}, None,
         ["scenes/Bad.json", "topics/unicorn"]),
        ("prefab param names a clip that was not built", None,
         {"Bad": {"objects": [{"prefab": "TopicScreen", "params": {"intro": "voice/topics/Pears/intro"}}]}},
         {"TopicScreen": {"name": "Screen", "components": [{"class": "UIMngr", "categoryIntro": "$intro"}]}},
         ["scenes/Bad.json", "voice/topics/Pears/intro"]),
        ("scene uses a prefab that does not exist", None,
         {"Bad": {"objects": [{"prefab": "NoSuchPrefab"}]}}, None,
         ["scenes/Bad.json", "NoSuchPrefab"]),
        ("hand-written bank with a misplaced number", None, None,
         {"Bank": {"name": "NumbersAudioManager", "components": [{"class": "NumbersAudioManager", "sounds":
                   [{"name": str(n if n != 5 else 6), "clip": "sfx/click", "volume": 1, "pitch": 1, "loop": False}
                    for n in range(0, 21)]}]}},
         ["prefabs/Bank.json", "record 5 of the numbers bank is '6'", "'FindTheNumber1'"]),
        ("button speaks a category the universal bank lacks", None,
         {"Bad": scene_object({"class": "Button", "bindings": [{"target": "Menu", "operation": "ReadCategoryName",
                                                               "text": "Dinosaurs"}]})}, None,
         ["scenes/Bad.json", "'Dinosaurs'", "universal bank"]),
    ]

    def test_build_fails_naming_the_item(self):
        for label, change, scenes, prefabs, expected in self.CASES:
            with self.subTest(label):
                data = fixture_catalog.catalog()
                if change:
                    change(data)
                with self.assertRaises(BuildError) as caught:
                    Workspace(self.addCleanup).build(data, scenes, prefabs)
                for words in expected:
                    self.assertIn(words, str(caught.exception))

    def test_line_longer_than_the_pace_of_its_series_is_a_warning(self):
        data = fixture_catalog.catalog()
        data["alphabet.json"]["letters"]["K"]["objects"][1]["line"] = "K is for a very very long kangaroo."
        build = Workspace(self.addCleanup).build(data)
        self.assertEqual(len(build.warnings), 1)
        self.assertIn("letters.K.objects[1]: voice/alphabet/describerK1", build.warnings[0])

    def test_catalog_picture_missing_from_the_picture_step(self):
        pictures = fixture_catalog.all_pictures()
        del pictures["emoji/thing-Q2"]
        with self.assertRaises(BuildError) as caught:
            Workspace(self.addCleanup).build(pictures=pictures)
        self.assertIn("letters.Q.objects[2]", str(caught.exception))
        self.assertIn("'emoji/thing-Q2'", str(caught.exception))
        Workspace(self.addCleanup).build(pictures=fixture_catalog.all_pictures())

    def test_a_sound_with_a_picture_names_it_by_bank_and_sound(self):
        ws = Workspace(self.addCleanup)
        ws.build(pictures=fixture_catalog.all_pictures())
        pictures = ws.json("manifest.json")["pictures"]
        self.assertEqual(pictures["cards/alphabet/describerQ2"], pictures["emoji/thing-Q2"])
        self.assertEqual(pictures["cards/alphabet/describerA0"], pictures["emoji/thing-A0"])
        self.assertNotIn("cards/alphabet/A", pictures)

    def test_command_line_exits_non_zero_with_the_message(self):
        ws = Workspace(self.addCleanup)
        data = fixture_catalog.catalog()
        without("numbers.json", "lines", "WrongAnswer2")(data)
        fixture_catalog.write(ws.content, data)
        sounds = ws.root / "sounds.json"
        sounds.write_text(json.dumps(fixture_catalog.sounds()))
        done = subprocess.run([sys.executable, str(TOOLS / "build.py"), "--content", str(ws.content), "--out",
                               str(ws.assets), "--sounds", str(sounds), "--cache", CACHE, "--fake-voices",
                               "--no-pictures", "--jobs", "2"],
                              capture_output=True, text=True)
        self.assertEqual(done.returncode, 1)
        self.assertIn("'WrongAnswer2'", done.stderr)


def without_class(*classes):
    return {cls: uses for cls, uses in fixture_catalog.sounds().items() if cls not in classes}


def with_class(cls, bank, **use):
    sounds = fixture_catalog.sounds()
    sounds[cls] = {bank: fixture_catalog.use(**use)}
    return sounds


class SoundListTest(unittest.TestCase):
    """The catalog against what the app's classes declare, and only that."""

    def test_a_list_the_build_cannot_use_is_refused_naming_the_classes(self):
        cases = [
            ("two classes read one record as different names",
             with_class("LetterQuiz", "AlphabetAudioManager", positions=[(2, "C")]),
             ["LetterQuiz reads record 2 of the alphabet bank as 'C'", "AlphabetAudioManager as 'B'"]),
            ("sounds of a bank the build does not make", with_class("Piano", "PianoBank", names=["C4"]),
             ["Piano plays sounds of PianoBank", "makes no bank"]),
        ]
        for label, sounds, expected in cases:
            with self.subTest(label):
                with self.assertRaises(BuildError) as caught:
                    SoundContract(sounds)
                for words in expected:
                    self.assertIn(words, str(caught.exception))

    def test_a_missing_name_is_an_error_naming_who_plays_it_unless_it_is_optional(self):
        with self.assertRaises(BuildError) as caught:
            Workspace(self.addCleanup).build(sounds=with_class("MusicOnOff", "UniversalMusicManager", names=["Quiz1Song"]))
        self.assertIn("the music bank has no sound 'Quiz1Song', which the app plays (MusicOnOff)", str(caught.exception))
        Workspace(self.addCleanup).build(sounds=with_class("MusicOnOff", "UniversalMusicManager", optional=["Quiz1Song"]))

    def test_intros_no_screen_declares_yet_are_built_within_the_catalogs_own_limits(self):
        sounds = without_class("UIManager_v2", "AlphabetTracingUIMngr")
        data = fixture_catalog.catalog()
        data["alphabet.json"]["intros"]["AlphabetGameIntro"] = {"line": "Hi.", "cover": 3}
        ws = Workspace(self.addCleanup)
        ws.build(data, sounds=sounds)
        self.assertIn("AlphabetGameIntro", ws.names("AlphabetAudioBank"))
        report = (ws.assets / "report.txt").read_text()
        self.assertRegex(report, r"no registered class declares yet.*\n  alphabet: Click .*AlphabetGameIntro")
        self.assertIn("voice/alphabet/AlphabetGameIntro", report.split("Clips")[0], "its cover is still checked")
        long_intro("alphabet.json", "AlphabetQuizIntro", cover=2)(data)
        with self.assertRaises(BuildError) as caught:
            Workspace(self.addCleanup).build(data, sounds=sounds)
        self.assertIn("voice/alphabet/AlphabetQuizIntro", str(caught.exception))

    def test_a_song_goes_to_the_bank_that_plays_it_and_else_to_the_music_player(self):
        ws = Workspace(self.addCleanup)
        ws.build(sounds=without_class("AlphabetAudioManager"))
        self.assertEqual(ws.names("MusicPlayer"), ["AlphabetSong", "ThemeSong"])  # in the order of catalog/songs
        self.assertNotIn("AlphabetSong", ws.names("AlphabetAudioBank"))

    def test_a_button_passes_only_sound_names_its_bank_holds_for_operations_the_app_declares(self):
        scenes = {"Counting": scene_object({"class": "Button", "bindings": [
            {"target": "UIMngr", "operation": "AnimalSounds", "text": "Horse"}]})}
        with self.assertRaises(BuildError) as caught:
            Workspace(self.addCleanup).build(scenes=scenes)
        self.assertIn("AnimalSounds plays 'Horse', which the numbers bank does not hold", str(caught.exception))
        Workspace(self.addCleanup).build(scenes=scenes, sounds=without_class("NumbersUIMngr"))

    def test_the_command_line_asks_the_app_for_its_sounds(self):
        ws = Workspace(self.addCleanup)
        fixture_catalog.write(ws.content)
        app = ws.root / "fake-pipit"
        listing = json.dumps(fixture_catalog.sounds())
        app.write_text(f"#!/bin/sh\n[ \"$1\" = --list-sounds ] && cat <<'EOF'\n{listing}\nEOF\n")
        app.chmod(0o755)
        failing = ws.root / "broken-pipit"
        failing.write_text("#!/bin/sh\necho 'no registry' >&2\nexit 3\n")
        failing.chmod(0o755)
        for binary, code, says in ((app, 0, ""), (failing, 1, "--list-sounds failed: no registry")):
            with self.subTest(binary.name):
                done = subprocess.run([sys.executable, str(TOOLS / "build.py"), "--content", str(ws.content), "--out",
                                       str(ws.assets), "--app", str(binary), "--cache", CACHE, "--fake-voices",
                                       "--no-pictures", "--jobs", "2"], capture_output=True, text=True)
                self.assertEqual(done.returncode, code, done.stderr)
                self.assertIn(says, done.stderr)
        self.assertEqual(ws.names("AlphabetAudioBank")[120], "AlphabetSong")


class RepeatableBuildTest(unittest.TestCase):
    def test_two_cold_builds_of_the_same_catalog_write_the_same_bytes(self):
        outputs = []
        for run in range(2):
            ws = Workspace(self.addCleanup)
            fixture_catalog.write(ws.content, None, None, None)
            ContentBuild(ws.content, ws.assets, ws.root / "cache", 4, SoundContract(fixture_catalog.sounds()),
                         fake_voices=True, pictures=False, log=lambda _: None).run()
            outputs.append({str(f.relative_to(ws.assets)): f.read_bytes()
                            for f in sorted(ws.assets.rglob("*")) if f.is_file()})
        self.assertEqual(sorted(outputs[0]), sorted(outputs[1]))
        differ = [name for name in outputs[0] if outputs[0][name] != outputs[1][name]]
        self.assertEqual(differ, [], "files that differ between the two builds")


class CacheTest(unittest.TestCase):
    def test_unchanged_build_makes_nothing_and_a_changed_line_only_its_clip(self):
        ws = Workspace(self.addCleanup)
        ws.build()
        again = ws.build()
        self.assertEqual(again.made, 0)
        apple = ws.assets / "audio/voice/topics/Fruits/apple.ogg"
        before = apple.stat().st_ino
        comment = ws.assets / "audio/voice/topics/Fruits/apple-comment.ogg"
        old_comment = comment.read_bytes()
        data = fixture_catalog.catalog()
        data["topics/Fruits.json"]["cards"][0]["comment"] = "Crunchy and red and sweet."
        changed = ws.build(data)
        self.assertEqual(changed.made, 1)
        self.assertNotEqual(comment.read_bytes(), old_comment)
        self.assertEqual(apple.stat().st_ino, before)

    def test_a_line_said_at_its_own_speed_is_made_again_alone(self):
        ws = Workspace(self.addCleanup)
        ws.build()
        data = fixture_catalog.catalog()
        data["numbers.json"]["numbers"]["4"] = {"line": "4", "rate": 1.0}
        self.assertEqual(ws.build(data).made, 1)
        self.assertEqual(ws.build(data).made, 0)

    def test_a_line_said_by_another_engine_is_made_again_alone(self):
        ws = Workspace(self.addCleanup)
        ws.build()
        data = fixture_catalog.catalog()
        data["alphabet.json"]["letters"]["S"]["engine"] = "flite"
        self.assertEqual(ws.build(data).made, 1)
        self.assertEqual(ws.build(data).made, 0)

    def test_a_line_spoken_by_the_fallback_voice_is_made_again_by_the_next_build(self):
        ws = Workspace(self.addCleanup)
        fixture_catalog.write(ws.content, None, None, None)

        class FestivalFailsOnApple(SpeechSynth):
            def speak_all(self, lines):
                super().speak_all(lines)
                self.fallbacks += [line[2] for line in lines if "(voice/topics/Fruits/apple)" in line[2]]

        def build(synth=None):
            b = ContentBuild(ws.content, ws.assets, ws.root / "cache", 4, SoundContract(fixture_catalog.sounds()),
                             fake_voices=True, pictures=False, log=lambda _: None)
            b.synth = synth or b.synth
            b.run()
            return b

        first = build(FestivalFailsOnApple(fake=True))
        self.assertEqual(len(first.synth.fallbacks), 1, first.synth.fallbacks)
        self.assertTrue((ws.assets / "audio/voice/topics/Fruits/apple.ogg").is_file(), "the stand-in is installed")
        self.assertEqual(build().made, 1, "only the stand-in is made again")
        self.assertEqual(build().made, 0)

    def test_removed_card_leaves_no_clip_behind(self):
        ws = Workspace(self.addCleanup)
        ws.build()
        data = fixture_catalog.catalog()
        data["topics/Fruits.json"]["cards"].pop()
        ws.build(data)
        self.assertFalse((ws.assets / "audio/voice/topics/Fruits/ice-cream.ogg").exists())
        self.assertNotIn("voice/topics/Fruits/ice-cream", ws.json("manifest.json")["clips"])


if __name__ == "__main__":
    unittest.main()
