#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the scenes of content/scenes-with-keys/: each as authored, with its rows of keys written out.

Usage: build_key_scenes.py --content content --out build/assets
Each <Scene>.json there is a scene whose keys are {"keyRows": {...}} entries, one a row (tools/content/pipit_content/
key_rows.py says their fields); it is written to <out>/scenes/<Scene>.json. Problems name the file, the object and
the field, and nothing is written when there is one.
"""

import argparse
import json
import sys
from pathlib import Path

from scene_files import replace_scenes

from pipit_content.build_error import BuildError  # noqa: E402
from pipit_content import key_rows  # noqa: E402

FOLDER = key_rows.FOLDER
WRITTEN = "key-scenes.json"  # in OUT: the scenes the last run wrote, so that one taken out goes too


def key_scenes(content):
    """[(scene name, scene data)] of the folder, in name order."""
    scenes = []
    folder = Path(content) / FOLDER
    for path in sorted(folder.glob("*.json")) if folder.is_dir() else []:
        where = f"{FOLDER}/{path.name}"
        try:
            data = json.loads(path.read_text(encoding="utf-8"))
        except json.JSONDecodeError as e:
            raise BuildError(f"{where}: not valid JSON: {e}")
        scenes.append((path.stem, key_rows.expand(data, where)))
    return scenes


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--content", required=True, help=f"the content directory (holds {FOLDER}/)")
    parser.add_argument("--out", required=True, help="the assets directory; scenes go to OUT/scenes/")
    args = parser.parse_args(argv)
    try:
        scenes = key_scenes(args.content)
    except BuildError as error:
        print(f"key scenes not written: {error}", file=sys.stderr)
        return 1
    replace_scenes(args.out, scenes, WRITTEN)
    print(f"{len(scenes)} key scenes written to {args.out}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
