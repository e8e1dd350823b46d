# SPDX-License-Identifier: GPL-3.0-or-later
"""Finds every picture the catalog names: any "picture" field in content/catalog/**/*.json."""

import json
from pathlib import Path

FORMS = {"emoji": "emoji/", "composed": "composed/"}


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
                    found.append((cls.picture_id(value, place), place))
                else:
                    cls.walk_(value, place, found)
        elif isinstance(node, list):
            for i, value in enumerate(node):
                label = (value.get("word") or value.get("scene") or value.get("name")) if isinstance(value, dict) else None
                cls.walk_(value, f"{where}[{i}]" + (f"({label})" if label else ""), found)

    @staticmethod
    def picture_id(reference, place):
        """"emoji:red-apple" -> "emoji/red-apple"; "composed:shape-star" -> "composed/shape-star"."""
        if not isinstance(reference, str) or ":" not in reference:
            raise CatalogError(f"{place}: picture must be a text 'emoji:<icon>' or 'composed:<name>', got {reference!r}")
        form, name = reference.split(":", 1)
        if form not in FORMS or not name:
            raise CatalogError(f"{place}: picture '{reference}' is neither 'emoji:<icon>' nor 'composed:<name>'")
        return FORMS[form] + name
