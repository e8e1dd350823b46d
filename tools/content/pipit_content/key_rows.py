# SPDX-License-Identifier: GPL-3.0-or-later
"""Rows of keys written once: a scene of content/scenes-with-keys/ holds, where its keys go in a list of objects,
one {"keyRows": {...}} entry a row, and this writes it out as one use of the Key prefab a label, each named
Key<label>, showing keys/<label> and calling the entry's bindings with "{key}" in their texts replaced by the label
("{KEY}" by the label in capitals, so that the small letters can call the operations of the capitals). So a key's
label, and how many keys there are, are each written once.

The entry's fields: "from", "to" (the first and last label: two whole numbers, or two letters of one case),
"columns" (keys a row, left to right, rows top to bottom; a short last row is centred), "first" (the first key's
centre, [x, y]), "step" ([x, y] from one key's centre to the next one's in a row, and from one row's to the next),
"size" (a key's side), "bindings", and if wanted "placement" ("offsets": the centre goes into the key's offsets, the
default; "position": it is the object's position, the offsets half the size each way), "anchorMin" and "anchorMax".

A component's list that follows the keys (a picture a key, a key's name a key) is {"eachKey": "numbers/{key}"}
anywhere in the same scene: that text for every key of the scene's rows in order, or from the key a "from" labels
on. "eachKey" may also be a list of texts, all of them given for each key in turn.
"""

import string

from .build_error import BuildError

FIELDS = ("from", "to", "columns", "first", "step", "size", "placement", "anchorMin", "anchorMax", "bindings")
PLACEMENTS = ("offsets", "position")
PLACEHOLDERS = ("{key}", "{KEY}")
FOLDER = "scenes-with-keys"  # in content/
MARK = "keyRows"
EACH = "eachKey"


def expand(data, where):
    """The scene with every row of keys and list of keys written out; `where` (the file) starts each error's place."""
    rows = []
    _find_rows(data, where, rows)
    labels = [label for authored, at in rows for label in _labels(authored, at)]
    return _expand(data, where, labels)


def _named(data, where):
    return f"{where} '{data['name']}'" if isinstance(data.get("name"), str) else where


def _find_rows(data, where, rows):
    if isinstance(data, dict):
        where = _named(data, where)
        for value in data.values():
            _find_rows(value, where, rows)
    elif isinstance(data, list):
        for item in data:
            if isinstance(item, dict) and MARK in item:
                rows.append((_spec(item, f"{where} {MARK}"), f"{where} {MARK}"))
            else:
                _find_rows(item, where, rows)


def _expand(data, where, labels):
    if isinstance(data, dict):
        if EACH in data:
            return _each(data, f"{where} {EACH}", labels)
        if MARK in data:
            raise BuildError(f"{where} {MARK}: a row of keys stands in a list of objects")
        where = _named(data, where)
        return {k: _expand(v, where, labels) for k, v in data.items()}
    if isinstance(data, list):
        out = []
        for item in data:
            if isinstance(item, dict) and MARK in item:
                out += _row(item[MARK], f"{where} {MARK}")
            else:
                out.append(_expand(item, where, labels))
        return out
    return data


def _spec(entry, where):
    if set(entry) != {MARK} or not isinstance(entry[MARK], dict):
        raise BuildError(f"{where}: the entry is {{\"{MARK}\": {{...}}}} and nothing else")
    authored = entry[MARK]
    unknown = sorted(set(authored) - set(FIELDS))
    if unknown:
        raise BuildError(f"{where}: unknown field '{unknown[0]}' (the entry has {', '.join(FIELDS)})")
    return authored


def _labels(authored, where):
    """The row's labels, from "from" to "to": whole numbers, or letters of one case."""
    ends = [authored.get("from"), authored.get("to")]
    for field, value in zip(("from", "to"), ends):
        if not (_is_whole(value, 0) or _is_letter(value)):
            raise BuildError(f"{where}: field '{field}' must be a whole number, 0 or more, or a letter")
    first, last = ends
    letters = isinstance(first, str)
    if letters != isinstance(last, str) or (letters and first.isupper() != last.isupper()):
        raise BuildError(f"{where}: fields 'from' and 'to' must be two whole numbers or two letters of one case "
                         f"(they are {_shown(first)} and {_shown(last)})")
    if letters:
        alphabet = string.ascii_uppercase if first.isupper() else string.ascii_lowercase
        labels = list(alphabet[alphabet.index(first):alphabet.index(last) + 1])
    else:
        labels = list(range(first, last + 1))
    if not labels:
        raise BuildError(f"{where}: field 'to' ({_shown(last)}) is before field 'from' ({_shown(first)})")
    return labels


def _each(entry, where, labels):
    texts = entry[EACH]
    if isinstance(texts, str):
        texts = [texts]
    if (not isinstance(texts, list) or not texts
            or not all(isinstance(t, str) and any(p in t for p in PLACEHOLDERS) for t in texts)):
        raise BuildError(f"{where}: field '{EACH}' must be a text with {' or '.join(PLACEHOLDERS)} in it, "
                         f"or a list of them")
    unknown = sorted(set(entry) - {EACH, "from"})
    if unknown:
        raise BuildError(f"{where}: unknown field '{unknown[0]}' (a list of keys has '{EACH}' and 'from')")
    if not labels:
        raise BuildError(f"{where}: a list of keys needs a {MARK} entry in the scene, and it has none")
    start = 0
    if "from" in entry:
        found = [i for i, label in enumerate(labels) if _same(label, entry["from"])]
        if not found:
            raise BuildError(f"{where}: field 'from' ({_shown(entry['from'])}) must be the label of one of the "
                             f"scene's keys ({', '.join(_shown(label) for label in labels)})")
        start = found[0]
    return [_filled(text, label) for label in labels[start:] for text in texts]


def _row(authored, where):
    labels = _labels(authored, where)
    columns = _whole(authored, "columns", where, 1)
    first, step = _pair(authored, "first", where), _pair(authored, "step", where)
    half = _number(authored, "size", where) / 2
    placement = authored.get("placement", PLACEMENTS[0])
    if placement not in PLACEMENTS:
        raise BuildError(f"{where}: field 'placement' must be \"offsets\" or \"position\"")
    anchors = {field: _pair(authored, field, where) for field in ("anchorMin", "anchorMax") if field in authored}
    bindings = authored.get("bindings")
    if not isinstance(bindings, list) or not all(isinstance(b, dict) for b in bindings):
        raise BuildError(f"{where}: field 'bindings' must be a list of bindings")
    last_row = (len(labels) - 1) // columns
    short = columns - (len(labels) - last_row * columns)  # keys the last row lacks; it is moved half of them in
    keys = []
    for k, label in enumerate(labels):
        row = k // columns
        x = first[0] + (k % columns) * step[0] + (short * step[0] / 2 if row == last_row else 0)
        y = first[1] + row * step[1]
        name = f"Key{label}"
        params = {"name": name, "picture": f"keys/{label}", "bindings": [_filled(b, label) for b in bindings],
                  **anchors}
        if placement == "position":
            keys.append({"prefab": "Key", "position": [_plain(x), _plain(y)],
                         "params": {**params, "offsetMin": [-_plain(half), -_plain(half)],
                                    "offsetMax": [_plain(half), _plain(half)]}})
        else:
            keys.append({"prefab": "Key", "params": {
                **params,
                "offsetMin": [_plain(x - half), _plain(y - half)], "offsetMax": [_plain(x + half), _plain(y + half)]}})
    return keys


def _filled(value, label):
    if isinstance(value, dict):
        return {k: _filled(v, label) for k, v in value.items()}
    if isinstance(value, list):
        return [_filled(v, label) for v in value]
    if isinstance(value, str):
        return value.replace(PLACEHOLDERS[0], str(label)).replace(PLACEHOLDERS[1], str(label).upper())
    return value


def _same(label, value):
    return not isinstance(value, bool) and type(label) is type(value) and label == value


def _shown(value):
    return f"'{value}'" if isinstance(value, str) else str(value)


def _plain(number):
    return int(number) if float(number).is_integer() else number


def _is_whole(value, least):
    return not isinstance(value, bool) and isinstance(value, int) and value >= least


def _is_letter(value):
    return isinstance(value, str) and len(value) == 1 and value in string.ascii_letters


def _number(authored, field, where):
    value = authored.get(field)
    if isinstance(value, bool) or not isinstance(value, (int, float)):
        raise BuildError(f"{where}: field '{field}' must be a number")
    return value


def _whole(authored, field, where, least):
    value = authored.get(field)
    if not _is_whole(value, least):
        raise BuildError(f"{where}: field '{field}' must be a whole number, {least} or more")
    return value


def _pair(authored, field, where):
    value = authored.get(field)
    if (not isinstance(value, list) or len(value) != 2
            or any(isinstance(v, bool) or not isinstance(v, (int, float)) for v in value)):
        raise BuildError(f"{where}: field '{field}' must be two numbers, [x, y]")
    return value
