# SPDX-License-Identifier: GPL-3.0-or-later
"""The interface's own pictures: round buttons, marks, stroke colours, balloons, birds, a finger, panels."""

import math

import svg

STROKE_COLOURS = {"yellow": "#ffeb04", "black": "#000000", "red": "#ff0000", "blue": "#0000ff", "green": "#00ff00",
                  "magenta": "#ff00ff"}
BALLOON_COLOURS = {"red": "#f8312f", "blue": "#1c5cd7", "green": "#00d26a", "yellow": "#ffc83d", "purple": "#8d65c5",
                   "orange": "#ff822d", "pink": "#f970a9"}
BALLOON_PARTS = ("#f8312f", "#ca0b4a", "#ff8687")  # body, knot and highlight of the emoji balloon
WHITE = 'fill="#ffffff"'
LINE = 'fill="none" stroke="#ffffff" stroke-width="52" stroke-linecap="round" stroke-linejoin="round"'
NOTE = ('<ellipse cx="210" cy="350" rx="58" ry="44" transform="rotate(-20 210 350)" fill="#ffffff"/>'
        '<path d="M254 340 V140 q70 10 90 80" fill="none" stroke="#ffffff" stroke-width="34" stroke-linecap="round" '
        'stroke-linejoin="round"/>')
SPEAKER = ('<path d="M120 210 H180 L260 140 V372 L180 302 H120 Z" fill="#ffffff" stroke="#ffffff" stroke-width="20" '
           'stroke-linejoin="round"/>')
# The alphabet song: two notes tied under the letters, "sing the ABC", unlike the one note of the music switch.
SONG = ('<ellipse cx="186" cy="378" rx="48" ry="36" transform="rotate(-20 186 378)" fill="#ffffff"/>'
        '<ellipse cx="330" cy="350" rx="48" ry="36" transform="rotate(-20 330 350)" fill="#ffffff"/>'
        '<path d="M224 372 V262 L368 234 V344" fill="none" stroke="#ffffff" stroke-width="26" stroke-linejoin="round"/>'
        '<path d="M224 262 L368 234 V278 L224 306 Z" fill="#ffffff"/>'
        + svg.text(256, 196, "ABC", 122, fill="#ffffff", weight="bold"))
WAVES = ('<path d="M310 200 q36 56 0 112" fill="none" stroke="#ffffff" stroke-width="30" stroke-linecap="round"/>'
         '<path d="M360 160 q66 96 0 192" fill="none" stroke="#ffffff" stroke-width="30" stroke-linecap="round"/>')



def star_points(cx, cy, outer, inner):
    """A five-pointed star, one point up."""
    pts = []
    for k in range(10):
        r = outer if k % 2 == 0 else inner
        a = math.pi / 2 + k * math.pi / 5
        pts.append(f"{cx + r * math.cos(a):.1f},{cy - r * math.sin(a):.1f}")
    return " ".join(pts)


# The tracing screen's guides and reward: where the next stroke starts, which way it goes (the arrow points
# right; the app turns it), the star for a glyph well traced, and the tab that says a strip scrolls on.
GUIDES = {
    "start-dot": '<circle cx="256" cy="256" r="236" fill="#ffffff" opacity="0.9"/>'
                 '<circle cx="256" cy="256" r="190" fill="#00a651"/>'
                 '<circle cx="256" cy="256" r="70" fill="#ffffff"/>',
    "stroke-arrow": '<path d="M60 256 H380" fill="none" stroke="#ffffff" stroke-width="120" stroke-linecap="round"/>'
                    '<path d="M300 120 L452 256 L300 392" fill="none" stroke="#ffffff" stroke-width="120" '
                    'stroke-linecap="round" stroke-linejoin="round"/>'
                    '<path d="M60 256 H380" fill="none" stroke="#00a651" stroke-width="64" stroke-linecap="round"/>'
                    '<path d="M300 120 L452 256 L300 392" fill="none" stroke="#00a651" stroke-width="64" '
                    'stroke-linecap="round" stroke-linejoin="round"/>',
    "star": f'<polygon points="{star_points(256, 278, 240, 104)}" fill="#d4901a" stroke="#d4901a" stroke-width="28" '
            f'stroke-linejoin="round"/>'
            f'<polygon points="{star_points(256, 262, 232, 100)}" fill="#ffc83d" stroke="#ffdf7a" stroke-width="16" '
            f'stroke-linejoin="round"/>',
    "more-right": '<circle cx="256" cy="256" r="200" fill="#ffffff" opacity="0.85"/>'
                  '<path d="M206 150 L312 256 L206 362" fill="none" stroke="#ff822d" stroke-width="64" '
                  'stroke-linecap="round" stroke-linejoin="round"/>',
    "more-left": '<circle cx="256" cy="256" r="200" fill="#ffffff" opacity="0.85"/>'
                 '<path d="M306 150 L200 256 L306 362" fill="none" stroke="#ff822d" stroke-width="64" '
                 'stroke-linecap="round" stroke-linejoin="round"/>',
}


class UiPictures:
    def __init__(self, icons):
        self.icons_ = icons
        home = ('<path d="M256 118 L412 250 H366 V392 H296 V306 H216 V392 H146 V250 H100 Z" fill="#ffffff" '
                'stroke="#ffffff" stroke-width="16" stroke-linejoin="round"/>')
        tick = f'<path d="M150 266 L226 342 L366 180" {LINE}/>'
        cross = f'<path d="M170 170 L342 342 M342 170 L170 342" {LINE}/>'
        self.buttons_ = {
            "home": ("#00a6ed", home),
            "next": ("#00d26a", f'<path d="M210 144 L326 256 L210 368" {LINE}/>'),
            "previous": ("#00d26a", f'<path d="M302 144 L186 256 L302 368" {LINE}/>'),
            "play": ("#ff822d", f'<path d="M200 150 L372 256 L200 362 Z" {WHITE} stroke="#ffffff" stroke-width="30" '
                                f'stroke-linejoin="round"/>'),
            "stop": ("#f8312f", f'<rect x="170" y="170" width="172" height="172" rx="24" {WHITE}/>'),
            "undo": ("#8d65c5", '<path d="M180 200 H300 a80 80 0 0 1 0 160 H200" fill="none" stroke="#ffffff" '
                                'stroke-width="44" stroke-linecap="round"/>'
                                '<path d="M226 130 L150 200 L226 270" fill="none" stroke="#ffffff" stroke-width="44" '
                                'stroke-linecap="round" stroke-linejoin="round"/>'),
            "music-on": ("#f970a9", NOTE),
            "music-off": ("#9b9b9b", NOTE + '<path d="M130 130 L382 382" stroke="#f8312f" stroke-width="36" '
                                            'stroke-linecap="round"/>'),
            "read-again": ("#1c5cd7", SPEAKER + WAVES),
            "read-off": ("#1c5cd7", SPEAKER + WAVES),
            "read-on": ("#ff822d", f'<rect x="176" y="176" width="160" height="160" rx="22" {WHITE}/>'),
            "song-off": ("#8d65c5", SONG),
            "song-on": ("#ff822d", f'<rect x="170" y="160" width="60" height="192" rx="18" {WHITE}/>'
                                   f'<rect x="282" y="160" width="60" height="192" rx="18" {WHITE}/>'),
            "comment": ("#00a6ed", '<path d="M120 150 h272 a40 40 0 0 1 40 40 v120 a40 40 0 0 1 -40 40 h-150 '
                                   'l-70 60 v-60 h-52 a40 40 0 0 1 -40 -40 v-120 a40 40 0 0 1 40 -40 Z" fill="#ffffff"/>'
                                   + "".join(f'<circle cx="{x}" cy="250" r="22" fill="#00a6ed"/>' for x in (186, 256, 326))),
            "case-switch": ("#ffb02e", svg.text(256, 340, "Aa", 250, fill="#ffffff", weight="bold")),
            "case-upper": ("#ffb02e", svg.text(256, 350, "A", 290, fill="#ffffff", weight="bold")),
            "case-lower": ("#ffb02e", svg.text(256, 340, "a", 300, fill="#ffffff", weight="bold")),
            "right": ("#00d26a", tick),
            "wrong": ("#f8312f", cross),
        }
        self.emoji_ = {"bird": ("bird", False), "bird-left": ("bird", True),
                       "finger": ("backhand-index-pointing-up", False),
                       "finger-right": ("backhand-index-pointing-right", False),
                       "finger-left": ("backhand-index-pointing-left", False)}

    def ids(self):
        names = list(self.buttons_) + [f"color-{c}" for c in STROKE_COLOURS]
        names += [f"balloon-{c}" for c in BALLOON_COLOURS] + list(self.emoji_) + ["panel", "card", "banner", "listening"]
        names += list(GUIDES)
        return [f"ui/{n}" for n in names]

    def svg(self, picture_id):
        name = picture_id.split("/", 1)[1]
        if name in self.buttons_:
            colour, symbol = self.buttons_[name]
            return svg.document(self.disc_(colour) + symbol)
        if name.startswith("color-"):
            return svg.document(self.swatch_(STROKE_COLOURS[name[6:]]))
        if name.startswith("balloon-"):
            return svg.document(self.balloon_(BALLOON_COLOURS[name[8:]]))
        if name in self.emoji_:
            icon, flip = self.emoji_[name]
            return svg.document(self.icons_.element(icon, 0, 0, 512, flip=flip))
        if name in GUIDES:
            return svg.document(GUIDES[name])
        if name == "panel":
            return svg.document('<rect x="16" y="24" width="992" height="728" rx="64" fill="#000000" opacity="0.12"/>'
                                '<rect x="16" y="12" width="992" height="728" rx="64" fill="#fffaf0" '
                                'stroke="#ffc83d" stroke-width="16"/>', 1024, 768)
        if name == "listening":  # the bird on a cover: it is listening (or speaking), wait a moment
            waves = "".join(f'<path d="M{x} {256 - r} q{r * 0.8:g} {r} 0 {2 * r}" fill="none" stroke="#00a6ed" '
                            f'stroke-width="26" stroke-linecap="round"/>' for x, r in ((380, 56), (430, 100)))
            return svg.document('<circle cx="256" cy="268" r="236" fill="#000000" opacity="0.12"/>'
                                '<circle cx="256" cy="250" r="236" fill="#ffffff" stroke="#00a6ed" stroke-width="14"/>'
                                + self.icons_.element("bird", 60, 110, 300) + waves)
        if name == "card":  # an upright panel, for a picture with its word under it
            return svg.document('<rect x="16" y="30" width="608" height="730" rx="72" fill="#000000" opacity="0.12"/>'
                                '<rect x="16" y="12" width="608" height="730" rx="72" fill="#ffffff" '
                                'stroke="#ffc83d" stroke-width="14"/>', 640, 768)
        return svg.document('<rect x="12" y="20" width="1000" height="224" rx="112" fill="#000000" opacity="0.12"/>'
                            '<rect x="12" y="8" width="1000" height="224" rx="112" fill="#ffffff" stroke="#00a6ed" '
                            'stroke-width="14"/>', 1024, 256)

    @staticmethod
    def disc_(colour):
        return (f'<circle cx="256" cy="268" r="236" fill="{svg.shade(colour, 0.72)}"/>'
                f'<circle cx="256" cy="250" r="236" fill="{colour}"/>'
                f'<ellipse cx="180" cy="120" rx="70" ry="36" transform="rotate(-30 180 120)" fill="#ffffff" opacity="0.25"/>')

    @staticmethod
    def swatch_(colour):
        """A paint drop of the exact stroke colour on a white ring, readable on any background."""
        drop = "M256 60 C256 60 410 240 410 330 A154 154 0 0 1 102 330 C102 240 256 60 256 60 Z"
        return (f'<circle cx="256" cy="256" r="244" fill="#ffffff" stroke="#d0d0d0" stroke-width="8"/>'
                f'<path d="{drop}" fill="{colour}" stroke="{svg.shade(colour, 0.7) if colour != "#000000" else "#444444"}" '
                f'stroke-width="10" stroke-linejoin="round"/>'
                f'<ellipse cx="200" cy="320" rx="26" ry="44" transform="rotate(20 200 320)" fill="#ffffff" opacity="0.45"/>')

    def balloon_(self, colour):
        body, _, _, _, _ = self.icons_.resolve("balloon")
        for old, new in zip(BALLOON_PARTS, (colour, svg.shade(colour, 0.7), svg.shade(colour, 1.45))):
            body = body.replace(f'"{old}"', f'"{new}"')
        return f'<svg width="512" height="512" viewBox="0 0 32 32">{body}</svg>'
