#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The window's benchmarks: the app under a virtual display (Xvfb, drawing in software), each
figure from several runs, reported as medians. With --baseline, a second build runs the same
figures it can, the two taking turns (A B A B ...), so a busy machine weighs on both alike.

  bench/window_bench.py [--app build/pipit] [--runs 5] [--only idle,taps,...]
                        [--baseline OTHER/pipit [--baseline-args '--content C --assets A']]

Figures (each a window run of the app's --bench-* modes):
  idle       CPU of the process over 20 s on the main menu, the swipe hint coming every 10 s
  unchanging CPU over 20 s on a screen where nothing moves (the first launch's welcome panel)
  animated   at 1920x1080, CPU of each frame that drew the moving hint, and the frame rate
  wholeframe at 1920x1080, CPU of a frame painted whole (an older build, which cannot open a window
             of a given size, has its window resized to 1920x1080 as soon as it shows)
  balloons   CPU over 20 s of the balloon game ("NumbersGame", a dozen things swaying and drifting),
             played with --window-script bench/numbers-game.txt
  balloons1080  the same at 1920x1080: frames drawn a second, and the CPU of each drawn frame
  start      warm start: main() to the first drawn frame (and exec to it, where the app says when)
  startsound the same with a sound device open (OpenAL Soft's null device)
  memory     peak resident memory after loading 10 scenes in turn (also at 1080p, and with
             OpenAL Soft's null device standing in for a sound card, at 720p and 1080p)
  taps       release of a tap to the first sample mixed of its sound, and heard (--bench-taps)

CPU over 20 s is read from /proc (every thread of the process, from 3 s after start), the same
way for any app.
"""
import argparse
import json
import os
import shlex
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

BALLOONS = str(Path(__file__).resolve().parent / "numbers-game.txt")
MENU_SCENES = "MainMenu,Food_SubMenu,Fruits,Vegetables,Animals_SubMenu,Farm,Zoo,House_SubMenu,Kitchen,Breakfast"


class Display:
    """One Xvfb server for a screen size, on a display number it picks itself."""

    def __init__(self, width, height):
        read, write = os.pipe()
        self.server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-screen", "0", f"{width}x{height}x24", "-nolisten", "tcp"],
            pass_fds=[write], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as f:
            self.name = ":" + f.readline().strip()

    def close(self):
        self.server.terminate()
        self.server.wait()


def cpu_seconds(pid):
    """CPU time of every thread of the process so far."""
    total = 0
    for task in Path(f"/proc/{pid}/task").iterdir():
        try:
            total += int((task / "schedstat").read_text().split()[0])
        except (OSError, ValueError, IndexError):
            pass
    return total / 1e9


def resize_window(display, size):
    """Resizes the app's window as soon as it shows (no window manager: full screen does nothing)."""
    width, height = size.split("x")
    subprocess.run(["xdotool", "search", "--sync", "--name", "^Pipit$", "windowsize", width, height],
                   env=dict(os.environ, DISPLAY=display.name), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                   timeout=30, check=True)


def run(app, extra, args, display, env=None, cpu_window=None, resize=None):
    """Runs the app once; returns its bench report, with 'cpu20S' when cpu_window=(start, length)."""
    with tempfile.TemporaryDirectory() as tmp:
        prefs = Path(tmp) / "prefs.json"
        command = [app, *extra, "--prefs", str(prefs), "--seed", "1", *args]  # the same draws in every run
        environment = dict(os.environ, DISPLAY=display.name, **(env or {}))
        started = time.monotonic()
        process = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=environment)
        cpu = None
        if resize:
            resize_window(display, resize)
        if cpu_window:
            begin, length = cpu_window
            time.sleep(begin)
            before = cpu_seconds(process.pid)
            time.sleep(length)
            cpu = cpu_seconds(process.pid) - before
        out, _ = process.communicate()
        lines = [l for l in out.decode().splitlines() if l.startswith("{")]
        if process.returncode != 0 or not lines:
            raise RuntimeError(f"{' '.join(command)} failed ({process.returncode})")
        report = json.loads(lines[-1])
        if cpu is not None:
            report["cpu20S"] = cpu
        if report.get("wallS"):
            report["drawnFps"] = report["drawnFrames"] / report["wallS"]
        if "firstFrameMonotonicS" in report:
            report["execToFirstFrameMs"] = (report["firstFrameMonotonicS"] - started) * 1000
        return report


def median(values):
    values = [v for v in values if v is not None]
    return statistics.median(values) if values else None


def dig(report, path):
    for key in path.split("."):
        if not isinstance(report, dict) or report.get(key) is None:
            return None
        report = report[key]
    return report


# name: (screen, app arguments (or a dict of them by build, "this" and "baseline"), extra
# environment, CPU window, whether a build from before this work supports it,
# [(figure, path in the report, unit)])
FIGURES = {
    "idle": ("1280x720", ["--bench-frames", "1500", "--pref", "WelcomeParents=1"], {}, (3, 20), True,
             [("CPU over 20 s idle on the menu, hint animating", "cpu20S", "s")]),
    "unchanging": ("1280x720", ["--bench-frames", "1500"], {}, (3, 20), True,
                   [("CPU over 20 s on an unchanging screen", "cpu20S", "s")]),
    "animated": ("1920x1080", ["--screen", "1920x1080", "--bench-frames", "1200", "--pref", "WelcomeParents=1"], {},
                 None, False,
                 [("1080p: CPU of a frame drawing the moving hint (median)", "drawnFrameCpuMs.median", "ms"),
                  ("1080p: the same, 95th percentile", "drawnFrameCpuMs.p95", "ms"),
                  ("1080p: frames a second", "fps", "fps"),
                  ("1080p: frames run late to catch up, per 20 s", "catchUpFrames", "")]),
    "wholeframe": ("1920x1080", {"this": ["--screen", "1920x1080", "--bench-frames", "600", "--bench-redraw",
                                          "--pref", "WelcomeParents=1"],
                                 "baseline": ["--bench-frames", "600", "--bench-redraw", "--pref", "WelcomeParents=1"],
                                 "baseline-resize": "1920x1080"}, {}, None, True,
                   [("1080p: CPU of a frame painted whole (what an older build spends on any frame that changes)",
                     "frameCpuMs.median", "ms")]),
    "balloons": ("1280x720", ["--bench-frames", "1500", "--window-script", BALLOONS, "--pref", "WelcomeParents=1"],
                 {}, (3, 20), True, [("CPU over 20 s, the balloon game animating", "cpu20S", "s")]),
    "balloons1080": ("1920x1080", ["--screen", "1920x1080", "--bench-frames", "1200", "--window-script", BALLOONS,
                                   "--pref", "WelcomeParents=1"], {}, None, True,
                     [("1080p balloon game: frames drawn a second", "drawnFps", "fps"),
                      ("1080p balloon game: CPU of a drawn frame, its step and its drawing (median)",
                       "drawnFrameCpuMs.median", "ms"),
                      ("1080p balloon game: the same, 95th percentile", "drawnFrameCpuMs.p95", "ms")]),
    "start": ("1280x720", ["--bench-frames", "2", "--pref", "WelcomeParents=1"], {}, None, True,
              [("warm start: main() to the first drawn frame", "firstFrameMs", "ms"),
               ("warm start: exec to the first drawn frame", "execToFirstFrameMs", "ms")]),
    "startsound": ("1280x720", ["--bench-frames", "2", "--pref", "WelcomeParents=1"], {"ALSOFT_DRIVERS": "null"},
                   None, True,
                   [("warm start with OpenAL's null device: exec to the first drawn frame", "execToFirstFrameMs", "ms")]),
    "memory": ("1280x720", ["--bench-frames", "330", "--bench-scenes", MENU_SCENES, "--pref", "WelcomeParents=1"], {},
               None, True, [("peak memory after 10 scenes, 720p, no sound card", "peakRssMb", "MB")]),
    "memory1080": ("1920x1080", ["--screen", "1920x1080", "--bench-frames", "330", "--bench-scenes", MENU_SCENES,
                                 "--pref", "WelcomeParents=1"], {}, None, False,
                   [("peak memory after 10 scenes, 1080p, no sound card", "peakRssMb", "MB")]),
    "memorysound1080": ("1920x1080", ["--screen", "1920x1080", "--bench-frames", "330", "--bench-scenes", MENU_SCENES,
                                      "--pref", "WelcomeParents=1"], {"ALSOFT_DRIVERS": "null"}, None, True,
                        [("peak memory after 10 scenes, 1080p, OpenAL's null device", "peakRssMb", "MB")]),
    "memorysound": ("1280x720", ["--bench-frames", "330", "--bench-scenes", MENU_SCENES, "--pref", "WelcomeParents=1"],
                    {"ALSOFT_DRIVERS": "null"}, None, True,
                    [("peak memory after 10 scenes, 720p, OpenAL's null device", "peakRssMb", "MB")]),
    "taps": ("1280x720", ["--bench-frames", "3600", "--bench-taps", "ReadCategoryName,GoHome",
                          "--pref", "WelcomeParents=1", "--pref", "MusicPref=0"], {}, None, False,
             [("tap release to first sample mixed (median of the runs' medians)", "taps.mixedMs.median", "ms"),
              ("tap release to first sample heard: mixed + (periods - 1) x period", "taps.audibleMs.median", "ms"),
              ("  the same, slowest tap of the runs (max of the runs' maxima)", "taps.audibleMs.max", "ms"),
              ("taps timed per run", "taps.taps", "")]),
}


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--app", default=str(Path(__file__).resolve().parent.parent / "build" / "pipit"))
    parser.add_argument("--baseline", help="another build of the app to run the same figures against")
    parser.add_argument("--baseline-args", default="", help="arguments the baseline needs (such as --content/--assets)")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--only", default=",".join(FIGURES), help="comma-separated figures: " + ", ".join(FIGURES))
    args = parser.parse_args()

    builds = [("this", args.app, [])]
    if args.baseline:
        builds.append(("baseline", args.baseline, shlex.split(args.baseline_args)))
    rows = []
    displays = {}
    try:
        for name in args.only.split(","):
            screen, app_args, env, cpu_window, old_builds_can, figures = FIGURES[name]
            if screen not in displays:
                displays[screen] = Display(*map(int, screen.split("x")))
            reports = {build: [] for build, _, _ in builds}
            starting = name.startswith("start")
            for i in range(args.runs + (1 if starting else 0)):  # the first start is the cold one
                for build, app, extra in builds:
                    if build != "this" and not old_builds_can:
                        continue
                    build_args = app_args[build] if isinstance(app_args, dict) else app_args
                    resize = app_args.get(build + "-resize") if isinstance(app_args, dict) else None
                    report = run(app, extra, build_args, displays[screen], env, cpu_window, resize)
                    if not starting or i > 0:
                        reports[build].append(report)
                    print(f"  {name} {build} run {i + 1}: " + ", ".join(
                        f"{path}={dig(report, path)}" for _, path, _ in figures), file=sys.stderr)
            for label, path, unit in figures:
                values = {build: median([dig(r, path) for r in reports[build]]) for build, _, _ in builds}
                if path.endswith(".max"):
                    values = {build: max((dig(r, path) for r in reports[build] if dig(r, path) is not None), default=None)
                              for build, _, _ in builds}
                rows.append((label, unit, values))
    finally:
        for d in displays.values():
            d.close()

    header = "| figure | this build |" + (" baseline |" if args.baseline else "")
    print(header)
    print("|---|---|" + ("---|" if args.baseline else ""))
    for label, unit, values in rows:
        cells = [label] + [("-" if values.get(b) is None else f"{values[b]:.3g} {unit}".strip()) for b, _, _ in builds]
        print("| " + " | ".join(cells) + " |")
    print(f"\nmedians of {args.runs} runs" + (", the builds taking turns" if args.baseline else ""))


if __name__ == "__main__":
    main()
