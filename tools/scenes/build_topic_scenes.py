#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the 30 vocabulary topic scenes from the catalog: each a use of the TopicScreen prefab with its deck.

Usage: build_topic_scenes.py --content content --out build/assets [--assets DIR]
Reads content/catalog/topics/<Scene>.json and the clip lengths of the content build's manifest.json (in
--assets, by default the --out directory; the content build runs first) and writes <out>/scenes/<Scene>.json. Problems name the file, the card and the field, and
nothing is written when there is one.

A screen's shield lifts, and its first card is named, a short pause after its introduction ends: the
length of the built clip plus PAUSE, so the screen is never silent for long whatever the voice makes of
the line. The catalog's `introCover` is the longest the shield may stay up.
"""

import argparse
import json
import math
import sys
from pathlib import Path

from scene_files import SceneError, number_field, text_field, write_scenes

from pipit_content.catalog import slug  # noqa: E402  (the clip names the content build gave the voices)
from pipit_content.picture_reference import picture_id  # noqa: E402


PAUSE = 0.5  # seconds between the end of the introduction and the first card


def clip_lengths(out):
    """{clip id: seconds} of the built clips."""
    manifest = Path(out) / "manifest.json"
    try:
        clips = json.loads(manifest.read_text(encoding="utf-8"))["clips"]
        return {clip: float(entry["length"]) for clip, entry in clips.items()}
    except (OSError, ValueError, KeyError, TypeError) as error:
        raise SceneError(f"{manifest}: no clip lengths to fit the covers to ({error}); run the content build first") from error


def cover_time(length, longest):
    """The intro's length plus the pause, rounded up to a tenth of a second, and never past `longest`."""
    return min(longest, math.ceil(round((length + PAUSE) * 10, 6)) / 10)


def sound(name, clip):
    return {"name": name, "clip": clip, "volume": 1, "pitch": 1, "loop": False}


def topic_scene(path, lengths):
    where = f"catalog/topics/{path.name}"
    try:
        topic = json.loads(path.read_text(encoding="utf-8"))
    except json.JSONDecodeError as error:
        raise SceneError(f"{where}: not valid JSON: {error}") from error
    scene = text_field(topic, "scene", where)
    if scene != path.stem:
        raise SceneError(f"{where}: field 'scene' is '{scene}' but the file is named {path.name}")
    longest = number_field(topic, "introCover", where)
    cards = topic.get("cards")
    if not isinstance(cards, list) or not cards:
        raise SceneError(f"{where}: field 'cards' must list at least one card")
    voice = f"voice/topics/{scene}"
    if f"{voice}/intro" not in lengths:
        raise SceneError(f"{where}: the content build made no clip {voice}/intro")
    cover = cover_time(lengths[f"{voice}/intro"], longest)
    objects, comments = [], []
    for i, card in enumerate(cards):
        card_where = f"{where} cards[{i}]"
        word = text_field(card, "word", card_where)
        text_field(card, "comment", card_where)
        key = slug(word)
        picture = picture_id(text_field(card, "picture", card_where), f"{card_where}: field 'picture'", SceneError)
        objects.append({"name": word, "picture": picture,
                        "clip": f"{voice}/{key}", "volume": 1, "pitch": 1})
        # Named after its card, so the screen shows that this card has something more to say.
        comments.append(sound(word, f"{voice}/{key}-comment"))
    params = {
        "title": text_field(topic, "title", where),
        "intro": sound(f"{scene}Intro", f"{voice}/intro"),
        # The shield lifts when the introduction is over; the first card is named at that moment.
        "coverTime": cover,
        "firstReadTime": cover,
        "objects": objects,
        "comments": comments,
    }
    return scene, {"objects": [{"prefab": "TopicScreen", "params": params}]}


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--content", required=True, help="the content directory (holds catalog/topics/)")
    parser.add_argument("--out", required=True, help="the assets directory; scenes go to OUT/scenes/")
    parser.add_argument("--assets", help="where the content build wrote manifest.json (default: OUT)")
    args = parser.parse_args(argv)
    folder = Path(args.content) / "catalog" / "topics"
    files = sorted(folder.glob("*.json"))
    try:
        if not files:
            raise SceneError(f"{folder}: no topic files")
        lengths = clip_lengths(args.assets or args.out)
        scenes = [topic_scene(path, lengths) for path in files]
    except SceneError as error:
        print(f"topic scenes not written: {error}", file=sys.stderr)
        return 1
    write_scenes(args.out, scenes)
    print(f"{len(scenes)} topic scenes written to {Path(args.out) / 'scenes'}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
