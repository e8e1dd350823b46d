#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The app installed like a desktop app: a Release build of a copy of the source tree is installed
# into a temporary prefix, the copy's source and build trees are moved away, and the installed
# binary runs headless from another folder. The desktop entry and the AppStream metadata must
# validate, the hicolor icons must be there, and a .deb of the tree must pass lintian
# (scripts/check-package.sh).
#
#   install_test.sh SOURCE_DIR CONTENT_CACHE [C++ COMPILER]
# CONTENT_CACHE is the main build's content cache, so no voice is synthesised twice.
set -euo pipefail
source_dir="$1"
content_cache="$2"
compiler="${3:-c++}"

work="$(mktemp -d "${TMPDIR:-/tmp}/pipit-install-XXXXXX")"
trap 'rm -rf "$work"' EXIT
fail() { echo "install test: $*" >&2; exit 1; }

# The copy leaves out what git ignores (build trees, caches).
mkdir "$work/src"
tar -C "$source_dir" --exclude=./.git --exclude=./build --exclude='./build-*' --exclude=node_modules \
    --exclude=.cache --exclude=__pycache__ -cf - . | tar -C "$work/src" -xf -

cmake -S "$work/src" -B "$work/build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER="$compiler" \
      -DPIPIT_WERROR=ON -DPIPIT_TESTS=OFF -DPIPIT_CONTENT_CACHE="$content_cache" >/dev/null
cmake --build "$work/build" -j "$(nproc)" >"$work/build.log" 2>&1 || { tail -50 "$work/build.log"; fail "the Release build failed"; }
cmake --install "$work/build" --prefix "$work/prefix" >/dev/null
# As a distribution packages it: installed under /usr into a staging tree, checked with lintian.
DESTDIR="$work/staged" cmake --install "$work/build" --prefix /usr >/dev/null
bash "$work/src/scripts/check-package.sh" "$work/staged" || fail "the package check failed"

prefix="$work/prefix"
mv "$work/src" "$work/src-moved-away"
mv "$work/build" "$work/build-moved-away"
mkdir "$work/elsewhere"
cd "$work/elsewhere"

for path in bin/pipit share/pipit/content/app.json share/pipit/assets/manifest.json \
            share/applications/app.pipit.Pipit.desktop share/metainfo/app.pipit.Pipit.metainfo.xml \
            share/icons/hicolor/scalable/apps/app.pipit.Pipit.svg share/doc/pipit/classes.md \
            share/pipit/assets/scenes/Numbers.json; do
  [ -e "$prefix/$path" ] || fail "nothing installed at $path"
done
# The scenes with rows of keys are installed as the build wrote them out, not as authored.
[ ! -e "$prefix/share/pipit/content/scenes-with-keys" ] || fail "the authored scenes-with-keys were installed"
png_size() {  # width x height from the PNG's header
  python3 -c 'import struct, sys; d = open(sys.argv[1], "rb").read(24); print("%dx%d" % struct.unpack(">II", d[16:24]) if d[:8] == b"\x89PNG\r\n\x1a\n" else "no PNG")' "$1"
}
for size in 16 24 32 48 64 128 256 512; do
  icon="$prefix/share/icons/hicolor/${size}x${size}/apps/app.pipit.Pipit.png"
  [ -f "$icon" ] || fail "no ${size}px icon"
  [ "$(png_size "$icon")" = "${size}x${size}" ] || fail "the ${size}px icon is $(png_size "$icon")"
done

# Nothing in the binary names the trees it was built from.
if grep -qaF -e "$work/src" -e "$work/build" "$prefix/bin/pipit"; then
  fail "the installed binary names its source or build tree"
fi

"$prefix/bin/pipit" --check-content | grep -qx "content ok" || fail "--check-content did not pass"

# A child's first taps: the main menu speaks, the Food button opens its submenu.
cat >script.txt <<'EOF'
wait 3
tapop Food_SubMenu
wait 2
quit
EOF
"$prefix/bin/pipit" --headless --script script.txt --trace trace.jsonl --prefs prefs.json --pref WelcomeParents=1 \
  2>run.log || { cat run.log; fail "the headless run failed"; }
grep -q '"ev":"scene","name":"MainMenu"' trace.jsonl || fail "the main menu did not load"
grep -q '"ev":"scene","name":"Food_SubMenu"' trace.jsonl || fail "the Food button did not open its submenu"
grep -q '"ev":"sound"' trace.jsonl || fail "nothing was spoken"
if grep -q '\[error\]' run.log; then cat run.log; fail "the run logged errors"; fi
echo "install test: the installed app runs from $prefix without its source or build tree"
