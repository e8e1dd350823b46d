# SPDX-License-Identifier: GPL-3.0-or-later
"""The taught strokes of the tracing glyphs whose strokes no rule can tell, from content/catalog/tracing.json.

Each entry is a glyph's strokes in drawing order; a stroke is its waypoints, "x,y" in 0..100 of the glyph's box
(0,0 top left, y down), from where the hand starts to where it lifts:

    "W": ["0,0 25,100 50,5 75,100 100,0"]

A stroke of one waypoint is a dot. StrokeRoute lays the strokes along the glyph's centre line.
"""

import json
from pathlib import Path

from picture_catalog import CatalogError
from stroke_route import RouteError, StrokeRoute

FILE = Path("catalog") / "tracing.json"


class StrokeTable:
    def __init__(self, content_dir, glyphs):
        """Reads and checks the table; `glyphs` are the ones the tracing screens show."""
        self.path_ = Path(content_dir) / FILE
        self.entries_ = {}
        if not self.path_.is_file():
            return
        try:
            data = json.loads(self.path_.read_text(encoding="utf-8"))
        except json.JSONDecodeError as error:
            raise CatalogError(f"{self.path_}: not valid JSON: {error}") from error
        table = data.get("strokes") if isinstance(data, dict) else None
        if not isinstance(table, dict):
            raise CatalogError(f"{self.path_}: field 'strokes' must be an object of glyphs")
        for glyph, strokes in table.items():
            where = f"{self.path_}: strokes.{glyph}"
            if glyph not in glyphs:
                raise CatalogError(f"{where}: not a glyph the tracing screens show")
            if not isinstance(strokes, list) or not strokes:
                raise CatalogError(f"{where}: must be a list of strokes, each a string of waypoints")
            self.entries_[glyph] = [self.stroke_(stroke, f"{where}[{i}]") for i, stroke in enumerate(strokes)]

    @staticmethod
    def stroke_(text, where):
        if not isinstance(text, str) or not text.split():
            raise CatalogError(f"{where}: must be a string of waypoints \"x,y x,y ...\"")
        points = []
        for word in text.split():
            parts = word.split(",")
            if len(parts) != 2 or not all(p.isdigit() and int(p) <= 100 for p in parts):
                raise CatalogError(f"{where}: waypoint '{word}' is not x,y with each in 0..100")
            points.append((int(parts[0]), int(parts[1])))
        return points

    def entry(self, glyph):
        """The glyph's waypoints, or None when the rule orders its strokes."""
        return self.entries_.get(glyph)

    def strokes(self, glyph, polylines):
        """The glyph's taught strokes laid on its centre line; an entry that does not fit names its place."""
        try:
            return StrokeRoute(polylines).strokes(self.entries_[glyph])
        except RouteError as error:
            raise CatalogError(f"{self.path_}: strokes.{glyph}: {error}") from None
