# SPDX-License-Identifier: GPL-3.0-or-later
"""The check of the built class reference (tools/classes_doc.py --check) against a stand-in binary: it passes only
when the written file is what the binary prints now, so a stale, edited or missing file fails, and so does a binary
that cannot list its classes."""

import shutil
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
LISTING = "# Component classes\n\n## Balloon\n\nFields a scene sets:\n"


class ClassesDocTest(unittest.TestCase):
    def setUp(self):
        self.dir = Path(tempfile.mkdtemp(prefix="pipit-classes-doc-"))
        self.addCleanup(shutil.rmtree, self.dir, True)
        self.app = self.dir / "pipit"
        self.doc = self.dir / "docs" / "classes.md"

    def stand_in(self, listing, code=0):
        (self.dir / "listing.txt").write_text(listing)
        self.app.write_text(f"#!/bin/sh\n[ \"$1\" = --list-classes ] || exit 9\n"
                            f"cat '{self.dir / 'listing.txt'}'\nexit {code}\n")
        self.app.chmod(0o755)

    def run_tool(self, *args):
        return subprocess.run([sys.executable, str(ROOT / "tools" / "classes_doc.py"), "--app", str(self.app), *args],
                              capture_output=True, text=True)

    def test_the_written_file_passes_until_the_binary_prints_something_else(self):
        self.stand_in(LISTING)
        self.assertEqual(self.run_tool("--out", str(self.doc)).returncode, 0)
        self.assertEqual(self.doc.read_text(), LISTING)
        self.assertEqual(self.run_tool("--check", str(self.doc)).returncode, 0)
        self.stand_in(LISTING + "\n## ShapeCards\n")  # a class added, the file not rewritten
        done = self.run_tool("--check", str(self.doc))
        self.assertEqual(done.returncode, 1)
        self.assertIn("did not rewrite it", done.stderr)
        self.assertIn("+## ShapeCards", done.stderr)

    def test_fails_on_a_missing_or_edited_file_and_on_a_binary_that_fails(self):
        cases = [("missing", None, 0), ("edited", LISTING.replace("Balloon", "Baloon"), 0),
                 ("binary fails", LISTING, 3)]
        for label, kept, code in cases:
            with self.subTest(label):
                self.doc.unlink(missing_ok=True)
                self.stand_in(LISTING, code)
                if kept is not None:
                    self.doc.parent.mkdir(parents=True, exist_ok=True)
                    self.doc.write_text(kept)
                self.assertEqual(self.run_tool("--check", str(self.doc)).returncode, 1)


if __name__ == "__main__":
    unittest.main()
