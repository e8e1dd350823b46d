#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Gathers the licence of every third-party work the app ships or is made from, for share/doc/pipit/licences.

Usage: third_party_notices.py --emoji-dir DIR --out DIR [--doc-root /usr/share/doc]

The fonts' and the voice's licences are their Debian packages' copyright files, copied as installed; the emoji
art's package carries no licence file, so its notice is written from the package's own record of its author and
licence, with the MIT permission notice that licence asks to go with every copy.
"""

import argparse
import json
import shutil
import sys
from pathlib import Path

# Debian packages whose work is in what the app shows or says: the letters and interface text, and every spoken
# line (festival speaks them with the slt HTS voice; flite's rendering of the same speaker for a few words).
PACKAGES = ("fonts-sil-andika", "fonts-comfortaa", "festival", "festvox-us-slt-hts", "flite")

MIT_PERMISSION = """\
Permission is hereby granted, free of charge, to any person obtaining a copy
of this software and associated documentation files (the "Software"), to deal
in the Software without restriction, including without limitation the rights
to use, copy, modify, merge, publish, distribute, sublicense, and/or sell
copies of the Software, and to permit persons to whom the Software is
furnished to do so, subject to the following conditions:

The above copyright notice and this permission notice shall be included in all
copies or substantial portions of the Software.

THE SOFTWARE IS PROVIDED "AS IS", WITHOUT WARRANTY OF ANY KIND, EXPRESS OR
IMPLIED, INCLUDING BUT NOT LIMITED TO THE WARRANTIES OF MERCHANTABILITY,
FITNESS FOR A PARTICULAR PURPOSE AND NONINFRINGEMENT. IN NO EVENT SHALL THE
AUTHORS OR COPYRIGHT HOLDERS BE LIABLE FOR ANY CLAIM, DAMAGES OR OTHER
LIABILITY, WHETHER IN AN ACTION OF CONTRACT, TORT OR OTHERWISE, ARISING FROM,
OUT OF OR IN CONNECTION WITH THE SOFTWARE OR THE USE OR OTHER DEALINGS IN THE
SOFTWARE.
"""


class NoticeError(Exception):
    pass


def emoji_notice(emoji_dir):
    """The emoji art's notice, from its package.json and info.json."""
    emoji_dir = Path(emoji_dir)
    try:
        package = json.loads((emoji_dir / "package.json").read_text(encoding="utf-8"))
        info = json.loads((emoji_dir / "info.json").read_text(encoding="utf-8"))
    except (OSError, ValueError) as error:
        raise NoticeError(f"the emoji package in {emoji_dir} cannot be read: {error}") from None
    licence = info.get("license", {}).get("spdx")
    author = info.get("author", {}).get("name")
    if licence != "MIT" or not author:
        raise NoticeError(f"{emoji_dir / 'info.json'}: expected the MIT licence and an author, found "
                          f"{licence!r} by {author!r}; the notice must be written anew for it")
    return (f"{info.get('name', 'Fluent Emoji Flat')}: every emoji picture of Pipit, drawn from the npm package\n"
            f"{package.get('name')} {package.get('version')} ({info['author'].get('url', '')}).\n"
            f"Licence: MIT ({info['license'].get('url', '')})\n\n"
            f"Copyright (c) {author}\n\n{MIT_PERMISSION}")


def gather(emoji_dir, out, doc_root):
    out = Path(out)
    missing = [name for name in PACKAGES if not (Path(doc_root) / name / "copyright").is_file()]
    if missing:
        raise NoticeError("no copyright file for " + ", ".join(missing) + f" under {doc_root}; install the Debian "
                          "package" + ("s" if len(missing) > 1 else "") + " " + " ".join(missing))
    notice = emoji_notice(emoji_dir)
    if out.exists():
        shutil.rmtree(out)
    out.mkdir(parents=True)
    (out / "fluent-emoji-flat.txt").write_text(notice, encoding="utf-8")
    for name in PACKAGES:
        shutil.copyfile(Path(doc_root) / name / "copyright", out / f"{name}.copyright")
    return sorted(p.name for p in out.iterdir())


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--emoji-dir", required=True, help="the folder of the emoji art's npm package")
    parser.add_argument("--out", required=True, help="the folder to write the licences into (made afresh)")
    parser.add_argument("--doc-root", default="/usr/share/doc", help="where Debian keeps each package's copyright")
    args = parser.parse_args(argv)
    try:
        gather(args.emoji_dir, args.out, args.doc_root)
    except NoticeError as error:
        print(f"third_party_notices: {error}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
