# SPDX-License-Identifier: GPL-3.0-or-later
"""Tests of the taught strokes: waypoints laid along a centre line, the table that holds them, and the order a child
is taught for the real tracing glyphs."""

import json
import math
import shutil
import sys
import tempfile
import unittest
from concurrent.futures import ProcessPoolExecutor
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent))

from glyph_pictures import TRACED_GLYPHS, GlyphPictures  # noqa: E402
from picture_catalog import CatalogError  # noqa: E402
from stroke_route import RouteError, StrokeRoute  # noqa: E402
from stroke_table import StrokeTable  # noqa: E402

CONTENT = HERE.parents[3] / "content"

# Centre lines as CentreLine gives them (y down, a 400 box from 100 to 500).
W = [[(100, 100), (200, 500), (300, 150)], [(500, 100), (400, 500), (300, 150)]]    # halves meeting at the apex
D = [[(100, 100), (100, 500)], [(100, 100), (400, 150), (500, 300), (400, 450), (100, 500)]]  # stem and bowl
O = [[(300, 100), (500, 300), (300, 500), (100, 300), (300, 100)]]                    # a loop, drawn clockwise
I = [[(300, 260), (300, 500)], [(300, 100), (300, 100)]]                               # a stem and its dot


def ends(stroke):
    return tuple(round(v) for v in stroke[0]), tuple(round(v) for v in stroke[-1])


class StrokeRouteTest(unittest.TestCase):
    def test_waypoints_join_pieces_that_meet_sharply_into_one_stroke(self):
        strokes = StrokeRoute(W).strokes([[(0, 0), (25, 100), (50, 12), (75, 100), (100, 0)]])
        self.assertEqual(len(strokes), 1)
        self.assertEqual(ends(strokes[0]), ((100, 100), (500, 100)))
        self.assertEqual([p for p in strokes[0] if p[1] in (500, 150)], [(200, 500), (300, 150), (400, 500)])

    def test_a_later_stroke_goes_round_what_an_earlier_one_drew(self):
        stem, bowl = StrokeRoute(D).strokes([[(0, 0), (0, 100)], [(0, 0), (0, 100)]])
        self.assertEqual(stem, [(100.0, 100.0), (100.0, 500.0)], "the shortest way first")
        self.assertIn((500.0, 300.0), bowl, "the second stroke takes the bowl, not the stem again")
        self.assertEqual(ends(bowl), ((100, 100), (100, 500)))

    def test_a_loop_starts_at_its_first_waypoint_and_runs_the_way_the_next_ones_go(self):
        for turn, via, far in (("anticlockwise", (0, 50), (500, 300)), ("clockwise", (100, 50), (100, 300))):
            with self.subTest(turn):
                loop, = StrokeRoute(O).strokes([[(50, 0), via, (50, 100), (50, 0)]])
                self.assertEqual(ends(loop), ((300, 100), (300, 100)))
                self.assertLess(loop.index((100.0, 300.0) if turn == "anticlockwise" else (500.0, 300.0)),
                                loop.index(far))

    def test_a_stroke_of_one_waypoint_is_the_glyphs_dot(self):
        stem, dot = StrokeRoute(I).strokes([[(50, 40), (50, 100)], [(50, 0)]])
        self.assertEqual(ends(stem), ((300, 260), (300, 500)))
        self.assertEqual(dot, [(300.0, 100.0), (300.0, 100.0)])

    def test_strokes_that_do_not_fit_the_line_name_the_stroke_and_the_fault(self):
        cases = [
            ("a waypoint off the line", D, [[(0, 0), (0, 100)], [(60, 50), (0, 100)]], "stroke 2: waypoint 60,50 lies"),
            ("a part left out", D, [[(0, 0), (0, 100)]], "from (100, 100) to (100, 500) is in no stroke"),
            ("the dot left out", I, [[(50, 40), (50, 100)]], "is in no stroke"),
            ("one waypoint off the dot", I, [[(50, 100)], [(50, 0)]], "stroke 1: a stroke of one waypoint must be a dot"),
            ("a waypoint twice", W, [[(0, 0), (0, 0), (100, 0)]], "stroke 1: two waypoints in a row are the same"),
            ("parts not joined", I, [[(50, 40), (50, 0)]], "stroke 1: no way along the line"),
        ]
        for name, pieces, waypoints, message in cases:
            with self.subTest(name):
                with self.assertRaises(RouteError) as caught:
                    StrokeRoute(pieces).strokes(waypoints)
                self.assertIn(message, str(caught.exception))


class StrokeTableTest(unittest.TestCase):
    def setUp(self):
        self.dir = Path(tempfile.mkdtemp())
        self.addCleanup(shutil.rmtree, self.dir)
        (self.dir / "catalog").mkdir()
        self.path = self.dir / "catalog" / "tracing.json"

    def table(self, text):
        self.path.write_text(text)
        return StrokeTable(self.dir, TRACED_GLYPHS)

    def test_entries_give_waypoints_and_glyphs_without_one_are_left_to_the_rule(self):
        table = self.table(json.dumps({"strokes": {"W": ["0,0 25,100 50,12 75,100 100,0"], "i": ["50,40 50,100", "50,0"]}}))
        self.assertEqual(table.entry("W"), [[(0, 0), (25, 100), (50, 12), (75, 100), (100, 0)]])
        self.assertEqual(table.entry("i"), [[(50, 40), (50, 100)], [(50, 0)]])
        self.assertIsNone(table.entry("O"))
        self.assertIsNone(StrokeTable(self.dir / "nowhere", TRACED_GLYPHS).entry("W"), "no table: the rule for all")

    def test_a_bad_entry_is_refused_naming_the_file_the_glyph_and_the_field(self):
        cases = [
            ('{"strokes": ', "not valid JSON"),
            ('{"strokes": ["W"]}', "field 'strokes' must be an object of glyphs"),
            ('{"strokes": {"0": ["50,0 50,100"]}}', "strokes.0: not a glyph the tracing screens show"),
            ('{"strokes": {"W": []}}', "strokes.W: must be a list of strokes"),
            ('{"strokes": {"W": "0,0 100,0"}}', "strokes.W: must be a list of strokes"),
            ('{"strokes": {"W": ["0,0 100,0", 7]}}', "strokes.W[1]: must be a string of waypoints"),
            ('{"strokes": {"W": ["0,0 100,0", " "]}}', "strokes.W[1]: must be a string of waypoints"),
            ('{"strokes": {"W": ["0,0 50;50"]}}', "strokes.W[0]: waypoint '50;50' is not x,y"),
            ('{"strokes": {"W": ["0,0 101,0"]}}', "strokes.W[0]: waypoint '101,0' is not x,y"),
            ('{"strokes": {"W": ["-5,0 100,0"]}}', "strokes.W[0]: waypoint '-5,0' is not x,y"),
        ]
        for text, message in cases:
            with self.subTest(text):
                with self.assertRaises(CatalogError) as caught:
                    self.table(text)
                self.assertIn(str(self.path), str(caught.exception))
                self.assertIn(message, str(caught.exception))

    def test_an_entry_that_does_not_fit_its_glyph_names_the_file_and_the_glyph(self):
        table = self.table(json.dumps({"strokes": {"D": ["0,0 0,100"]}}))
        with self.assertRaises(CatalogError) as caught:
            table.strokes("D", D)
        self.assertIn(f"{self.path}: strokes.D: ", str(caught.exception))
        self.assertIn("is in no stroke", str(caught.exception))


# What a handwriting lesson teaches, for glyphs where a rule goes wrong most easily: how many strokes, where the
# first begins (a third of the glyph's box: top/middle/bottom, left/centre/right) and which way it sets off.
# A later change to the rule or the table that teaches another movement fails here.
TAUGHT = [
    # glyph, strokes, first start, first way, and what else a teacher would check
    ("A", 3, "top centre", "down-left", "then the right leg from the apex, then the bar from the left"),
    ("B", 2, "top left", "down", "the stem, then both bumps from the top"),
    ("E", 4, "top left", "down", "the stem, then three bars from the left"),
    ("H", 3, "top left", "down", ""),
    ("K", 2, "top left", "down", "the stem, then in and out from the top right"),
    ("M", 2, "top left", "down", ""),
    ("N", 2, "top left", "down", ""),
    ("O", 1, "top centre", "down-left", "anticlockwise"),
    ("T", 2, "top centre", "down", "the stem, then the bar from the left"),
    ("W", 1, "top left", "down", "one stroke to the top right"),
    ("X", 2, "top left", "down-right", ""),
    ("Z", 1, "top left", "right", ""),
    ("a", 2, "top right", "left", "round, then the stem down"),
    ("b", 2, "top left", "down", ""),
    ("d", 2, "middle right", "left", "round, then the stem from the top"),
    ("e", 1, "middle left", "right", ""),
    ("i", 2, "middle centre", "down", "the stem, then the dot"),
    ("j", 2, "top right", "down", "the stem, then the dot"),
    ("k", 2, "top left", "down", ""),
    ("m", 3, "top left", "down", ""),
    ("n", 2, "top left", "down", ""),
    ("p", 2, "top left", "down", ""),
    ("r", 2, "top left", "down", ""),
    ("x", 2, "top left", "down-right", ""),
    ("y", 2, "top left", "down", "the steep left arm to the middle, then the long one from the top right"),
    ("1", 2, "top left", "up-right", ""),
    ("2", 1, "top left", "up-right", "one stroke, the base too"),
    ("3", 1, "top left", "up-right", ""),
    ("4", 2, "top right", "down-left", "the slant and the bar, then the stem from the top"),
    ("5", 2, "top left", "down", "down and round, then the flag"),
    ("7", 1, "top left", "right", ""),
    ("8", 1, "top centre", "left", "one stroke"),
    ("9", 1, "middle right", "up", "round, then down"),
    ("10", 3, "top left", "up-right", "the 1 before the 0"),
]
WAYS = ["right", "down-right", "down", "down-left", "left", "up-left", "up", "up-right"]  # y down


def region(point, box):
    """Where a point lies in the glyph's box, widened about its middle to half its height at least, so that a
    narrow glyph (i, l) has a centre."""
    x0, y0, x1, y1 = box
    width = max(x1 - x0, (y1 - y0) / 2)
    fx, fy = 0.5 + (point[0] - (x0 + x1) / 2) / width, (point[1] - y0) / (y1 - y0)
    third = lambda f, names: names[min(2, int(f * 3))]  # noqa: E731
    return f'{third(fy, ["top", "middle", "bottom"])} {third(fx, ["left", "centre", "right"])}'


def way(stroke, reach=60.0):
    """The way a stroke sets off: its first `reach` pixels, to the nearest of eight."""
    (x0, y0), walked = stroke[0], 0.0
    for a, b in zip(stroke, stroke[1:]):
        walked += math.dist(a, b)
        if walked >= reach:
            break
    angle = math.degrees(math.atan2(b[1] - y0, b[0] - x0))
    return WAYS[round(angle / 45) % 8]


def taught(glyph):
    return glyph, GlyphPictures().tracing_strokes(glyph, StrokeTable(CONTENT, TRACED_GLYPHS))


class TaughtOrderTest(unittest.TestCase):
    """The shipped table and rule on the real glyphs, as the content build draws them."""

    @classmethod
    def setUpClass(cls):
        with ProcessPoolExecutor(3) as pool:
            cls.strokes = dict(pool.map(taught, [row[0] for row in TAUGHT]))

    def test_each_glyph_has_the_strokes_a_child_is_taught(self):
        for glyph, count, start, heading, _ in TAUGHT:
            with self.subTest(glyph):
                strokes = self.strokes[glyph]
                xs, ys = [x for s in strokes for x, _ in s], [y for s in strokes for _, y in s]
                box = (min(xs), min(ys), max(xs), max(ys))
                self.assertEqual(len(strokes), count)
                self.assertEqual(region(strokes[0][0], box), start)
                self.assertEqual(way(strokes[0]), heading)

    def test_later_strokes_begin_where_a_teacher_starts_them(self):
        s = self.strokes
        for glyph, number, start, heading in (
                ("A", 2, "top centre", "down-right"), ("A", 3, "middle left", "right"),
                ("B", 2, "top left", "right"), ("E", 2, "top left", "right"), ("E", 4, "bottom left", "right"),
                ("K", 2, "top right", "down-left"), ("T", 2, "top left", "right"), ("a", 2, "top right", "down"),
                ("d", 2, "top right", "down"), ("4", 2, "top right", "down"), ("5", 2, "top left", "right"),
                ("10", 3, "top right", "left")):
            with self.subTest(f"{glyph} stroke {number}"):
                xs, ys = [x for t in s[glyph] for x, _ in t], [y for t in s[glyph] for _, y in t]
                box = (min(xs), min(ys), max(xs), max(ys))
                self.assertEqual(region(s[glyph][number - 1][0], box), start)
                self.assertEqual(way(s[glyph][number - 1]), heading)
        for glyph in ("i", "j"):
            self.assertEqual(len(set(s[glyph][-1])), 1, f"the dot of {glyph} comes last")
        for glyph in ("W", "2", "8"):
            self.assertEqual(len(s[glyph]), 1)
        self.assertGreater(s["W"][0][-1][0], s["W"][0][0][0], "W ends at its top right")
