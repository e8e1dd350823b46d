#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Builds every asset of the app from content/: pictures, voices, songs, effects, fonts, bank prefabs, manifest.

Usage: build.py --content content --out build/assets (--app build/pipit | --sounds FILE) [--cache DIR] [--jobs N]
                [--fake-voices] [--no-pictures] [--emoji-dir DIR]
The sounds the app plays come from `pipit --list-sounds` (--app), or from a file it printed (--sounds).
"""

import argparse
import os
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

from pipit_content.build_error import BuildError  # noqa: E402
from pipit_content.content_build import ContentBuild  # noqa: E402
from pipit_content.sound_contract import SoundContract  # noqa: E402


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--content", required=True, help="the content directory (holds catalog/, scenes/, prefabs/)")
    parser.add_argument("--out", required=True, help="the assets directory to write")
    contract = parser.add_mutually_exclusive_group(required=True)
    contract.add_argument("--app", help="the pipit binary, whose --list-sounds says what the app plays")
    contract.add_argument("--sounds", help="a file of what `pipit --list-sounds` printed")
    parser.add_argument("--cache", help="where finished clips are kept between builds (default: OUT/../content-cache)")
    parser.add_argument("--jobs", type=int, default=len(os.sched_getaffinity(0)),
                        help="parallel jobs (default: the cores this process may use)")
    parser.add_argument("--fake-voices", action="store_true", help="short tones instead of speech, for tests")
    parser.add_argument("--no-pictures", action="store_true", help="skip the picture step (uses OUT/pictures.json if there)")
    parser.add_argument("--emoji-dir", help="the folder of the emoji art's npm package, fetched beforehand "
                                            "(default: npm ci into the cache)")
    args = parser.parse_args(argv)
    out = Path(args.out)
    cache = Path(args.cache) if args.cache else out.resolve().parent / "content-cache"
    try:
        sounds = SoundContract.from_app(args.app) if args.app else SoundContract.from_file(Path(args.sounds))
        ContentBuild(args.content, out, cache, args.jobs, sounds, fake_voices=args.fake_voices,
                     pictures=not args.no_pictures, emoji_dir=args.emoji_dir).run()
    except BuildError as e:
        print(f"content build failed:\n{e}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
