#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the grown-ups' corner and the break screen from the catalog.

Usage: build_grownups_scenes.py --content content --out build/assets [--version 1.2.3]
Writes <out>/scenes/GrownUps.json: a header with the way back and two tabs, the progress page (a cell per letter
and per number 1-20 with its three marks, a chip per vocabulary topic of catalog/menus.json with its card count
from catalog/topics, 14 day bars) and the settings page, laid out in the canvas' 1920 x 1080 reference units on
a canvas that fits the whole of it on any screen; and <out>/scenes/Break.json, the sleeping bird.
"""

import argparse
import json
import re
import string
import sys
from pathlib import Path

from scene_files import write_scenes

from pipit_content.build_error import BuildError  # noqa: E402
from pipit_content.menu_tree import MenuTree  # noqa: E402

INK = [0.27, 0.2, 0.47, 1]
GREY_INK = [0.35, 0.35, 0.42, 1]
CARD = [1, 1, 1, 1]
BACKGROUND = [0.93, 0.94, 0.97, 1]
PALE = [0.9, 0.9, 0.94, 1]
MARKS = ("Heard", "Right", "Traced")
MARK_PICTURES = {"Heard": "emoji/ear", "Right": "emoji/check-mark-button", "Traced": "emoji/glowing-star"}


def box(x0, y0, x1, y1, anchor=(0.5, 0.5)):
    """A box in reference units about its anchor (the canvas' centre unless told)."""
    return {"class": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor),
            "offsetMin": [x0, y0], "offsetMax": [x1, y1]}


def fill(inset=0):
    return {"class": "RectTransform", "offsetMin": [inset, inset], "offsetMax": [-inset, -inset]}


def text(value, size, color=None, alignment=None, font=None):
    component = {"class": "Text", "text": value, "fontSize": size, "color": color or INK, "raycastTarget": False}
    if alignment:
        component["alignment"] = alignment
    if font:
        component["font"] = font
    return component


def image(picture=None, color=None, raycast=False, preserve=False):
    component = {"class": "Image", "raycastTarget": raycast}
    if picture:
        component["picture"] = picture
    if color:
        component["color"] = color
    if preserve:
        component["preserveAspect"] = True
    return component


def label(name, value, rect, size, color=None, alignment=None, font=None):
    return {"name": name, "components": [rect, text(value, size, color, alignment, font)]}


def button(name, caption, rect, operation, size=40, color=None):
    """A rounded card that runs one operation of the corner."""
    return {"name": name, "components": [
        rect, image("ui/banner", color or PALE, raycast=True),
        {"class": "Button", "bindings": [{"target": "GrownUpsCorner", "operation": operation}]}],
        "children": [label(f"{name}Label", caption, fill(), size)]}


def grid_cells(prefix, items, columns, x0, top, width, height, gap, font, size):
    """Cells in rows from `top` down; each a card with its item and a row of three marks, hidden until met."""
    cells, refs = [], {"cards": [], **{m: [] for m in MARKS}}
    for i, item in enumerate(items):
        column, row = i % columns, i // columns
        left = x0 + column * (width + gap)
        high = top - row * (height + gap)
        name = f"{prefix}{item}"
        marks = []
        for k, mark in enumerate(MARKS):
            side = (width - 8) / 3
            marks.append({"name": f"{name}{mark}", "active": False, "components": [
                box(4 + k * side, 4, 4 + (k + 1) * side, 4 + side, (0, 0)), image(MARK_PICTURES[mark], preserve=True)]})
            refs[mark].append(f"{name}{mark}")
        cells.append({"name": name, "components": [box(left, high - height, left + width, high), image("ui/card", CARD)],
                      "children": [label(f"{name}Text", str(item), {"class": "RectTransform", "offsetMin": [0, height * 0.3],
                                                                     "offsetMax": [0, 0]}, size, font=font)] + marks})
        refs["cards"].append(name)
    return cells, refs


def topic_chips(topics, x0, top, width, height, gap, columns):
    chips = []
    for i, (scene, title, _) in enumerate(topics):
        column, row = i % columns, i // columns
        left = x0 + column * (width + gap)
        high = top - row * (height + gap)
        chips.append({"name": f"Topic{scene}", "components": [box(left, high - height, left + width, high),
                                                             image("ui/banner", CARD)],
                      "children": [label(f"Topic{scene}Count", "0/0", {"class": "RectTransform", "anchorMin": [0.72, 0],
                                                                          "offsetMin": [0, 0], "offsetMax": [-10, 0]},
                                         22, GREY_INK, "right"),
                                   label(f"Topic{scene}Title", title, {"class": "RectTransform", "anchorMax": [0.74, 1],
                                                                         "offsetMin": [14, 0], "offsetMax": [0, 0]},
                                         22 if len(title) <= 16 else 19, alignment="left")]})
    return chips


def chart(x0, bottom, width, height, days=14):
    """A column a day, its bar growing from the baseline with its minutes written on top; the day of the month under it."""
    columns, bars, labels = [], [], []
    step = width / days
    for d in range(days):
        left = x0 + d * step
        columns.append({"name": f"Day{d + 1}", "components": [box(left, bottom, left + step, bottom + height)],
                        "children": [{"name": f"Day{d + 1}Bar", "components": [
                            {"class": "RectTransform", "anchorMin": [0.18, 0], "anchorMax": [0.82, 0],
                             "offsetMin": [0, 0], "offsetMax": [0, 0]},
                            image(color=[0.55, 0.47, 0.85, 1] if d == days - 1 else [0.72, 0.68, 0.9, 1])],
                            "children": [label(f"Day{d + 1}Minutes", "", {"class": "RectTransform", "anchorMin": [0, 1],
                                                                          "anchorMax": [1, 1], "offsetMin": [-12, 2],
                                                                          "offsetMax": [12, 30]}, 22, GREY_INK)]}]})
        labels.append(label(f"Day{d + 1}Label", "", box(left, bottom - 38, left + step, bottom - 4), 24, GREY_INK))
        bars.append(f"Day{d + 1}Bar")
    baseline = {"name": "ChartBaseline", "components": [box(x0, bottom - 3, x0 + width, bottom), image(color=GREY_INK)]}
    return columns + [baseline] + labels, bars, [f"Day{d + 1}Label" for d in range(days)]


def progress_page(topics):
    letters, letter_refs = grid_cells("Letter", string.ascii_uppercase, 9, -920, 372, 96, 118, 5, "letters", 58)
    numbers, number_refs = grid_cells("Number", range(1, 21), 10, -920, -52, 86, 104, 5, "letters", 50)
    chips = topic_chips(topics, 30, 372, 292, 38, 4, 3)
    bars, bar_names, label_names = chart(40, -330, 860, 170)
    legend = []
    for k, mark in enumerate(MARKS):
        left = -920 + k * 300
        legend.append({"name": f"Legend{mark}", "components": [box(left, -440, left + 44, -396), image(MARK_PICTURES[mark], preserve=True)]})
        legend.append(label(f"Legend{mark}Text", {"Heard": "heard", "Right": "answered right", "Traced": "traced to a star"}[mark],
                            box(left + 52, -440, left + 290, -396), 28, GREY_INK, "left"))
    heads = [label("LettersHeading", "Letters", box(-920, 380, -20, 430), 38, alignment="left"),
             label("NumbersHeading", "Numbers 1 to 20", box(-920, -46, -20, 0), 38, alignment="left"),
             label("TopicsHeading", "Topics opened, and cards seen", box(30, 380, 920, 430), 38, alignment="left"),
             label("TimeHeading", "Minutes played, the last 14 days", box(30, -112, 920, -64), 38, alignment="left"),
             label("TodayText", "Today: no play yet.", box(30, -440, 920, -392), 32, GREY_INK, "left")]
    page = {"name": "ProgressPage", "components": [fill()], "children": heads + letters + numbers + chips + bars + legend}
    topic_cards = [cards for _, _, cards in topics]
    book = {"class": "ProgressBook",
            "letterCards": letter_refs["cards"], "letterHeardMarks": letter_refs["Heard"],
            "letterRightMarks": letter_refs["Right"], "letterTracedMarks": letter_refs["Traced"],
            "numberCards": number_refs["cards"], "numberHeardMarks": number_refs["Heard"],
            "numberRightMarks": number_refs["Right"], "numberTracedMarks": number_refs["Traced"],
            "topicScenes": [scene for scene, _, _ in topics], "topicCards": topic_cards,
            "topicChips": [f"Topic{scene}" for scene, _, _ in topics],
            "dayBars": bar_names, "dayLabels": label_names, "todayText": "TodayText"}
    return page, book


def choice_row(name, heading, top, choices, width):
    """A heading and a row of buttons, one operation each: [(caption, operation)]."""
    children = [label(f"{name}Heading", heading, box(-900, top - 90, -380, top), 40, alignment="left")]
    names = []
    for i, (caption, operation) in enumerate(choices):
        left = -360 + i * (width + 20)
        names.append(f"{name}{i}")
        children.append(button(f"{name}{i}", caption, box(left, top - 90, left + width, top), operation, 38))
    return children, names


def settings_page(version):
    rows, refs = [], {}
    for name, heading, top, choices, width in [
            ("Music", "Music", 420, [("Off", "SetMusic0"), ("Quiet", "SetMusic1"), ("Medium", "SetMusic2"),
                                     ("Loud", "SetMusic3")], 230),
            ("Voice", "Voices", 300, [("Quiet", "SetVoice1"), ("Medium", "SetVoice2"), ("Loud", "SetVoice3")], 230),
            ("Limit", "Play time a day", 180, [("No limit", "SetLimit0"), ("10 min", "SetLimit10"),
                                               ("20 min", "SetLimit20"), ("30 min", "SetLimit30"),
                                               ("45 min", "SetLimit45")], 230),
            ("FullScreen", "Full screen", 60, [("Off", "FullScreenOff"), ("On", "FullScreenOn")], 230)]:
        children, names = choice_row(name, heading, top, choices, width)
        rows += children
        refs[name] = names
    rows += [label("ProgressHeading", "Progress", box(-900, -150, -380, -60), 40, alignment="left"),
             button("ResetButton", "Start again", box(-360, -150, 100, -60), "AskReset", 38),
             label("AppHeading", "Pipit", box(-900, -270, -380, -180), 40, alignment="left"),
             button("QuitButton", "Close Pipit", box(-360, -270, 100, -180), "Quit", 38),
             label("AboutText", f"Pipit {version}. Everything stays on this device: nothing is collected or sent.",
                   box(-900, -400, 560, -330), 30, GREY_INK, "left"),
             button("PrivacyButton", "Privacy", box(600, -400, 900, -330), "ShowPrivacy", 34)]
    confirm = {"name": "ResetConfirm", "active": False, "components": [fill(), image(color=[0.16, 0.12, 0.3, 0.6], raycast=True)],
               "children": [{"name": "ResetCard", "components": [box(-620, -260, 620, 260), image("ui/panel", raycast=True)],
                             "children": [
                                 label("ResetQuestion", "Forget everything the child has learnt, and start again?",
                                       {"class": "RectTransform", "anchorMin": [0, 0.45], "offsetMin": [80, 0],
                                        "offsetMax": [-80, -60]}, 48),
                                 button("ResetYes", "Yes, start again", box(-520, -200, -40, -70), "ConfirmReset", 40),
                                 button("ResetNo", "No, keep it", box(40, -200, 520, -70), "CancelReset", 40,
                                        [0.55, 0.47, 0.85, 1])]}]}
    page = {"name": "SettingsPage", "active": False, "components": [fill()], "children": rows}
    return page, confirm, refs


def grown_ups_scene(topics, version):
    progress, book = progress_page(topics)
    settings, confirm, refs = settings_page(version)
    header = [button("BackButton", "Back", box(-920, 450, -700, 530), "GoHome", 40, [0.86, 0.93, 1, 1]),
              {"name": "CornerBird", "components": [box(-680, 446, -590, 534), image("ui/bird", preserve=True)]},
              label("CornerTitle", "For grown-ups", box(-580, 450, 60, 530), 56, alignment="left"),
              button("ProgressTab", "What was learnt", box(140, 450, 520, 530), "ShowProgress", 36),
              button("SettingsTab", "Settings", box(540, 450, 920, 530), "ShowSettings", 36)]
    corner = {"class": "GrownUpsCorner", "progressPage": "ProgressPage", "settingsPage": "SettingsPage",
              "progressTab": "ProgressTab", "settingsTab": "SettingsTab", "resetConfirm": "ResetConfirm",
              "musicButtons": refs["Music"], "voiceButtons": refs["Voice"], "limitButtons": refs["Limit"],
              "fullScreenButtons": refs["FullScreen"], "book": "GrownUpsCorner"}
    canvas = {"name": "Canvas", "components": [{"class": "Canvas", "referenceResolution": [1920, 1080], "expand": True}],
              "children": [{"name": "Background", "components": [
                  {"class": "RectTransform", "offsetMin": [-4000, -4000], "offsetMax": [4000, 4000]}, image(color=BACKGROUND)]},
                  {"name": "Frame", "components": [box(-960, -540, 960, 540)],
                   "children": header + [progress, settings, confirm]}]}
    return {"objects": [canvas, {"name": "GrownUpsCorner", "components": [book, corner]},
                        {"prefab": "PrivacyPolicy"}, {"prefab": "ParentalGate"}]}


def break_scene():
    night = [0.16, 0.18, 0.33, 1]
    canvas = {"name": "Canvas", "components": [{"class": "Canvas", "referenceResolution": [1920, 1080], "expand": True}],
              "children": [
                  {"name": "Night", "components": [{"class": "RectTransform", "offsetMin": [-4000, -4000],
                                                    "offsetMax": [4000, 4000]}, image(color=night)]},
                  {"name": "Moon", "components": [box(420, 180, 720, 480), image("emoji/crescent-moon", preserve=True)]},
                  {"name": "SleepingBird", "components": [box(-330, -260, 230, 300), image("ui/bird", [0.8, 0.8, 0.9, 1], preserve=True)]},
                  {"name": "Zzz", "components": [box(150, 180, 380, 410), image("emoji/zzz", preserve=True)]},
                  label("BreakText", "Time for a break!", box(-800, -450, 800, -300), 96, [0.93, 0.92, 1, 1]),
                  button("BreakGrownUpsButton", "Grown-ups", box(-930, -520, -710, -450), "AskGrownUp", 32,
                         [0.45, 0.47, 0.6, 0.8])]}
    # The button talks to the break screen, not to a corner.
    canvas["children"][-1]["components"][2]["bindings"][0]["target"] = "BreakScreen"
    screen = {"name": "BreakScreen", "components": [
        {"class": "BreakScreen", "line": {"name": "TimeForABreak", "clip": "voice/grownups/TimeForABreak",
                                          "volume": 0.8, "pitch": 1, "loop": False}}]}
    return {"objects": [canvas, screen, {"prefab": "ParentalGate"}]}


def project_version():
    """The version the project declares, as the binary's --version says it."""
    cmake = Path(__file__).resolve().parents[2] / "CMakeLists.txt"
    match = re.search(r"project\(pipit VERSION ([0-9.]+)", cmake.read_text(encoding="utf-8"))
    if not match:
        raise BuildError(f"{cmake}: no 'project(pipit VERSION ...)' to take the about line's version from")
    return match.group(1)


def topics_of(catalog):
    tree = MenuTree(catalog)
    topics = []
    for _, b in tree.activities():
        if b.frame != "topic":
            continue
        deck = catalog / "topics" / f"{b.scene}.json"
        if not deck.is_file():
            continue  # an activity with a screen of its own, not a deck of cards
        try:
            cards = len(json.loads(deck.read_text(encoding="utf-8"))["cards"])
        except (OSError, ValueError, KeyError, TypeError) as error:
            raise BuildError(f"{deck}: no readable 'cards' for the grown-ups' corner: {error}") from error
        topics.append((b.scene, b.label, cards))
    return topics


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--content", required=True, help="the content directory (holds catalog/)")
    parser.add_argument("--out", required=True, help="the assets directory; scenes go to OUT/scenes/")
    parser.add_argument("--version", help="the app's version, for the about line (default: the project's, from CMakeLists.txt)")
    args = parser.parse_args(argv)
    try:
        version = args.version or project_version()
        topics = topics_of(Path(args.content) / "catalog")
    except BuildError as error:
        print(f"grown-ups' scenes not written: {error}", file=sys.stderr)
        return 1
    write_scenes(args.out, [("GrownUps", grown_ups_scene(topics, version)), ("Break", break_scene())])
    print(f"GrownUps ({len(topics)} topics) and Break written to {args.out}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
