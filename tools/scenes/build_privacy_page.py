#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the privacy page the app shows from the catalog's privacy.md: a scrollable page of our own policy.

Usage: build_privacy_page.py --content content --out build/assets
Reads content/catalog/privacy.md and the "ui" font of <out>/manifest.json (the content build runs first) and
writes <out>/prefabs/PrivacyPolicy.json. The text is laid out here, one label a line: each line is measured
with the font the app draws it with (SDL_ttf, the same library), so no line is wider than its box and the
page's height is known. The form of privacy.md: "# Title", "## Heading", paragraphs, and "- " list items;
plain text only.
"""

import argparse
import ctypes
import ctypes.util
import json
import sys
from pathlib import Path

from scene_files import SceneError, write_json

# In the canvas' reference units (1920 x 1080).
PAGE_LEFT, PAGE_RIGHT = 250, 250           # the reading column's margins
TOP_BAR = 190                              # the title and close button above the column
BOTTOM = 40
SIZES = {"heading": 56, "body": 42}
LINE_SPACING = 1.12                        # of the font's own line skip
GAPS = {"heading": 46, "body": 26, "item": 8}  # before a heading, a paragraph, the next item of a list
BULLET_INDENT = 56
FIT = 0.96                                 # a line uses at most this much of its box: other sizes hint differently
FADE = 90                                  # the bands where the text fades under the header and the bottom
MORE = 96                                  # the arrow that says the page goes on
FADE_STEPS = 10                            # bands of paper, more see-through away from the edge
PAPER = [0.99, 0.97, 0.92, 1]
PURPLE = [0.27, 0.2, 0.47, 1]
INK = [0.22, 0.22, 0.28, 1]


class Measure:
    """Widths and line skips of one font file, by SDL_ttf."""

    def __init__(self, font_file):
        name = ctypes.util.find_library("SDL2_ttf") or "libSDL2_ttf-2.0.so.0"
        try:
            self.ttf = ctypes.CDLL(name)
        except OSError as error:
            raise SceneError(f"cannot load SDL_ttf to measure the privacy page ({error}); "
                             "install libsdl2-ttf-2.0-0") from error
        self.ttf.TTF_Init()
        self.ttf.TTF_OpenFont.restype = ctypes.c_void_p
        self.ttf.TTF_OpenFont.argtypes = [ctypes.c_char_p, ctypes.c_int]
        self.ttf.TTF_SizeUTF8.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.POINTER(ctypes.c_int),
                                          ctypes.POINTER(ctypes.c_int)]
        self.ttf.TTF_FontLineSkip.argtypes = [ctypes.c_void_p]
        self.file = str(font_file)
        self.fonts = {}

    def _font(self, size):
        if size not in self.fonts:
            font = self.ttf.TTF_OpenFont(self.file.encode(), size)
            if not font:
                raise SceneError(f"{self.file}: SDL_ttf cannot open the font")
            self.fonts[size] = font
        return self.fonts[size]

    def width(self, text, size):
        w, h = ctypes.c_int(), ctypes.c_int()
        self.ttf.TTF_SizeUTF8(self._font(size), text.encode(), ctypes.byref(w), ctypes.byref(h))
        return w.value

    def line_height(self, size):
        return round(self.ttf.TTF_FontLineSkip(self._font(size)) * LINE_SPACING)


def parse(text, where):
    """The title, and [(kind, text)]: "heading", "body" and "item" blocks, in order."""
    title, blocks, paragraph = None, [], []
    in_item = False  # a list item's text may go on over the next lines, up to a blank line

    def close():
        if paragraph:
            blocks.append(("body", " ".join(paragraph)))
            paragraph.clear()

    for number, raw in enumerate(text.splitlines(), 1):
        line = raw.strip()
        if line.startswith("- ") or not line or line.startswith("#"):
            close()
            in_item = False
        if not line:
            continue
        if line.startswith("## "):
            blocks.append(("heading", line[3:].strip()))
        elif line.startswith("# "):
            if title is not None:
                raise SceneError(f"{where}:{number}: a second title; the page has one")
            title = line[2:].strip()
        elif line.startswith("- "):
            blocks.append(("item", line[2:].strip()))
            in_item = True
        elif line.startswith(("#", "*")) or "`" in line:
            raise SceneError(f"{where}:{number}: only '# ', '## ', '- ' and plain text are understood")
        elif in_item:
            blocks[-1] = ("item", blocks[-1][1] + " " + line)
        else:
            paragraph.append(line)
    close()
    if not title:
        raise SceneError(f"{where}: no title ('# ...')")
    if not blocks:
        raise SceneError(f"{where}: no text under the title")
    return title, blocks


def wrap(text, size, width, measure):
    """The text broken at spaces into lines no wider than width; a word wider than that stands alone."""
    lines, line = [], ""
    for word in text.split():
        candidate = f"{line} {word}" if line else word
        if line and measure.width(candidate, size) > width:
            lines.append(line)
            line = word
        else:
            line = candidate
    if line:
        lines.append(line)
    return lines


def label(name, text, size, color, top, height, indent):
    return {"name": name, "components": [
        {"class": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1],
         "offsetMin": [indent, -(top + height)], "offsetMax": [0, -top]},
        {"class": "Text", "text": text, "fontSize": size, "color": color, "alignment": "left"}]}


def layout(blocks, measure):
    """The labels of the column, top down, and its height."""
    column = 1920 - PAGE_LEFT - PAGE_RIGHT
    labels, y = [], 0
    for index, (kind, text) in enumerate(blocks):
        style = "heading" if kind == "heading" else "body"
        size, height = SIZES[style], measure.line_height(SIZES[style])
        if index:
            follows_item = kind == "item" and blocks[index - 1][0] == "item"
            y += GAPS["item"] if follows_item else GAPS["heading" if kind == "heading" else "body"]
        indent = BULLET_INDENT if kind == "item" else 0
        if kind == "item":
            labels.append(label(f"PrivacyLine{len(labels) + 1}", "•", size, PURPLE, y, height, 12))
        for line in wrap(text, size, (column - indent) * FIT, measure):
            labels.append(label(f"PrivacyLine{len(labels) + 1}", line, size, PURPLE if kind == "heading" else INK,
                                y, height, indent))
            y += height
    return labels, y + BOTTOM


def fade(name, from_top):
    """Bands of the page's paper over the text along an edge of the column, solid at the edge and clearer
    away from it, so a line running under the edge fades out instead of being cut. Plain colour, drawn
    as the page itself is, so the solid band meets the page without a seam."""
    bands = []
    for i in range(FADE_STEPS):
        near, far = (1 - (i + 1) / FADE_STEPS, 1 - i / FADE_STEPS) if from_top else (i / FADE_STEPS, (i + 1) / FADE_STEPS)
        bands.append({"name": f"{name}{i + 1}", "components": [
            {"class": "RectTransform", "anchorMin": [0, round(near, 4)], "anchorMax": [1, round(far, 4)]},
            {"class": "Image", "color": PAPER[:3] + [round(1 - i / FADE_STEPS, 3)], "raycastTarget": False}]})
    return bands


def page(title, labels, height):
    return {"name": "PrivacyPolicy", "components": [
        {"class": "Canvas", "referenceResolution": [1920, 1080], "matchWidthOrHeight": 0.5},
        {"class": "PrivacyPolicy", "page": "PrivacyPage", "content": "PrivacyContent"}],
     "children": [{"name": "PrivacyPage", "active": False, "components": [
         {"class": "RectTransform"}, {"class": "Image", "color": PAPER}],
        "children": [
         {"name": "PrivacyBird", "components": [
             {"class": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1],
              "offsetMin": [PAGE_LEFT - 170, -170], "offsetMax": [PAGE_LEFT - 30, -30]},
             {"class": "Image", "picture": "ui/bird", "preserveAspect": True, "raycastTarget": False}]},
         {"name": "PrivacyTitle", "components": [
             {"class": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1],
              "offsetMin": [PAGE_LEFT, -TOP_BAR + 20], "offsetMax": [-600, -30]},
             {"class": "Text", "text": title, "fontSize": 84, "color": PURPLE, "alignment": "left"}]},
         {"name": "PrivacyCloseButton", "components": [
             {"class": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1],
              "offsetMin": [-PAGE_RIGHT - 420, -TOP_BAR + 30], "offsetMax": [-PAGE_RIGHT + 60, -40]},
             {"class": "Image", "picture": "ui/banner", "color": [1, 0.93, 0.6, 1]},
             {"class": "Button", "bindings": [{"target": "PrivacyPolicy", "operation": "Close"}]}],
          "children": [{"name": "PrivacyCloseLabel", "components": [
              {"class": "RectTransform"},
              {"class": "Text", "text": "Back to Pipit", "fontSize": 54, "color": PURPLE}]}]},
         {"name": "PrivacyScroll", "components": [
             {"class": "RectTransform", "offsetMin": [PAGE_LEFT, 0], "offsetMax": [-PAGE_RIGHT, -TOP_BAR]},
             {"class": "Image", "color": [1, 1, 1, 0]},
             {"class": "ScrollView", "viewport": "PrivacyScroll", "content": "PrivacyContent", "horizontal": False,
              "vertical": True},
             {"class": "ScrollEdgeHints", "scrollView": "PrivacyScroll", "before": "PrivacyMoreAbove",
              "after": "PrivacyMoreBelow"}],
          "children": [{"name": "PrivacyContent", "components": [
              {"class": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1],
               "offsetMin": [0, -height], "offsetMax": [0, 0]}],
              "children": labels}]},
         # Drawn over the column: the text fades out under the header and at the bottom rather than
         # being cut, and an arrow says there is more below until the end is in view.
         {"name": "PrivacyMoreAbove", "active": False, "components": [
             {"class": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1],
              "offsetMin": [0, -TOP_BAR - FADE], "offsetMax": [0, -TOP_BAR]}],
          "children": fade("PrivacyFadeAbove", from_top=True)},
         {"name": "PrivacyMoreBelow", "active": False, "components": [
             {"class": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0],
              "offsetMin": [0, 0], "offsetMax": [0, FADE]}],
          "children": fade("PrivacyFadeBelow", from_top=False) + [{"name": "PrivacyMoreArrow", "components": [
              {"class": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0],
               "offsetMin": [-MORE / 2, 12], "offsetMax": [MORE / 2, 12 + MORE]},
              {"class": "Image", "picture": "ui/more-down", "preserveAspect": True, "raycastTarget": False}]}]}]}]}


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--content", required=True, help="the content directory (holds catalog/privacy.md)")
    parser.add_argument("--out", required=True, help="the assets directory; the prefab goes to OUT/prefabs/")
    args = parser.parse_args(argv)
    source = Path(args.content) / "catalog" / "privacy.md"
    try:
        try:
            text = source.read_text(encoding="utf-8")
            font = json.loads((Path(args.out) / "manifest.json").read_text(encoding="utf-8"))["fonts"]["ui"]["file"]
        except (OSError, ValueError, KeyError) as error:
            raise SceneError(f"privacy page: {error} (the content build runs first)") from error
        title, blocks = parse(text, "catalog/privacy.md")
        labels, height = layout(blocks, Measure(Path(args.out) / font))
    except SceneError as error:
        print(f"privacy page not written: {error}", file=sys.stderr)
        return 1
    write_json(Path(args.out) / "prefabs" / "PrivacyPolicy.json", page(title, labels, height))
    print(f"privacy page written: {len(labels)} lines, {height} units tall")
    return 0


if __name__ == "__main__":
    sys.exit(main())
