# SPDX-License-Identifier: GPL-3.0-or-later
"""Rows of number keys written once: a scene of content/scenes-with-keys/ holds, where its keys go in a list of
objects, one {"numberKeys": {...}} entry, and this writes it out as one use of the Key prefab a number, each named
Key<n>, showing keys/<n>, bouncing itself when tapped and then calling the entry's bindings with "{key}" in their
texts replaced by <n>. So a key's number, and how many keys there are, are each written once.

The entry's fields: "from", "to" (the first and last number, whole numbers), "columns" (keys a row, left to right,
rows top to bottom), "first" (the first key's centre, [x, y]), "step" ([x, y] from one key's centre to the next
one's in a row, and from one row's to the next), "size" (a key's side), "anchorMin", "anchorMax" and "bindings".

A component's list that follows the keys (a picture a number, a key's name a number) is {"eachKey": "numbers/{key}"}
anywhere in the same scene: the list of that text for each key's number, in order, or from a later "from" on.
"""

from .build_error import BuildError

FIELDS = ("from", "to", "columns", "first", "step", "size", "anchorMin", "anchorMax", "bindings")
PLACEHOLDER = "{key}"
FOLDER = "scenes-with-keys"  # in content/
MARK = "numberKeys"
EACH = "eachKey"


def expand(data, where):
    """The scene with every keys entry and list of keys written out; `where` (the file) starts each error's place."""
    rows = []
    _find_rows(data, rows)
    return _expand(data, where, rows)


def _find_rows(data, rows):
    if isinstance(data, dict):
        if MARK in data and isinstance(data[MARK], dict):
            rows.append(data[MARK])
        for value in data.values():
            _find_rows(value, rows)
    elif isinstance(data, list):
        for value in data:
            _find_rows(value, rows)


def _expand(data, where, rows):
    if isinstance(data, dict):
        if EACH in data:
            return _each(data, where, rows)
        return {k: _expand(v, f"{where} '{data['name']}'" if isinstance(data.get("name"), str) else where, rows)
                for k, v in data.items()}
    if isinstance(data, list):
        out = []
        for item in data:
            if isinstance(item, dict) and MARK in item:
                out += _row(item, where)
            else:
                out.append(_expand(item, where, rows))
        return out
    return data


def _each(entry, where, rows):
    where = f"{where} {EACH}"
    text = entry[EACH]
    if not isinstance(text, str) or PLACEHOLDER not in text:
        raise BuildError(f"{where}: field '{EACH}' must be a text with {PLACEHOLDER} in it")
    unknown = sorted(set(entry) - {EACH, "from"})
    if unknown:
        raise BuildError(f"{where}: unknown field '{unknown[0]}' (a list of keys has '{EACH}' and 'from')")
    if len(rows) != 1:
        raise BuildError(f"{where}: a list of keys needs the scene's one {MARK} entry, and it has {len(rows)}")
    first_n, last_n = _whole(rows[0], "from", where, 0), _whole(rows[0], "to", where, 0)
    start = _whole(entry, "from", where, first_n) if "from" in entry else first_n
    return [text.replace(PLACEHOLDER, str(n)) for n in range(start, last_n + 1)]


def _row(entry, where):
    where = f"{where} {MARK}"
    if set(entry) != {MARK} or not isinstance(entry[MARK], dict):
        raise BuildError(f"{where}: the entry is {{\"{MARK}\": {{...}}}} and nothing else")
    spec = entry[MARK]
    unknown = sorted(set(spec) - set(FIELDS))
    if unknown:
        raise BuildError(f"{where}: unknown field '{unknown[0]}' (the entry has {', '.join(FIELDS)})")
    first_n, last_n = _whole(spec, "from", where, 0), _whole(spec, "to", where, 0)
    if last_n < first_n:
        raise BuildError(f"{where}: field 'to' ({last_n}) is before field 'from' ({first_n})")
    columns = _whole(spec, "columns", where, 1)
    first, step = _pair(spec, "first", where), _pair(spec, "step", where)
    half = _number(spec, "size", where) / 2
    anchors = {field: _pair(spec, field, where) for field in ("anchorMin", "anchorMax")}
    bindings = spec.get("bindings")
    if not isinstance(bindings, list) or not all(isinstance(b, dict) for b in bindings):
        raise BuildError(f"{where}: field 'bindings' must be a list of bindings")
    keys = []
    for k, n in enumerate(range(first_n, last_n + 1)):
        name = f"Key{n}"
        x = first[0] + (k % columns) * step[0]
        y = first[1] + (k // columns) * step[1]
        keys.append({"prefab": "Key", "params": {
            "name": name, "picture": f"keys/{n}",
            "bindings": [{"target": "UIMngr", "operation": "LetterSelectAnimation", "object": name},
                         *(_filled(b, str(n)) for b in bindings)],
            **anchors,
            "offsetMin": [_plain(x - half), _plain(y - half)], "offsetMax": [_plain(x + half), _plain(y + half)]}})
    return keys


def _filled(value, key):
    if isinstance(value, dict):
        return {k: _filled(v, key) for k, v in value.items()}
    if isinstance(value, list):
        return [_filled(v, key) for v in value]
    return value.replace(PLACEHOLDER, key) if isinstance(value, str) else value


def _plain(number):
    return int(number) if float(number).is_integer() else number


def _number(spec, field, where):
    value = spec.get(field)
    if isinstance(value, bool) or not isinstance(value, (int, float)):
        raise BuildError(f"{where}: field '{field}' must be a number")
    return value


def _whole(spec, field, where, least):
    value = spec.get(field)
    if isinstance(value, bool) or not isinstance(value, int) or value < least:
        raise BuildError(f"{where}: field '{field}' must be a whole number, {least} or more")
    return value


def _pair(spec, field, where):
    value = spec.get(field)
    if (not isinstance(value, list) or len(value) != 2
            or any(isinstance(v, bool) or not isinstance(v, (int, float)) for v in value)):
        raise BuildError(f"{where}: field '{field}' must be two numbers, [x, y]")
    return value
