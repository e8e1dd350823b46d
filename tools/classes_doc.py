#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""docs/classes.md, the reference of the component classes, is what `pipit --list-classes` prints.

Usage: classes_doc.py --app build/pipit --out build/docs/classes.md      writes it (the build does)
       classes_doc.py --check docs/classes.md --out build/docs/classes.md
                                fails unless the committed file is the one the build wrote, showing how
                                they differ and the command that brings it up to date
"""

import argparse
import difflib
import subprocess
import sys
from pathlib import Path

SHOWN_DIFF_LINES = 40


def write(app, out):
    # The listing reads no content; the folders are named only so that the binary looks for none.
    here = str(Path(app).resolve().parent)
    done = subprocess.run([app, "--list-classes", "--content", here, "--assets", here], capture_output=True, text=True)
    if done.returncode != 0:
        print(f"{app} --list-classes failed ({done.returncode}): {done.stderr.strip()}", file=sys.stderr)
        return 1
    out.parent.mkdir(parents=True, exist_ok=True)
    out.write_text(done.stdout)
    return 0


def check(committed, out):
    made = out.read_text()
    kept = committed.read_text() if committed.is_file() else ""
    if kept == made:
        return 0
    diff = list(difflib.unified_diff(kept.splitlines(), made.splitlines(), str(committed), "pipit --list-classes",
                                     lineterm=""))
    print(f"{committed} is not what `pipit --list-classes` prints now:", file=sys.stderr)
    for line in diff[:SHOWN_DIFF_LINES]:
        print(line, file=sys.stderr)
    if len(diff) > SHOWN_DIFF_LINES:
        print(f"... and {len(diff) - SHOWN_DIFF_LINES} more lines of difference", file=sys.stderr)
    print(f"Bring it up to date (after building) with:\n  cp {out} {committed}", file=sys.stderr)
    return 1


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True, type=Path, help="the listing the build writes")
    mode = parser.add_mutually_exclusive_group(required=True)
    mode.add_argument("--app", help="the pipit binary whose listing to write")
    mode.add_argument("--check", type=Path, help="the committed reference to compare with the listing")
    args = parser.parse_args(argv)
    return write(args.app, args.out) if args.app else check(args.check, args.out)


if __name__ == "__main__":
    sys.exit(main())
