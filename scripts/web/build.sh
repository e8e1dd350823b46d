#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# ./go web: the app as a web page in build-web/ (index.html, pipit.js, pipit.wasm, the content, the
# manifest, icons and the service worker), from the same sources as the desktop build. Installs
# what it needs, builds the C libraries from Debian's sources once (into PIPIT_WEB_DEPS, by
# default ~/.cache/pipit/web-deps), and takes the content the desktop build made.
set -euo pipefail
here="$(cd "$(dirname "$0")/../.." && pwd)"
jobs="${PIPIT_JOBS:-$(nproc)}"
desktop="${PIPIT_BUILD_DIR:-$here/build}"
objects="${PIPIT_WEB_OBJECTS:-$here/build-web-obj}"
site="${PIPIT_WEB_DIR:-$here/build-web}"
deps="${PIPIT_WEB_DEPS:-${XDG_CACHE_HOME:-$HOME/.cache}/pipit/web-deps}"

bash "$here/scripts/web/setup.sh"
bash "$here/scripts/web/build-deps.sh" "$deps" "$jobs"
# The pictures, voices and songs come from the desktop build's content build.
[ -f "$desktop/assets/.built" ] || PIPIT_BUILD_DIR="$desktop" "$here/go" build

export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
export PKG_CONFIG_LIBDIR="$deps/prefix/lib/pkgconfig" PKG_CONFIG_PATH="$deps/prefix/lib/pkgconfig"
emcmake cmake -S "$here" -B "$objects" -DCMAKE_BUILD_TYPE=Release -DPIPIT_WERROR=ON -DPIPIT_TESTS=OFF \
  -DPIPIT_CONTENT=OFF "-DCMAKE_CXX_FLAGS=-fwasm-exceptions -isystem $here/src/backend/web/include -Wno-deprecated-experimental-coroutine" \
  -DCMAKE_PREFIX_PATH="$deps/prefix" -DCMAKE_FIND_ROOT_PATH="$deps/prefix" \
  "-DCMAKE_CROSSCOMPILING_EMULATOR=$(command -v node);--no-experimental-fetch" >/dev/null
cmake --build "$objects" -j "$jobs" --target pipit_web
python3 "$here/scripts/web/package.py" --objects "$objects" --desktop "$desktop" --source "$here" --out "$site"
echo "web build: $site"
