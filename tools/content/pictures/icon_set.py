# SPDX-License-Identifier: GPL-3.0-or-later
"""The Fluent Emoji Flat icons, read from the iconify JSON of the installed npm package."""

import json


class UnknownIcon(KeyError):
    pass


class IconSet:
    def __init__(self, icons_json_path):
        with open(icons_json_path, encoding="utf-8") as f:
            data = json.load(f)
        self.icons_ = data["icons"]
        self.aliases_ = data.get("aliases", {})
        self.width_ = data.get("width", 16)
        self.height_ = data.get("height", 16)

    def has(self, name):
        return name in self.icons_ or name in self.aliases_

    def resolve(self, name):
        """Body, width, height and flips of an icon, following aliases to their parent."""
        hflip = vflip = False
        seen = set()
        while name in self.aliases_:
            if name in seen:
                raise UnknownIcon(f"alias loop at '{name}'")
            seen.add(name)
            alias = self.aliases_[name]
            hflip ^= bool(alias.get("hFlip"))
            vflip ^= bool(alias.get("vFlip"))
            name = alias["parent"]
        if name not in self.icons_:
            raise UnknownIcon(f"no icon '{name}' in fluent-emoji-flat")
        icon = self.icons_[name]
        return (icon["body"], icon.get("width", self.width_), icon.get("height", self.height_), hflip, vflip)

    def element(self, name, x, y, size, flip=False):
        """The icon as a nested <svg> filling the square (x, y, size)."""
        body, w, h, hflip, vflip = self.resolve(name)
        hflip ^= flip
        if hflip or vflip:
            sx, sy = (-1 if hflip else 1), (-1 if vflip else 1)
            body = f'<g transform="translate({w if hflip else 0} {h if vflip else 0}) scale({sx} {sy})">{body}</g>'
        return (f'<svg x="{x:g}" y="{y:g}" width="{size:g}" height="{size:g}" viewBox="0 0 {w} {h}">'
                f'{body}</svg>')
