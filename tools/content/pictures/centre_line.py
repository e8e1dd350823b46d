# SPDX-License-Identifier: GPL-3.0-or-later
"""Finds the centre line of a glyph from its coverage mask, as polylines a child can trace along."""

NEIGHBOURS = [(0, -1), (1, -1), (1, 0), (1, 1), (0, 1), (-1, 1), (-1, 0), (-1, -1)]  # P2..P9, clockwise from north


class CentreLine:
    def __init__(self, coverage, width, height, threshold=128):
        # One pixel of background around the mask, so that neighbour reads never leave the grid.
        self.w_, self.h_ = width + 2, height + 2
        self.on_ = bytearray(self.w_ * self.h_)
        for y in range(height):
            row = coverage[y * width:(y + 1) * width]
            base = (y + 1) * self.w_ + 1
            for x, v in enumerate(row):
                if v >= threshold:
                    self.on_[base + x] = 1
        self.area_ = sum(self.on_)

    def polylines(self):
        """Smoothed centre-line polylines in the coordinates of the coverage mask."""
        original = bytes(self.on_)
        self.thin_()
        lines = self.prune_(self.trace_()) + self.lost_dots_(original)
        # A loop that hangs on a junction (the bowl of a P, a 9) keeps its seam there, so it stays joined to the
        # stem; only a free loop (O) is smoothed all round.
        ends = {p for line in lines if line[0] != line[-1] for p in (line[0], line[-1])}
        return [self.smooth_(self.simplify_(line, 1.0), line[0] == line[-1] and line[0] not in ends) for line in lines]

    def lost_dots_(self, original):
        """Thinning can erase a small round part, such as the dot of an i; give each one its centre point."""
        offs, seen, dots = self.offsets_(), bytearray(len(original)), []
        for start, value in enumerate(original):
            if not value or seen[start]:
                continue
            seen[start] = 1
            part, queue = [], [start]
            while queue:
                i = queue.pop()
                part.append(i)
                for o in offs:
                    if original[i + o] and not seen[i + o]:
                        seen[i + o] = 1
                        queue.append(i + o)
            if not any(self.on_[i] for i in part):
                x = sum(i % self.w_ for i in part) / len(part) - 1
                y = sum(i // self.w_ for i in part) / len(part) - 1
                dots.append([(x, y), (x, y)])
        return dots

    def offsets_(self):
        return [dx + dy * self.w_ for dx, dy in NEIGHBOURS]

    def thin_(self):
        """Zhang-Suen thinning, visiting only pixels next to the background."""
        on, offs = self.on_, self.offsets_()
        active = {i for i, v in enumerate(on) if v and any(not on[i + o] for o in offs[::2])}
        while True:
            removed_any = False
            for step in (0, 1):
                doomed = []
                for i in active:
                    if not on[i]:
                        continue
                    p = [on[i + o] for o in offs]
                    b = sum(p)
                    if b < 2 or b > 6:
                        continue
                    if sum(1 for k in range(8) if not p[k] and p[(k + 1) % 8]) != 1:
                        continue
                    if step == 0 and (p[0] and p[2] and p[4] or p[2] and p[4] and p[6]):
                        continue
                    if step == 1 and (p[0] and p[2] and p[6] or p[0] and p[4] and p[6]):
                        continue
                    doomed.append(i)
                for i in doomed:
                    on[i] = 0
                if doomed:
                    removed_any = True
                    # Survivors stay candidates for the other sub-step; removals expose new border pixels.
                    active = {i for i in active if on[i]} | {i + o for i in doomed for o in offs if on[i + o]}
            if not removed_any:
                return

    def links_(self, i):
        """m-adjacency: a diagonal neighbour counts only when no 4-neighbour already joins the two."""
        on, w = self.on_, self.w_
        out = [i + o for o in (-w, 1, w, -1) if on[i + o]]
        for dx, dy in ((1, -1), (1, 1), (-1, 1), (-1, -1)):
            j = i + dx + dy * w
            if on[j] and not on[i + dx] and not on[i + dy * w]:
                out.append(j)
        return out

    def trace_(self):
        pixels = [i for i, v in enumerate(self.on_) if v]
        links = {i: self.links_(i) for i in pixels}
        nodes = {i for i in pixels if len(links[i]) != 2}
        seen, lines = set(), []
        for start in nodes:
            for nxt in links[start]:
                if (start, nxt) in seen:
                    continue
                line = [start, nxt]
                seen.update({(start, nxt), (nxt, start)})
                while line[-1] not in nodes:
                    cur, prev = line[-1], line[-2]
                    step = next((j for j in links[cur] if j != prev), None)
                    if step is None:
                        break
                    seen.update({(cur, step), (step, cur)})
                    line.append(step)
                lines.append(line)
        for start in pixels:  # closed loops without any node, such as O and 0
            if start in nodes or (start, links[start][0]) in seen:
                continue
            line = [start]
            cur, prev = start, None
            while True:
                step = next(j for j in links[cur] if j != prev)
                seen.update({(cur, step), (step, cur)})
                line.append(step)
                if step == start:
                    break
                prev, cur = cur, step
            lines.append(line)
        for start in nodes:
            if not links[start]:
                lines.append([start, start])
        return [[(i % self.w_ - 1, i // self.w_ - 1) for i in line] for line in lines]

    def prune_(self, lines):
        """Drops the short whiskers thinning leaves at corners; keeps isolated bits such as the dot of an i."""
        skeleton = sum(len(line) for line in lines) or 1
        stroke = self.area_ / skeleton
        ends = {}
        for line in lines:
            for p in (line[0], line[-1]):
                ends[p] = ends.get(p, 0) + 1
        kept = []
        for line in lines:
            free = [ends[p] == 1 for p in (line[0], line[-1])]
            length = self.length_(line)
            if any(free) and not all(free) and length < stroke * 0.9:
                continue  # a whisker off a stroke
            if not any(free) and len(set(line)) > 1 and line[0] != line[-1] and length < stroke * 0.3:
                continue  # a link between two neighbouring junction pixels, hidden under the strokes it joins
            kept.append(line)
        return kept

    @staticmethod
    def length_(line):
        return sum(((a[0] - b[0]) ** 2 + (a[1] - b[1]) ** 2) ** 0.5 for a, b in zip(line, line[1:]))

    @classmethod
    def simplify_(cls, line, epsilon):
        """Ramer-Douglas-Peucker, so the smoothing below works on a few clean points."""
        if len(line) < 3:
            return list(line)
        (x0, y0), (x1, y1) = line[0], line[-1]
        dx, dy = x1 - x0, y1 - y0
        norm = (dx * dx + dy * dy) ** 0.5
        best, index = -1.0, 0
        for k in range(1, len(line) - 1):
            px, py = line[k]
            d = abs(dy * (px - x0) - dx * (py - y0)) / norm if norm else ((px - x0) ** 2 + (py - y0) ** 2) ** 0.5
            if d > best:
                best, index = d, k
        if best <= epsilon:
            return [line[0], line[-1]]
        return cls.simplify_(line[:index + 1], epsilon)[:-1] + cls.simplify_(line[index:], epsilon)

    @staticmethod
    def smooth_(line, closed, rounds=2):
        """Chaikin corner cutting; open lines keep their two ends."""
        pts = [(float(x), float(y)) for x, y in line]
        for _ in range(rounds):
            if len(pts) < 3:
                break
            body = pts[:-1] if closed else pts
            pairs = list(zip(body, body[1:] + body[:1])) if closed else list(zip(body, body[1:]))
            cut = []
            for (ax, ay), (bx, by) in pairs:
                cut += [(0.75 * ax + 0.25 * bx, 0.75 * ay + 0.25 * by), (0.25 * ax + 0.75 * bx, 0.25 * ay + 0.75 * by)]
            pts = cut + cut[:1] if closed else [pts[0]] + cut[1:-1] + [pts[-1]]
        return pts
