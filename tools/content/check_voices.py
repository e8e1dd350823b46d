#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Scores how many isolated words of the built voices an offline recogniser hears right; fails below the floors.

Usage: check_voices.py --assets build/assets [--content content] [--jobs N] [--noisy] [--floor GROUP=SHARE ...]
Exit status: 0 when every group reaches its floor, 1 when one does not, 2 when the check cannot run.
"""

import argparse
import os
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))

from pipit_content.build_error import BuildError  # noqa: E402
from pipit_content.recognition_check import FLOORS, GROUPS, NOISY_FLOORS, NOISY_ROOM_DB, RecognitionCheck  # noqa: E402


def floor(text):
    group, _, share = text.partition("=")
    if group not in (*GROUPS, "total"):
        raise argparse.ArgumentTypeError(f"'{group}' is none of {', '.join((*GROUPS, 'total'))}")
    return group, float(share)


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--assets", required=True, help="the assets folder the content build wrote")
    parser.add_argument("--content", default=str(HERE.parents[1] / "content"))
    parser.add_argument("--jobs", type=int, default=min(2, len(os.sched_getaffinity(0))))
    parser.add_argument("--noisy", action="store_true",
                        help=f"listen in a noisy room: pink noise {NOISY_ROOM_DB} dB under each clip")
    parser.add_argument("--floor", type=floor, action="append", default=[],
                        help="GROUP=SHARE: fail when fewer than SHARE (0..1) of the group are heard right "
                             f"(default: {', '.join(f'{g}={v}' for g, v in FLOORS.items())}; with --noisy "
                             f"{', '.join(f'{g}={v}' for g, v in NOISY_FLOORS.items())})")
    args = parser.parse_args(argv)
    floors = NOISY_FLOORS if args.noisy else FLOORS
    try:
        check = RecognitionCheck(args.content, args.assets, noise_db=NOISY_ROOM_DB if args.noisy else None)
        results = check.run(args.jobs)
    except BuildError as e:
        print(f"check_voices: {e}", file=sys.stderr)
        return 2
    print(f"heard {'in a noisy room' if args.noisy else 'in quiet'}:")
    print(RecognitionCheck.report(results))
    failures = RecognitionCheck.failures(results, {**floors, **dict(args.floor)})
    for failure in failures:
        print(f"check_voices: {failure}", file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
