#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Draws a contact sheet PNG of the tracing templates with their strokes numbered in drawing order, each with a
start dot and an arrow of its direction, to review at a glance how every glyph is taught."""

import argparse
import math
import sys
from concurrent.futures import ProcessPoolExecutor
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))

import rsvg  # noqa: E402
import svg  # noqa: E402
from glyph_pictures import TRACED_GLYPHS, GlyphPictures  # noqa: E402
from stroke_table import StrokeTable  # noqa: E402

COLUMNS, CELL = 9, 256
COLOURS = ["#e6194b", "#3cb44b", "#4363d8", "#f58231", "#911eb4", "#008080"]


def cell(job):
    """The template's own drawing with its strokes over it, as an SVG group 512 square."""
    glyph, table = job
    pictures = GlyphPictures()
    body = pictures.tracing_(glyph).split(">", 1)[1].rsplit("</svg>", 1)[0]
    strokes = pictures.tracing_strokes(glyph, table)
    for n, stroke in enumerate(strokes):
        colour = COLOURS[n % len(COLOURS)]
        body += (f'<polyline points="{svg.points(stroke)}" fill="none" stroke="{colour}" stroke-width="7" '
                 f'stroke-linecap="round" stroke-linejoin="round" opacity="0.85"/>')
        body += arrow(stroke, colour)
    for n in reversed(range(len(strokes))):  # the first stroke's dot on top where two strokes start together
        colour = COLOURS[n % len(COLOURS)]
        x, y = strokes[n][0]
        body += f'<circle cx="{x:.1f}" cy="{y:.1f}" r="19" fill="{colour}"/>'
        body += svg.text(x, y + 10, str(n + 1), 28, fill="#ffffff", weight="bold")
    return body


def arrow(stroke, colour):
    """An arrow head at the middle of the stroke, pointing the way it is drawn."""
    total = sum(math.hypot(b[0] - a[0], b[1] - a[1]) for a, b in zip(stroke, stroke[1:]))
    if total < 12:
        return ""
    walked = 0.0
    for a, b in zip(stroke, stroke[1:]):
        step = math.hypot(b[0] - a[0], b[1] - a[1])
        if step and walked + step >= total * 0.55:
            t = (total * 0.55 - walked) / step
            x, y = a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t
            ux, uy = (b[0] - a[0]) / step, (b[1] - a[1]) / step
            tip, back = (x + ux * 18, y + uy * 18), (x - ux * 14, y - uy * 14)
            left, right = (back[0] - uy * 14, back[1] + ux * 14), (back[0] + uy * 14, back[1] - ux * 14)
            return f'<polygon points="{svg.points([tip, left, right])}" fill="{colour}"/>'
        walked += step
    return ""


def sheet(glyphs, table, jobs):
    with ProcessPoolExecutor(jobs) as pool:
        cells = list(pool.map(cell, [(glyph, table) for glyph in glyphs]))
    rows = (len(glyphs) + COLUMNS - 1) // COLUMNS
    body = f'<rect width="{COLUMNS * CELL}" height="{rows * CELL}" fill="#ffffff"/>'
    for i, group in enumerate(cells):
        x, y = (i % COLUMNS) * CELL, (i // COLUMNS) * CELL
        body += (f'<g transform="translate({x} {y}) scale({CELL / 512})">'
                 f'<rect x="6" y="6" width="500" height="500" fill="none" stroke="#cccccc" stroke-width="4"/>{group}</g>')
    return svg.document(body, COLUMNS * CELL, rows * CELL), COLUMNS * CELL, rows * CELL


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--out", required=True, help="the PNG to write")
    parser.add_argument("--only", nargs="*", help="glyphs to draw (default: every tracing template)")
    parser.add_argument("--jobs", type=int, default=3)
    parser.add_argument("--content", default=str(HERE.parents[2] / "content"))
    args = parser.parse_args(argv)
    glyphs = args.only or TRACED_GLYPHS
    text, width, height = sheet(glyphs, StrokeTable(args.content, TRACED_GLYPHS), args.jobs)
    rsvg.to_png(text, width, height, args.out)
    print(f"stroke_sheet: {len(glyphs)} glyphs -> {args.out}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
