# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs the command-line tools of the build (sox, festival, espeak-ng) and turns their failures into BuildErrors."""

import shutil
import subprocess

from .build_error import BuildError


class ToolRunner:
    @staticmethod
    def run(cmd, what, stdin=None):
        """Runs `cmd`; `what` names the item being made, for the error message."""
        try:
            done = subprocess.run(cmd, input=stdin, capture_output=True, text=True)
        except FileNotFoundError:
            raise BuildError(f"{what}: the tool '{cmd[0]}' is not installed (run scripts/setup.sh)")
        if done.returncode != 0:
            tail = (done.stderr or done.stdout).strip().splitlines()[-3:]
            raise BuildError(f"{what}: {' '.join(cmd[:2])} ... failed: {' | '.join(tail)}")
        return done

    @staticmethod
    def version(tool):
        """First line of `tool --version`, part of every cache key that tool's output feeds."""
        if shutil.which(tool) is None:
            return f"{tool}: missing"
        done = subprocess.run([tool, "--version"], capture_output=True, text=True)
        lines = (done.stdout or done.stderr).strip().splitlines()
        return lines[0] if lines else tool
