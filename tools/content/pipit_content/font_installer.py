# SPDX-License-Identifier: GPL-3.0-or-later
"""Links the app's two fonts from their Debian packages into the assets.

A link, not a copy: an installed app then uses the system's font files (as a distribution wants, one copy of a
font on the machine, updated with its package), and the app finds them under its assets all the same."""

import os
from pathlib import Path

from .build_error import BuildError

# manifest id: (installed file, Debian package, file name in the assets)
FONTS = {
    "ui": ("/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf", "fonts-comfortaa", "ui.ttf"),
    "letters": ("/usr/share/fonts/truetype/andika/Andika-Regular.ttf", "fonts-sil-andika", "Andika-Regular.ttf"),
}


class FontInstaller:
    @staticmethod
    def install(assets):
        """Returns the manifest's "fonts" table."""
        out = {}
        folder = Path(assets) / "fonts"
        folder.mkdir(parents=True, exist_ok=True)
        for font_id, (source, package, name) in FONTS.items():
            if not Path(source).is_file():
                raise BuildError(f"font '{font_id}': {source} is missing; install the Debian package {package}")
            target = folder / name
            if not (target.is_symlink() and os.readlink(target) == source):
                target.unlink(missing_ok=True)  # a copy an earlier build made, or a link elsewhere
                target.symlink_to(source)
            out[font_id] = {"file": f"fonts/{name}"}
        return out
