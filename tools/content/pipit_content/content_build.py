# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs the whole content build: pictures (their own step), voices, songs, effects, fonts, the generated
prefabs, the manifest, the report, and the validation against the app's sound list that fails the build on a
problem."""

import json
import os
import subprocess
import sys
import tempfile
import time
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

from .bank_builder import BankBuilder
from . import key_rows
from .build_cache import BuildCache
from .build_error import BuildError
from .catalog import Catalog
from .clip_finisher import ClipFinisher, RATE
from .clip_plan import ClipPlan
from .content_validator import ContentValidator
from .font_installer import FontInstaller
from .ogg_info import OggInfo
from .song_renderer import SongRenderer
from .sound_effects import SoundEffects
from .speech_synth import SpeechSynth

HERE = Path(__file__).resolve().parent
PICTURE_STEP = HERE.parent / "pictures" / "build_pictures.py"
VOICE_BATCH = 12  # lines one festival process speaks: enough to spread its start-up, few enough to share the work


def scripts(*names):
    return BuildCache.file_hash(*(HERE / f"{name}.py" for name in names))


class ContentBuild:
    def __init__(self, content, out, cache, jobs, contract, fake_voices=False, pictures=True, log=print, emoji_dir=None):
        """`contract`: the SoundContract the app's classes declare (SoundContract.from_app); `emoji_dir`: the emoji
        package fetched beforehand, else the picture step fetches it with npm."""
        self.content = Path(content).resolve()
        self.contract = contract
        self.out = Path(out).resolve()
        self.cache = BuildCache(Path(cache).resolve() / "audio")
        self.picture_cache = Path(cache).resolve() / "pictures"
        self.jobs = max(1, jobs)
        self.pictures = pictures
        self.emoji_dir = Path(emoji_dir).resolve() if emoji_dir else None
        self.synth = SpeechSynth(fake=fake_voices)
        self.finisher = ClipFinisher()
        self.log = log
        self.made = 0     # clips made by this run (a line said in two places is made once)
        self.reused = 0   # clips taken from the cache
        self.warnings = []

    # -- the steps -------------------------------------------------------------------------------

    def run(self):
        started = time.monotonic()
        self.out.mkdir(parents=True, exist_ok=True)
        picture_step = self._start_pictures()
        try:
            catalog = Catalog(self.content, self.contract)
            songs = self._songs()
            plans = self._plan(catalog, songs)
            self._make(plans)
            lengths = self._install(plans)
        except BaseException:
            if picture_step is not None:  # the pictures run beside the sound: stop them with the build
                picture_step.terminate()
                picture_step.wait()
            raise
        pictures = self._with_sound_pictures(self._finish_pictures(picture_step), catalog)
        manifest = {
            "pictures": pictures,
            "clips": {p.clip: {"file": p.file, "length": round(lengths[p.clip], 3)} for p in plans},
            "fonts": FontInstaller.install(self.out),
        }
        song_records = {name: {"clip": f"music/{name}", "volume": song.get("volume", 1.0), "loop": bool(song.get("loop"))}
                        for name, song in songs.items()}
        prefabs = BankBuilder(catalog, song_records, self.contract).prefabs()
        self._write_json(self.out / "manifest.json", manifest)
        for name, obj in prefabs.items():
            self._write_json(self.out / "prefabs" / f"{name}.json", obj)

        validator = ContentValidator(manifest, prefabs, self.contract)
        validator.check_generated_banks()
        intros = validator.check_intros(catalog.lines, lengths)
        validator.check_paces(catalog, lengths)
        validator.check_catalog_pictures(catalog.pictures)
        validator.check_content_files(self.content)
        self.warnings = validator.warnings
        unclaimed = self._unclaimed(catalog)
        self._report(plans, lengths, intros, manifest, validator, unclaimed)
        self._summary(plans, manifest, songs, intros, time.monotonic() - started)
        if unclaimed:
            self.log(f"content: {sum(len(n) for n in unclaimed.values())} sounds of the catalog are declared by no "
                     f"registered class yet (see the report)")
        if validator.errors:
            raise BuildError("\n".join(validator.errors))

    def _start_pictures(self):
        if not self.pictures or not PICTURE_STEP.is_file():
            return None
        cmd = [sys.executable, str(PICTURE_STEP), "--content", str(self.content), "--out", str(self.out),
               "--cache", str(self.picture_cache), "--jobs", str(self.jobs)]
        if self.emoji_dir:
            cmd += ["--emoji-dir", str(self.emoji_dir)]
        return subprocess.Popen(cmd)

    def _finish_pictures(self, step):
        if step is not None and step.wait() != 0:
            raise BuildError(f"the picture step ({PICTURE_STEP.name}) failed with exit code {step.returncode}")
        listing = self.out / "pictures.json"
        if not listing.is_file():
            return {}
        data = json.loads(listing.read_text(encoding="utf-8"))
        return data.get("pictures", data)

    @staticmethod
    def _with_sound_pictures(pictures, catalog):
        """Each catalog sound with a picture also names it "cards/<bank>/<sound>" ("cards/alphabet/describerA0"),
        so a screen that shows the picture of a sound it says lists pictures by sound name, and the picture and
        the voice come from the same catalog entry."""
        out = dict(pictures)
        for bank, name, picture in catalog.sound_pictures:
            if picture in pictures:
                out[f"cards/{bank}/{name}"] = pictures[picture]
        return out

    def _songs(self):
        folder = self.content / "catalog" / "songs"
        songs = {}
        for path in sorted(folder.glob("*.json")) if folder.is_dir() else []:
            song = SongRenderer.load(path)
            if song["name"] != path.stem:
                raise BuildError(f"catalog/songs/{path.name}: field 'name' is '{song['name']}', not the file's name")
            songs[song["name"]] = song
        return songs

    def _plan(self, catalog, songs):
        voice_id = self.synth.identity()
        finish_id = self.finisher.identity()
        voice_code = scripts("speech_synth", "clip_finisher", "spike_limiter", "tool_runner")
        song_code = scripts("song_renderer", "pitch_estimator", "speech_synth", "clip_finisher", "spike_limiter",
                            "tool_runner")
        effect_code = scripts("sound_effects", "clip_finisher", "spike_limiter", "tool_runner")
        plans = [ClipPlan(line.clip, BuildCache.key("voice", line.text, line.rate, line.engine, voice_id, finish_id,
                                                    voice_code),
                          "voice", text=line.text, origin=line.origin, rate=line.rate, engine=line.engine)
                 for line in catalog.lines]
        renderer = SongRenderer(self.synth, self.finisher)
        for name, song in songs.items():
            renderer.parse(song, f"catalog/songs/{name}.json")  # a bad note list fails before any work starts
            plans.append(ClipPlan(f"music/{name}", BuildCache.key("song", json.dumps(song, sort_keys=True), voice_id,
                                                                  finish_id, song_code),
                                  "song", origin=f"catalog/songs/{name}.json",
                                  make=lambda target, s=song, n=name: renderer.render(s, target, f"catalog/songs/{n}.json")))
        for clip in SoundEffects.clips():
            plans.append(ClipPlan(clip, BuildCache.key("effect", clip, SoundEffects.recipe(clip), RATE, finish_id, effect_code),
                                  "effect", origin=clip,
                                  make=lambda target, c=clip: SoundEffects.make(c, self.finisher, target, RATE)))
        return plans

    def _make(self, plans):
        todo = [p for p in plans if not self.cache.has(p.key)]
        self.made = len({p.key for p in todo})
        self.reused = len(plans) - len(todo)
        voices = list({p.key: p for p in todo if p.kind == "voice"}.values())  # the same line twice is made once
        batches = [voices[i:i + VOICE_BATCH] for i in range(0, len(voices), VOICE_BATCH)]
        others = [p for p in todo if p.kind != "voice"]
        with ThreadPoolExecutor(self.jobs) as pool:
            # The songs are the longest single tasks: start them first.
            futures = [pool.submit(self._make_one, p) for p in others]
            futures += [pool.submit(self._make_voices, b) for b in batches]
            for future in futures:
                future.result()

    def _make_one(self, plan):
        with tempfile.TemporaryDirectory(dir=self.cache.root) as tmp:
            target = Path(tmp) / "clip.ogg"
            plan.make(target)
            self.cache.store(plan.key, target)

    def _make_voices(self, batch):
        with tempfile.TemporaryDirectory(dir=self.cache.root) as tmp:
            tmp = Path(tmp)
            raw = [(p.text, tmp / f"{i}.wav", f"{p.origin} ({p.clip})", p.rate, p.engine) for i, p in enumerate(batch)]
            self.synth.speak_all(raw)
            fallbacks = set(self.synth.fallbacks)
            for plan, (_, wav, what, _, _) in zip(batch, raw):
                target = wav.with_suffix(".ogg")
                self.finisher.finish(wav, target, what)
                # A line festival failed on (a killed process, say) is kept only until the next build.
                self.cache.store(plan.key, target, stand_in=what in fallbacks)

    def _install(self, plans):
        """Links each clip from the cache into the assets, drops clips no longer built, measures every file."""
        audio = self.out / "audio"
        wanted = {(self.out / p.file) for p in plans}
        for plan in plans:
            target = self.out / plan.file
            source = self.cache.path(plan.key)
            if target.exists() and os.path.samefile(target, source):
                continue
            target.parent.mkdir(parents=True, exist_ok=True)
            tmp = target.with_suffix(".tmp")
            try:
                os.link(source, tmp)
            except OSError:  # the cache is on another file system
                tmp.write_bytes(source.read_bytes())
            os.replace(tmp, target)
        if audio.is_dir():
            for old in audio.rglob("*.ogg"):
                if old not in wanted:
                    old.unlink()
        with ThreadPoolExecutor(self.jobs) as pool:
            return dict(zip((p.clip for p in plans), pool.map(lambda p: OggInfo.length(self.out / p.file), plans)))

    # -- outputs ---------------------------------------------------------------------------------

    @staticmethod
    def _write_json(path, data):
        path.parent.mkdir(parents=True, exist_ok=True)
        text = json.dumps(data, indent=1, sort_keys=False, ensure_ascii=False) + "\n"
        if not path.is_file() or path.read_text(encoding="utf-8") != text:
            path.write_text(text, encoding="utf-8")

    def _size(self, manifest):
        return sum((self.out / entry["file"]).stat().st_size
                   for kind in ("pictures", "clips", "fonts") for entry in manifest[kind].values()
                   if (self.out / entry["file"]).is_file())

    def _unclaimed(self, catalog):
        """{bank: [names]} of the catalog's sounds that no registered class declares (built all the same). The menu
        buttons' names are played by the bindings the menu scenes are generated with, the screens' intros by their frames."""
        by_argument = self._named_by_arguments(catalog)
        out = {}
        for bank, records in catalog.banks.items():
            names = [name for name, _ in records if not self.contract.declares(bank, name)
                     and not (bank == "universal" and name in catalog.spoken_by_buttons)
                     and name not in catalog.screens.covers(bank) and name not in by_argument[bank]]
            if names:
                out[bank] = names
        return out

    def _named_by_arguments(self, catalog):
        """{bank: names} the authored scenes and prefabs play through a button's text argument (an operation whose
        text names a sound, "AnimalSounds" with "Dog"), and the cards of the activities that carry their own
        screen, whose generated scenes do the same."""
        operations = self.contract.sound_operations()
        out = {bank: set() for bank in catalog.banks}
        for button in catalog.tree.screens():
            out[button.frame].update(button.card_name(k) for k in range(1, len(button.cards) + 1))

        def walk(node):
            if isinstance(node, dict):
                bank = operations.get(node.get("operation"))
                if bank in out and isinstance(node.get("text"), str):
                    out[bank].add(node["text"])
                for value in node.values():
                    walk(value)
            elif isinstance(node, list):
                for value in node:
                    walk(value)

        for folder in ("scenes", "prefabs", key_rows.FOLDER):
            for path in sorted((self.content / folder).glob("*.json")):
                try:
                    data = json.loads(path.read_text(encoding="utf-8"))
                    walk(key_rows.expand(data, path.name) if folder == key_rows.FOLDER else data)
                except (ValueError, BuildError):
                    pass  # the validator and the app's --check-content name a broken scene
        return out

    def _report(self, plans, lengths, intros, manifest, validator, unclaimed):
        lines = ["Pipit content report", ""]
        if validator.errors:
            lines += ["PROBLEMS", *(f"  {e}" for e in validator.errors), ""]
        if validator.warnings:
            lines += ["WARNINGS", *(f"  {w}" for w in validator.warnings), ""]
        for warning in validator.warnings:
            self.log(f"content: warning: {warning}")
        lines += ["Intros against the time they must fit in (length / limit): the time their cover stays up,",
                  "or the catalog's fitWithin when that is shorter:"]
        for clip, length, cover in sorted(intros, key=lambda i: i[1] - i[2], reverse=True):
            lines.append(f"  {clip:<52} {length:6.2f} s / {cover:4.1f} s{'  TOO LONG' if length > cover else ''}")
        if unclaimed:
            lines += ["", "Sounds of the catalog that no registered class declares yet (built, not checked against a screen):"]
            lines += [f"  {bank}: {' '.join(names)}" for bank, names in unclaimed.items()]
        lines += ["", f"Clips ({len(plans)}), length in seconds:"]
        for plan in sorted(plans, key=lambda p: p.clip):
            lines.append(f"  {plan.clip:<60} {lengths[plan.clip]:7.3f}  {plan.text or ''}")
        lines += ["", f"Pictures: {len(manifest['pictures'])}", f"Fonts: {', '.join(manifest['fonts'])}",
                  f"Total size: {self._size(manifest) / 1e6:.1f} MB"]
        (self.out / "report.txt").write_text("\n".join(lines) + "\n", encoding="utf-8")

    def _summary(self, plans, manifest, songs, intros, seconds):
        total = sum(1 for p in plans if p.kind == "voice")
        self.log(f"content: {total} voice clips, {len(songs)} songs, {len(plans) - total - len(songs)} effects "
                 f"({self.made} made, {self.reused} from the cache), {len(manifest['pictures'])} pictures, "
                 f"{self._size(manifest) / 1e6:.1f} MB in {seconds:.1f} s")
        if intros:
            clip, length, cover = max(intros, key=lambda i: i[1])
            self.log(f"content: longest intro {clip}: {length:.2f} s, must fit in {cover:g} s")
            clip, length, cover = max(intros, key=lambda i: i[1] / i[2])
            self.log(f"content: tightest intro {clip}: {length:.2f} s, must fit in {cover:g} s")
        for what in self.synth.fallbacks:
            self.log(f"content: festival could not speak {what}; espeak-ng spoke it, and the next build tries again")
        self.log(f"content: report in {self.out / 'report.txt'}")
