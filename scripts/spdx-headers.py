#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Puts the licence's SPDX line at the top of every source file git knows that lacks one.

Usage: scripts/spdx-headers.py [--check]
--check lists the files without the line and exits 1 if there are any, changing nothing.
"""

import argparse
import subprocess
import sys
from pathlib import Path

LINE = "SPDX-License-Identifier: GPL-3.0-or-later"
COMMENT = {".cpp": "//", ".h": "//", ".py": "#", ".sh": "#", ".cmake": "#", "CMakeLists.txt": "#"}
# Scripts run as commands, whose first line must stay the interpreter's.
SHEBANG = "#!"


def comment_of(path):
    return COMMENT.get(path.name) or COMMENT.get(path.suffix)


def needs_line(text):
    return LINE not in "\n".join(text.splitlines()[:3])


def with_line(text, comment):
    lines = text.splitlines(keepends=True)
    at = 1 if lines and lines[0].startswith(SHEBANG) else 0
    lines.insert(at, f"{comment} {LINE}\n")
    return "".join(lines)


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true")
    args = parser.parse_args(argv)
    root = Path(__file__).resolve().parent.parent
    files = subprocess.run(["git", "ls-files", "-z"], cwd=root, capture_output=True, check=True).stdout.split(b"\0")
    missing = []
    for name in files:
        path = root / name.decode()
        comment = comment_of(path)
        if not name or not comment or not path.is_file() or "/corpus/" in name.decode():
            continue
        text = path.read_text(encoding="utf-8")
        if needs_line(text):
            missing.append(path.relative_to(root))
            if not args.check:
                path.write_text(with_line(text, comment), encoding="utf-8")
    if args.check:
        for path in missing:
            print(f"spdx-headers: no licence line in {path}")
        return 1 if missing else 0
    print(f"spdx-headers: added the licence line to {len(missing)} files")
    return 0


if __name__ == "__main__":
    sys.exit(main())
