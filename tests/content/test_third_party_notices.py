# SPDX-License-Identifier: GPL-3.0-or-later
"""The licences installed with the app (tools/content/third_party_notices.py): every package's copyright file and
the emoji art's notice, or a clear refusal naming what is missing."""

import json
import shutil
import sys
import tempfile
import unittest
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parents[1] / "tools" / "content"))

import third_party_notices as notices  # noqa: E402


class NoticesTest(unittest.TestCase):
    def setUp(self):
        self.dir = Path(tempfile.mkdtemp())
        self.addCleanup(shutil.rmtree, self.dir)
        self.docs = self.dir / "doc"
        for name in notices.PACKAGES:
            (self.docs / name).mkdir(parents=True)
            (self.docs / name / "copyright").write_text(f"{name}: its licence\n")
        self.emoji = self.dir / "emoji"
        self.emoji.mkdir()
        (self.emoji / "package.json").write_text(json.dumps({"name": "@iconify-json/fluent-emoji-flat", "version": "1.2.6"}))
        self.write_info("MIT", "Microsoft Corporation")
        self.out = self.dir / "out" / "licences"

    def write_info(self, spdx, author):
        (self.emoji / "info.json").write_text(json.dumps({
            "name": "Fluent Emoji Flat", "author": {"name": author, "url": "https://example.org/emoji"},
            "license": {"title": spdx, "spdx": spdx, "url": "https://example.org/emoji/LICENSE"}}))

    def test_every_licence_is_gathered(self):
        (self.dir / "out").mkdir()
        self.out.mkdir()
        (self.out / "stale.txt").write_text("from an earlier build")
        files = notices.gather(self.emoji, self.out, self.docs)
        self.assertEqual(files, sorted(["fluent-emoji-flat.txt"] + [f"{n}.copyright" for n in notices.PACKAGES]))
        self.assertEqual((self.out / "festvox-us-slt-hts.copyright").read_text(), "festvox-us-slt-hts: its licence\n")
        emoji = (self.out / "fluent-emoji-flat.txt").read_text()
        self.assertIn("@iconify-json/fluent-emoji-flat 1.2.6", emoji)
        self.assertIn("Copyright (c) Microsoft Corporation\n", emoji)
        self.assertIn("The above copyright notice and this permission notice shall be included", emoji)

    def test_what_cannot_be_vouched_for_is_refused(self):
        cases = [
            ("a font package missing", lambda: shutil.rmtree(self.docs / "fonts-comfortaa"),
             "no copyright file for fonts-comfortaa"),
            ("two voice packages missing",
             lambda: [shutil.rmtree(self.docs / n) for n in ("festival", "flite")],
             "install the Debian packages festival flite"),
            ("the emoji art under another licence", lambda: self.write_info("CC-BY-4.0", "Someone"),
             "expected the MIT licence"),
            ("the emoji package unreadable", lambda: (self.emoji / "info.json").write_text("{"),
             "cannot be read"),
        ]
        for what, spoil, refusal in cases:
            with self.subTest(what):
                self.setUp()
                spoil()
                with self.assertRaises(notices.NoticeError) as raised:
                    notices.gather(self.emoji, self.out, self.docs)
                self.assertIn(refusal, str(raised.exception))
                self.assertFalse(self.out.exists(), "nothing half-written")


if __name__ == "__main__":
    unittest.main()
