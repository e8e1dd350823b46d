#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Starts a new activity of cards: its catalog entry, its class and its test, so that the next build builds,
voices and plays it.

Usage: python3 tools/new_activity.py NAME --menu SUBMENU --frame alphabet|numbers
       (for example: ShapeCards --menu Numbers_SubMenu --frame numbers)

Writes
  content/catalog/menus.json   a button at the end of SUBMENU's buttons, with the screen's introduction and four
                               cards (lines and pictures to change); the content build voices them into the
                               frame's bank and writes the scene, scenes/NAME.json
  src/activities/NAME.h        the activity's class, registered by the build because it is there
  tests/activities/NAMETest.cpp  its test: the introduction, the cover, each card's line (ctest -R NAME)
and nothing when NAME is taken, SUBMENU is no submenu or a file is there already. --root names another copy of
the source tree (the scaffold's own test uses a scratch one).
"""

import argparse
import json
import re
import sys
from pathlib import Path

BANKS = {"alphabet": "AlphabetAudioManager", "numbers": "NumbersAudioManager"}
CARDS = [("Circle", "composed:shape-circle"), ("Square", "composed:shape-square"),
         ("Triangle", "composed:shape-triangle"), ("Star", "composed:shape-star")]
INTRO = {"line": "Tap a card and hear its name!", "cover": 3}


class ScaffoldError(ValueError):
    pass


def label_of(name):
    """"ShapeCards" is written "Shape cards" under its button."""
    words = re.findall(r"[A-Z][a-z0-9]*|[a-z0-9]+", name)
    return " ".join([words[0]] + [w.lower() for w in words[1:]])


def entry(name, frame, picture):
    return {"scene": name, "label": label_of(name), "picture": picture, "frame": frame, "intro": INTRO,
            "cards": [{"line": line, "picture": picture} for line, picture in CARDS]}


def add_button(menus_file, menu, button):
    """Appends the button to `menu`'s buttons, keeping the file's layout of one button a line."""
    text = menus_file.read_text(encoding="utf-8")
    data = json.loads(text)
    if menu not in data or not menu.endswith("SubMenu"):
        raise ScaffoldError(f"{menus_file}: no submenu '{menu}' (submenus: "
                            f"{', '.join(m for m in data if m.endswith('SubMenu'))})")
    for other, m in data.items():
        for b in m.get("buttons", []):
            if b.get("scene") == button["scene"]:
                raise ScaffoldError(f"{menus_file}: '{button['scene']}' is a button of {other} already")
    start = re.search(rf'"{re.escape(menu)}"\s*:', text).start()  # the menu itself, not a button opening it
    buttons = text.index('"buttons"', start)
    close = text.index("\n    ]", buttons)  # the buttons' closing bracket, on a line of its own
    line = json.dumps(button, ensure_ascii=False, separators=(", ", ": "))
    updated = text[:close] + ",\n      " + line + text[close:]
    json.loads(updated)  # the file must stay valid
    menus_file.write_text(updated, encoding="utf-8")


def header(name, frame):
    bank = BANKS[frame]
    return f'''// {name}: cards that each say their line when tapped; the cards, their lines and pictures, the
// introduction and its cover are the button's entry in content/catalog/menus.json.
#pragma once

#include "activities/CardActivity.h"
#include "audio/{bank}.h"

namespace pipit {{

class {name} : public CardActivity<{bank}> {{
public:
    static constexpr const char* kClassName = "{name}";
    static void bind(platform::ClassBinder<{name}>& b) {{ bindCards(b); }}
}};

}}  // namespace pipit
'''


def test(name, frame):
    bank = BANKS[frame]
    return f'''// {name} as the child meets it: the introduction at once, the cover over the cards until its time is
// up, then each card saying its own line. The expectations are the catalog's, read from the menu tree.
#include <gtest/gtest.h>

#include "../shell/ActivityScreenHarness.h"
#include "app/MenuTreeFile.h"

namespace pipit::testing {{
namespace {{

class {name}Test : public ActivityScreenTest {{}};

TEST_F({name}Test, SaysItsIntroductionThenEachCardSaysItsLine) {{
    const auto tree = MenuTreeFile::readFrom(PIPIT_ASSETS_DIR);
    double cover = -1;
    for (const auto& row : tree.introductions(MenuTree::Frame::{frame.capitalize()}))
        if (row.scene == "{name}") cover = row.coverSeconds;
    ASSERT_GT(cover, 0) << "the catalog gives {name} an introduction";
    auto& h = harness();
    h.start("{name}");
    EXPECT_TRUE(timeline(said("{bank}"), {{{{0, "{name}Intro"}}}}));
    h.tap("Card1");
    EXPECT_EQ(said("{bank}").size(), 1u) << "the cover takes the tap while the introduction plays";
    h.wait(cover + 0.1);
    EXPECT_FALSE(active("IntroCover"));
    for (int card = 1; h.engine().find("Card" + std::to_string(card)); ++card) {{
        SCOPED_TRACE(card);
        h.tap("Card" + std::to_string(card));
        h.wait(0.1);
        ASSERT_FALSE(said("{bank}").empty());
        EXPECT_EQ(said("{bank}").back().what, "{name}Card" + std::to_string(card));
    }}
    EXPECT_TRUE(loggedErrors().empty());
}}

}}  // namespace
}}  // namespace pipit::testing
'''


def scaffold(root, name, menu, frame):
    if not re.fullmatch(r"[A-Z][A-Za-z0-9]*", name) or name.endswith("SubMenu"):
        raise ScaffoldError(f"'{name}' is no activity name: a C++ class name starting with a capital, "
                            f"not ending with SubMenu")
    if frame not in BANKS:
        raise ScaffoldError(f"frame '{frame}' is not one of {', '.join(BANKS)}")
    files = {root / "src" / "activities" / f"{name}.h": header(name, frame),
             root / "tests" / "activities" / f"{name}Test.cpp": test(name, frame)}
    for path in files:
        if path.exists():
            raise ScaffoldError(f"{path} exists already")
    if (root / "content" / "scenes" / f"{name}.json").exists():
        raise ScaffoldError(f"content/scenes/{name}.json exists already")
    add_button(root / "content" / "catalog" / "menus.json", menu, entry(name, frame, CARDS[0][1]))
    for path, text in files.items():
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text, encoding="utf-8")
    return [root / "content" / "catalog" / "menus.json", *files]


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("name")
    parser.add_argument("--menu", required=True, help="the submenu the button goes in, as Numbers_SubMenu")
    parser.add_argument("--frame", required=True, choices=sorted(BANKS))
    parser.add_argument("--root", default=str(Path(__file__).resolve().parents[1]), help=argparse.SUPPRESS)
    args = parser.parse_args(argv)
    try:
        written = scaffold(Path(args.root), args.name, args.menu, args.frame)
    except ScaffoldError as error:
        print(f"new_activity: {error}", file=sys.stderr)
        return 1
    for path in written:
        print(f"wrote {path}")
    print(f"next: cmake --build build && (cd build && ctest -R {args.name})")
    return 0


if __name__ == "__main__":
    sys.exit(main())
