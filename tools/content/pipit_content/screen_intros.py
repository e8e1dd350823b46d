"""The introductions of the alphabet and the number screens: the intro a screen of each frame speaks as it opens and
how long it holds its cover over the screen, from the "screens" table of catalog/alphabet.json (the alphabet frame)
and catalog/numbers.json (the numbers frame):

    "screens": {"Counting": {"intro": "CountingIntro", "cover": 2.5}, ...}

The intro is a name of the same file's "intros". An activity of catalog/menus.json that carries its own screen
adds its row too (its "intro" is said as <Scene>Intro). The app reads the tables from menu-tree.json; the content build
fits each intro's line within the covers of the screens that speak it. Every problem names the file, the screen
and the field.
"""

import json
from dataclasses import dataclass

from .build_error import BuildError

FRAME_FILES = {"alphabet": "alphabet.json", "numbers": "numbers.json"}
SCREEN_FIELDS = {"intro", "cover"}


@dataclass(frozen=True)
class ScreenIntro:
    scene: str
    intro: str     # the sound name in the frame's bank
    cover: float   # seconds until the cover lifts
    where: str


class ScreenIntros:
    def __init__(self, catalog_dir, tree=None):
        """A frame whose file is absent has no introductions (a catalog without that frame); `tree`, the MenuTree,
        adds the rows of its activities' own screens."""
        self.rows = {frame: [] for frame in FRAME_FILES}
        for frame, name in FRAME_FILES.items():
            path = catalog_dir / name
            if not path.is_file():
                continue
            try:
                data = json.loads(path.read_text(encoding="utf-8"))
            except ValueError as e:
                raise BuildError(f"{path}: not valid JSON: {e}")
            self.rows[frame] = self._read(data, f"catalog/{name}")
        for button in tree.screens() if tree else []:
            rows = self.rows[button.frame]
            for row in rows:
                if row.scene == button.scene:
                    raise BuildError(f"{button.where}: its screen has an introduction already, at {row.where}")
            rows.append(ScreenIntro(button.scene, button.intro_name, button.intro.cover, button.intro.where))

    @staticmethod
    def _read(data, rel):
        screens = data.get("screens", {}) if isinstance(data, dict) else {}
        if not isinstance(screens, dict):
            raise BuildError(f"{rel}: field 'screens' must map scene names to their introduction")
        intros = data.get("intros", {})
        rows = []
        for scene, entry in screens.items():
            where = f"{rel}: screens.{scene}"
            if not isinstance(entry, dict):
                raise BuildError(f"{where}: expected an object with 'intro' and 'cover'")
            for key in entry:
                if key not in SCREEN_FIELDS:
                    raise BuildError(f"{where}: unknown field '{key}' (known: {', '.join(sorted(SCREEN_FIELDS))})")
            intro = entry.get("intro")
            if not isinstance(intro, str) or intro not in intros:
                raise BuildError(f"{where}: field 'intro' is {intro!r}, which is not one of this file's intros "
                                 f"({', '.join(intros)})")
            cover = entry.get("cover")
            if isinstance(cover, bool) or not isinstance(cover, (int, float)) or not 0 < cover <= 60:
                raise BuildError(f"{where}: field 'cover' must be the seconds the cover stays up, "
                                 f"from 0 to 60, got {cover!r}")
            rows.append(ScreenIntro(scene, intro, float(cover), where))
        return rows

    def covers(self, frame):
        """{intro name: the shortest cover a screen of `frame` holds while it speaks it}."""
        out = {}
        for row in self.rows[frame]:
            out[row.intro] = min(row.cover, out.get(row.intro, row.cover))
        return out

    def runtime(self):
        """What the app reads (menu-tree.json "introductions"): by frame, each screen's intro and cover."""
        return {frame: [{"scene": r.scene, "clip": r.intro, "cover": r.cover} for r in rows]
                for frame, rows in self.rows.items()}
