# SPDX-License-Identifier: GPL-3.0-or-later
"""Turns the pieces of a glyph's centre line into the strokes a hand draws, in the order it draws them.

The centre line comes in pieces that meet at junctions (the legs and the bar of an A, the stem and the foot of a 1).
At a junction the two pieces that run on most nearly straight join into one stroke; a piece that turns off there
begins or ends a stroke of its own. Strokes are drawn from the top down (ties from the left), and each runs from its
upper end, or from its left end when both ends lie at about the same height; a loop runs from its top, anticlockwise.
Points are (x, y) with y down. Glyphs that no such rule draws as a child is taught are in StrokeTable.
"""

import math

JOIN = 3.0            # piece ends closer than this (in the polylines' units) are one junction
STRAIGHT = -0.5       # two pieces join when the cosine between their directions away from the junction is below this
LEVEL = 0.12          # ends nearer in height than this share of the glyph's height count as level
TANGENT = 12.0        # how far along a piece its direction at an end is measured


class StrokeOrder:
    def __init__(self, polylines):
        self.pieces_ = [[(float(x), float(y)) for x, y in line] for line in polylines if line]

    def strokes(self):
        """The strokes, each a list of points, in drawing order."""
        strokes = [self.orient_(s, self.height_()) for s in self.chain_()]
        return sorted(strokes, key=lambda s: (round(min(y for _, y in s)), min(x for x, _ in s)))

    def height_(self):
        ys = [y for piece in self.pieces_ for _, y in piece]
        return (max(ys) - min(ys)) or 1.0

    def junctions_(self):
        """[(x, y, [(piece, end)])]: the ends of the open pieces, grouped by where they meet."""
        groups = []
        for index, piece in enumerate(self.pieces_):
            if len(piece) > 1 and piece[0] == piece[-1]:
                continue  # a closed loop, such as O, is a stroke of its own
            for end in (0, -1):
                x, y = piece[end]
                for group in groups:
                    if math.hypot(group[0] - x, group[1] - y) < JOIN:
                        group[2].append((index, end))
                        break
                else:
                    groups.append((x, y, [(index, end)]))
        return groups

    def direction_(self, index, end):
        """The unit direction in which the piece leaves its end `end` (0 or -1)."""
        piece = self.pieces_[index] if end == 0 else self.pieces_[index][::-1]
        x0, y0 = piece[0]
        travelled, (x, y) = 0.0, piece[0]
        for point in piece[1:]:
            travelled += math.hypot(point[0] - x, point[1] - y)
            x, y = point
            if travelled >= TANGENT:
                break
        length = math.hypot(x - x0, y - y0)
        return ((x - x0) / length, (y - y0) / length) if length else (0.0, 0.0)

    def chain_(self):
        """Joins the pieces that run straight on through a junction into strokes."""
        links = {}  # (piece, end) -> (piece, end) it runs on into
        for _, _, ends in self.junctions_():
            pairs = sorted(((self.cosine_(a, b), a, b) for i, a in enumerate(ends) for b in ends[i + 1:]
                            if a[0] != b[0]), key=lambda p: p[0])
            for cosine, a, b in pairs:
                if cosine < STRAIGHT and a not in links and b not in links:
                    links[a], links[b] = b, a
        used, strokes = set(), []
        # Open strokes start at a piece end that runs into nothing; what is left are loops of pieces.
        starts = [(i, end) for i in range(len(self.pieces_)) for end in (0, -1)]
        for start in [s for s in starts if s not in links] + starts:
            if start[0] in used:
                continue
            strokes.append(self.follow_(start, links, used))
        return strokes

    def cosine_(self, a, b):
        (ax, ay), (bx, by) = self.direction_(*a), self.direction_(*b)
        return ax * bx + ay * by

    def follow_(self, start, links, used):
        points, (index, end) = [], start
        while index not in used:
            used.add(index)
            piece = self.pieces_[index] if end == 0 else self.pieces_[index][::-1]
            points += piece if not points else piece[1:]
            far = (index, -1 if end == 0 else 0)
            if far not in links:
                break
            index, end = links[far]
        return points

    @staticmethod
    def orient_(stroke, height):
        if len(stroke) > 2 and stroke[0] == stroke[-1]:
            return StrokeOrder.round_(stroke)
        (x0, y0), (x1, y1) = stroke[0], stroke[-1]
        level = abs(y1 - y0) < LEVEL * height
        if (level and x1 < x0) or (not level and y1 < y0):
            return stroke[::-1]
        return stroke

    @staticmethod
    def round_(loop):
        """A loop (O) is drawn from its top and round to the left, anticlockwise as the child sees it."""
        body = loop[:-1]
        top = min(range(len(body)), key=lambda i: (body[i][1], body[i][0]))
        body = body[top:] + body[:top]
        # With y down, a negative shoelace sum runs anticlockwise on screen.
        area = sum(a[0] * b[1] - b[0] * a[1] for a, b in zip(body, body[1:] + body[:1]))
        if area > 0:
            body = body[:1] + body[:0:-1]
        return body + body[:1]

    @staticmethod
    def length(stroke):
        return sum(math.hypot(b[0] - a[0], b[1] - a[1]) for a, b in zip(stroke, stroke[1:]))
