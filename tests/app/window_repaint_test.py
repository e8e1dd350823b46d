#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The window under a real window manager (openbox on Xvfb) after a resize or a full-screen switch shows what
a fresh launch at that size shows, within a second: never a stale or cropped old frame.

Usage: window_repaint_test.py PIPIT [--keep DIR]
Needs Xvfb, openbox, xdotool and xwd (scripts/setup.sh installs them); exits 77 (skipped) without them.
"""

import argparse
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import zlib
from pathlib import Path

SCREEN = (1600, 1000)
SETTLE = 7.0    # seconds for the main menu's intro to end and its pictures to load
AFTER = 1.0     # how long a change may take to show
TOOLS = ("Xvfb", "openbox", "xdotool", "xwd")


def read_xwd(data):
    """(width, height, rows of RGB bytes) of an xwd dump of a 24-bit TrueColor window."""
    fields = struct.unpack(">25I", data[:100])
    header_size, width, height = fields[0], fields[4], fields[5]
    byte_order, bits_per_pixel, bytes_per_line, ncolors = fields[7], fields[11], fields[12], fields[19]
    if bits_per_pixel != 32:
        raise ValueError(f"xwd: {bits_per_pixel} bits a pixel, expected 32")
    start = header_size + ncolors * 12
    rows = []
    for y in range(height):
        line = data[start + y * bytes_per_line:start + y * bytes_per_line + width * 4]
        rgb = bytearray(width * 3)
        # LSBFirst: B G R X in memory; MSBFirst: X R G B.
        if byte_order == 0:
            rgb[0::3], rgb[1::3], rgb[2::3] = line[2::4], line[1::4], line[0::4]
        else:
            rgb[0::3], rgb[1::3], rgb[2::3] = line[1::4], line[2::4], line[3::4]
        rows.append(bytes(rgb))
    return width, height, rows


def write_png(path, width, height, rows):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)
    raw = b"".join(b"\0" + row for row in rows)
    Path(path).write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
                           + chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b""))


BLOCK = 8        # frames are compared as averages of 8x8 pixel blocks,
TOLERANCE = 24   # which may differ by this much in a channel


def blocks(frame):
    """The frame's average colour in each BLOCK x BLOCK block, row by row."""
    width, height, rows = frame
    out = []
    for top in range(0, height - height % BLOCK, BLOCK):
        sums = [0] * (3 * (width // BLOCK))
        for row in rows[top:top + BLOCK]:
            for x in range(width - width % BLOCK):
                base = 3 * (x // BLOCK)
                sums[base] += row[3 * x]
                sums[base + 1] += row[3 * x + 1]
                sums[base + 2] += row[3 * x + 2]
        out.append([v / (BLOCK * BLOCK) for v in sums])
    return out


def difference(a, b):
    """Where two frames of one size differ more than resampling explains, or None.

    A picture the window had loaded for its earlier size is drawn scaled from that texture, a fresh
    launch draws it from one decoded for this size: their edges differ by a few levels here and
    there, which block averages smooth away. A stale or cropped frame differs by whole objects."""
    count, largest, box = 0, 0.0, [a[0], a[1], -1, -1]
    for y, (ra, rb) in enumerate(zip(blocks(a), blocks(b))):
        for x in range(len(ra) // 3):
            d = max(abs(ra[3 * x + i] - rb[3 * x + i]) for i in range(3))
            if d > TOLERANCE:
                count += 1
                largest = max(largest, d)
                box = [min(box[0], x * BLOCK), min(box[1], y * BLOCK), max(box[2], x * BLOCK + BLOCK - 1),
                       max(box[3], y * BLOCK + BLOCK - 1)]
    if not count:
        return None
    return f"{count} blocks of {BLOCK}x{BLOCK} pixels differ by up to {largest:.0f} in ({box[0]}, {box[1]})-({box[2]}, {box[3]})"


class Display:
    def __init__(self):
        read, write = os.pipe()
        self.server = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", f"{SCREEN[0]}x{SCREEN[1]}x24",
                                        "-nolisten", "tcp"], pass_fds=(write,), stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as pipe:
            self.name = ":" + pipe.readline().strip()
        self.env = dict(os.environ, DISPLAY=self.name)
        for key in ("WAYLAND_DISPLAY", "SDL_VIDEODRIVER"):
            self.env.pop(key, None)
        self.wm = subprocess.Popen(["openbox"], env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(1.0)

    def run(self, *command):
        return subprocess.run(command, env=self.env, capture_output=True, check=True).stdout

    def close(self):
        for process in (self.wm, self.server):
            process.terminate()
            process.wait()


class App:
    def __init__(self, display, pipit, work, args):
        self.display = display
        self.prefs = work / f"prefs-{time.monotonic_ns()}.json"
        self.process = subprocess.Popen([pipit, "--prefs", str(self.prefs), "--seed", "1", "--pref", "WelcomeParents=1",
                                         *args], env=display.env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        self.window = display.run("xdotool", "search", "--sync", "--onlyvisible", "--pid",
                                  str(self.process.pid)).split()[0].decode()

    def size(self):
        out = self.display.run("xdotool", "getwindowgeometry", "--shell", self.window).decode()
        values = dict(line.split("=", 1) for line in out.split())
        return int(values["WIDTH"]), int(values["HEIGHT"])

    def grab(self):
        return read_xwd(self.display.run("xwd", "-silent", "-id", self.window))

    def close(self):
        self.process.terminate()
        _, errors = self.process.communicate(timeout=20)
        self.prefs.unlink(missing_ok=True)
        return errors.decode()


# (name, how the window is launched, what is done to it). The fresh launch opens at the size the
# window ended at, full screen when the window ended so.
CASES = [
    ("resized smaller", ["--screen", "1280x720"], [("xdotool", "windowsize", "{w}", "1000", "700")]),
    ("resized below the smallest size", ["--screen", "1280x720"], [("xdotool", "windowsize", "{w}", "400", "300")]),
    ("resized taller than wide", ["--screen", "1280x720"], [("xdotool", "windowsize", "{w}", "800", "950")]),
    ("full screen with F11", ["--screen", "1280x720"], [("xdotool", "key", "--window", "{w}", "F11")]),
    ("full screen and back", ["--screen", "1280x720"],
     [("xdotool", "key", "--window", "{w}", "F11"), ("sleep",), ("xdotool", "key", "--window", "{w}", "F11")]),
]


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("pipit")
    parser.add_argument("--keep", help="write the screenshots of each case into this folder")
    args = parser.parse_args(argv)
    missing = [tool for tool in TOOLS if not shutil.which(tool)]
    if missing:
        print(f"window_repaint_test: skipped, {', '.join(missing)} missing")
        return 77
    work = Path(tempfile.mkdtemp(prefix="pipit-repaint-"))
    display = Display()
    failures = []
    try:
        for name, launch, actions in CASES:
            app = App(display, args.pipit, work, launch)
            time.sleep(SETTLE)
            for action in actions:
                if action == ("sleep",):
                    time.sleep(AFTER)
                    continue
                display.run(*[part.replace("{w}", app.window) for part in action])
            time.sleep(AFTER)
            changed = app.grab()
            fullscreen = sum(a.count("F11") for a in actions) % 2 == 1
            width, height = app.size()
            errors = app.close()
            fresh_app = App(display, args.pipit, work, ["--fullscreen"] if fullscreen else ["--screen", f"{width}x{height}"])
            time.sleep(SETTLE + AFTER + (AFTER if ("sleep",) in actions else 0))
            fresh = fresh_app.grab()
            errors += fresh_app.close()
            slug = name.replace(" ", "-")
            if args.keep:
                Path(args.keep).mkdir(parents=True, exist_ok=True)
                write_png(Path(args.keep) / f"{slug}-changed.png", *changed)
                write_png(Path(args.keep) / f"{slug}-fresh.png", *fresh)
            if "[error]" in errors:
                failures.append(f"{name}: the app logged an error:\n{errors}")
            if changed[:2] != fresh[:2]:
                failures.append(f"{name}: the window is {changed[0]}x{changed[1]}, a fresh launch {fresh[0]}x{fresh[1]}")
            elif (differs := difference(changed, fresh)) is not None:
                failures.append(f"{name}: {differs} from a fresh launch at {changed[0]}x{changed[1]}")
            print(f"window_repaint_test: {name}: {'ok' if not failures or not failures[-1].startswith(name) else 'FAILED'}"
                  f" ({width}x{height}{', full screen' if fullscreen else ''})")
    finally:
        display.close()
        shutil.rmtree(work, ignore_errors=True)
    for failure in failures:
        print(f"window_repaint_test: {failure}", file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
