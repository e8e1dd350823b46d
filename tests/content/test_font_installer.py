# SPDX-License-Identifier: GPL-3.0-or-later
"""The fonts in the assets are links to the system's font files, never a second copy."""

import os
import shutil
import sys
import tempfile
import unittest
from pathlib import Path
from unittest import mock

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tools" / "content"))

from pipit_content import font_installer  # noqa: E402
from pipit_content.build_error import BuildError  # noqa: E402


class FontInstallerTest(unittest.TestCase):
    def setUp(self):
        self.dir = Path(tempfile.mkdtemp())
        self.addCleanup(shutil.rmtree, self.dir)
        self.system = self.dir / "usr-share-fonts"
        self.system.mkdir()
        for name in ("Round-Bold.ttf", "Letters.ttf"):
            (self.system / name).write_bytes(b"font " + name.encode())
        self.fonts = {"ui": (str(self.system / "Round-Bold.ttf"), "fonts-round", "ui.ttf"),
                      "letters": (str(self.system / "Letters.ttf"), "fonts-letters", "Letters.ttf")}
        self.assets = self.dir / "assets"

    def install(self):
        with mock.patch.dict(font_installer.FONTS, self.fonts, clear=True):
            return font_installer.FontInstaller.install(self.assets)

    def test_links_each_font_and_replaces_an_earlier_copy(self):
        (self.assets / "fonts").mkdir(parents=True)
        (self.assets / "fonts" / "ui.ttf").write_bytes(b"a copy an earlier build made")
        for run in ("first", "again"):
            with self.subTest(run):
                table = self.install()
                self.assertEqual(table, {"ui": {"file": "fonts/ui.ttf"}, "letters": {"file": "fonts/Letters.ttf"}})
                for font_id, (source, _, name) in self.fonts.items():
                    self.assertEqual(os.readlink(self.assets / "fonts" / name), source)
                    self.assertEqual((self.assets / "fonts" / name).read_bytes(), Path(source).read_bytes())

    def test_a_font_not_installed_names_its_package(self):
        (self.system / "Letters.ttf").unlink()
        with self.assertRaises(BuildError) as raised:
            self.install()
        self.assertIn("install the Debian package fonts-letters", str(raised.exception))


if __name__ == "__main__":
    unittest.main()
