# SPDX-License-Identifier: GPL-3.0-or-later
"""Letter, number, key, balloon-number and tracing-template pictures drawn with the Andika font."""

import string

import rsvg
import svg
from centre_line import CentreLine
from png_reader import PngReader
from stroke_order import StrokeOrder

PALETTE = ["#f8312f", "#ff822d", "#00a651", "#1c5cd7", "#8d65c5", "#e6399b"]
MEASURE = 1024  # the canvas a glyph is measured on, rendered at half size
LETTERS = list(string.ascii_uppercase) + list(string.ascii_lowercase)
NUMBERS = [str(n) for n in range(21)]
TRACED_NUMBERS = [str(n) for n in range(1, 11)]
TRACED_GLYPHS = LETTERS + TRACED_NUMBERS  # what the tracing screens show
BALLOON_NUMBERS = [str(n) for n in range(1, 11)]
PALE, PALE_EDGE, GUIDE = "#dfe7f1", "#b9c8da", "#5f7fa8"


class GlyphPictures:
    def ids(self):
        return ([f"letters/{c}" for c in LETTERS] + [f"numbers/{n}" for n in NUMBERS] +
                [f"keys/{c}" for c in LETTERS + NUMBERS] + [f"balloons/{n}" for n in BALLOON_NUMBERS] +
                [f"tracing/letters/{c}" for c in LETTERS] + [f"tracing/numbers/{n}" for n in TRACED_NUMBERS])

    def svg(self, picture_id):
        parts = picture_id.split("/")
        if parts[0] == "tracing":
            return self.tracing_(parts[2])
        glyph = parts[1]
        if parts[0] == "balloons":  # printed on a balloon of any colour: white with a dark rim
            style = ('fill="#ffffff" stroke="#2b2140" stroke-opacity="0.8" stroke-width="26" '
                     'stroke-linejoin="round" paint-order="stroke"')
            return svg.document(self.placed_(glyph, 560, 420, style))
        index = int(glyph) if glyph.isdigit() else LETTERS.index(glyph) % 26
        colour = PALETTE[index % len(PALETTE)]
        style = (f'fill="{colour}" stroke="{svg.shade(colour, 0.7)}" stroke-width="10" '
                 f'stroke-linejoin="round" paint-order="stroke"')
        if parts[0] == "keys":
            return svg.document(self.key_tile_(colour) + self.placed_(glyph, 520, 370, style, width=410))
        return svg.document(self.placed_(glyph, 560, 440, style, width=470))

    @staticmethod
    def key_tile_(colour):
        """A pressable tile: a pale face of the glyph's colour with a darker rim and a soft shadow below."""
        return (f'<rect x="20" y="34" width="472" height="464" rx="92" fill="{svg.shade(colour, 0.6)}" opacity="0.35"/>'
                f'<rect x="20" y="14" width="472" height="464" rx="92" fill="{svg.shade(colour, 1.86)}" '
                f'stroke="{svg.shade(colour, 1.25)}" stroke-width="16"/>')

    def placed_(self, glyph, size, box, style, width=None):
        """The glyph at font size `size`, centred on the page: shrunk if taller than `box`, and if wider than
        `box`, or than `width` when given. With `width`, a wide glyph (W, M, 10) keeps the height of its
        neighbours and is narrowed instead, so a row of keys shows every glyph as large as the others."""
        x0, y0, x1, y1 = self.measure_(glyph, size)
        ky = min(1.0, box / (y1 - y0))
        kx = min(ky, (width or box) / (x1 - x0))
        if width is None:
            ky = kx
        tx, ty = 256 - kx * (x0 + x1) / 2, 256 - ky * (y0 + y1) / 2
        # librsvg misplaces centred text under a narrowing scale (and moves it less than asked): measure where the
        # glyph landed and move it towards the middle until it is there.
        for _ in range(4 if kx < ky else 0):
            error = 256 - self.centre_x_(self.group_(glyph, size, tx, ty, kx, ky, 'fill="#000"'))
            if abs(error) < 1:
                break
            tx += error
        return self.group_(glyph, size, tx, ty, kx, ky, style)

    @staticmethod
    def group_(glyph, size, tx, ty, kx, ky, style):
        return (f'<g transform="translate({tx:.2f} {ty:.2f}) scale({kx:.4f} {ky:.4f})">'
                f'{svg.text(MEASURE / 2, MEASURE * 0.7, glyph, size, fill=None, weight="bold", extra=style)}</g>')

    @staticmethod
    def centre_x_(group):
        """The middle of what the group draws on the 512 page, from its coverage."""
        png = PngReader(rsvg.to_png(svg.document(group), 512, 512), "glyph centre")
        cover, w = png.alpha(), png.width
        xs = [i % w for i, v in enumerate(cover) if v > 64]
        return (min(xs) + max(xs) + 1) / 2 if xs else 256

    @staticmethod
    def measure_(glyph, size):
        doc = svg.document(svg.text(MEASURE / 2, MEASURE * 0.7, glyph, size, fill="#000", weight="bold"), MEASURE, MEASURE)
        png = PngReader(rsvg.to_png(doc, MEASURE // 2, MEASURE // 2), f"glyph {glyph}")
        cover, w = png.alpha(), png.width
        xs, ys = [], []
        for i, v in enumerate(cover):
            if v > 64:
                xs.append(i % w)
                ys.append(i // w)
        if not xs:
            raise RuntimeError(f"glyph '{glyph}' drew nothing: is the Andika font installed?")
        return min(xs) * 2, min(ys) * 2, (max(xs) + 1) * 2, (max(ys) + 1) * 2

    def centre_lines(self, glyph):
        """The centre line of a tracing template's glyph: polylines in the picture's pixels (512 square, y down)."""
        solid = self.placed_(glyph, 450, 450, 'fill="#000"')
        mask_size = 256
        png = PngReader(rsvg.to_png(svg.document(solid), mask_size, mask_size), f"tracing {glyph}")
        scale = 512 / mask_size
        return [[((x + 0.5) * scale, (y + 0.5) * scale) for x, y in line]
                for line in CentreLine(png.alpha(), png.width, png.height).polylines()]

    @staticmethod
    def has_strokes(picture_id):
        """Tracing templates carry the strokes a hand draws them with, so the app can show and check them."""
        return picture_id.startswith("tracing/")

    def strokes(self, picture_id, table=None):
        """A tracing template's strokes in drawing order, in its picture's pixels (512 square, y down)."""
        return self.tracing_strokes(picture_id.split("/")[2], table)

    def tracing_strokes(self, glyph, table=None):
        """The template's centre line as the strokes a hand draws, in order: as the StrokeTable teaches them
        where it has the glyph, else by StrokeOrder's rule."""
        lines = self.centre_lines(glyph)
        if table is not None and table.entry(glyph) is not None:
            return table.strokes(glyph, lines)
        return StrokeOrder(lines).strokes()

    def tracing_(self, glyph):
        # The glyph is widened by a stroke of its own colour so a finger fits on it; the centre line
        # comes from the unwidened glyph, which has the same centre.
        solid = self.placed_(glyph, 450, 450, 'fill="#000"')
        edge = solid.replace('fill="#000"', f'fill="{PALE_EDGE}" stroke="{PALE_EDGE}" stroke-width="18" stroke-linejoin="round"')
        band = solid.replace('fill="#000"', f'fill="{PALE}" stroke="{PALE}" stroke-width="12" stroke-linejoin="round"')
        guides = ""
        for pts in self.centre_lines(glyph):
            if CentreLine.length_(pts) < 12:  # a dot, as on i and j: mark it with one round dot
                cx, cy = (sum(p[i] for p in pts) / len(pts) for i in (0, 1))
                guides += f'<circle cx="{cx:.1f}" cy="{cy:.1f}" r="6" fill="{GUIDE}"/>'
                continue
            guides += (f'<polyline points="{svg.points(pts)}" fill="none" stroke="{GUIDE}" stroke-width="9" '
                       f'stroke-linecap="round" stroke-linejoin="round" stroke-dasharray="4 20"/>')
        return svg.document(edge + band + guides)
