# SPDX-License-Identifier: GPL-3.0-or-later
"""What the scene generators share: reading catalog fields, and writing the scenes only when all are good."""

import json
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "content"))


class SceneError(ValueError):
    pass


def text_field(data, field, where):
    value = data.get(field) if isinstance(data, dict) else None
    if not isinstance(value, str) or not value.strip():
        raise SceneError(f"{where}: field '{field}' must be a non-empty text")
    return value


def number_field(data, field, where):
    value = data.get(field)
    if isinstance(value, bool) or not isinstance(value, (int, float)) or value < 0:
        raise SceneError(f"{where}: field '{field}' must be a number of seconds, 0 or more")
    return float(value)


def write_json(path, data):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps(data, indent=1, ensure_ascii=False) + "\n", encoding="utf-8")


def write_scenes(out, scenes):
    """`scenes`: [(scene name, scene data)], written to OUT/scenes/<name>.json."""
    for scene, data in scenes:
        write_json(Path(out) / "scenes" / f"{scene}.json", data)


def replace_scenes(out, scenes, record):
    """Writes `scenes` as write_scenes does and removes those the last run wrote that are gone: OUT/`record` lists
    the scenes each run wrote."""
    out = Path(out)
    written = out / record
    before = json.loads(written.read_text(encoding="utf-8")) if written.is_file() else []
    for gone in set(before) - {name for name, _ in scenes}:
        (out / "scenes" / f"{gone}.json").unlink(missing_ok=True)
    write_scenes(out, scenes)
    out.mkdir(parents=True, exist_ok=True)
    written.write_text(json.dumps(sorted(name for name, _ in scenes)) + "\n", encoding="utf-8")
