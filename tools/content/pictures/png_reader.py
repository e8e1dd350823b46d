# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads the 8-bit PNGs that rsvg-convert writes, to measure glyphs and to look at finished pictures."""

import struct
import zlib

SIGNATURE = b"\x89PNG\r\n\x1a\n"
CHANNELS = {0: 1, 2: 3, 4: 2, 6: 4}


class PngReader:
    def __init__(self, data, source="PNG"):
        if data[:8] != SIGNATURE:
            raise ValueError(f"{source}: not a PNG file")
        self.source_ = source
        pos, idat = 8, []
        while pos < len(data):
            length, kind = struct.unpack(">I4s", data[pos:pos + 8])
            chunk = data[pos + 8:pos + 8 + length]
            if kind == b"IHDR":
                self.width, self.height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", chunk)
            elif kind == b"IDAT":
                idat.append(chunk)
            pos += 12 + length
        self.depth_, self.colour_, self.interlace_ = depth, colour, interlace
        self.idat_ = b"".join(idat)

    @staticmethod
    def size_of(path):
        """Width and height from the header alone."""
        with open(path, "rb") as f:
            head = f.read(24)
        if head[:8] != SIGNATURE:
            raise ValueError(f"{path}: not a PNG file")
        return struct.unpack(">II", head[16:24])

    def rows_(self):
        if self.depth_ != 8 or self.interlace_ or self.colour_ not in CHANNELS:
            raise ValueError(f"{self.source_}: only 8-bit non-interlaced PNGs are read")
        bpp = CHANNELS[self.colour_]
        stride = self.width * bpp
        raw = zlib.decompress(self.idat_)
        rows, prev = [], bytearray(stride)
        for y in range(self.height):
            start = y * (stride + 1)
            kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
            self.unfilter_(kind, line, prev, bpp)
            rows.append(line)
            prev = line
        return rows, bpp

    def rgba(self):
        """(r, g, b, a) per pixel, row by row, of an RGBA picture."""
        if self.colour_ != 6:
            raise ValueError(f"{self.source_}: only RGBA pictures are read as colours")
        rows, _ = self.rows_()
        return [tuple(line[i:i + 4]) for line in rows for i in range(0, len(line), 4)]

    def alpha(self):
        """One coverage byte per pixel, row by row (alpha for RGBA, else inverted luminance of grey)."""
        rows, bpp = self.rows_()
        pick = bpp - 1 if self.colour_ in (4, 6) else 0
        out = bytearray()
        for line in rows:
            channel = line[pick::bpp]
            out += channel if self.colour_ in (4, 6) else bytes(255 - v for v in channel)
        return out

    @staticmethod
    def unfilter_(kind, line, prev, bpp):
        if kind == 0:
            return
        n = len(line)
        if kind == 1:
            for i in range(bpp, n):
                line[i] = (line[i] + line[i - bpp]) & 255
        elif kind == 2:
            for i in range(n):
                line[i] = (line[i] + prev[i]) & 255
        elif kind == 3:
            for i in range(n):
                left = line[i - bpp] if i >= bpp else 0
                line[i] = (line[i] + ((left + prev[i]) >> 1)) & 255
        elif kind == 4:
            for i in range(n):
                a = line[i - bpp] if i >= bpp else 0
                b = prev[i]
                c = prev[i - bpp] if i >= bpp else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pred = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                line[i] = (line[i] + pred) & 255
        else:
            raise ValueError(f"unknown PNG row filter {kind}")
