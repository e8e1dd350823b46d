# SPDX-License-Identifier: GPL-3.0-or-later
"""Finds every picture the catalog names: any "picture" field in content/catalog/**/*.json."""

import json
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))  # tools/content

from pipit_content.picture_reference import picture_id  # noqa: E402


class CatalogError(ValueError):
    pass


class PictureCatalog:
    def __init__(self, content_dir):
        self.root_ = Path(content_dir) / "catalog"
        if not self.root_.is_dir():
            raise CatalogError(f"{self.root_}: no catalog folder")

    def references(self):
        """(picture id, place) for every reference; place names the file and the object path of the field."""
        found = []
        for path in sorted(self.root_.rglob("*.json")):
            try:
                data = json.loads(path.read_text(encoding="utf-8"))
            except json.JSONDecodeError as error:
                raise CatalogError(f"{path}: not valid JSON: {error}") from error
            self.walk_(data, f"{path}:", found)
        return found

    @classmethod
    def walk_(cls, node, where, found):
        if isinstance(node, dict):
            for key, value in node.items():
                place = f"{where} {key}" if where.endswith(":") else f"{where}.{key}"
                if key == "picture":
                    found.append((picture_id(value, place, CatalogError), place))
                else:
                    cls.walk_(value, place, found)
        elif isinstance(node, list):
            for i, value in enumerate(node):
                label = (value.get("word") or value.get("scene") or value.get("name")) if isinstance(value, dict) else None
                cls.walk_(value, f"{where}[{i}]" + (f"({label})" if label else ""), found)
