# SPDX-License-Identifier: GPL-3.0-or-later
"""The privacy page generator (tools/scenes/build_privacy_page.py): what it reads from privacy.md, what it refuses,
and a page whose every line fits its box when measured with the app's font."""

import json
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

HERE = Path(__file__).resolve().parent
SCENES = HERE.parents[1] / "tools" / "scenes"
sys.path.insert(0, str(SCENES))

import build_privacy_page as page  # noqa: E402
from scene_files import SceneError  # noqa: E402

FONT = Path("/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf")  # the app's "ui" font (fonts-comfortaa)


class ParseTest(unittest.TestCase):
    def test_blocks_in_order(self):
        cases = [
            ("a title, a heading, a paragraph over two lines",
             "# Privacy\n\n## Short\n\nWe keep\nnothing.\n",
             [("heading", "Short"), ("body", "We keep nothing.")]),
            ("a list whose item goes on, then a paragraph after a blank line",
             "# P\n\n- one\n  more\n- two\n\nAfter.\n",
             [("item", "one more"), ("item", "two"), ("body", "After.")]),
            ("a heading right after a paragraph ends it",
             "# P\nText.\n## Next\nMore.\n",
             [("body", "Text."), ("heading", "Next"), ("body", "More.")]),
        ]
        for name, text, blocks in cases:
            with self.subTest(name):
                title, got = page.parse(text, "privacy.md")
                self.assertEqual(got, blocks)

    def test_what_it_refuses(self):
        cases = [
            ("no title", "Text.\n", "privacy.md: no title"),
            ("two titles", "# A\n# B\n", "privacy.md:2: a second title"),
            ("markup it cannot draw", "# A\nSome `code`.\n", "privacy.md:2: only '# ', '## ', '- ' and plain text"),
            ("a third-level heading", "# A\n### Deep\n", "privacy.md:2: only"),
            ("nothing under the title", "# A\n\n", "privacy.md: no text under the title"),
        ]
        for name, text, says in cases:
            with self.subTest(name):
                with self.assertRaises(SceneError) as raised:
                    page.parse(text, "privacy.md")
                self.assertIn(says, str(raised.exception))


@unittest.skipUnless(FONT.exists(), "fonts-comfortaa is not installed")
class LayoutTest(unittest.TestCase):
    def test_every_line_fits_its_box_and_the_lines_do_not_overlap(self):
        measure = page.Measure(FONT)
        long = " ".join(["Pipit keeps nothing about your child, and sends nothing anywhere."] * 6)
        blocks = [("heading", "What we keep"), ("body", long), ("item", long), ("item", "short")]
        labels, height = page.layout(blocks, measure)
        column = 1920 - page.PAGE_LEFT - page.PAGE_RIGHT
        bottom = 0
        for label in labels:
            box, text = label["components"]
            width = column - box["offsetMin"][0]
            self.assertLessEqual(measure.width(text["text"], text["fontSize"]), width, text["text"])
            top = -box["offsetMax"][1]
            self.assertGreaterEqual(top, bottom if text["text"] != "•" else 0, "each line starts below the last")
            if text["text"] != "•":
                bottom = -box["offsetMin"][1]
        self.assertGreater(sum(1 for l in labels if l["components"][1]["text"] != "•"), 8, "the long text wraps")
        self.assertGreaterEqual(height, bottom)

    def test_a_run_writes_the_prefab_from_the_catalog(self):
        with tempfile.TemporaryDirectory() as tmp:
            content, out = Path(tmp) / "content", Path(tmp) / "assets"
            (content / "catalog").mkdir(parents=True)
            (content / "catalog" / "privacy.md").write_text("# Privacy\n\nWe keep nothing.\n", encoding="utf-8")
            (out / "fonts").mkdir(parents=True)
            (out / "fonts" / "ui.ttf").write_bytes(FONT.read_bytes())
            (out / "manifest.json").write_text(json.dumps({"fonts": {"ui": {"file": "fonts/ui.ttf"}}}))
            run = subprocess.run([sys.executable, str(SCENES / "build_privacy_page.py"), "--content", str(content),
                                  "--out", str(out)], capture_output=True, text=True)
            self.assertEqual(run.returncode, 0, run.stderr)
            prefab = json.loads((out / "prefabs" / "PrivacyPolicy.json").read_text())
            texts = []

            def walk(o):
                for c in o.get("components", []):
                    if c["class"] == "Text":
                        texts.append(c["text"])
                for child in o.get("children", []):
                    walk(child)
            walk(prefab)
            self.assertIn("Privacy", texts)
            self.assertIn("We keep nothing.", texts)
            (content / "catalog" / "privacy.md").write_text("No title here.\n", encoding="utf-8")
            run = subprocess.run([sys.executable, str(SCENES / "build_privacy_page.py"), "--content", str(content),
                                  "--out", str(out)], capture_output=True, text=True)
            self.assertEqual(run.returncode, 1)
            self.assertIn("privacy page not written: catalog/privacy.md: no title", run.stderr)


if __name__ == "__main__":
    unittest.main()
