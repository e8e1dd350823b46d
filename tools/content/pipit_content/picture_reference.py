# SPDX-License-Identifier: GPL-3.0-or-later
"""A picture as the catalog names it: "emoji:<icon>" (an icon of the pinned emoji set) or "composed:<name>" (drawn
from others by the picture step's composer). The picture step lists it under its id, "emoji/<icon>" or
"composed/<name>". Every tool that reads the catalog reads its picture references here."""

import json

from .build_error import BuildError

FORMS = ("emoji", "composed")


def picture_id(reference, where, error=BuildError):
    """The picture step's id of `reference`: "emoji:red-apple" is "emoji/red-apple". Anything else raises `error`
    (the reading tool's own error type) with a message that starts with `where`, the place of the field, as
    "catalog/menus.json: MainMenu buttons[1] 'Jobs': field 'picture'"."""
    form, _, name = reference.partition(":") if isinstance(reference, str) else ("", "", "")
    if form not in FORMS or not name:
        shown = f"'{reference}'" if isinstance(reference, str) else json.dumps(reference)
        raise error(f"{where} is {shown}, not 'emoji:<icon>' or 'composed:<name>'")
    return f"{form}/{name}"
