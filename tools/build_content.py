#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The content steps, in the order they depend on each other: the content build (pictures, voices, songs, the
banks and the manifest, checked against what the app's classes play), then the scenes made from the catalog and
the manifest's clip lengths (topics, menus and the run-time tree, activities with their own cards, the scenes
with rows of number keys, the privacy page, the tracing screens, the grown-ups' corner and the break). The build and the tests both run this; a step that fails stops it with its code.

Usage: build_content.py --content content --out build/assets [--cache DIR] (--app build/pipit | --sounds FILE)
                        [--fake-voices] [--no-pictures] [--jobs N]
"""

import argparse
import subprocess
import sys
from pathlib import Path

TOOLS = Path(__file__).resolve().parent


def steps(args, passed):
    content = ["--content", args.content, "--out", args.out]
    return [
        [TOOLS / "content" / "build.py", *content, *passed],
        [TOOLS / "scenes" / "build_topic_scenes.py", *content],
        [TOOLS / "scenes" / "build_menu_scenes.py", *content],
        [TOOLS / "scenes" / "build_card_scenes.py", *content],
        [TOOLS / "scenes" / "build_key_scenes.py", *content],
        [TOOLS / "scenes" / "build_privacy_page.py", *content],
        [TOOLS / "scenes" / "build_tracing_scenes.py", "--out", args.out],
        [TOOLS / "scenes" / "build_grownups_scenes.py", *content],
    ]


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--content", required=True)
    parser.add_argument("--out", required=True)
    args, passed = parser.parse_known_args(argv)  # the rest is the content build's own
    for step in steps(args, passed):
        done = subprocess.run([sys.executable, *map(str, step)])
        if done.returncode != 0:
            print(f"content step {step[0].name} failed", file=sys.stderr)
            return done.returncode
    return 0


if __name__ == "__main__":
    sys.exit(main())
