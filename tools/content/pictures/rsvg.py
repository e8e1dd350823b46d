# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs rsvg-convert, the one rasteriser every picture goes through."""

import subprocess


def to_png(svg_text, width, height, out_path=None):
    """PNG bytes of the SVG at exactly width x height (written to out_path when given)."""
    cmd = ["rsvg-convert", "--format=png", f"--width={width}", f"--height={height}"]
    if out_path:
        cmd += ["--output", out_path]
    done = subprocess.run(cmd, input=svg_text.encode("utf-8"), capture_output=True)
    if done.returncode != 0:
        raise RuntimeError(f"rsvg-convert failed: {done.stderr.decode(errors='replace').strip()}")
    return done.stdout
