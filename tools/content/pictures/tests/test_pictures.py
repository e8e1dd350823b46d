# SPDX-License-Identifier: GPL-3.0-or-later
"""Tests of the picture step: catalog references, icons, compositions, centre lines and the cached build."""

import contextlib
import io
import json
import math
import re
import shutil
import sys
import tempfile
import unittest
from unittest import mock
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent))

import build_pictures  # noqa: E402
import rsvg  # noqa: E402
from centre_line import CentreLine  # noqa: E402
from glyph_pictures import LETTERS, PALETTE, GlyphPictures  # noqa: E402
from composer import Composer, UnknownComposition  # noqa: E402
from icon_set import IconSet, UnknownIcon  # noqa: E402
from picture_catalog import CatalogError, PictureCatalog  # noqa: E402
from png_reader import PngReader  # noqa: E402
from stroke_order import StrokeOrder  # noqa: E402

SQUARE = '<path fill="#f8312f" d="M4 4h24v24H4z"/>'
FAKE_ICONS = {
    "prefix": "fluent-emoji-flat", "width": 32, "height": 32,
    "icons": {name: {"body": SQUARE} for name in (
        "red-apple", "duck", "bird", "balloon", "backhand-index-pointing-up", "backhand-index-pointing-left",
        # the icons the fixed compositions draw with
        "snowflake", "red-heart", "wind-face", "umbrella-with-rain-drops", "tulip", "sun", "beach-with-umbrella",
        "ice-cream", "backpack", "fallen-leaf", "cloud", "snowman", "elephant", "mouse", "fire", "ice",
        "grinning-face", "crying-face", "open-book", "closed-book", "giraffe", "penguin", "cloud-with-rain", "drum",
        "shushing-face", "crescent-moon", "basketball", "rabbit", "snail", "soccer-ball", "hippopotamus",
        # and the card scenes
        "person-running", "face-savoring-food", "bowl-with-spoon", "soft-ice-cream", "child", "chair", "egg",
        "hand-with-fingers-splayed", "automobile", "blossom", "lady-beetle", "honey-pot", "honeybee")},
    "aliases": {"backhand-index-pointing-right": {"parent": "backhand-index-pointing-left", "hFlip": True},
                "loop-a": {"parent": "loop-b"}, "loop-b": {"parent": "loop-a"}},
}


def write_icons(folder):
    path = Path(folder) / "icons.json"
    path.write_text(json.dumps(FAKE_ICONS))
    return IconSet(path)


def topic(cards):
    return {"scene": "Fruits", "home": "Food_SubMenu", "title": "Fruits", "spokenName": "Fruits", "intro": "Hi!",
            "introCover": 3, "cards": [{"word": w, "picture": p, "comment": "."} for w, p in cards]}


class PictureCatalogTest(unittest.TestCase):
    def setUp(self):
        self.dir = Path(tempfile.mkdtemp())
        self.addCleanup(shutil.rmtree, self.dir)
        (self.dir / "catalog" / "topics").mkdir(parents=True)

    def test_references_name_file_card_and_field(self):
        (self.dir / "catalog" / "topics" / "Fruits.json").write_text(
            json.dumps(topic([("Apple", "emoji:red-apple"), ("Blue", "composed:color-blue")])))
        refs = PictureCatalog(self.dir).references()
        self.assertEqual([r[0] for r in refs], ["emoji/red-apple", "composed/color-blue"])
        self.assertTrue(refs[1][1].endswith("Fruits.json: cards[1](Blue).picture"), refs[1][1])

    def test_bad_references_are_rejected_with_their_place(self):
        for bad in ["red-apple", "svg:apple", "emoji:", 42]:
            with self.subTest(bad=bad):
                (self.dir / "catalog" / "topics" / "Fruits.json").write_text(json.dumps(topic([("Apple", bad)])))
                with self.assertRaises(CatalogError) as caught:
                    PictureCatalog(self.dir).references()
                self.assertIn("cards[0](Apple).picture", str(caught.exception))

    def test_broken_json_names_the_file(self):
        (self.dir / "catalog" / "menus.json").write_text("{ nope")
        with self.assertRaisesRegex(CatalogError, "menus.json: not valid JSON"):
            PictureCatalog(self.dir).references()


class IconAndCompositionTest(unittest.TestCase):
    def setUp(self):
        folder = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, folder)
        self.icons = write_icons(folder)

    def test_alias_follows_parent_and_flips(self):
        self.assertIn("scale(-1 1)", self.icons.element("backhand-index-pointing-right", 0, 0, 512))
        self.assertNotIn("scale(", self.icons.element("backhand-index-pointing-left", 0, 0, 512))
        self.assertIn("scale(-1 1)", self.icons.element("backhand-index-pointing-left", 0, 0, 512, flip=True))

    def test_unknown_icons_and_alias_loops_are_errors(self):
        for name, message in [("grape", "no icon 'grape'"), ("loop-a", "alias loop")]:
            with self.subTest(name=name), self.assertRaisesRegex(UnknownIcon, message):
                self.icons.element(name, 0, 0, 10)

    def test_counting_cards_draw_n_icons_in_rows_of_five(self):
        composer = Composer(self.icons)
        # (n, rows, smallest icon): up to four things are drawn big enough to read on a menu tile
        for n, rows, least in [(1, 1, 300), (2, 1, 200), (3, 2, 200), (4, 2, 200), (7, 2, 100), (10, 2, 80),
                               (11, 3, 80), (13, 3, 80), (20, 4, 80)]:
            with self.subTest(n=n):
                text = composer.compose(f"count-{n}-duck")
                self.assertEqual(text.count("<svg x="), n)
                tops = set(re.findall(r'<svg x="[^"]+" y="([^"]+)"', text))
                self.assertEqual(len(tops), rows)
                sizes = [float(w) for w in re.findall(r'<svg x="[^"]+" y="[^"]+" width="([^"]+)"', text)]
                self.assertGreaterEqual(min(sizes), least)

    def test_each_preposition_puts_the_ball_in_its_own_place(self):
        composer = Composer(self.icons)

        def layout(name):
            """The ball (left, top, size) and the front of the first box (left, top, width), in picture pixels,
            and whether the ball is drawn before that box front (so that the box hides it)."""
            text = composer.compose(f"prep-{name}")
            scale = float(re.search(r"scale\(([\d.]+)\)", text).group(1))
            ball = re.search(r'<svg x="([^"]+)" y="([^"]+)" width="([^"]+)"', text)
            front = re.search(r'<rect x="([^"]+)" y="([^"]+)" width="([^"]+)" height="[^"]+" fill="#d9a066"', text)

            def place(x, y):
                return 256 + (float(x) - 256) * scale, 290 + (float(y) - 290) * scale
            bx, by = place(ball.group(1), ball.group(2))
            fx, fy = place(front.group(1), front.group(2))
            return (bx, by, float(ball.group(3)) * scale), (fx, fy, float(front.group(3)) * scale), \
                ball.start() < front.start()

        lid = 40 * 1.3  # the depth of a box's top face, drawn above its front
        (bx, by, bs), (fx, fy, fw), under = layout("in")
        self.assertTrue(under)
        self.assertGreaterEqual(by + bs / 2, fy)                   # its middle at or below the rim: half hidden
        (bx, by, bs), (fx, fy, fw), under = layout("on")
        self.assertFalse(under)
        self.assertAlmostEqual(by + bs, fy - lid, delta=40)        # resting on the lid
        (bx, by, bs), (fx, fy, fw), under = layout("above")
        self.assertFalse(under)
        self.assertGreater(fy - 40 - (by + bs), 80)                # a clear gap over the lid
        (bx, by, bs), (fx, fy, fw), under = layout("behind")
        self.assertTrue(under)
        self.assertLess(by, fy - lid)                              # its top shows over the box...
        self.assertGreater(by + bs, fy)                            # ...and the box hides its lower part
        (bx, by, bs), (fx, fy, fw), under = layout("out")
        self.assertGreater(bx, fx + fw + 30)                       # beside the box, clear of it
        (bx, by, bs), (fx, fy, fw), under = layout("in-front-of")
        self.assertFalse(under)
        self.assertGreater(by + bs, fy + 100)                      # low, over the box's front

    def test_white_paint_is_drawn_on_a_card_of_its_own(self):
        composer = Composer(self.icons)
        for name, least, most in [("white", 0.9, 1.0), ("red", 0.3, 0.8)]:
            with self.subTest(name):
                cover = PngReader(rsvg.to_png(composer.compose(f"color-{name}"), 64, 64)).alpha()
                share = sum(1 for v in cover if v) / len(cover)
                self.assertGreaterEqual(share, least)
                self.assertLessEqual(share, most)

    def test_unknown_compositions_are_errors(self):
        composer = Composer(self.icons)
        for name, error in [("color-mauve", UnknownComposition), ("count-0-duck", UnknownComposition),
                            ("count-21-duck", UnknownComposition), ("count-3-grape", UnknownIcon),
                            ("shapes-star", UnknownComposition)]:
            with self.subTest(name=name), self.assertRaises(error):
                composer.compose(name)

    def test_every_fixed_composition_is_valid_svg(self):
        composer = Composer(self.icons)
        for name in composer.names():
            with self.subTest(name=name):
                png = PngReader(rsvg.to_png(composer.compose(name), 64, 64))
                self.assertGreater(sum(1 for v in png.alpha() if v), 100)


class CentreLineTest(unittest.TestCase):
    @staticmethod
    def mask(width, height, inside):
        return bytearray(255 if inside(x, y) else 0 for y in range(height) for x in range(width))

    def test_bar_gives_one_line_along_its_middle(self):
        lines = CentreLine(self.mask(120, 40, lambda x, y: 10 <= x < 110 and 12 <= y < 28), 120, 40).polylines()
        self.assertEqual(len(lines), 1)
        for x, y in lines[0]:
            self.assertAlmostEqual(y, 19.5, delta=1.5)
        xs = [p[0] for p in lines[0]]
        self.assertGreater(max(xs) - min(xs), 70)

    def test_ring_gives_one_closed_loop_on_its_mid_radius(self):
        ring = self.mask(100, 100, lambda x, y: 30 <= math.hypot(x - 50, y - 50) <= 42)
        lines = CentreLine(ring, 100, 100).polylines()
        self.assertEqual(len(lines), 1)
        self.assertEqual(lines[0][0], lines[0][-1])
        for x, y in lines[0]:
            self.assertAlmostEqual(math.hypot(x - 50, y - 50), 36, delta=3)

    def test_small_round_part_keeps_its_centre(self):
        # the dot of an i; thinning alone erases a disc of even diameter
        shape = self.mask(60, 100, lambda x, y: 25 <= x < 37 and 40 <= y < 95 or math.hypot(x - 31.5, y - 15.5) <= 7)
        lines = CentreLine(shape, 60, 100).polylines()
        self.assertEqual(len(lines), 2)
        dot = min(lines, key=CentreLine.length_)
        self.assertAlmostEqual(dot[0][0], 31.5, delta=1)
        self.assertAlmostEqual(dot[0][1], 15.5, delta=1)

    def test_cross_keeps_four_arms_and_no_whiskers(self):
        plus = self.mask(100, 100, lambda x, y: (40 <= x < 60 and 5 <= y < 95) or (40 <= y < 60 and 5 <= x < 95))
        lines = CentreLine(plus, 100, 100).polylines()
        self.assertEqual(len(lines), 4)
        reach = sorted(max(math.hypot(x - 49.5, y - 49.5) for x, y in line) for line in lines)
        self.assertGreater(reach[0], 30)  # each arm runs from the crossing (10 px) to near its end (45 px)


class StrokeOrderTest(unittest.TestCase):
    """Pieces of centre line, as CentreLine gives them (y down), joined into strokes a hand draws."""

    @staticmethod
    def ends(strokes):
        return [(tuple(round(v) for v in s[0]), tuple(round(v) for v in s[-1])) for s in strokes]

    def test_the_legs_of_an_a_run_on_through_its_bar_and_the_bar_is_drawn_after_them(self):
        left, right, apex = (100, 400), (300, 400), (200, 100)
        joint_l, joint_r = (150, 250), (250, 250)
        pieces = [[joint_l, left], [joint_l, apex, joint_r], [joint_r, right], [joint_l, joint_r]]
        strokes = StrokeOrder(pieces).strokes()
        self.assertEqual(self.ends(strokes), [(left, right), (joint_l, joint_r)])
        self.assertIn(apex, [tuple(p) for p in strokes[0]])

    def test_a_stem_that_meets_a_foot_ends_there_and_the_foot_is_one_stroke_from_the_left(self):
        top, joint = (200, 100), (200, 400)
        pieces = [[(300, 400), joint], [top, joint], [joint, (100, 400)]]
        self.assertEqual(self.ends(StrokeOrder(pieces).strokes()), [(top, joint), ((100, 400), (300, 400))])

    def test_a_stroke_runs_from_its_upper_end_and_a_level_one_from_its_left(self):
        strokes = StrokeOrder([[(120, 400), (100, 100)], [(400, 300), (200, 310)]]).strokes()
        self.assertEqual(self.ends(strokes), [((100, 100), (120, 400)), ((200, 310), (400, 300))])

    def test_strokes_are_drawn_from_the_top_down_then_from_the_left(self):
        pieces = [[(300, 200), (400, 200)], [(100, 300), (200, 300)], [(100, 200), (200, 200)]]
        self.assertEqual([s[0] for s in StrokeOrder(pieces).strokes()], [(100, 200), (300, 200), (100, 300)])

    def test_a_sharp_turn_at_a_junction_is_two_strokes_and_a_loop_is_one(self):
        corner = [[(100, 100), (100, 300)], [(100, 300), (300, 300)]]
        self.assertEqual(len(StrokeOrder(corner).strokes()), 2)
        loop = [[(200, 100), (300, 200), (200, 300), (100, 200), (200, 100)]]
        self.assertEqual(StrokeOrder(loop).strokes(), [[(float(x), float(y)) for x, y in loop[0]]])


class GlyphSizeTest(unittest.TestCase):
    @staticmethod
    def box(picture_id):
        """The glyph's box on the picture: the pixels of its fill colour (the tile around it is paler)."""
        glyph = picture_id.split("/")[1]
        index = int(glyph) if glyph.isdigit() else LETTERS.index(glyph) % 26
        fill = PALETTE[index % len(PALETTE)]
        want = tuple(int(fill[i:i + 2], 16) for i in (1, 3, 5))
        png = PngReader(rsvg.to_png(GlyphPictures().svg(picture_id), 256, 256), picture_id)
        xs, ys = [], []
        for i, (r, g, b, a) in enumerate(png.rgba()):
            if a > 250 and max(abs(r - want[0]), abs(g - want[1]), abs(b - want[2])) < 12:
                xs.append(i % png.width)
                ys.append(i // png.width)
        return min(xs), min(ys), max(xs), max(ys)

    def test_a_wide_glyph_on_a_key_is_as_tall_as_its_neighbours_and_in_the_middle(self):
        _, top, _, bottom = self.box("keys/V")
        for wide in ("keys/W", "keys/M", "keys/10", "letters/W"):
            with self.subTest(wide):
                x0, y0, x1, y1 = self.box(wide)
                if wide.startswith("keys/"):
                    self.assertLessEqual(abs((y1 - y0) - (bottom - top)), 4, "as tall as V")
                self.assertLessEqual(abs((x0 + x1) / 2 - 128), 4, "in the middle")
                margin = 12 if wide.startswith("keys/") else 8  # a key's tile has a rim
                self.assertGreaterEqual(x0, margin, "inside the picture")
                self.assertLessEqual(x1, 256 - margin, "inside the picture")


class PngReaderTest(unittest.TestCase):
    def test_reads_size_and_coverage_of_rsvg_output(self):
        doc = '<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20"><rect width="10" height="20"/></svg>'
        png = PngReader(rsvg.to_png(doc, 40, 20))
        self.assertEqual((png.width, png.height), (40, 20))
        cover = png.alpha()
        self.assertEqual(sum(1 for v in cover if v == 255), 200)
        self.assertTrue(all(cover[y * 40 + x] == 0 for y in range(20) for x in range(10, 40)))

    def test_rejects_what_is_not_png(self):
        with self.assertRaisesRegex(ValueError, "not a PNG"):
            PngReader(b"GIF89a....")


class BuildTest(unittest.TestCase):
    """The whole step on a small catalog and the fake icon set, installed where npm would put it."""

    def setUp(self):
        self.dir = Path(tempfile.mkdtemp())
        self.addCleanup(shutil.rmtree, self.dir)
        npm = self.dir / "cache" / "npm"
        package = npm / "node_modules" / "@iconify-json" / "fluent-emoji-flat"
        package.mkdir(parents=True)
        write_icons(package)
        shutil.copyfile(HERE.parents[1] / "package-lock.json", npm / "package-lock.json")
        (self.dir / "content" / "catalog" / "topics").mkdir(parents=True)

    def write_topic(self, cards):
        (self.dir / "content" / "catalog" / "topics" / "Fruits.json").write_text(json.dumps(topic(cards)))

    def build(self):
        err = io.StringIO()
        with contextlib.redirect_stderr(err), contextlib.redirect_stdout(io.StringIO()) as out:
            code = build_pictures.main(["--content", str(self.dir / "content"), "--out", str(self.dir / "out"),
                                        "--cache", str(self.dir / "cache"), "--jobs", "4"])
        return code, out.getvalue(), err.getvalue()

    def test_unknown_icon_fails_naming_file_card_and_icon(self):
        self.write_topic([("Apple", "emoji:red-apple"), ("Grapes", "emoji:grape"), ("Mauve", "composed:color-mauve")])
        code, _, err = self.build()
        self.assertEqual(code, 1)
        self.assertIn("Fruits.json: cards[1](Grapes).picture: no icon 'grape'", err)
        self.assertIn("cards[2](Mauve).picture: unknown composition 'color-mauve'", err)
        self.assertFalse((self.dir / "out" / "pictures.json").exists())

    def test_listing_cache_and_pruning(self):
        self.write_topic([("Apple", "emoji:red-apple"), ("Ducks", "composed:count-3-duck")])
        code, out, err = self.build()
        self.assertEqual(code, 0, err)
        listing = json.loads((self.dir / "out" / "pictures.json").read_text())
        for picture_id in ["emoji/red-apple", "composed/count-3-duck", "letters/A", "letters/z", "numbers/20",
                           "tracing/letters/q", "tracing/numbers/10", "keys/A", "keys/q", "keys/0", "keys/20", "ui/home",
                           "ui/balloon-blue", "ui/color-magenta", "ui/card", "balloons/1", "balloons/10"]:
            self.assertEqual(listing[picture_id]["file"], f"pictures/{picture_id}.png")
            self.assertTrue((self.dir / "out" / listing[picture_id]["file"]).is_file())
        self.assertEqual((listing["ui/panel"]["width"], listing["ui/panel"]["height"]), (1024, 768))
        self.assertEqual((listing["ui/card"]["width"], listing["ui/card"]["height"]), (640, 768))
        # Beside each picture its reduced copies, drawn at half and a quarter of its size, listed nowhere.
        pictures = self.dir / "out" / "pictures"
        for picture_id, half, quarter in [("ui/card", (320, 384), (160, 192)), ("emoji/red-apple", (256, 256), (128, 128))]:
            self.assertEqual(PngReader.size_of(pictures / f"{picture_id}@2.png"), half, picture_id)
            self.assertEqual(PngReader.size_of(pictures / f"{picture_id}@4.png"), quarter, picture_id)
        self.assertFalse(any("@" in entry["file"] for entry in listing.values()))
        self.assertEqual(len([i for i in listing if i.startswith("keys/")]), 52 + 21)
        self.assertEqual(len([i for i in listing if i.startswith("balloons/")]), 10)
        self.assertEqual(len([i for i in listing if i.startswith("tracing/")]), 62)

        # A tracing template lists its strokes in drawing order, in its own pixels; the others list none.
        a = listing["tracing/letters/A"]["strokes"]
        self.assertEqual(len(a), 2)
        self.assertTrue(all(0 <= x <= 512 and 0 <= y <= 512 for stroke in a for x, y in stroke))
        self.assertNotIn("strokes", listing["keys/A"])

        code, out, _ = self.build()
        self.assertIn(f"{len(listing)} pictures, 0 drawn", out)
        again = json.loads((self.dir / "out" / "pictures.json").read_text())
        self.assertEqual(again["tracing/letters/A"]["strokes"], a, "a build that draws nothing lists the same strokes")

        self.write_topic([("Apple", "emoji:red-apple"), ("Ducks", "composed:count-4-duck")])
        code, out, _ = self.build()
        self.assertIn(", 1 drawn", out)
        listing = json.loads((self.dir / "out" / "pictures.json").read_text())
        self.assertIn("composed/count-4-duck", listing)
        self.assertNotIn("composed/count-3-duck", listing)
        self.assertFalse((self.dir / "out" / "pictures" / "composed" / "count-3-duck.png").exists())
        self.assertFalse((pictures / "composed" / "count-3-duck@2.png").exists(), "its reduced copies go with it")
        self.assertTrue((pictures / "composed" / "count-4-duck@4.png").is_file())

        (pictures / "emoji" / "red-apple@4.png").unlink()
        code, out, _ = self.build()
        self.assertIn(", 1 drawn", out, "a picture missing a reduced copy is drawn again")
        self.assertEqual(PngReader.size_of(pictures / "emoji" / "red-apple@4.png"), (128, 128))

        (self.dir / "out" / "pictures" / "emoji" / "red-apple.png").unlink()
        code, out, _ = self.build()
        self.assertIn(", 1 drawn", out)


class EmojiFolderTest(unittest.TestCase):
    """A packager's build points the step at a copy of the emoji package fetched beforehand: no npm runs."""

    def setUp(self):
        self.dir = Path(tempfile.mkdtemp())
        self.addCleanup(shutil.rmtree, self.dir)
        (self.dir / "content" / "catalog" / "topics").mkdir(parents=True)
        (self.dir / "content" / "catalog" / "topics" / "Fruits.json").write_text(
            json.dumps(topic([("Apple", "emoji:red-apple")])))
        self.emoji = self.dir / "fetched" / "fluent-emoji-flat"
        self.emoji.mkdir(parents=True)
        write_icons(self.emoji)

    def build(self):
        def no_npm(cache):
            raise AssertionError("npm was run")
        with mock.patch.object(build_pictures, "install_icons", no_npm), \
                contextlib.redirect_stdout(io.StringIO()), contextlib.redirect_stderr(io.StringIO()):
            return build_pictures.main(["--content", str(self.dir / "content"), "--out", str(self.dir / "out"),
                                        "--cache", str(self.dir / "cache"), "--jobs", "2",
                                        "--emoji-dir", str(self.emoji)])

    def test_the_pinned_package_is_used_and_anything_else_is_refused(self):
        pinned = build_pictures.pinned_version()
        cases = [
            ("the pinned version", {"name": build_pictures.PACKAGE, "version": pinned}, None),
            ("another version", {"name": build_pictures.PACKAGE, "version": "0.0.1"},
             f"is @iconify-json/fluent-emoji-flat 0.0.1, not the pinned @iconify-json/fluent-emoji-flat {pinned}"),
            ("another package", {"name": "left-pad", "version": pinned}, "is left-pad"),
            ("no package.json", None, "has no package.json"),
        ]
        for what, package, refusal in cases:
            with self.subTest(what):
                (self.emoji / "package.json").unlink(missing_ok=True)
                if package is not None:
                    (self.emoji / "package.json").write_text(json.dumps(package))
                if refusal is None:
                    self.assertEqual(self.build(), 0)
                    listing = json.loads((self.dir / "out" / "pictures.json").read_text())
                    self.assertTrue((self.dir / "out" / listing["emoji/red-apple"]["file"]).is_file())
                else:
                    with self.assertRaises(SystemExit) as raised:
                        self.build()
                    self.assertIn(refusal, str(raised.exception))
                    self.assertIn(str(self.emoji), str(raised.exception))

    def test_a_folder_without_the_icons_is_refused(self):
        (self.emoji / "package.json").write_text(
            json.dumps({"name": build_pictures.PACKAGE, "version": build_pictures.pinned_version()}))
        (self.emoji / "icons.json").unlink()
        with self.assertRaises(SystemExit) as raised:
            self.build()
        self.assertIn("has no icons.json", str(raised.exception))


if __name__ == "__main__":
    unittest.main()
