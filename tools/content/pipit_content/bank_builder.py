"""Builds the generated prefabs of the three sound banks and the music player from the catalog's records."""

from .sound_contract import SoundContract
from .sound_effects import SILENCE

BANKS = {
    "universal": ("UniversalAudioBank", "UniversalAudioManager", "sounds"),
    "alphabet": ("AlphabetAudioBank", "AlphabetAudioManager", "sounds"),
    "numbers": ("NumbersAudioBank", "NumbersAudioManager", "sounds"),
    "music": ("MusicPlayer", "UniversalMusicManager", "songs"),
}
CLICK_VOLUME = 0.7


def record(name, clip, volume=1.0, loop=False):
    return {"name": name, "clip": clip, "volume": volume, "pitch": 1, "loop": loop}


class BankBuilder:
    def __init__(self, catalog, songs):
        """`songs`: {song name: {"clip", "volume", "loop"}} for the songs that were rendered."""
        self.catalog = catalog
        self.songs = songs

    def _sound(self, name, clip):
        if name in self.songs:
            song = self.songs[name]
            return record(name, song["clip"], song["volume"], song["loop"])
        return record(name, clip, CLICK_VOLUME if clip == "sfx/click" else 1.0)

    def records(self, bank):
        if bank == "music":
            return [self._sound(name, None) for name in self.songs if name == SoundContract.THEME_SONG]
        sounds = [self._sound(name, clip) for name, clip in self.catalog.banks[bank]]
        if bank == "universal":
            return [record("Click", "sfx/click", CLICK_VOLUME)] + sounds
        if bank == "alphabet":
            return self._song_at_its_place(sounds)
        return sounds

    @staticmethod
    def _song_at_its_place(sounds):
        """The code reaches the alphabet song by index: it goes to its index, after the other records
        in catalog order; silent place holders fill the gap if the catalog has too few records."""
        index = SoundContract.ALPHABET_SONG_INDEX
        song = [s for s in sounds if s["name"] == SoundContract.ALPHABET_SONG]
        others = [s for s in sounds if s["name"] != SoundContract.ALPHABET_SONG]
        gap = [record(f"Unused{i}", SILENCE, 0.0) for i in range(len(others), index)]
        return others[:index] + gap + song + others[index:]

    def prefabs(self):
        """{prefab name: OBJECT}."""
        out = {}
        for bank, (prefab, cls, field) in BANKS.items():
            component = {"class": cls, field: self.records(bank)}
            if bank == "music":
                component["isPaused"] = False
            out[prefab] = {"name": cls, "components": [component]}
        return out
