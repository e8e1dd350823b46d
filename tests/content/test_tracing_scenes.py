# SPDX-License-Identifier: GPL-3.0-or-later
"""The tracing scenes' generator: the demo finger's clip runs along the template's own strokes, on the glyph the
template shows, and is over before the finger hides."""

import json
import sys
import tempfile
import unittest
from pathlib import Path

HERE = Path(__file__).resolve().parent
TOOLS = HERE.parents[1] / "tools"
sys.path.insert(0, str(TOOLS / "scenes"))

import build_tracing_scenes as tracing  # noqa: E402
import rsvg  # noqa: E402  (the pictures' own modules, which the generator puts on the path)
import svg  # noqa: E402
from glyph_pictures import TRACED_GLYPHS, GlyphPictures  # noqa: E402
from png_reader import PngReader  # noqa: E402
from stroke_table import StrokeTable  # noqa: E402

CONTENT = HERE.parents[1] / "content"

HIDES_AT = 5.0 - 0.5  # the clip starts half a second in, the finger hides at five seconds


def find(node, name):
    """The object of that name anywhere in a scene's JSON."""
    if isinstance(node, dict):
        if node.get("name") == name:
            return node
        node = list(node.values())
    if isinstance(node, list):
        for item in node:
            found = find(item, name)
            if found:
                return found
    return None


class DemoFingerTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        out = Path(tempfile.mkdtemp())
        tracing.main(["--content", str(CONTENT), "--out", str(out)])
        cls.scenes = {p.stem: json.loads(p.read_text()) for p in (out / "scenes").glob("*.json")}

    def test_the_finger_runs_on_the_glyph_of_the_first_template_and_is_done_before_it_hides(self):
        for scene, glyph in (("AlphabetTracing", "A"), ("NumbersTracing", "1")):
            with self.subTest(scene):
                finger = find(self.scenes[scene], "DemoFinger")
                clip = next(c for c in finger["components"] if c["class"] == "Animation")["clips"][0]
                self.assertLessEqual(clip["length"], HIDES_AT)
                keys = next(t for t in clip["tracks"] if t["property"] == "position")["keys"]
                self.assertEqual(keys[0][1:], finger["position"], "it waits where it starts")
                # The glyph as the template draws it, without the band that widens it for a finger.
                solid = GlyphPictures().placed_(glyph, 450, 450, 'fill="#000"')
                mask = PngReader(rsvg.to_png(svg.document(solid), 512, 512))
                scale = tracing.TEMPLATE / 512
                outside = [k for k in keys
                           if mask.alpha()[int(256 - k[2] / scale) * 512 + int(k[1] / scale + 256)] < 128]
                self.assertEqual(outside, [], "every point of the path lies on the glyph")
                rows = [i // 512 for i, v in enumerate(mask.alpha()) if v >= 128]
                ys = [k[2] / scale for k in keys]
                self.assertGreater(max(ys) - min(ys), 0.75 * (max(rows) - min(rows)), "it runs from top to bottom")
                # It shows the strokes the template checks, as a child is taught them: A from its apex, in three.
                taught = GlyphPictures().tracing_strokes(glyph, StrokeTable(CONTENT, TRACED_GLYPHS))
                at = [round((taught[0][0][0] - 256) * scale, 2), round((256 - taught[0][0][1]) * scale, 2)]
                self.assertEqual([round(v, 2) for v in finger["position"][:2]], at)
                scale_keys = next(t for t in clip["tracks"] if t["property"] == "scale")["keys"]
                self.assertEqual(len([k for k in scale_keys if k[1] == tracing.PRESSED]), 2 * len(taught))

    def test_a_short_path_keeps_its_pace_and_a_long_one_is_hurried_to_end_in_time(self):
        scale = 1.0
        short = [[(0, 0), (100, 0)]]
        long = [[(0, 0), (0, 3000)], [(100, 0), (100, 100)]]
        for name, strokes, expected in (
                ("short", short, 2 * tracing.TOUCH + 100 / tracing.SPEED),
                ("long", long, tracing.DEMO_SECONDS)):
            with self.subTest(name):
                length, tracks, start = tracing.finger_clip(strokes, scale)
                self.assertAlmostEqual(length, expected, delta=0.011)
                scale_keys = next(t for t in tracks if t["property"] == "scale")["keys"]
                pressed = [k[0] for k in scale_keys if k[1] == tracing.PRESSED]
                self.assertEqual(len(pressed), 2 * len(strokes), "it touches down and lifts once per stroke")
                self.assertEqual(start, [-256, 256, 0])


if __name__ == "__main__":
    unittest.main()
