# SPDX-License-Identifier: GPL-3.0-or-later
"""Content-addressed store of finished clips: a clip is made again only when one of its inputs changes."""

import hashlib
import os
from pathlib import Path


class BuildCache:
    def __init__(self, root):
        self.root = Path(root)
        self.root.mkdir(parents=True, exist_ok=True)

    @staticmethod
    def key(*parts):
        h = hashlib.sha256()
        for part in parts:
            h.update(str(part).encode("utf-8"))
            h.update(b"\0")
        return h.hexdigest()

    @staticmethod
    def file_hash(*paths):
        """Hash of source files: the scripts whose code shapes an output are part of its key."""
        h = hashlib.sha256()
        for path in sorted(str(p) for p in paths):
            h.update(Path(path).read_bytes())
        return h.hexdigest()

    def path(self, key, suffix=".ogg"):
        return self.root / key[:2] / (key + suffix)

    def has(self, key, suffix=".ogg"):
        """A stand-in does not count: the next build tries to make the real file again."""
        return self.path(key, suffix).is_file() and not self._stand_in_mark(key, suffix).exists()

    def store(self, key, made_file, suffix=".ogg", stand_in=False):
        """Moves a finished file into the cache; os.replace keeps concurrent builds from seeing half a file.
        `stand_in`: the file was made another way than its key says (a fallback voice); it is installed
        but made again next time. The mark goes first and leaves last, so a killed build errs on remaking."""
        target = self.path(key, suffix)
        target.parent.mkdir(parents=True, exist_ok=True)
        mark = self._stand_in_mark(key, suffix)
        if stand_in:
            mark.touch()
        os.replace(made_file, target)
        if not stand_in:
            mark.unlink(missing_ok=True)
        return target

    def _stand_in_mark(self, key, suffix):
        return self.path(key, suffix + ".stand-in")
