#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Builds every picture of the app into <out>/pictures/ and lists them in <out>/pictures.json.

Emoji come from the pinned npm package (installed into the cache, or a copy fetched beforehand), compositions, letters, numbers,
tracing templates and interface pictures are drawn here as SVG; rsvg-convert rasterises them all, each
also at half and a quarter of its size beside it (see LEVELS). A picture whose inputs hash is unchanged
is not drawn again.
"""

import argparse
import concurrent.futures
import hashlib
import json
import os
import shutil
import subprocess
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))

import rsvg  # noqa: E402
import svg  # noqa: E402
from composer import Composer, UnknownComposition  # noqa: E402
from glyph_pictures import GlyphPictures  # noqa: E402
from icon_set import IconSet, UnknownIcon  # noqa: E402
from picture_catalog import CatalogError, PictureCatalog  # noqa: E402
from png_reader import PngReader  # noqa: E402
from ui_pictures import UiPictures  # noqa: E402

PACKAGE = "@iconify-json/fluent-emoji-flat"
SIZE = 512


def pinned_version():
    """The package's version the lockfile pins."""
    lock = json.loads((HERE.parent / "package-lock.json").read_text())
    return lock["packages"][f"node_modules/{PACKAGE}"]["version"]


def emoji_folder(folder):
    """A copy of the package fetched beforehand (a packager's, with no network at build time): its folder must hold
    icons.json and the package.json of the pinned version. Returns icons.json."""
    folder = Path(folder)
    icons, package = folder / "icons.json", folder / "package.json"
    for needed in (icons, package):
        if not needed.is_file():
            raise SystemExit(f"build_pictures: the emoji folder {folder} has no {needed.name}; it should be the folder of "
                             f"the npm package {PACKAGE} {pinned_version()}")
    try:
        meta = json.loads(package.read_text(encoding="utf-8"))
    except ValueError as error:
        raise SystemExit(f"build_pictures: {package}: not valid JSON: {error}") from None
    if meta.get("name") != PACKAGE or meta.get("version") != pinned_version():
        raise SystemExit(f"build_pictures: {package} is {meta.get('name')} {meta.get('version')}, not the pinned "
                         f"{PACKAGE} {pinned_version()}")
    return icons


def install_icons(cache):
    """npm ci into <cache>/npm when the package is missing or the lockfile changed; returns icons.json."""
    npm_dir = cache / "npm"
    icons = npm_dir / "node_modules" / PACKAGE / "icons.json"
    lock = (HERE.parent / "package-lock.json").read_bytes()
    if icons.is_file() and (npm_dir / "package-lock.json").is_file() and (npm_dir / "package-lock.json").read_bytes() == lock:
        return icons
    npm_dir.mkdir(parents=True, exist_ok=True)
    for name in ("package.json", "package-lock.json"):
        shutil.copyfile(HERE.parent / name, npm_dir / name)
    done = subprocess.run(["npm", "ci", "--prefix", str(npm_dir), "--no-audit", "--no-fund", "--ignore-scripts"],
                          capture_output=True, text=True)
    if done.returncode != 0 or not icons.is_file():
        raise SystemExit(f"build_pictures: npm ci of {PACKAGE} failed:\n{done.stdout}{done.stderr}")
    return icons


def andika_digest():
    font = subprocess.run(["fc-match", "-f", "%{file}", "Andika:bold"], capture_output=True, text=True).stdout
    if "ndika" not in font:
        raise SystemExit("build_pictures: the Andika font is not installed (Debian package fonts-sil-andika)")
    return hashlib.sha256(Path(font).read_bytes()).hexdigest()


GLYPH_CODE = ("glyph_pictures.py", "centre_line.py", "stroke_order.py", "png_reader.py", "svg.py", "rsvg.py")


def tool_digest():
    """Glyph pictures are drawn in the workers, so their inputs hash is the code that draws them."""
    digest = hashlib.sha256()
    for name in GLYPH_CODE:
        digest.update((HERE / name).read_bytes())
    return digest.hexdigest()


def collect(content, icons):
    """Every picture id with the SVG that draws it (None for glyphs, drawn in the workers); errors name the place."""
    composer, ui, glyphs = Composer(icons), UiPictures(icons), GlyphPictures()
    pictures, errors = {}, []
    for picture_id, place in PictureCatalog(content).references():
        if picture_id in pictures:
            continue
        kind, name = picture_id.split("/", 1)
        try:
            pictures[picture_id] = (icon_svg(icons, name) if kind == "emoji" else composer.compose(name))
        except (UnknownIcon, UnknownComposition) as error:
            errors.append(f"{place}: {error.args[0]}")
    for name in composer.names():  # always built, so scenes may name any of them
        pictures.setdefault(f"composed/{name}", composer.compose(name))
    for picture_id in ui.ids():
        pictures[picture_id] = ui.svg(picture_id)
    for picture_id in glyphs.ids():
        pictures[picture_id] = None
    return pictures, errors


def icon_svg(icons, name):
    return svg.document(icons.element(name, 0, 0, SIZE))


# Reduced copies written beside a picture ("<id>@2.png" at half its size, "<id>@4.png" at a quarter),
# drawn from the same SVG, so the app decodes the least that holds the size it draws the picture at.
# A side is rounded up; a copy under MIN_LEVEL_SIDE on its shorter side is not written.
LEVELS = (2, 4)
MIN_LEVEL_SIDE = 64


def level_size(width, height, n):
    return -(-width // n), -(-height // n)


def level_paths(png_path, width, height):
    """{n: path} of the reduced copies a picture of this size has."""
    png_path = Path(png_path)
    return {n: png_path.with_name(f"{png_path.stem}@{n}.png") for n in LEVELS
            if min(level_size(width, height, n)) >= MIN_LEVEL_SIDE}


def levels_present(png_path):
    width, height = PngReader.size_of(png_path)
    return all(path.is_file() for path in level_paths(png_path, width, height).values())


def render(job):
    """Runs in a worker: draws one picture (and a tracing template's strokes) and records its inputs hash once
    the PNG is written."""
    picture_id, svg_text, key, png_path, key_path, strokes_path = job
    try:
        if svg_text is None:
            svg_text = GlyphPictures().svg(picture_id)
        width, height = svg_size(svg_text)
        Path(png_path).parent.mkdir(parents=True, exist_ok=True)
        rsvg.to_png(svg_text, width, height, png_path)
        for n, path in level_paths(png_path, width, height).items():
            rsvg.to_png(svg_text, *level_size(width, height, n), str(path))
        if strokes_path:
            strokes = GlyphPictures().strokes(picture_id)
            Path(strokes_path).parent.mkdir(parents=True, exist_ok=True)
            Path(strokes_path).write_text(json.dumps([[[round(x, 1), round(y, 1)] for x, y in s] for s in strokes]))
        Path(key_path).parent.mkdir(parents=True, exist_ok=True)
        Path(key_path).write_text(key)
        return picture_id, None
    except Exception as error:  # reported with the picture's id by the caller
        return picture_id, f"{type(error).__name__}: {error}"


def svg_size(svg_text):
    head = svg_text[:200]
    width = int(head.split('width="', 1)[1].split('"', 1)[0])
    height = int(head.split('height="', 1)[1].split('"', 1)[0])
    return width, height


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--content", required=True, help="the content folder (holds catalog/)")
    parser.add_argument("--out", required=True, help="the assets folder to write pictures/ and pictures.json into")
    parser.add_argument("--cache", required=True, help="a folder kept between builds (npm package, input hashes)")
    parser.add_argument("--emoji-dir", help=f"the folder of the npm package {PACKAGE}, fetched beforehand "
                                             "(default: npm ci into the cache)")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    args = parser.parse_args(argv)
    out, cache = Path(args.out), Path(args.cache)

    try:
        icons = IconSet(emoji_folder(args.emoji_dir) if args.emoji_dir else install_icons(cache))
        pictures, errors = collect(args.content, icons)
    except CatalogError as error:
        errors = [str(error)]
    if errors:
        for line in errors:
            print(f"build_pictures: {line}", file=sys.stderr)
        return 1

    tool, font = tool_digest(), andika_digest()
    jobs = []
    for picture_id, svg_text in pictures.items():
        inputs = f"{tool}\n{font}\n{picture_id}" if svg_text is None else svg_text
        key = hashlib.sha256(inputs.encode("utf-8")).hexdigest()
        png_path, key_path = out / "pictures" / f"{picture_id}.png", cache / "picture-keys" / f"{picture_id}.key"
        strokes_path = strokes_file(cache, picture_id) if GlyphPictures.has_strokes(picture_id) else None
        if (png_path.is_file() and key_path.is_file() and key_path.read_text() == key
                and (strokes_path is None or strokes_path.is_file()) and levels_present(png_path)):
            continue
        jobs.append((picture_id, svg_text, key, str(png_path), str(key_path), strokes_path and str(strokes_path)))

    failures = []
    if jobs:
        with concurrent.futures.ProcessPoolExecutor(max_workers=max(1, args.jobs)) as pool:
            for picture_id, error in pool.map(render, jobs, chunksize=4):
                if error:
                    failures.append(f"{picture_id}: {error}")
    if failures:
        for line in failures:
            print(f"build_pictures: {line}", file=sys.stderr)
        return 1

    prune(out / "pictures", set(pictures))
    listing = {}
    for picture_id in sorted(pictures):
        rel = f"pictures/{picture_id}.png"
        width, height = PngReader.size_of(out / rel)
        listing[picture_id] = {"file": rel, "width": width, "height": height}
        if GlyphPictures.has_strokes(picture_id):
            listing[picture_id]["strokes"] = json.loads(strokes_file(cache, picture_id).read_text())
    (out / "pictures.json").write_text(json.dumps(listing, indent=1) + "\n")
    print(f"build_pictures: {len(listing)} pictures, {len(jobs)} drawn, {len(listing) - len(jobs)} unchanged")
    return 0


def strokes_file(cache, picture_id):
    """Where a tracing template's strokes are kept beside its inputs hash, for the listing of a build that
    does not draw it again."""
    return cache / "picture-strokes" / f"{picture_id}.json"


def prune(folder, wanted):
    """Removes PNGs of pictures no longer named, and their reduced copies, so the listing and the folder agree."""
    for path in folder.rglob("*.png"):
        name = path.relative_to(folder).with_suffix("").as_posix()
        picture, at, level = name.rpartition("@")
        if name not in wanted and not (at and level in {str(n) for n in LEVELS} and picture in wanted):
            path.unlink()


if __name__ == "__main__":
    sys.exit(main())
