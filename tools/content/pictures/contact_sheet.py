#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Draws a contact sheet PNG of the catalog's pictures with their words, to review the art at a glance."""

import argparse
import base64
import json
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))
sys.path.insert(0, str(HERE.parent))  # tools/content

import rsvg  # noqa: E402
import svg  # noqa: E402
from pipit_content.picture_reference import picture_id  # noqa: E402

COLUMNS, CELL, THUMB, LABEL, HEADER = 12, 170, 150, 34, 56


def sections(content):
    """(title, [(word, picture id)]) for each topic, the alphabet objects, the menus and the counting cards."""
    catalog = Path(content) / "catalog"
    out = []
    for path in sorted((catalog / "topics").glob("*.json")):
        topic = json.loads(path.read_text(encoding="utf-8"))
        out.append((topic["scene"], [(c["word"], picture_id(c["picture"], path.name)) for c in topic["cards"]]))
    alphabet = json.loads((catalog / "alphabet.json").read_text(encoding="utf-8"))
    out.append(("Alphabet", [(f'{letter}: {o["word"]}', picture_id(o["picture"], "alphabet.json"))
                             for letter, entry in alphabet["letters"].items() for o in entry["objects"]]))
    menus = json.loads((catalog / "menus.json").read_text(encoding="utf-8"))
    for menu, entry in menus.items():
        out.append((menu, [(b["label"], picture_id(b["picture"], "menus.json")) for b in entry["buttons"]]))
    numbers = json.loads((catalog / "numbers.json").read_text(encoding="utf-8"))
    out.append(("Counting", [(d["line"], picture_id(d["picture"], "numbers.json"))
                             for d in numbers["describers"].values()]))
    return out


def sheet(groups, assets):
    body, y = "", 0
    for title, cards in groups:
        body += svg.text(12, y + 40, title, 30, fill="#333333", weight="bold", anchor="start")
        y += HEADER
        for i, (word, picture) in enumerate(cards):
            x, top = (i % COLUMNS) * CELL, y + (i // COLUMNS) * (CELL + LABEL)
            png = Path(assets) / "pictures" / f"{picture}.png"
            if not png.is_file():
                raise SystemExit(f"contact_sheet: {png} is missing; run build_pictures.py first")
            data = base64.b64encode(png.read_bytes()).decode("ascii")
            body += (f'<rect x="{x + 4}" y="{top}" width="{CELL - 8}" height="{CELL + LABEL - 8}" rx="12" fill="#ffffff"/>'
                     f'<image x="{x + (CELL - THUMB) / 2}" y="{top + 6}" width="{THUMB}" height="{THUMB}" '
                     f'href="data:image/png;base64,{data}"/>' +
                     svg.text(x + CELL / 2, top + CELL + 14, word if len(word) <= 22 else word[:21] + "…", 17, fill="#333333"))
        y += ((len(cards) + COLUMNS - 1) // COLUMNS) * (CELL + LABEL) + 8
    width = COLUMNS * CELL
    return svg.document(f'<rect width="{width}" height="{y}" fill="#e9eef3"/>' + body, width, y), width, y


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--assets", required=True, help="the assets folder build_pictures.py wrote")
    parser.add_argument("--out", required=True, help="the PNG to write")
    parser.add_argument("--content", default=str(HERE.parents[2] / "content"))
    parser.add_argument("--only", nargs="*", help="section titles to draw (default: all)")
    args = parser.parse_args(argv)
    groups = [g for g in sections(args.content) if not args.only or g[0] in args.only]
    text, width, height = sheet(groups, args.assets)
    rsvg.to_png(text, width, height, args.out)
    print(f"contact_sheet: {sum(len(c) for _, c in groups)} pictures in {len(groups)} sections -> {args.out}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
