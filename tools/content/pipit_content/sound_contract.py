"""The sound names the app's code plays by name or by position, and how long each intro's cover stays up.

These are fixed by the code, not by the catalog: the build checks the catalog against them.
"""

LETTERS = [chr(c) for c in range(ord("A"), ord("Z") + 1)]


class SoundContract:
    # Alphabet frame intros and the seconds their cover stays up. The tracing screen lifts its
    # cover after 4 s although the generic frame table says 5 s: the shorter one must hold.
    ALPHABET_INTRO_COVERS = {
        "AlphabetFlashcardsIntro": 6.5,
        "AlphabetPicturesIntro": 9.0,
        "AlphabetIntro": 2.0,
        "AlphabetTracingIntro": 4.0,
        "AlphabetQuizIntro": 9.0,
    }
    NUMBERS_INTRO_COVERS = {
        "CountingIntro": 2.5,
        "CountingWithFingersIntro": 4.0,
        "NumbersIntro": 7.0,
        "TypeIntro": 2.0,
        "SequenceIntro": 2.5,
        "TracingIntro": 3.5,
        "NumbersTracingIntro": 3.5,
        "Quiz1Intro": 5.0,
        "Quiz2Intro": 2.0,
        "Game1Intro": 3.0,
    }

    # Lines spoken one after another at a fixed pace: (clip id pattern, seconds to the next one, why).
    PACES = [
        (r"voice/alphabet/[A-Z]", 1.0, "the alphabet reader says one letter a second"),
        (r"voice/alphabet/describer[A-Z][0-2]", 1.5, "the picture cards and the quiz name pictures 1.5 s apart"),
        (r"voice/numbers/([1-9]|1[0-9]|20)", 2.0, "the number reader says one number every 2 s"),
    ]

    ALPHABET_SONG = "AlphabetSong"
    ALPHABET_SONG_INDEX = 120
    THEME_SONG = "ThemeSong"

    @staticmethod
    def family(prefix, first, last):
        return [f"{prefix}{n}" for n in range(first, last + 1)]

    def required(self, bank):
        """Names the code plays from `bank` ("universal", "alphabet", "numbers")."""
        if bank == "universal":
            return ["Click"]
        if bank == "alphabet":
            return (["Click"] + LETTERS + list(self.ALPHABET_INTRO_COVERS)
                    + [f"describer{letter}{variant}" for letter in LETTERS for variant in range(3)]
                    + self.family("RightAnswer", 1, 6) + self.family("WrongAnswer", 1, 4)
                    + [self.ALPHABET_SONG])
        if bank == "numbers":
            return (["Click", "blink"] + [str(n) for n in range(0, 21)] + list(self.NUMBERS_INTRO_COVERS)
                    + self.family("FindTheNumber", 1, 10) + self.family("RightAnswer", 1, 6)
                    + self.family("WrongAnswer", 1, 4) + self.family("RightAnswer_NextQuestion", 1, 5)
                    + self.family("describer", 1, 20))
        raise ValueError(f"unknown bank {bank}")

    def positions(self, bank):
        """Records the code reaches by index: {index: name}."""
        if bank == "alphabet":
            table = {i + 1: letter for i, letter in enumerate(LETTERS)}
            table[self.ALPHABET_SONG_INDEX] = self.ALPHABET_SONG
            return table
        if bank == "numbers":
            return {n: str(n) for n in range(1, 21)}
        return {}

    def minimum_records(self, bank):
        return {"alphabet": self.ALPHABET_SONG_INDEX + 1, "numbers": 21}.get(bank, 0)

    def intro_covers(self, bank):
        return {"alphabet": self.ALPHABET_INTRO_COVERS, "numbers": self.NUMBERS_INTRO_COVERS}.get(bank, {})
