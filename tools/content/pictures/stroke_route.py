# SPDX-License-Identifier: GPL-3.0-or-later
"""Lays a glyph's taught strokes along its centre line.

A stroke is given as waypoints in the glyph's box (0,0 its top left, 100,100 its bottom right, y down). Each
waypoint is put on the centre line, and the stroke runs along the line from one waypoint to the next, so it
keeps to the shape the font really draws. This is for the glyphs whose strokes no rule can tell apart: a W in
one stroke but an E in four, an L that turns its corner but a 5 that lifts there.
"""

import heapq
import math

JOIN = 3.0         # piece ends closer than this (px) are one junction
SNAP = 0.1         # a waypoint this near a junction or an end of the line (share of the glyph's larger side) is that point
REACH = 0.2        # a waypoint farther than this from the centre line is an authoring mistake
UNCOVERED = 64.0   # a piece shorter than this (px) may stay out of every stroke: it lies under the band of those beside it
REUSE = 50.0       # a piece already drawn costs this many times its length, so a route goes back over one only if it must


class RouteError(ValueError):
    pass


class StrokeRoute:
    def __init__(self, polylines):
        pieces = [[(float(x), float(y)) for x, y in line] for line in polylines if line]
        if not pieces:
            raise RouteError("the glyph has no centre line")
        xs, ys = [x for p in pieces for x, _ in p], [y for p in pieces for _, y in p]
        self.box_ = (min(xs), min(ys), max(xs), max(ys))
        self.side_ = max(self.box_[2] - self.box_[0], self.box_[3] - self.box_[1]) or 1.0
        self.used_ = set()
        self.nodes_ = []   # [x, y, hard]: hard nodes (ends, junctions, dots) draw a waypoint near them
        self.edges_ = []   # [a, b, points from a to b, kind] with kind "line" or "dot"
        loops = [p for p in pieces if length(p) > 0 and p[0] == p[-1]]
        for piece in pieces:
            if length(piece) == 0:
                n = self.node_(piece[0], hard=True, join=False)
                self.edges_.append([n, n, [piece[0], piece[0]], "dot"])
            elif piece[0] != piece[-1]:
                self.edges_.append([self.node_(piece[0]), self.node_(piece[-1]), piece, "line"])
        for piece in loops:  # a loop hangs on the junction at its seam (a P's bowl), or has no place of its own (O)
            n = self.node_(piece[0], hard=False, join=True)
            self.edges_.append([n, n, piece, "line"])

    def node_(self, point, hard=True, join=True):
        """The hard node within JOIN of `point` when `join`, else a new node there."""
        if join:
            for i, (x, y, h) in enumerate(self.nodes_):
                if h and math.hypot(x - point[0], y - point[1]) < JOIN:
                    return i
        self.nodes_.append([point[0], point[1], hard])
        return len(self.nodes_) - 1

    def strokes(self, waypoints):
        """The strokes, each a list of points, for `waypoints`: per stroke a list of (x, y) in 0..100 of the box.
        A stroke of one waypoint is a dot. Raises RouteError naming the stroke when it cannot be laid."""
        used, out = set(), []
        self.used_ = used  # split_ keeps it whole when it cuts a drawn piece in two
        for number, stroke in enumerate(waypoints, 1):
            try:
                nodes = [self.place_(point) for point in stroke]
                if len(nodes) == 1:
                    out.append(self.dot_(nodes[0], used))
                    continue
                path = []
                for a, b in zip(nodes, nodes[1:]):
                    path += self.route_(a, b, used | {edge for edge, _ in path})
            except RouteError as error:
                raise RouteError(f"stroke {number}: {error}") from None
            points = []
            for edge, forward in path:
                for p in self.edges_[edge][2] if forward else self.edges_[edge][2][::-1]:
                    if not points or math.dist(p, points[-1]) > 0.01:
                        points.append(p)
            used.update(edge for edge, _ in path)
            out.append(points)
        left = [e for i, e in enumerate(self.edges_) if i not in used and (e[3] == "dot" or length(e[2]) >= UNCOVERED)]
        if left:
            a, b = (tuple(round(v) for v in p) for p in (left[0][2][0], left[0][2][-1]))
            raise RouteError(f"the centre line from {a} to {b} is in no stroke")
        return out

    def place_(self, point):
        """The node for a waypoint: a hard node near it, or else a new one where it meets the centre line."""
        fx, fy = point
        x0, y0, x1, y1 = self.box_
        target = (x0 + (x1 - x0) * fx / 100, y0 + (y1 - y0) * fy / 100)
        hard = [(math.dist(n[:2], target), i) for i, n in enumerate(self.nodes_) if n[2]]
        if hard and min(hard)[0] <= SNAP * self.side_:
            return min(hard)[1]
        best = None
        for e, (_, _, line, _) in enumerate(self.edges_):
            for k, (a, b) in enumerate(zip(line, line[1:])):
                q = nearest_on(a, b, target)
                d = math.dist(q, target)
                if best is None or d < best[0]:
                    best = (d, e, k, q)
        if best is None or best[0] > REACH * self.side_:
            far = best[0] if best else float("inf")
            raise RouteError(f"waypoint {fx:g},{fy:g} lies {far:.0f} px from the centre line")
        return self.split_(*best[1:])

    def split_(self, edge, k, q):
        a, b, line, kind = self.edges_[edge]
        for end, node in ((line[0], a), (line[-1], b)):
            if math.dist(end, q) < 1.0:
                return node
        self.nodes_.append([q[0], q[1], False])
        n = len(self.nodes_) - 1
        self.edges_[edge] = [a, n, line[:k + 1] + [q], kind]
        self.edges_.append([n, b, [q] + line[k + 1:], kind])
        if edge in self.used_:  # both halves of a piece an earlier stroke drew stay drawn
            self.used_.add(len(self.edges_) - 1)
        return n

    def dot_(self, node, used):
        for i, (a, _, line, kind) in enumerate(self.edges_):
            if kind == "dot" and a == node:
                used.add(i)
                return list(line)
        raise RouteError("a stroke of one waypoint must be a dot of the glyph")

    def route_(self, start, goal, used):
        """The cheapest way along the line from node `start` to node `goal`: [(edge, forward)]."""
        if start == goal:
            raise RouteError("two waypoints in a row are the same point of the line")
        best, queue, came = {start: 0.0}, [(0.0, start)], {}
        while queue:
            cost, node = heapq.heappop(queue)
            if node == goal:
                break
            if cost > best[node]:
                continue
            for e, (a, b, line, kind) in enumerate(self.edges_):
                if kind == "dot" or node not in (a, b):
                    continue
                for forward, there in ((True, b), (False, a)):
                    if (a if forward else b) != node:
                        continue
                    step = length(line) * (REUSE if e in used else 1.0)
                    if cost + step < best.get(there, math.inf):
                        best[there], came[there] = cost + step, (node, e, forward)
                        heapq.heappush(queue, (cost + step, there))
        if goal not in came:
            raise RouteError("no way along the line joins two of its waypoints")
        path, node = [], goal
        while node != start:
            node, e, forward = came[node][0], came[node][1], came[node][2]
            path.append((e, forward))
        return path[::-1]


def length(line):
    return sum(math.dist(a, b) for a, b in zip(line, line[1:]))


def nearest_on(a, b, p):
    dx, dy = b[0] - a[0], b[1] - a[1]
    span = dx * dx + dy * dy
    t = 0.0 if span == 0 else max(0.0, min(1.0, ((p[0] - a[0]) * dx + (p[1] - a[1]) * dy) / span))
    return (a[0] + dx * t, a[1] + dy * t)
