#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Lays out the web build's site: pipit.js and pipit.wasm, the content the desktop build made, the
page, its manifest, icons and service worker, files.json (what the page fetches: what the first
screens need, then the rest), and a gzip copy beside each file it pays to compress, for servers
that send those (scripts/web/serve.py does). Any static server can serve the folder as it is."""
import argparse
import gzip
import hashlib
import json
import re
import shutil
import subprocess
from pathlib import Path

# Files the app needs before it can start: settings, scenes, prefabs, fonts, the catalogs, and the
# songs, which the music manager that lives across every screen plays. Pictures and voices come
# after, a scene's own first when it asks for them.
LATER = ("assets/pictures/", "assets/audio/voice/")
# The content build's own records, not read by the app.
SKIPPED = {".built", ".copied", "report.txt", "pictures.json"}
# The pictures' reduced copies ("name@2.png"): they save a desktop's decoding, but a page would fetch
# them all besides the pictures, and the app decodes the picture itself when they are not there.
REDUCED_COPY = re.compile(r"@\d+\.png$")
# Sources the content build wrote out into the assets (the scenes whose keys it lays out).
SKIPPED_FOLDERS = {"scenes-with-keys"}
COMPRESSED = {".wasm", ".js", ".json", ".html", ".webmanifest", ".ttf", ".txt", ".bin"}
SHELL = ["index.html", "pipit.js", "pipit.wasm", "files.json", "first.bin", "manifest.webmanifest",
         "icons/icon-192.png", "icons/icon-512.png"]


def copy_tree(source: Path, target: Path) -> None:
    if target.exists():
        shutil.rmtree(target)
    for path in sorted(source.rglob("*")):
        if path.is_dir() or path.name in SKIPPED or path.suffix == ".md" or REDUCED_COPY.search(path.name):
            continue
        if SKIPPED_FOLDERS.intersection(path.relative_to(source).parts):
            continue
        out = target / path.relative_to(source)
        out.parent.mkdir(parents=True, exist_ok=True)
        shutil.copy2(path, out)


def launch_files(out: Path) -> set:
    """The picture and clip files the launch scene names, its prefabs' included: fetched before
    the others, as the first screen asks for them at once."""
    manifest = json.loads((out / "assets" / "manifest.json").read_text())
    by_id = {**{i: p["file"] for i, p in manifest["pictures"].items()},
             **{i: c["file"] for i, c in manifest["clips"].items()}}
    settings = json.loads((out / "content" / "app.json").read_text())

    def find(kind: str, name: str):
        for root in (out / "content", out / "assets"):
            path = root / kind / f"{name}.json"
            if path.is_file():
                return json.loads(path.read_text())
        return None

    named, seen = set(), set()

    def walk(node) -> None:
        if isinstance(node, dict):
            prefab = node.get("prefab")
            if isinstance(prefab, str) and prefab not in seen:
                seen.add(prefab)
                walk(find("prefabs", prefab))
            for value in node.values():
                walk(value)
        elif isinstance(node, list):
            for value in node:
                walk(value)
        elif isinstance(node, str) and node in by_id:
            named.add("assets/" + by_id[node])

    walk(find("scenes", settings["launchScene"]))
    return named


def later_rank(path: str, first_screen: set) -> tuple:
    # The first screen's files, then pictures before voices: a screen is seen before it is heard.
    return (0 if path in first_screen else 1, 0 if path.startswith("assets/pictures/") else 1, path)


def main() -> None:
    parser = argparse.ArgumentParser()
    parser.add_argument("--objects", type=Path, required=True, help="the emscripten build tree")
    parser.add_argument("--desktop", type=Path, required=True, help="the desktop build tree (its content)")
    parser.add_argument("--source", type=Path, required=True)
    parser.add_argument("--out", type=Path, required=True)
    args = parser.parse_args()
    out = args.out
    out.mkdir(parents=True, exist_ok=True)
    for stale in out.rglob("*.gz"):
        stale.unlink()

    for name in ("pipit.js", "pipit.wasm"):
        shutil.copy2(args.objects / name, out / name)
    for name in ("content", "assets"):
        source = args.desktop / name
        if not source.is_dir():
            raise SystemExit(f"package: {source} is missing: build the desktop app first (./go build)")
        copy_tree(source, out / name)
    web = args.source / "web"
    for name in ("index.html", "manifest.webmanifest"):
        shutil.copy2(web / name, out / name)
    icons = out / "icons"
    icons.mkdir(exist_ok=True)
    svg = args.source / "desktop" / "app.pipit.Pipit.svg"
    for size in (192, 512):
        subprocess.run(["rsvg-convert", "--width", str(size), "--height", str(size),
                        "--output", str(icons / f"icon-{size}.png"), str(svg)], check=True)

    files = sorted(str(p.relative_to(out)) for d in ("content", "assets") for p in (out / d).rglob("*") if p.is_file())
    first = [f for f in files if not f.startswith(LATER)]
    first_screen = launch_files(out)
    rest = sorted((f for f in files if f.startswith(LATER)), key=lambda f: later_rank(f, first_screen))
    # What comes first travels as one file: one request, not one for each small file.
    bundle, entries = bytearray(), []
    for name in first:
        data = (out / name).read_bytes()
        entries.append([name, len(bundle), len(data)])
        bundle += data
    (out / "first.bin").write_bytes(bytes(bundle))
    digest = hashlib.sha256()
    for name in files + ["pipit.js", "pipit.wasm", "index.html", "manifest.webmanifest", "first.bin"]:
        digest.update(name.encode())
        digest.update(hashlib.sha256((out / name).read_bytes()).digest())
    digest.update((web / "sw.js").read_bytes())
    version = digest.hexdigest()[:16]
    sizes = {f: (out / f).stat().st_size for f in files}
    (out / "files.json").write_text(json.dumps({"version": version, "bundle": "first.bin", "first": entries,
                                                "rest": rest, "sizes": sizes}, separators=(",", ":")))
    sw = (web / "sw.js").read_text()
    sw = sw.replace("@VERSION@", version).replace("@SHELL@", json.dumps(["./"] + ["./" + s for s in SHELL]))
    (out / "sw.js").write_text(sw)

    for path in sorted(out.rglob("*")):
        if not path.is_file() or path.suffix not in COMPRESSED:
            continue
        raw = path.read_bytes()
        packed = gzip.compress(raw, compresslevel=9, mtime=0)
        if len(packed) < 0.9 * len(raw):
            path.with_name(path.name + ".gz").write_bytes(packed)
    print(f"package: version {version}, {len(first)} files first ({len(bundle)} bytes in first.bin), "
          f"{len(first_screen)} of the first screen's, {len(rest)} after")


if __name__ == "__main__":
    main()
