# SPDX-License-Identifier: GPL-3.0-or-later
"""Pictures of single cards that no one icon shows: small scenes of two or three icons and flat shapes, drawn
big, so that a child of three names them at a glance ("kick" is a foot meeting a ball, not a ball)."""

import svg

GROUND = "#7cc35a"
STEEL, STEEL_DARK, STEEL_LIGHT = "#9b9b9b", "#636363", "#d3d3d3"
WATER = "#3f9cff"


class CardScenes:
    def __init__(self, icons):
        self.icons_ = icons

    def names(self):
        return sorted(self.scenes_())

    def has(self, name):
        return name in self.scenes_()

    def draw(self, name):
        """The SVG body (512 x 512) of a scene."""
        return self.scenes_()[name]()

    def scenes_(self):
        return {"kick": self.kick_, "sit": self.sit_, "eat": self.eat_, "taste": self.taste_,
                "pan": self.pan_, "glass-of-water": self.glass_of_water_, "shower": self.shower_,
                "fingers": self.fingers_, "garage": self.garage_, "blocks": self.blocks_, "soup": self.soup_,
                "grass": self.grass_, "honey": self.honey_, "egg": self.egg_, "x-ray": self.x_ray_}

    def icon_(self, name, x, y, size, flip=False):
        return self.icons_.element(name, x, y, size, flip)

    @staticmethod
    def shadow_(cx, y, rx):
        return f'<ellipse cx="{cx}" cy="{y}" rx="{rx}" ry="{rx * 0.14:.1f}" fill="#000000" opacity="0.12"/>'

    # Actions -------------------------------------------------------------------------------------

    def kick_(self):
        # The runner faces left: the ball leaves the front foot, with a burst where the foot meets it.
        burst = "".join(f'<path d="M{x1} {y1} L{x2} {y2}" stroke="#ffb02e" stroke-width="10" stroke-linecap="round"/>'
                        for x1, y1, x2, y2 in ((164, 318, 182, 300), (170, 362, 194, 362), (160, 404, 176, 422)))
        return (self.shadow_(300, 486, 170) + self.icon_("person-running", 110, 40, 420) + burst +
                self.icon_("soccer-ball", 4, 290, 150))

    def sit_(self):
        # Seen from the side, as the sign for sitting is drawn: back upright, thighs along the seat, shins down.
        wood, wood_dark = "#a56953", "#7d4533"
        shirt, trousers, shoes, skin = "#ff822d", "#1c5cd7", "#533566", "#ffc83d"
        chair = (f'<rect x="120" y="120" width="30" height="350" rx="12" fill="{wood_dark}"/>'       # back post
                 f'<rect x="120" y="300" width="260" height="32" rx="12" fill="{wood}"/>'           # seat
                 f'<rect x="346" y="320" width="28" height="150" rx="12" fill="{wood_dark}"/>'      # front leg
                 f'<rect x="132" y="150" width="26" height="120" rx="10" fill="{wood}"/>')
        child = (f'<rect x="160" y="160" width="96" height="150" rx="40" fill="{shirt}"/>'           # body
                 f'<rect x="164" y="250" width="236" height="56" rx="28" fill="{trousers}"/>'       # thigh
                 f'<rect x="350" y="262" width="52" height="170" rx="24" fill="{trousers}"/>'       # shin
                 f'<rect x="344" y="420" width="112" height="40" rx="20" fill="{shoes}"/>'          # shoe
                 f'<rect x="196" y="180" width="40" height="120" rx="20" fill="{shirt}" '
                 f'transform="rotate(-52 216 190)"/>'                                               # arm to the knee
                 f'<circle cx="318" cy="252" r="22" fill="{skin}"/>')
        return self.shadow_(290, 476, 190) + chair + child + self.icon_("child", 126, 16, 176)

    def eat_(self):
        # A spoonful on its way to an open, smiling mouth, and the bowl it came from.
        spoon = ('<path d="M300 300 L470 430" stroke="#bebebe" stroke-width="24" stroke-linecap="round"/>'
                 '<ellipse cx="272" cy="282" rx="56" ry="34" transform="rotate(38 272 282)" fill="#bebebe"/>'
                 '<ellipse cx="268" cy="276" rx="40" ry="22" transform="rotate(38 268 276)" fill="#ffb02e"/>'
                 '<circle cx="256" cy="268" r="10" fill="#ffd43b"/><circle cx="282" cy="284" r="8" fill="#ffd43b"/>')
        return (self.icon_("face-savoring-food", 20, 10, 310) + self.icon_("bowl-with-spoon", 290, 290, 220) +
                spoon)

    # The senses ----------------------------------------------------------------------------------

    def taste_(self):
        return self.icon_("face-savoring-food", 20, 40, 330) + self.icon_("soft-ice-cream", 300, 230, 230)

    # The kitchen and the table -------------------------------------------------------------------

    @staticmethod
    def pan_():
        # A frying pan from above: its long handle makes it a pan, not a plate.
        return ('<path d="M330 300 L486 470" stroke="#402a32" stroke-width="46" stroke-linecap="round"/>'
                '<circle cx="470" cy="452" r="9" fill="#ffffff"/>'
                f'<circle cx="210" cy="220" r="190" fill="#533566"/>'
                f'<circle cx="210" cy="220" r="156" fill="#6b4b85"/>'
                '<path d="M110 140 A130 130 0 0 1 200 96" fill="none" stroke="#ffffff" stroke-width="16" '
                'stroke-linecap="round" opacity="0.35"/>')

    @staticmethod
    def glass_of_water_():
        top, bottom, half_top, half_bottom, cx = 60, 470, 150, 116, 256
        level = top + 70
        edge = half_top - (half_top - half_bottom) * (level - top) / (bottom - top)
        outline = (f"M{cx - half_top} {top} L{cx - half_bottom} {bottom} L{cx + half_bottom} {bottom} "
                   f"L{cx + half_top} {top}")
        return (f'<path d="{outline} Z" fill="#eaf6ff"/>'
                f'<path d="M{cx - edge:.1f} {level} L{cx - half_bottom} {bottom} L{cx + half_bottom} {bottom} '
                f'L{cx + edge:.1f} {level} Z" fill="{WATER}"/>'
                f'<ellipse cx="{cx}" cy="{level}" rx="{edge:.1f}" ry="16" fill="#8cc8ff"/>'
                f'<rect x="{cx - 96}" y="{level + 50}" width="26" height="230" rx="13" fill="#ffffff" opacity="0.45"/>'
                f'<path d="{outline}" fill="none" stroke="#7d7d7d" stroke-width="12" stroke-linejoin="round"/>')

    def soup_(self):
        steam = "".join(f'<path d="M{x} 200 q-26 -40 0 -80 q26 -40 0 -80" fill="none" stroke="#bebebe" '
                        f'stroke-width="16" stroke-linecap="round"/>' for x in (170, 256, 342))
        bowl = ('<path d="M40 270 H472 A216 190 0 0 1 40 270 Z" fill="#f8312f"/>'
                '<ellipse cx="256" cy="270" rx="216" ry="44" fill="#ff822d"/>'
                '<ellipse cx="256" cy="270" rx="216" ry="44" fill="none" stroke="#c42a2a" stroke-width="10"/>'
                '<rect x="176" y="450" width="160" height="24" rx="12" fill="#c42a2a"/>')
        bits = "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="{c}"/>'
                       for x, y, r, c in ((170, 266, 12, "#00d26a"), (300, 278, 10, "#ffd43b"), (230, 284, 9, "#00d26a"),
                                          (350, 262, 11, "#ffd43b")))
        spoon = ('<path d="M350 250 L470 110" stroke="#bebebe" stroke-width="22" stroke-linecap="round"/>'
                 '<ellipse cx="340" cy="262" rx="40" ry="20" fill="#bebebe"/>')
        return steam + bowl + bits + spoon

    def egg_(self):
        # An egg in an egg cup, as it comes to the breakfast table.
        cup = ('<path d="M126 300 H386 Q386 396 296 410 L330 470 H182 L216 410 Q126 396 126 300 Z" fill="#1c5cd7"/>'
               '<rect x="170" y="456" width="172" height="26" rx="13" fill="#1345a8"/>'
               '<path d="M150 320 Q160 380 220 398" fill="none" stroke="#ffffff" stroke-width="12" '
               'stroke-linecap="round" opacity="0.4"/>')
        return self.icon_("egg", 86, 20, 340) + cup

    def honey_(self):
        # Golden honey in a glass jar, a dipper dripping over it and the bee that made it.
        jar = ('<rect x="70" y="180" width="290" height="300" rx="60" fill="#ffb02e"/>'
               '<rect x="70" y="180" width="290" height="300" rx="60" fill="none" stroke="#d3883e" stroke-width="10"/>'
               '<rect x="96" y="230" width="30" height="190" rx="15" fill="#ffffff" opacity="0.4"/>'
               '<rect x="90" y="130" width="250" height="60" rx="20" fill="#8c5543"/>'
               '<path d="M110 190 h210 v20 q-20 30 -40 0 q-30 40 -60 0 q-30 30 -60 0 q-20 36 -50 0 Z" fill="#ffd43b"/>')
        dipper = ('<path d="M300 60 L420 280" stroke="#b4764a" stroke-width="22" stroke-linecap="round"/>'
                  '<ellipse cx="420" cy="290" rx="44" ry="56" fill="#ffb02e" transform="rotate(-28 420 290)"/>'
                  '<path d="M410 330 q8 50 0 80 a14 14 0 0 0 28 0 q-8 -30 0 -80 Z" fill="#ffb02e"/>')
        return jar + dipper + self.icon_("honeybee", 310, 10, 190)

    # The bathroom ----------------------------------------------------------------------------------

    def shower_(self):
        # The head at the top and water falling all the way down into the tray.
        pipe = (f'<path d="M470 20 V80 Q470 110 440 110 H300" fill="none" stroke="{STEEL}" stroke-width="26" '
                f'stroke-linecap="round"/>')
        head = (f'<path d="M190 110 H330 L300 160 H220 Z" fill="{STEEL_DARK}"/>'
                f'<rect x="180" y="150" width="160" height="28" rx="14" fill="{STEEL}"/>')
        drops = "".join(f'<path d="M{x} {y} v34" stroke="{WATER}" stroke-width="12" stroke-linecap="round"/>'
                        for i, x in enumerate(range(196, 336, 28)) for y in range(206 + 16 * (i % 2), 420, 58))
        tray = (f'<rect x="100" y="440" width="320" height="34" rx="17" fill="{STEEL_LIGHT}"/>'
                f'<ellipse cx="266" cy="444" rx="120" ry="12" fill="#8cc8ff"/>')
        return pipe + head + drops + tray

    # Your body -------------------------------------------------------------------------------------

    def fingers_(self):
        # The open hand with its five fingers counted: one to five on the fingertips.
        tips = ((92, 262), (178, 104), (262, 64), (352, 90), (440, 214))  # thumb to little finger
        marks = "".join(f'<circle cx="{x}" cy="{y}" r="34" fill="#1c5cd7" stroke="#ffffff" stroke-width="6"/>'
                        + svg.text(x, y + 16, str(n + 1), 44, fill="#ffffff", weight="bold")
                        for n, (x, y) in enumerate(tips))
        return self.icon_("hand-with-fingers-splayed", 16, 40, 480) + marks

    # Rooms and outside -----------------------------------------------------------------------------

    def garage_(self):
        # A garage with its door rolled up and the car inside.
        building = ('<path d="M36 200 L256 70 L476 200 Z" fill="#f8312f"/>'
                    '<rect x="60" y="196" width="392" height="270" fill="#f3d9a4"/>'
                    '<rect x="100" y="240" width="312" height="226" fill="#5a4a3f"/>')
        door = "".join(f'<rect x="100" y="{y}" width="312" height="14" fill="#c9c9c9"/>' for y in (240, 258))
        return (building + self.icon_("automobile", 116, 266, 280) + door +
                f'<rect x="20" y="462" width="472" height="20" rx="10" fill="{STEEL}"/>')

    def grass_(self):
        # A meadow of tall blades, with a flower and a ladybird in it.
        blades = []
        for row, (base, tall) in enumerate(((400, 240), (480, 300))):
            for i, x in enumerate(range(10 + 14 * row, 512, 30)):
                h = tall - (i * 53 + row * 31) % 110
                lean = (-1) ** (i + row) * 30
                shade = ("#3e9b3a", "#5cb85c", "#7cc35a")[(i + row) % 3]
                blades.append(f'<path d="M{x - 17} {base} Q{x + lean / 2} {base - h / 2} {x + lean} {base - h} '
                              f'Q{x + 6 + lean / 3} {base - h / 2} {x + 19} {base} Z" fill="{shade}"/>')
        back, front = "".join(blades[:len(blades) // 2]), "".join(blades[len(blades) // 2:])
        return (f'<rect x="0" y="380" width="512" height="120" rx="24" fill="{GROUND}"/>' + back +
                self.icon_("blossom", 300, 120, 120) + front + self.icon_("lady-beetle", 110, 250, 90))

    # Toys ------------------------------------------------------------------------------------------

    @staticmethod
    def blocks_():
        # Three wooden letter blocks, two on the floor and one on top.
        def block(x, y, size, fill, letter, ink):
            d = size * 0.22
            return (f'<polygon points="{x},{y} {x + d},{y - d} {x + size + d},{y - d} {x + size},{y}" '
                    f'fill="{svg.shade(fill, 1.3)}"/>'
                    f'<polygon points="{x + size},{y} {x + size + d},{y - d} {x + size + d},{y + size - d} '
                    f'{x + size},{y + size}" fill="{svg.shade(fill, 0.75)}"/>'
                    f'<rect x="{x}" y="{y}" width="{size}" height="{size}" rx="8" fill="{fill}"/>'
                    f'<rect x="{x + 14}" y="{y + 14}" width="{size - 28}" height="{size - 28}" rx="10" fill="#ffffff" '
                    f'opacity="0.85"/>' + svg.text(x + size / 2, y + size * 0.74, letter, size * 0.62, fill=ink,
                                                   weight="bold"))
        return (block(40, 290, 180, "#f8312f", "A", "#f8312f") + block(260, 290, 180, "#1c5cd7", "B", "#1c5cd7") +
                block(150, 80, 180, "#00d26a", "C", "#00a04f"))

    # The alphabet ----------------------------------------------------------------------------------

    @staticmethod
    def x_ray_():
        # The bones of a hand, white on the dark film of an x-ray: a picture, not a skull.
        bone = "#e6f4ff"
        film = ('<rect x="40" y="20" width="432" height="472" rx="36" fill="#1f2a5c"/>'
                '<ellipse cx="256" cy="300" rx="170" ry="200" fill="#2f4a8a" opacity="0.7"/>'
                '<rect x="216" y="6" width="80" height="34" rx="10" fill="#9b9b9b"/>')
        fingers = ((150, 300, -28, (70, 52)), (204, 230, -8, (82, 60, 46)), (254, 214, 0, (90, 66, 48)),
                   (304, 226, 8, (84, 60, 44)), (350, 258, 18, (64, 48, 38)))
        parts = []
        for x, y, turn, lengths in fingers:
            top = y
            for length in lengths:
                top -= length + 10
                parts.append(f'<rect x="{x - 13}" y="{top}" width="26" height="{length}" rx="13" fill="{bone}" '
                             f'transform="rotate({turn} {x} {y})"/>')
        palm = "".join(f'<rect x="{x - 14}" y="{y}" width="28" height="118" rx="14" fill="{bone}" '
                       f'transform="rotate({turn} {x} {y + 118})"/>'
                       for x, y, turn in ((204, 240, -6), (254, 226, 0), (304, 236, 6), (350, 262, 14)))
        thumb = f'<rect x="150" y="300" width="28" height="100" rx="14" fill="{bone}" transform="rotate(-40 164 400)"/>'
        wrist = "".join(f'<circle cx="{x}" cy="{y}" r="18" fill="{bone}"/>'
                        for x, y in ((214, 384), (254, 378), (294, 384), (234, 414), (276, 414)))
        arm = (f'<rect x="206" y="430" width="34" height="70" rx="14" fill="{bone}"/>'
               f'<rect x="272" y="430" width="34" height="70" rx="14" fill="{bone}"/>')
        bones = "".join(parts) + palm + thumb + wrist + arm
        return (film + '<clipPath id="x-ray-film"><rect x="40" y="20" width="432" height="472" rx="36"/></clipPath>'
                f'<g clip-path="url(#x-ray-film)"><g transform="translate(256 300) scale(0.82) translate(-256 -260)">'
                f'{bones}</g></g>')
