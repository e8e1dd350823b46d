"""Copies the app's two fonts from their Debian packages into the assets."""

import shutil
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
            if not target.is_file() or target.stat().st_size != Path(source).stat().st_size:
                shutil.copyfile(source, target)
            out[font_id] = {"file": f"fonts/{name}"}
        return out
