# SPDX-License-Identifier: GPL-3.0-or-later
"""Small helpers that write the SVG text every picture is made of."""

from xml.sax.saxutils import escape

FONT = "Andika"


def document(body, width=512, height=512):
    """A standalone SVG of the given pixel size, drawn in pixel units."""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}">{body}</svg>')


def text(x, y, content, size, fill="#333", weight="normal", anchor="middle", extra=""):
    paint = f'fill="{fill}" ' if fill else ""
    return (f'<text x="{x:g}" y="{y:g}" font-family="{FONT}" font-size="{size:g}" '
            f'font-weight="{weight}" {paint}text-anchor="{anchor}" {extra}>{escape(content)}</text>')


def fmt(value):
    return f"{value:.2f}".rstrip("0").rstrip(".")


def points(pts):
    return " ".join(f"{fmt(x)},{fmt(y)}" for x, y in pts)


def shade(colour, factor):
    """Darkens (factor < 1) or lightens (factor > 1) a #rrggbb colour, for outlines and highlights."""
    r, g, b = (int(colour[i:i + 2], 16) for i in (1, 3, 5))
    if factor < 1:
        r, g, b = (int(c * factor) for c in (r, g, b))
    else:
        r, g, b = (int(c + (255 - c) * (factor - 1)) for c in (r, g, b))
    return f"#{r:02x}{g:02x}{b:02x}"
