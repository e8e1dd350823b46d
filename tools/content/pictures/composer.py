"""Pictures composed from simple shapes and emoji icons, in the same flat style as the icons."""

import math
import re

import svg
from card_scenes import CardScenes
from icon_set import UnknownIcon

COLOURS = {
    "red": "#f8312f", "orange": "#ff822d", "yellow": "#ffc83d", "green": "#00d26a", "blue": "#1c5cd7",
    "purple": "#8d65c5", "pink": "#f970a9", "brown": "#8c5543", "black": "#2b2b2b", "white": "#ffffff",
    "gray": "#9b9b9b",
}
SHAPE_COLOURS = {
    "circle": "#f8312f", "square": "#1c5cd7", "triangle": "#00d26a", "rectangle": "#ff822d", "oval": "#8d65c5",
    "star": "#ffc83d", "heart": "#f970a9", "diamond": "#00a6ed", "pentagon": "#c790f1", "hexagon": "#ffb02e",
    "crescent": "#ffd43b",
}
DAYS = ["monday", "tuesday", "wednesday", "thursday", "friday", "saturday", "sunday"]
MONTHS = {
    "january": "snowflake", "february": "red-heart", "march": "wind-face", "april": "umbrella-with-rain-drops",
    "may": "tulip", "june": "sun", "july": "beach-with-umbrella", "august": "ice-cream", "september": "backpack",
    "october": "fallen-leaf", "november": "cloud", "december": "snowman",
}
BOX = "#d9a066"
BOX_DARK = "#a86f3c"
BALL = "soccer-ball"


class UnknownComposition(KeyError):
    pass


class Composer:
    def __init__(self, icons):
        self.icons_ = icons
        self.scenes_ = CardScenes(icons)

    def names(self):
        """Every composition with a fixed name; count-N-<icon> is open-ended and not listed."""
        fixed = [f"color-{c}" for c in COLOURS] + [f"shape-{s}" for s in SHAPE_COLOURS]
        fixed += [f"day-{d}" for d in DAYS] + [f"month-{m}" for m in MONTHS]
        fixed += [f"opposite-{o}" for o in self.opposites_()] + [f"prep-{p}" for p in self.prepositions_()]
        return fixed + ["menu-abc", "menu-aa", "menu-123", "igloo", "xylophone", "zigzag", "zoo"] + self.scenes_.names()

    def compose(self, name):
        """The SVG of a composition; UnknownComposition (or UnknownIcon) names what is wrong."""
        count = re.fullmatch(r"count-(\d+)-([a-z0-9-]+)", name)
        if count:
            return svg.document(self.count_(int(count.group(1)), count.group(2)))
        kind, _, arg = name.partition("-")
        tables = {"color": COLOURS, "shape": SHAPE_COLOURS, "day": DAYS, "month": MONTHS,
                  "opposite": self.opposites_(), "prep": self.prepositions_()}
        if kind in tables and arg in tables[kind]:
            return svg.document(getattr(self, kind + "_")(arg))
        single = {"menu-abc": lambda: self.word_("ABC"), "menu-aa": self.big_and_small_,
                  "menu-123": lambda: self.word_("123"),
                  "igloo": self.igloo_, "xylophone": self.xylophone_, "zigzag": self.zigzag_, "zoo": self.zoo_}
        if name in single:
            return svg.document(single[name]())
        if self.scenes_.has(name):
            return svg.document(self.scenes_.draw(name))
        raise UnknownComposition(f"unknown composition '{name}'")

    # Colours: a paint splash, outlined so that white and yellow still read on a white page.
    def color_(self, name):
        fill = COLOURS[name]
        edge = "#a6a6a6" if name == "white" else svg.shade(fill, 0.75)
        blob = self.blob_(256, 262, 170, 14, 0.16, seed=len(name))
        drops = [(96, 110, 26), (420, 130, 20), (430, 400, 30), (90, 410, 18), (250, 470, 14)]
        body = f'<path d="{blob}" fill="{fill}" stroke="{edge}" stroke-width="10" stroke-linejoin="round"/>'
        body += "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="{fill}" stroke="{edge}" stroke-width="8"/>'
                        for x, y, r in drops)
        body += f'<ellipse cx="196" cy="196" rx="46" ry="28" transform="rotate(-35 196 196)" fill="#ffffff" opacity="0.45"/>'
        if name == "white":  # on a card of its own, or the paint would vanish into the white page
            body = '<rect x="6" y="6" width="500" height="500" rx="48" fill="#8fa3bd"/>' + body
        return body

    @staticmethod
    def blob_(cx, cy, radius, lobes, depth, seed):
        """A closed smooth wobbly outline: radius varies with a few sine waves around the centre."""
        pts = []
        for i in range(72):
            a = 2 * math.pi * i / 72
            r = radius * (1 + depth * math.sin(lobes * a + seed) * 0.6 + depth * 0.4 * math.sin(3 * a + 2 * seed))
            pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
        return "M" + " L".join(f"{svg.fmt(x)} {svg.fmt(y)}" for x, y in pts) + " Z"

    # Shapes: one flat colour, a darker rounded outline and a soft highlight.
    def shape_(self, name):
        fill = SHAPE_COLOURS[name]
        style = f'fill="{fill}" stroke="{svg.shade(fill, 0.7)}" stroke-width="14" stroke-linejoin="round"'
        c = 256
        outlines = {
            "circle": f'<circle cx="{c}" cy="{c}" r="190" {style}/>',
            "square": f'<rect x="76" y="76" width="360" height="360" rx="18" {style}/>',
            "rectangle": f'<rect x="36" y="126" width="440" height="260" rx="18" {style}/>',
            "oval": f'<ellipse cx="{c}" cy="{c}" rx="150" ry="205" {style}/>',
            "triangle": f'<polygon points="{svg.points(self.regular_(3, 225, c, 290))}" {style}/>',
            "pentagon": f'<polygon points="{svg.points(self.regular_(5, 205, c, 270))}" {style}/>',
            "hexagon": f'<polygon points="{svg.points(self.regular_(6, 200, c, c, 30))}" {style}/>',
            "diamond": f'<polygon points="256,40 420,256 256,472 92,256" {style}/>',
            "star": f'<polygon points="{svg.points(self.star_(c, 275, 225, 95))}" {style}/>',
            "heart": f'<path d="M256 445 C120 350 40 270 60 170 C80 80 200 60 256 150 C312 60 432 80 452 170 '
                     f'C472 270 392 350 256 445 Z" {style}/>',
            "crescent": f'<path d="M330 60 A200 200 0 1 0 330 452 A160 160 0 1 1 330 60 Z" {style}/>',
        }
        return outlines[name] + '<ellipse cx="190" cy="170" rx="40" ry="22" transform="rotate(-35 190 170)" fill="#ffffff" opacity="0.4"/>'

    @staticmethod
    def regular_(sides, radius, cx, cy, turn=0):
        return [(cx + radius * math.cos(math.radians(-90 + turn + 360 * i / sides)),
                 cy + radius * math.sin(math.radians(-90 + turn + 360 * i / sides))) for i in range(sides)]

    @staticmethod
    def star_(cx, cy, outer, inner):
        return [(cx + (outer if i % 2 == 0 else inner) * math.cos(math.radians(-90 + 36 * i)),
                 cy + (outer if i % 2 == 0 else inner) * math.sin(math.radians(-90 + 36 * i))) for i in range(10)]

    # Calendar pages: a red band with rings, the name in Andika, and what the day or month shows.
    def page_(self, header, colour="#f8312f"):
        rings = "".join(f'<rect x="{x}" y="34" width="22" height="60" rx="11" fill="#636363"/>' for x in (140, 350))
        return (f'<rect x="40" y="64" width="432" height="420" rx="36" fill="#ffffff" stroke="#d3d3d3" stroke-width="8"/>'
                f'<path d="M40 100 a36 36 0 0 1 36 -36 h360 a36 36 0 0 1 36 36 v70 h-432 Z" fill="{colour}"/>'
                f'{rings}{header}')

    def day_(self, name):
        index = DAYS.index(name)
        label = name.capitalize()
        size = min(110, 390 / (0.56 * len(label)))
        dots = "".join(
            f'<circle cx="{100 + 52 * i}" cy="400" r="22" fill="{"#f8312f" if i == index else "#e6e6e6"}"/>'
            for i in range(7))
        return self.page_("") + svg.text(256, 300, label, size, fill="#1c5cd7", weight="bold") + dots

    def month_(self, name):
        label = name.capitalize()
        size = min(72, 400 / (0.52 * len(label)))
        header = svg.text(256, 124 + size * 0.35, label, size, fill="#ffffff", weight="bold")
        return self.page_(header) + self.icons_.element(MONTHS[name], 126, 200, 260)

    # Opposites: two tiles side by side, each with its half of the pair.
    @staticmethod
    def opposites_():
        return ["big-small", "hot-cold", "up-down", "fast-slow", "happy-sad", "open-closed", "full-empty",
                "day-night", "tall-short", "wet-dry", "loud-quiet"]

    def tiles_(self, left_fill="#eaf4ff", right_fill="#fff4e0"):
        return (f'<rect x="4" y="8" width="248" height="496" rx="36" fill="{left_fill}"/>'
                f'<rect x="260" y="8" width="248" height="496" rx="36" fill="{right_fill}"/>')

    def pair_(self, left, right, tiles=None):
        """`left` and `right` are (icon, size, y) with y the bottom of the icon inside its tile."""
        body = tiles or self.tiles_()
        for (icon, size, bottom), cx in ((left, 128), (right, 384)):
            body += self.icons_.element(icon, cx - size / 2, bottom - size, size)
        return body

    def opposite_(self, name):
        if name == "full-empty":
            return self.tiles_() + self.glass_(128, True) + self.glass_(384, False)
        if name == "day-night":
            return self.pair_(("sun", 246, 380), ("crescent-moon", 232, 374), self.tiles_("#bfe6ff", "#1f2a5c")) + \
                "".join(f'<polygon points="{svg.points(self.star_(x, y, 16, 7))}" fill="#ffd43b"/>'
                        for x, y in ((300, 70), (466, 100), (470, 450), (300, 456)))
        if name == "up-down":
            arrows = (f'<path d="M128 470 v-120 m-44 44 l44 -44 l44 44" fill="none" stroke="#1c5cd7" stroke-width="22" '
                      f'stroke-linecap="round" stroke-linejoin="round"/>'
                      f'<path d="M384 40 v120 m-44 -44 l44 44 l44 -44" fill="none" stroke="#f8312f" stroke-width="22" '
                      f'stroke-linecap="round" stroke-linejoin="round"/>')
            return self.pair_(("balloon", 230, 270), ("basketball", 190, 486)) + arrows
        if name == "fast-slow":
            lines = "".join(f'<path d="M{x} {y} h-44" stroke="#9b9b9b" stroke-width="10" stroke-linecap="round"/>'
                            for x, y in ((56, 230), (48, 270), (56, 310)))
            return self.pair_(("rabbit", 246, 392), ("snail", 220, 392)) + lines
        pairs = {
            "big-small": (("elephant", 246, 420), ("mouse", 136, 420)),
            "hot-cold": (("fire", 246, 380), ("ice", 246, 380)),
            "happy-sad": (("grinning-face", 246, 380), ("crying-face", 246, 380)),
            "open-closed": (("open-book", 246, 380), ("closed-book", 246, 380)),
            "tall-short": (("giraffe", 246, 470), ("penguin", 150, 470)),
            "wet-dry": (("cloud-with-rain", 246, 380), ("sun", 246, 380)),
            "loud-quiet": (("drum", 246, 380), ("shushing-face", 246, 380)),
        }
        return self.pair_(*pairs[name])

    @staticmethod
    def glass_(cx, full):
        top, bottom, half_top, half_bottom = 70, 450, 100, 76
        outline = (f"M{cx - half_top} {top} L{cx - half_bottom} {bottom} Q{cx - half_bottom} {bottom + 10} "
                   f"{cx - half_bottom + 10} {bottom + 10} L{cx + half_bottom - 10} {bottom + 10} "
                   f"Q{cx + half_bottom} {bottom + 10} {cx + half_bottom} {bottom} L{cx + half_top} {top}")
        water = ""
        if full:
            level = top + 26
            edge = half_top - (half_top - half_bottom) * (level - top) / (bottom - top)
            water = (f'<path d="M{cx - edge:.1f} {level} L{cx - half_bottom} {bottom} L{cx + half_bottom} {bottom} '
                     f'L{cx + edge:.1f} {level} Z" fill="#00a6ed"/>'
                     f'<rect x="{cx - 40}" y="{level + 40}" width="18" height="200" rx="9" fill="#ffffff" opacity="0.4"/>')
        return (f'<path d="{outline} Z" fill="#ffffff" opacity="0.7"/>{water}'
                f'<path d="{outline}" fill="none" stroke="#7d7d7d" stroke-width="10" stroke-linejoin="round"/>')

    # Prepositions: a ball and a cardboard box (or a table), drawn in layers for in, behind and in front.
    @staticmethod
    def prepositions_():
        return ["in", "out", "on", "under", "above", "next-to", "behind", "in-front-of", "between", "near-far"]

    def ball_(self, cx, cy, size):
        return self.icons_.element(BALL, cx - size / 2, cy - size / 2, size)

    @staticmethod
    def shadow_(cx, y, rx):
        return f'<ellipse cx="{cx}" cy="{y}" rx="{rx}" ry="{rx * 0.16:.1f}" fill="#000000" opacity="0.12"/>'

    @staticmethod
    def box_back_(cx, top, w):
        return (f'<polygon points="{cx - w / 2},{top} {cx - w / 2 + 30},{top - 40} {cx + w / 2 + 30},{top - 40} '
                f'{cx + w / 2},{top}" fill="{BOX_DARK}"/>')

    @staticmethod
    def box_front_(cx, top, w, h, lid=False):
        flaps = "" if lid else (
            f'<polygon points="{cx - w / 2},{top} {cx - w / 2 - 36},{top - 46} {cx - w / 2 + 40},{top - 46} '
            f'{cx - w / 2 + 20},{top}" fill="{BOX}" stroke="{BOX_DARK}" stroke-width="6" stroke-linejoin="round"/>'
            f'<polygon points="{cx + w / 2},{top} {cx + w / 2 + 36},{top - 46} {cx + w / 2 + 60},{top - 40} '
            f'{cx + w / 2 + 30},{top}" fill="{BOX}" stroke="{BOX_DARK}" stroke-width="6" stroke-linejoin="round"/>')
        lid_top = (f'<polygon points="{cx - w / 2},{top} {cx - w / 2 + 30},{top - 40} {cx + w / 2 + 30},{top - 40} '
                   f'{cx + w / 2},{top}" fill="#e8b882" stroke="{BOX_DARK}" stroke-width="6" stroke-linejoin="round"/>'
                   if lid else "")
        side = (f'<polygon points="{cx + w / 2},{top} {cx + w / 2 + 30},{top - 40} {cx + w / 2 + 30},{top + h - 40} '
                f'{cx + w / 2},{top + h}" fill="{BOX_DARK}" stroke="{BOX_DARK}" stroke-width="6" stroke-linejoin="round"/>')
        front = (f'<rect x="{cx - w / 2}" y="{top}" width="{w}" height="{h}" fill="{BOX}" stroke="{BOX_DARK}" '
                 f'stroke-width="6" stroke-linejoin="round"/>'
                 f'<rect x="{cx - 18}" y="{top}" width="36" height="{h * 0.45:.0f}" fill="#f3d9a4" opacity="0.8"/>')
        return lid_top + side + front + flaps

    def box_(self, cx, ground, w=200, h=150, lid=True):
        return self.shadow_(cx + 15, ground, w * 0.65) + self.box_back_(cx, ground - h, w) + \
            self.box_front_(cx, ground - h, w, h, lid)

    def prep_(self, name):
        scale = {"between": 1.0, "near-far": 1.0, "next-to": 1.12, "under": 1.15, "above": 1.0, "out": 1.1}.get(name, 1.3)
        return (f'<g transform="translate(256 290) scale({scale}) translate(-256 -290)">'
                f'{self.prep_scene_(name)}</g>')

    def prep_scene_(self, name):
        ground = 430
        if name == "in":  # sunk in the open box: the front hides its lower half
            return (self.shadow_(270, ground, 130) + self.box_back_(256, ground - 150, 200) +
                    self.ball_(266, ground - 150, 120) + self.box_front_(256, ground - 150, 200, 150))
        if name == "out":  # on the floor beside the open box it jumped out of
            jump = ('<path d="M250 250 Q330 120 410 300" fill="none" stroke="#9b9b9b" stroke-width="10" '
                    'stroke-linecap="round" stroke-dasharray="6 24"/>')
            return (self.shadow_(170, ground, 110) + self.box_back_(170, ground - 140, 180) +
                    self.box_front_(170, ground - 140, 180, 140) + jump +
                    self.shadow_(410, ground, 56) + self.ball_(410, ground - 58, 116))
        if name == "on":
            return self.box_(256, ground, 220, 170) + self.ball_(270, ground - 170 - 20 - 60, 130)
        if name == "under":
            table = ('<rect x="60" y="190" width="392" height="34" rx="10" fill="#b4764a"/>'
                     '<rect x="84" y="224" width="28" height="206" rx="8" fill="#8c5543"/>'
                     '<rect x="400" y="224" width="28" height="206" rx="8" fill="#8c5543"/>')
            return self.shadow_(256, ground, 170) + table + self.ball_(256, ground - 70, 140)
        if name == "above":  # high over the box, with its shadow on the lid far below it
            return self.box_(256, ground, 210, 140) + self.shadow_(270, ground - 164, 50) + self.ball_(270, 96, 130)
        if name == "next-to":
            return self.box_(180, ground, 190, 150) + self.shadow_(400, ground, 60) + self.ball_(400, ground - 62, 124)
        if name == "behind":  # on the floor behind the box, most of it hidden
            return self.ball_(336, ground - 196, 170) + self.box_(230, ground, 220, 170)
        if name == "in-front-of":
            return self.box_(240, ground - 40, 220, 170) + self.shadow_(300, ground + 10, 70) + self.ball_(300, ground - 60, 140)
        if name == "between":
            return (self.box_(90, ground, 130, 120) + self.box_(400, ground, 130, 120) +
                    self.shadow_(252, ground, 55) + self.ball_(252, ground - 56, 112))
        path = '<path d="M40 470 Q256 330 470 200" fill="none" stroke="#cfe8c0" stroke-width="60" stroke-linecap="round"/>'
        return path + self.shadow_(120, 440, 80) + self.ball_(120, 370, 160) + self.ball_(420, 196, 56)

    # Counting cards: N copies of one icon, up to four in rows of two, in two even rows up to ten, then rows of
    # five so that fives show.
    def count_(self, n, icon):
        if not 1 <= n <= 20:
            raise UnknownComposition(f"count-{n}: counting cards go from 1 to 20")
        if not self.icons_.has(icon):
            raise UnknownIcon(f"no icon '{icon}' in fluent-emoji-flat")
        if n <= 2:
            rows = [n]
        elif n <= 4:
            rows = [2, n - 2]
        elif n <= 10:
            rows = [(n + 1) // 2, n // 2]
        else:
            rows = [5] * (n // 5) + ([n % 5] if n % 5 else [])
        cell = min(480 / max(rows), 480 / len(rows), 380)
        size = cell * 0.88
        top = 256 - cell * len(rows) / 2
        body = ""
        for r, count in enumerate(rows):
            left = 256 - cell * count / 2
            for i in range(count):
                body += self.icons_.element(icon, left + i * cell + (cell - size) / 2, top + r * cell + (cell - size) / 2, size)
        return body

    # Single compositions used by the alphabet and the menus.
    @staticmethod
    def word_(word):
        colours = ["#f8312f", "#00a6ed", "#00d26a"]
        return "".join(svg.text(100 + 156 * i, 350 - (i % 2) * 40, ch, 260, fill=colours[i], weight="bold")
                       for i, ch in enumerate(word))

    @staticmethod
    def big_and_small_():
        """A capital and its small letter, side by side on one baseline."""
        return (svg.text(180, 400, "A", 400, fill="#f8312f", weight="bold") +
                svg.text(380, 400, "a", 300, fill="#00a6ed", weight="bold"))

    @staticmethod
    def igloo_():
        # Under a blue sky, or the white snow house would not show on a white page.
        blocks = "".join(f'<path d="M{40 + 12 * i} {440 - 66 * i} H{472 - 12 * i}" stroke="#7fb2de" stroke-width="8"/>'
                         for i in range(1, 5))
        joints = "".join(f'<path d="M{x} {y} v-66" stroke="#7fb2de" stroke-width="8"/>'
                         for x, y in ((130, 440), (256, 440), (382, 440), (190, 374), (322, 374), (256, 308)))
        dome = "M36 440 A220 220 0 0 1 476 440 Z"
        return ('<rect x="6" y="6" width="500" height="500" rx="48" fill="#9fd4ff"/>'
                '<path d="M6 430 H506 V458 A48 48 0 0 1 458 506 H54 A48 48 0 0 1 6 458 Z" fill="#ffffff"/>'
                f'<clipPath id="igloo-dome"><path d="{dome}"/></clipPath>'
                f'<path d="{dome}" fill="#f4faff"/><g clip-path="url(#igloo-dome)">{blocks}{joints}</g>'
                f'<path d="{dome}" fill="none" stroke="#5b93c7" stroke-width="12"/>'
                '<path d="M186 440 v-70 a70 70 0 0 1 140 0 v70 Z" fill="#3d5a80"/>')

    @staticmethod
    def xylophone_():
        colours = ["#f8312f", "#ff822d", "#ffc83d", "#00d26a", "#00a6ed", "#8d65c5"]
        bars = "".join(f'<rect x="{70 + i * 64}" y="{110 + i * 18}" width="50" height="{300 - i * 36}" rx="12" '
                       f'fill="{c}" stroke="{svg.shade(c, 0.7)}" stroke-width="6"/>'
                       f'<circle cx="{95 + i * 64}" cy="{140 + i * 18}" r="7" fill="#ffffff"/>'
                       for i, c in enumerate(colours))
        rails = ('<path d="M50 150 L470 220" stroke="#8c5543" stroke-width="18" stroke-linecap="round"/>'
                 '<path d="M50 380 L470 330" stroke="#8c5543" stroke-width="18" stroke-linecap="round"/>')
        mallets = ('<path d="M300 470 L420 380" stroke="#b4764a" stroke-width="12" stroke-linecap="round"/>'
                   '<circle cx="424" cy="376" r="22" fill="#f8312f"/>'
                   '<path d="M340 490 L470 420" stroke="#b4764a" stroke-width="12" stroke-linecap="round"/>'
                   '<circle cx="474" cy="418" r="22" fill="#00a6ed"/>')
        return rails + bars + mallets

    @staticmethod
    def zigzag_():
        pts = [(40, 340), (130, 170), (210, 340), (300, 170), (380, 340), (470, 170)]
        return (f'<polyline points="{svg.points(pts)}" fill="none" stroke="#8d65c5" stroke-width="56" '
                f'stroke-linecap="round" stroke-linejoin="round"/>'
                f'<polyline points="{svg.points(pts)}" fill="none" stroke="#c790f1" stroke-width="16" '
                f'stroke-linecap="round" stroke-linejoin="round" transform="translate(-6 -10)"/>')

    def zoo_(self):
        # A giraffe and a hippo behind the bars of their pen, under a sign: a child sees a zoo, not one animal.
        bars = "".join(f'<rect x="{x}" y="150" width="16" height="320" rx="8" fill="#8c5543"/>' for x in range(60, 460, 56))
        return ('<rect x="6" y="6" width="500" height="500" rx="48" fill="#c9ecff"/>'
                '<path d="M6 420 H506 V458 A48 48 0 0 1 458 506 H54 A48 48 0 0 1 6 458 Z" fill="#8fd16a"/>'
                + self.icons_.element("giraffe", 50, 150, 260) + self.icons_.element("hippopotamus", 250, 250, 210)
                + bars + '<rect x="40" y="140" width="432" height="22" rx="10" fill="#6d3f2f"/>'
                '<rect x="156" y="28" width="200" height="96" rx="20" fill="#ffc83d" stroke="#b4764a" stroke-width="8"/>'
                + svg.text(256, 106, "ZOO", 78, fill="#6d3f2f", weight="bold"))
