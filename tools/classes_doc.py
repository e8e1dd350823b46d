#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The reference of the component classes, build/docs/classes.md, is what `pipit --list-classes` prints.

Usage: classes_doc.py --app build/pipit --out build/docs/classes.md           writes it (the build does)
       classes_doc.py --app build/pipit --check build/docs/classes.md
                                fails unless the file the build wrote is what this binary prints now, so a
                                build rule that stopped rewriting it after a class changed is caught
The reference is made by the build only: a new class needs no file copied by hand.
"""

import argparse
import difflib
import subprocess
import sys
from pathlib import Path

SHOWN_DIFF_LINES = 40


def listing(app):
    """What the binary prints, or None (the reason on stderr). It reads no content; the folders are named only so
    that it looks for none."""
    here = str(Path(app).resolve().parent)
    done = subprocess.run([app, "--list-classes", "--content", here, "--assets", here], capture_output=True, text=True)
    if done.returncode != 0:
        print(f"{app} --list-classes failed ({done.returncode}): {done.stderr.strip()}", file=sys.stderr)
        return None
    return done.stdout


def write(app, out):
    made = listing(app)
    if made is None:
        return 1
    out.parent.mkdir(parents=True, exist_ok=True)
    out.write_text(made)
    return 0


def check(app, written):
    made = listing(app)
    if made is None:
        return 1
    kept = written.read_text() if written.is_file() else ""
    if kept == made:
        return 0
    diff = list(difflib.unified_diff(kept.splitlines(), made.splitlines(), str(written), f"{app} --list-classes",
                                     lineterm=""))
    print(f"{written} is not what `{app} --list-classes` prints now: the build did not rewrite it", file=sys.stderr)
    for line in diff[:SHOWN_DIFF_LINES]:
        print(line, file=sys.stderr)
    if len(diff) > SHOWN_DIFF_LINES:
        print(f"... and {len(diff) - SHOWN_DIFF_LINES} more lines of difference", file=sys.stderr)
    return 1


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--app", required=True, help="the pipit binary whose listing it is")
    mode = parser.add_mutually_exclusive_group(required=True)
    mode.add_argument("--out", type=Path, help="where to write the listing")
    mode.add_argument("--check", type=Path, help="the listing the build wrote, to compare with the binary's")
    args = parser.parse_args(argv)
    return write(args.app, args.out) if args.out else check(args.app, args.check)


if __name__ == "__main__":
    sys.exit(main())
