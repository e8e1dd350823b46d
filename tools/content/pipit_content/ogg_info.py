# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads an Ogg Vorbis file's length from its last page's granule position and its sample rate."""

import struct

from .build_error import BuildError


class OggInfo:
    @staticmethod
    def length(path):
        with open(path, "rb") as f:
            head = f.read(64)
            # Identification header: page header (27 bytes + 1 segment byte), then "\x01vorbis",
            # version (4 bytes), channels (1 byte), sample rate (4 bytes).
            if head[:4] != b"OggS" or head[29:35] != b"vorbis":
                raise BuildError(f"{path}: not an Ogg Vorbis file")
            rate = struct.unpack_from("<I", head, 40)[0]
            f.seek(0, 2)
            size = f.tell()
            f.seek(max(0, size - 65536))
            tail = f.read()
        last = tail.rfind(b"OggS")
        if last < 0 or rate == 0:
            raise BuildError(f"{path}: no Ogg page found at its end")
        granule = struct.unpack_from("<q", tail, last + 6)[0]
        return granule / rate
