#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the two tracing scenes, "AlphabetTracing" and "NumbersTracing", laid out here on the shared activity frame.

Usage: build_tracing_scenes.py --content content --out build/assets
Writes <out>/scenes/AlphabetTracing.json and <out>/scenes/NumbersTracing.json: the template large in the middle (it
lets strokes through), the previous and next arrows beside it, the six stroke colours and undo on the right, a strip
of letter or number buttons along the bottom (one strip per case for the letters, and the case button under home),
the stroke drawer, the camera the strokes are drawn through, the demo finger, whose clip traces the first
template along the strokes of its own centre line (the one its guides are drawn from), and the trace checker with
the start dot and arrow of the next stroke, the star over the template and a hidden star on every key.
"""

import argparse
import string
import sys
from dataclasses import dataclass
from pathlib import Path

from scene_files import write_scenes

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "content" / "pictures"))

from glyph_pictures import TRACED_GLYPHS, GlyphPictures  # noqa: E402
from stroke_order import StrokeOrder  # noqa: E402
from stroke_table import StrokeTable  # noqa: E402

# Canvas units of the 1920 x 1080 reference. The tracing area is the screen above the strip; the template, the
# arrows and the drawing tools are placed about its centre, so they stay together on every screen shape.
STRIP_BOTTOM, STRIP_TOP, EDGE = 14, 194, 24
AREA_BOTTOM, AREA_TOP = 204, 16
TEMPLATE = 840                  # the template's square; its picture is 512 pixels across, its widest glyphs 470
ARROW, ARROW_X = 140, 470       # clear of the widest glyph
KEY, KEY_GAP = 140, 16          # keys of a strip and the gap between two
KEY_PAD, BAND_MARGIN = KEY_GAP / 2, 20  # the room at the ends of a strip's row, and its band beyond that
HINT, HINT_ROOM = 84, 100       # the hints that a strip scrolls on, and the room kept for each at its ends
SWATCH, SWATCH_PITCH = 110, 125
SWATCH_COLUMNS = (-205, -80)    # from the right edge of the area, clear of the arrow on a 4:3 screen
SWATCH_TOP = 190
UNDO, UNDO_AT = 130, (-142.5, -215)
CASE_BUTTON = ([36, -376], [196, -216])  # under the home button, top left

# Held upright, the screen scales from a 1080 x 1920 reference: the template higher up, the arrows and undo in a row
# under it and the colours in a row under those (centres from the middle of the tracing area).
PORTRAIT = (1080, 1920)
CAMERA_SIZE = 5                 # half the world height the strokes are drawn in, on a wide screen
PORTRAIT_TEMPLATE_Y, PORTRAIT_BUTTONS_Y, PORTRAIT_COLOURS_Y = 250, -330, -500
PORTRAIT_ARROW_X, PORTRAIT_SWATCH_PITCH = 400, 135

# Stroke colours, in the order of their buttons: the drawer's operation and the button's picture.
COLOURS = [("Yellow", "ui/color-yellow"), ("Red", "ui/color-red"), ("Blue", "ui/color-blue"),
           ("Green", "ui/color-green"), ("Magenta", "ui/color-magenta"), ("Black", "ui/color-black")]

# The guides of the next stroke and the star, in canvas units; the star pops up and settles in STAR_SECONDS.
START_DOT, STROKE_ARROW, STAR, STAR_SECONDS = 76, 84, 440, 0.9
STAR_CORNER, STAR_REST = 340, 0.3  # where it rests, from the template's centre, and its size there
KEY_STAR = 64                   # the small star a key wears once its glyph has earned one, at its top right

# The demo finger: its picture's fingertip lies at this fraction of the picture (from the bottom left).
FINGER, FINGER_TIP = 220, (0.425, 0.93)
PRESSED = 0.88                  # the finger's scale while it touches the page
TOUCH, GLIDE = 0.2, 0.4         # seconds to touch down or lift, and to glide to the next stroke
SPEED = 250                     # template pixels a second, unless the strokes need more to be done in time
DEMO_SECONDS = 4.2              # the clip starts 0.5 s after the screen opens and the finger hides at 5 s


@dataclass
class Strip:
    name: str
    keys: list                  # (key name, picture, switch operation)
    active: bool = True


@dataclass
class Screen:
    scene: str
    manager: dict               # the frame component, without its cover
    template_field: str
    templates: list
    strips: list
    finger_class: str
    finger_clip: str
    finger_glyph: str
    case_switch: bool = False


def number(value):
    """Whole numbers as integers, rounded to a hundredth otherwise, so the files stay readable."""
    value = round(float(value), 2)
    return int(value) if value.is_integer() else value


def square(centre, size):
    """Offsets of a square of `size` centred `centre` away from its anchor."""
    half = size / 2
    return {"offsetMin": [number(centre[0] - half), number(centre[1] - half)],
            "offsetMax": [number(centre[0] + half), number(centre[1] + half)]}


def binding(target, operation, **arg):
    return {"target": target, "operation": operation, **arg}


def key(name, picture, actions, anchor, centre, size, children=()):
    """A Key that bounces and clicks when pressed, then runs `actions`."""
    params = {"name": name, "picture": picture, "anchorMin": anchor, "anchorMax": anchor, **square(centre, size),
              "bindings": [binding("UIMngr", "LetterSelectAnimation", object=name), binding("UIMngr", "ClickSFX")] + actions}
    if children:
        params["children"] = list(children)
    return {"prefab": "Key", "params": params}


def marker(name, picture, size, anchor=(0.5, 0.5), centre=(0, 0), active=True):
    """A picture that takes no hits, so strokes and presses go through it."""
    return {"name": name, "active": active, "components": [
        {"class": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor), **square(centre, size)},
        {"class": "Image", "picture": picture, "preserveAspect": True, "raycastTarget": False}]}


def key_star(key_name):
    return marker(f"{key_name}Star", "ui/star", KEY_STAR, anchor=(1, 1), centre=(-16, -16), active=False)


def star():
    """The star over the template, hidden until a glyph is traced well: it pops up turning, shines a moment, then
    shrinks to the template's top right corner, where it stays while the child draws on."""
    pop, hold, rest = STAR_SECONDS, STAR_SECONDS + 0.9, STAR_SECONDS + 1.5
    corner = [STAR_CORNER, STAR_CORNER, 0]
    clip = {"name": "TraceStar", "length": rest, "tracks": [
        {"path": "", "property": "scale", "keys": [[0, 0.1, 0.1, 1], [number(0.45 * pop), 1.2, 1.2, 1],
                                                   [number(0.7 * pop), 0.92, 0.92, 1], [pop, 1, 1, 1], [hold, 1, 1, 1],
                                                   [rest, STAR_REST, STAR_REST, 1]]},
        {"path": "", "property": "rotation", "keys": [[0, 0, 0, -40], [number(0.45 * pop), 0, 0, 8], [pop, 0, 0, 0]]},
        {"path": "", "property": "position", "keys": [[0, 0, 0, 0], [hold, 0, 0, 0], [rest, *corner]]}]}
    obj = marker("TraceStar", "ui/star", STAR, active=False)
    obj["components"].append({"class": "Animation", "clips": [clip]})
    return obj


def strip(s):
    """The strip of a screen's keys along the bottom: a band that shows whole keys only (KeyStrip sizes it to the
    screen) and scrolls, with a hint at each end while keys lie beyond it; pressing a hint turns a page."""
    width = len(s.keys) * (KEY + KEY_GAP) - KEY_GAP + 2 * KEY_PAD
    view = f"{s.name}View"
    content = {"anchorMin": [0, 0], "anchorMax": [0, 1], "offsetMin": [0, 0], "offsetMax": [width, 0]}
    keys = [key(name, picture, [binding("UIMngr", op)], [0, 0.5], [KEY_PAD + KEY / 2 + i * (KEY + KEY_GAP), 0], KEY,
                children=[key_star(name)])
            for i, (name, picture, op) in enumerate(s.keys)]
    hints = [key(f"{s.name}{end}", f"ui/more-{side}", [binding(view, op)], [0.5, 0.5], [0, 0], HINT)
             for end, side, op in (("Back", "left", "PageBack"), ("More", "right", "PageForward"))]
    band = {"name": f"{s.name}Band", "components": [
        {"class": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [0.5, 1],
         "offsetMin": [number(-width / 2 - BAND_MARGIN), 0], "offsetMax": [number(width / 2 + BAND_MARGIN), 0]},
        # It takes hits, so a finger between two keys drags the strip and draws nothing.
        {"class": "Image", "picture": "ui/panel", "color": [1, 1, 1, 0.55]}]}
    return {"name": s.name, "active": s.active, "components": [
        {"class": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0], "offsetMin": [0, STRIP_BOTTOM],
         "offsetMax": [0, STRIP_TOP]}],
        "children": [band, {"name": view, "components": [
            {"class": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [0.5, 1],
             "offsetMin": [number(-width / 2), 0], "offsetMax": [number(width / 2), 0]},
            # A wheel step moves the row by one key.
            {"class": "ScrollView", "viewport": view, "content": f"{s.name}Keys", "horizontal": True, "vertical": False,
             "wheelStep": KEY + KEY_GAP},
            {"class": "KeyStrip", "scrollView": view, "keyCount": len(s.keys), "pitch": KEY + KEY_GAP, "gap": KEY_GAP,
             "padding": KEY_PAD, "edge": EDGE, "hintRoom": HINT_ROOM, "band": f"{s.name}Band",
             "bandMargin": BAND_MARGIN, "back": f"{s.name}Back", "more": f"{s.name}More"}],
            "children": [{"name": f"{s.name}Keys", "components": [{"class": "RectTransform", **content}],
                          "children": keys}]}, *hints]}


def finger_clip(strokes, scale):
    """The demo finger's position and scale keys: it touches down, runs along each stroke, lifts and glides on."""
    def at(point):
        return [number((point[0] - 256) * scale), number((256 - point[1]) * scale), 0]

    total = sum(StrokeOrder.length(s) for s in strokes)
    pauses = len(strokes) * 2 * TOUCH + (len(strokes) - 1) * GLIDE
    speed = max(SPEED, total / (DEMO_SECONDS - pauses))
    position, scale_keys, t = [], [], 0.0

    def keep(track, *value):
        track.append([number(t), *value])

    for i, stroke in enumerate(strokes):
        if i:
            t += GLIDE
        keep(position, *at(stroke[0]))
        keep(scale_keys, 1, 1, 1)
        t += TOUCH
        keep(position, *at(stroke[0]))
        keep(scale_keys, PRESSED, PRESSED, 1)
        for a, b in zip(stroke, stroke[1:]):
            t += ((b[0] - a[0]) ** 2 + (b[1] - a[1]) ** 2) ** 0.5 / speed
            keep(position, *at(b))
        keep(scale_keys, PRESSED, PRESSED, 1)
        t += TOUCH
        keep(position, *at(stroke[-1]))
        keep(scale_keys, 1, 1, 1)
    # Keys closer than the file's hundredths collapse into one.
    tracks = []
    for prop, keys in (("position", position), ("scale", scale_keys)):
        kept = [k for j, k in enumerate(keys) if j == 0 or k[0] > keys[j - 1][0] or k[1:] != keys[j - 1][1:]]
        tracks.append({"path": "", "property": prop, "keys": kept})
    return number(t), tracks, at(strokes[0][0])


def demo_finger(screen, glyphs, table):
    strokes = glyphs.tracing_strokes(screen.finger_glyph, table)  # the strokes the template is checked against
    length, tracks, start = finger_clip(strokes, TEMPLATE / 512)
    tip_x, tip_y = FINGER_TIP
    return {"name": "DemoFinger", "position": start, "components": [
        {"class": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5],
         "offsetMin": [number(-tip_x * FINGER), number(-tip_y * FINGER)],
         "offsetMax": [number((1 - tip_x) * FINGER), number((1 - tip_y) * FINGER)]},
        {"class": "Image", "picture": "ui/finger", "preserveAspect": True, "raycastTarget": False},
        {"class": screen.finger_class},
        {"class": "Animation", "clips": [{"name": screen.finger_clip, "length": length, "tracks": tracks}]}]}


def portrait_layout():
    """The placements the screen takes while it is taller than wide."""
    places = [("TracingTemplate", [0, PORTRAIT_TEMPLATE_Y], TEMPLATE),
              ("PreviousButton", [-PORTRAIT_ARROW_X, PORTRAIT_BUTTONS_Y], ARROW),
              ("NextButton", [PORTRAIT_ARROW_X, PORTRAIT_BUTTONS_Y], ARROW),
              ("UndoButton", [0, PORTRAIT_BUTTONS_Y], UNDO)]
    places += [(f"{op}Button", [(i - (len(COLOURS) - 1) / 2) * PORTRAIT_SWATCH_PITCH, PORTRAIT_COLOURS_Y], SWATCH)
               for i, (op, _) in enumerate(COLOURS)]
    boxes = [square(centre, size) for _, centre, size in places]
    return {"name": "PortraitLayout", "components": [{
        "class": "PortraitLayout", "canvases": ["Canvas", "TracingOverlay"], "portraitResolution": list(PORTRAIT),
        # The camera sees as many canvas units a world unit as on a wide screen, so strokes keep their width.
        "cameras": ["Main Camera"], "portraitOrthographicSize": number(CAMERA_SIZE * PORTRAIT[1] / 1080),
        "objects": [name for name, _, _ in places],
        "anchorMin": [[0.5, 0.5]] * len(places), "anchorMax": [[0.5, 0.5]] * len(places),
        "offsetMin": [b["offsetMin"] for b in boxes], "offsetMax": [b["offsetMax"] for b in boxes]}]}


def tracing_scene(screen, glyphs, table):
    swatches = [key(f"{op}Button", picture, [binding("LineDrawer", op)] + ([binding("UIMngr", "Black")] if op == "Black" else []),
                    [1, 0.5], [SWATCH_COLUMNS[i % 2], SWATCH_TOP - (i // 2) * SWATCH_PITCH], SWATCH)
                for i, (op, picture) in enumerate(COLOURS)]
    area = {"name": "TracingArea", "components": [
        {"class": "RectTransform", "offsetMin": [0, AREA_BOTTOM], "offsetMax": [0, -AREA_TOP]}], "children": [
        {"name": "TracingTemplate", "components": [
            {"class": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], **square([0, 0], TEMPLATE)},
            {"class": "Image", "picture": screen.templates[0], "preserveAspect": True},
            {"class": "MouseUIClickThrough"}],
         "children": [demo_finger(screen, glyphs, table)]},
        key("PreviousButton", "ui/previous", [binding("UIMngr", "SelectPreviousLetter")], [0.5, 0.5], [-ARROW_X, 0], ARROW),
        key("NextButton", "ui/next", [binding("UIMngr", "SelectNextLetter")], [0.5, 0.5], [ARROW_X, 0], ARROW),
        *swatches,
        key("UndoButton", "ui/undo", [binding("LineDrawer", "Undo")], [1, 0.5], list(UNDO_AT), UNDO)]}
    manager = {**screen.manager, "initiationCover": "IntroCover", "lineRenderer": "ColourTrail",
               screen.template_field: "TracingTemplate", "letters": screen.templates}
    case_switch = [key("CaseSwitchButton", "ui/case-lower", [binding("UIMngr", "UpperLowerSwitch")], [0, 1],
                       [(CASE_BUTTON[0][0] + CASE_BUTTON[1][0]) / 2, (CASE_BUTTON[0][1] + CASE_BUTTON[1][1]) / 2],
                       CASE_BUTTON[1][0] - CASE_BUTTON[0][0])] if screen.case_switch else []
    frame = {"prefab": "ActivityFrame", "params": {
        "frame": manager, "content": [area] + [strip(s) for s in screen.strips], "caseSwitch": case_switch}}
    return screen.scene, {"objects": [
        # Strokes lie at z = 0 and are seen straight on, so every finger position is its own world point.
        {"name": "Main Camera", "position": [0, 0, -10], "components": [{"class": "Camera", "orthographicSize": CAMERA_SIZE}]},
        frame,
        {"name": "LineDrawer", "components": [{"class": "LineDrawer", "linePrefab": "Stroke"}]},
        # Drawn after the drawer's strokes, so the guides and the star are never hidden under ink; the
        # checker anchors them on the template wherever the layout puts it, and hides them while a finger draws.
        {"name": "TracingOverlay", "components": [
            {"class": "Canvas", "referenceResolution": [1920, 1080], "expand": True}], "children": [
            marker("StartDot", "ui/start-dot", START_DOT), marker("StrokeArrow", "ui/stroke-arrow", STROKE_ARROW), star()]},
        portrait_layout(),
        # Guides and checks the tracing of the template shown; its key stars are in template order.
        {"name": "TraceChecker", "components": [{"class": "TraceChecker", "template": "TracingTemplate",
                                                 "overlay": "TracingOverlay",
                                                 "startDot": "StartDot", "arrow": "StrokeArrow", "star": "TraceStar",
                                                 "keyStars": [key_star(name)["name"] for s in screen.strips
                                                              for name, _, _ in s.keys]}]},
        # The trail the screen's Black recolours; it never moves, so it shows nothing.
        {"name": "ColourTrail", "components": [
            {"class": "TrailRenderer", "startColor": [0, 0, 1, 1], "endColor": [0, 0, 1, 1], "width": 0.3}]}]}


def screens():
    upper, lower = string.ascii_uppercase, string.ascii_lowercase
    letters = Screen(
        scene="AlphabetTracing",
        manager={"class": "AlphabetTracingUIMngr", "lowerCaseScroller": "LowerCaseScroller",
                 "upperCaseScroller": "UpperCaseScroller", "upperLowerSwitchButton": "CaseSwitchButton",
                 # Element 0 shows while the small letters are up, element 1 with the capitals: each offers the other.
                 "buttonSwitchSprites": ["ui/case-upper", "ui/case-lower"]},
        template_field="tracingTemplate1",
        templates=[f"tracing/letters/{c}" for c in upper + lower],
        strips=[Strip("UpperCaseScroller", [(f"Key{c}", f"keys/{c}", f"switch{c}") for c in upper]),
                Strip("LowerCaseScroller", [(f"Key{c}", f"keys/{c}", f"switch{c.upper()}") for c in lower], active=False)],
        finger_class="FingerTracing_A", finger_clip="Finger_A", finger_glyph="A", case_switch=True)
    numbers = [str(n) for n in range(1, 11)]
    digits = Screen(
        scene="NumbersTracing",
        manager={"class": "NumbersTracingUIMngr"},
        template_field="tracingTemplate",
        templates=[f"tracing/numbers/{n}" for n in numbers],
        strips=[Strip("NumberButtons", [(f"Key{n}", f"keys/{n}", f"switch{n}") for n in numbers])],
        finger_class="FingerTracing_1", finger_clip="Finger_1", finger_glyph="1")
    return [letters, digits]


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--content", required=True, help="the content folder (holds catalog/)")
    parser.add_argument("--out", required=True, help="the assets directory; scenes go to OUT/scenes/")
    args = parser.parse_args(argv)
    glyphs, table = GlyphPictures(), StrokeTable(args.content, TRACED_GLYPHS)
    scenes = [tracing_scene(screen, glyphs, table) for screen in screens()]
    write_scenes(args.out, scenes)
    print(f"{len(scenes)} tracing scenes written to {args.out}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
