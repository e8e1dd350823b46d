"""Writes a small but complete catalog (every name the app plays, one short topic) for the content build tests, and
the sound list of a complete app (what `pipit --list-sounds` prints once every screen is registered)."""

import json
from pathlib import Path

LETTERS = [chr(c) for c in range(ord("A"), ord("Z") + 1)]
# Words that begin with their letter in the ways a real catalog's do: hyphenated, small, two words.
WORDS = {"X": ["X-ray", "xylophone", "Xmas tree"]}

SONG = {
    "name": "ThemeSong", "tempo": 240, "beatsPerBar": 4, "loop": True, "volume": 0.5,
    "tracks": [{"name": "tune", "instrument": "pluck", "notes": "C4:1 E4:1 G4:1 R:1 |"},
               {"name": "bass", "instrument": "bass", "gain": -6, "notes": "C2:4 |"}],
}
ALPHABET_SONG = {
    "name": "AlphabetSong", "tempo": 240, "beatsPerBar": 4, "loop": False, "volume": 1,
    "tracks": [{"name": "letters", "instrument": "voice", "notes": "C4:1:ay C4:1:B G4:2:C |"},
               {"name": "tune", "instrument": "bell", "gain": -6, "notes": "C5:1 C5:1 G5:2 |"}],
}


def catalog():
    """The catalog as data, for a test to change before writing it."""
    alphabet_intros = {name: {"line": "Hello.", "cover": cover} for name, cover in (
        ("AlphabetFlashcardsIntro", 6.5), ("AlphabetPicturesIntro", 9), ("AlphabetIntro", 2),
        ("AlphabetTracingIntro", 4), ("AlphabetQuizIntro", 9))}
    number_intros = {name: {"line": "Hello.", "cover": cover} for name, cover in (
        ("CountingIntro", 2.5), ("CountingWithFingersIntro", 4), ("NumbersIntro", 7), ("TypeIntro", 2),
        ("SequenceIntro", 2.5), ("TracingIntro", 3.5), ("NumbersTracingIntro", 3.5), ("Quiz1Intro", 5),
        ("Quiz2Intro", 2), ("Game1Intro", 3))}
    alphabet_lines = {f"RightAnswer{n}": "Well done!" for n in range(1, 7)}
    alphabet_lines.update({f"WrongAnswer{n}": "Try again." for n in range(1, 5)})
    number_lines = {f"FindTheNumber{n}": f"Find {n}." for n in range(1, 11)}
    number_lines.update({f"RightAnswer{n}": "Yes!" for n in range(1, 7)})
    number_lines.update({f"WrongAnswer{n}": "Oops." for n in range(1, 5)})
    number_lines.update({f"RightAnswer_NextQuestion{n}": "Great!" for n in range(1, 6)})
    return {
        "menus.json": {
            "MainMenu": {"title": "Pipit", "intro": "Hello there.", "background": [0.7, 0.9, 1, 1], "hint": True,
                         "buttons": [{"scene": "Fruits", "label": "Fruits", "picture": "emoji:red-apple", "frame": "topic"},
                                     {"scene": "Animals_SubMenu", "label": "Animals", "picture": "composed:menu-animals"}]},
            "Animals_SubMenu": {"title": "Animals", "intro": "Animals!", "background": [0.8, 1, 0.9, 1], "hint": False,
                                "buttons": [{"scene": "Counting", "label": "Counting", "line": "Let's count",
                                             "picture": "emoji:cow-face", "frame": "numbers"}]}},
        "topics/Fruits.json": {"scene": "Fruits", "title": "Fruits", "intro": "Fruits!", "introCover": 3,
                               "cards": [{"word": "Apple", "picture": "emoji:red-apple", "comment": "Crunchy."},
                                         {"word": "Ice cream", "picture": "emoji:ice-cream", "comment": "Cold."}]},
        "alphabet.json": {"letters": {L: {"line": L, "objects": [
                              {"word": WORDS.get(L, [f"{L}{v}"] * 3)[v], "picture": f"emoji:thing-{L}{v}",
                               "line": f"{L} is for thing {v}."}
                              for v in range(3)]} for L in LETTERS},
                          "intros": alphabet_intros, "lines": alphabet_lines},
        "numbers.json": {"numbers": {str(n): str(n) for n in range(0, 21)},
                         "intros": number_intros, "lines": number_lines,
                         "describers": {f"describer{n}": {"line": f"{n} ducks", "picture": f"composed:count-{n}"}
                                        for n in range(1, 21)},
                         "animals": {"Cow": {"line": "Moo!", "picture": "emoji:cow-face"}},
                         "effects": {"blink": "a bright sound as a balloon floats away"}},
        "songs/ThemeSong.json": SONG,
        "songs/AlphabetSong.json": ALPHABET_SONG,
    }


def use(names=(), intros=None, series=(), positions=(), **rest):
    """One class's sounds of one bank, as SoundUse::toJson writes them: "names" holds every required name."""
    out = dict(rest)
    every = list(names) + list(intros or {}) + [n for s in series for n in s["names"]] + [n for _, n in positions]
    if every:
        out["names"] = list(dict.fromkeys(every))
    if intros:
        out["intros"] = intros
    if series:
        out["series"] = list(series)
    if positions:
        out["positions"] = [list(p) for p in positions]
    return out


def numbered(prefix, first, last):
    return [f"{prefix}{n}" for n in range(first, last + 1)]


def sounds():
    """{class: {bank class: use}} of an app whose every screen declares what it plays."""
    praise = numbered("RightAnswer", 1, 6) + numbered("WrongAnswer", 1, 4)
    return {
        "MenuUIMngr": {"UniversalAudioManager": use(["Click"], argumentOf=["ReadCategoryName"]),
                       "UniversalMusicManager": use(["ThemeSong"])},
        "UIMngr": {"UniversalAudioManager": use(["Click"])},
        "MusicOnOff": {"UniversalMusicManager": use(["ThemeSong"], optional=["Quiz1Song", "Game1Song"])},
        "AlphabetAudioManager": {"AlphabetAudioManager": use(
            positions=[(i + 1, letter) for i, letter in enumerate(LETTERS)] + [(120, "AlphabetSong")],
            minimumRecords=121)},
        "NumbersAudioManager": {"NumbersAudioManager": use(positions=[(n, str(n)) for n in range(1, 21)],
                                                           minimumRecords=21)},
        "UIManager_v2": {"AlphabetAudioManager": use(["Click"], intros={
            "AlphabetFlashcardsIntro": 6.5, "AlphabetPicturesIntro": 9, "AlphabetIntro": 2, "AlphabetTracingIntro": 5,
            "AlphabetQuizIntro": 9})},
        "AlphabetTracingUIMngr": {"AlphabetAudioManager": use(intros={"AlphabetTracingIntro": 4})},
        "LetterReader": {"AlphabetAudioManager": use(series=[{"names": LETTERS, "secondsApart": 1.0}])},
        "LetterSelect2": {"AlphabetAudioManager": use(
            series=[{"names": numbered(f"describer{letter}", 0, 2), "secondsApart": 1.5} for letter in LETTERS])},
        "AlphabetQuiz1Mngr": {"AlphabetAudioManager": use(praise)},
        "NumbersUIMngr": {"NumbersAudioManager": use(["Click"], argumentOf=["AnimalSounds"], intros={
            "CountingIntro": 2.5, "CountingWithFingersIntro": 4, "NumbersIntro": 7, "TypeIntro": 2,
            "SequenceIntro": 2.5, "TracingIntro": 3.5, "Quiz1Intro": 5, "Quiz2Intro": 2, "Game1Intro": 3})},
        "NumbersTracingUIMngr": {"NumbersAudioManager": use(intros={"NumbersTracingIntro": 3.5})},
        "NumberReader": {"NumbersAudioManager": use(["0"], series=[{"names": numbered("", 1, 20), "secondsApart": 2.0}])},
        "NumberSelect2": {"NumbersAudioManager": use(numbered("describer", 1, 20))},
        "NumbersQuiz1Mngr": {"NumbersAudioManager": use(numbered("FindTheNumber", 1, 10) + praise)},
        "NumbersGame1Mngr": {"NumbersAudioManager": use(["blink"] + numbered("RightAnswer_NextQuestion", 1, 5))},
    }


def write(content_dir, data=None, scenes=None, prefabs=None):
    """Writes `data` (default: catalog()) under content_dir/catalog, and scene or prefab files {name: json}."""
    content_dir = Path(content_dir)
    for rel, value in (data or catalog()).items():
        path = content_dir / "catalog" / rel
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(json.dumps(value), encoding="utf-8")
    for folder, files in (("scenes", scenes or {}), ("prefabs", prefabs or {})):
        (content_dir / folder).mkdir(parents=True, exist_ok=True)
        for name, value in files.items():
            (content_dir / folder / f"{name}.json").write_text(json.dumps(value), encoding="utf-8")
    return content_dir


def all_pictures(data=None):
    """Every picture id the catalog names, as the picture step would list them."""
    found = []

    def walk(node):
        if isinstance(node, dict):
            for key, value in node.items():
                found.append(value.replace(":", "/", 1)) if key == "picture" else walk(value)
        elif isinstance(node, list):
            for value in node:
                walk(value)
    walk(data or catalog())
    return {i: {"file": f"pictures/{i}.png", "width": 8, "height": 8} for i in found}
