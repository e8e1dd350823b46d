"""Builds the generated prefabs of the three sound banks and the music player from the catalog's records."""

from .sound_effects import SILENCE

BANKS = {
    "universal": ("UniversalAudioBank", "UniversalAudioManager", "sounds"),
    "alphabet": ("AlphabetAudioBank", "AlphabetAudioManager", "sounds"),
    "numbers": ("NumbersAudioBank", "NumbersAudioManager", "sounds"),
    "music": ("MusicPlayer", "UniversalMusicManager", "songs"),
}
CLICK_VOLUME = 0.7
COVER_TAP_VOLUME = 0.5


def record(name, clip, volume=1.0, loop=False):
    return {"name": name, "clip": clip, "volume": volume, "pitch": 1, "loop": loop}


class BankBuilder:
    def __init__(self, catalog, songs, contract):
        """`songs`: {song name: {"clip", "volume", "loop"}} for the songs that were rendered; `contract`: the
        SoundContract, which says which bank plays each song and where a bank's records are read by index."""
        self.catalog = catalog
        self.songs = songs
        self.contract = contract

    def _song(self, name):
        song = self.songs[name]
        return record(name, song["clip"], song["volume"], song["loop"])

    def records(self, bank):
        songs = [name for name in self.songs if bank in self.contract.song_banks(name)]
        if bank == "music":
            return [self._song(name) for name in songs]
        sounds = [record(name, clip, CLICK_VOLUME if clip == "sfx/click" else 1.0) for name, clip in self.catalog.banks[bank]]
        if bank == "universal":
            sounds = [record("Click", "sfx/click", CLICK_VOLUME), record("CoverTap", "sfx/tap", COVER_TAP_VOLUME)] + sounds
        return self._with_songs(sounds, [self._song(name) for name in songs], self.contract.positions(bank))

    @staticmethod
    def _with_songs(sounds, songs, positions):
        """A song read by index goes to its index, after the other records in catalog order (silent place holders
        fill the gap if there are too few records); any other song of the bank goes last."""
        placed = {name: index for index, name in positions.items()}
        out = list(sounds)
        for song in sorted((s for s in songs if s["name"] in placed), key=lambda s: placed[s["name"]]):
            index = placed[song["name"]]
            out = (out[:index] + [record(f"Unused{i}", SILENCE, 0.0) for i in range(len(out), index)] + [song]
                   + out[index:])
        return out + [s for s in songs if s["name"] not in placed]

    def prefabs(self):
        """{prefab name: OBJECT}."""
        out = {}
        for bank, (prefab, cls, field) in BANKS.items():
            component = {"class": cls, field: self.records(bank)}
            if bank == "music":
                component["isPaused"] = False
            out[prefab] = {"name": cls, "components": [component]}
        return out
