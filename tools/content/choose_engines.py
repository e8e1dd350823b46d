#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Chooses the speech engine of every isolated word (letters, numbers, card words) by ear, and checks the
choice in a condition it was not made in.

Each word is spoken by every engine of the voice (festival first, the usual one; then flite, the same
speaker), at the catalog's rate, and finished as the build finishes it. The recogniser of check_voices.py
hears each rendering in quiet at its three levels; a word keeps the usual engine unless that one is misheard
and another is heard right. Then every rendering is heard again in the noisy room, which took no part in the
choice: the tallies of the usual engine everywhere and of the choice, in quiet and in noise, are printed.
--write sets "engine" in the catalog where the choice is not the usual one (and clears it where it is).

Usage: choose_engines.py [--content content] [--jobs N] [--write]
"""

import argparse
import json
import os
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))

from pipit_content.build_error import BuildError  # noqa: E402
from pipit_content.catalog import Catalog  # noqa: E402
from pipit_content.clip_finisher import ClipFinisher  # noqa: E402
from pipit_content.engine_choice import EngineChoice  # noqa: E402
from pipit_content.heard_word import HeardWord  # noqa: E402
from pipit_content.recognition_check import LISTENING_GAINS_DB, NOISY_ROOM_DB, NUMBER_WORDS, RecognitionCheck  # noqa: E402
from pipit_content.sound_contract import SoundContract  # noqa: E402
from pipit_content.speech_synth import ENGINES, SpeechSynth  # noqa: E402
from pipit_content.word_recogniser import WordRecogniser  # noqa: E402


def render(words, lines, folder, jobs):
    """{(engine, clip): finished clip} for every word and engine."""
    todo = [(engine, w, lines[w.clip]) for engine in ENGINES for w in words]
    batches = [todo[i::max(1, jobs)] for i in range(max(1, jobs))]

    def run(batch):
        raw = [(line.text, folder / f"{engine}-{w.clip.replace('/', '_')}.wav", f"{line.origin} ({engine})",
                line.rate, engine) for engine, w, line in batch]
        SpeechSynth().speak_all(raw)
        out = {}
        for (engine, w, _), (_, wav, what, _, _) in zip(batch, raw):
            target = wav.with_suffix(".ogg")
            ClipFinisher().finish(wav, target, what)
            out[(engine, w.clip)] = target
        return out

    made = {}
    with ThreadPoolExecutor(max(1, jobs)) as pool:
        for part in pool.map(run, [b for b in batches if b]):
            made.update(part)
    return made


def hear(words, clips, jobs, noise_db=None):
    """{engine: {clip: HeardWord}}."""
    recogniser = WordRecogniser()
    heard = recogniser.recognise({f"{engine}|{clip}": path for (engine, clip), path in clips.items()}, [w.word for w in words],
                                 LISTENING_GAINS_DB, jobs, noise_db)
    out = {engine: {} for engine in ENGINES}
    for w in words:
        for engine in ENGINES:
            texts = heard[f"{engine}|{w.clip}"]
            out[engine][w.clip] = HeardWord(w, texts, [recogniser.heard_right(w.word, t) for t in texts])
    return out


def tally_line(name, results):
    tally = RecognitionCheck.tally(results)
    return f"  {name:<24}" + "  ".join(f"{g} {r}/{t}" for g, (r, t) in tally.items())


def write(content, words, chosen):
    """Sets each word's engine in the catalog files, keeping their layout (two-space JSON)."""
    catalog = Path(content) / "catalog"

    def update(path, change):
        data = json.loads(path.read_text(encoding="utf-8"))
        change(data)
        path.write_text(json.dumps(data, indent=2, ensure_ascii=False) + "\n", encoding="utf-8")

    by_group = {g: {w.word: chosen[w.clip] for w in words if w.group == g} for g in ("letters", "numbers", "cards")}

    def letters(data):
        for letter, engine in by_group["letters"].items():
            data["letters"][letter] = EngineChoice.apply(data["letters"][letter], engine)

    def numbers(data):
        for word, engine in by_group["numbers"].items():
            key = str(NUMBER_WORDS.index(word))
            data["numbers"][key] = EngineChoice.apply(data["numbers"][key], engine)

    update(catalog / "alphabet.json", letters)
    update(catalog / "numbers.json", numbers)
    cards = {word.lower(): engine for word, engine in by_group["cards"].items()}
    for path in sorted((catalog / "topics").glob("*.json")):
        def topic(data):
            data["cards"] = [EngineChoice.apply(c, cards[c["word"].lower()]) if c["word"].lower() in cards else c
                             for c in data["cards"]]
        update(path, topic)


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--content", default=str(HERE.parents[1] / "content"))
    parser.add_argument("--jobs", type=int, default=len(os.sched_getaffinity(0)))
    parser.add_argument("--write", action="store_true", help="set the chosen engines in the catalog")
    args = parser.parse_args(argv)
    try:
        lines = {line.clip: line for line in Catalog(args.content, SoundContract({})).lines}
        with tempfile.TemporaryDirectory(prefix="pipit-engines-") as tmp:
            words = RecognitionCheck(args.content, tmp).words()
            clips = render(words, lines, Path(tmp), args.jobs)
            quiet = hear(words, clips, args.jobs)
            noisy = hear(words, clips, args.jobs, NOISY_ROOM_DB)
    except BuildError as e:
        print(f"choose_engines: {e}", file=sys.stderr)
        return 2
    chosen = {w.clip: EngineChoice.choose({e: quiet[e][w.clip] for e in ENGINES}) for w in words}
    usual = ENGINES[0]
    changed = [w for w in words if chosen[w.clip] != usual]
    print(f"{len(changed)} of {len(words)} words are heard better from another engine:")
    for w in changed:
        print(f"  {w.group:<8} {w.word!r:<16} {chosen[w.clip]}")
    for name, heard in (("in quiet (chosen by)", quiet), (f"noisy room ({NOISY_ROOM_DB} dB)", noisy)):
        print(f"{name}:")
        print(tally_line(f"all {usual}", [heard[usual][w.clip] for w in words]))
        print(tally_line("as chosen", [heard[chosen[w.clip]][w.clip] for w in words]))
        print(tally_line(f"changed words, {usual}", [heard[usual][w.clip] for w in changed]))
        print(tally_line("changed words, chosen", [heard[chosen[w.clip]][w.clip] for w in changed]))
    if args.write:
        write(args.content, words, chosen)
        print("catalog updated")
    return 0


if __name__ == "__main__":
    sys.exit(main())
