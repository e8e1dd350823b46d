#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the C libraries the web build links from Debian's source packages with Debian's
# emscripten, into CACHE/prefix (static libraries, headers, CMake and pkg-config files). Each
# package is built once: a stamp names the source version it was built from, so later builds
# (and CI on the same machine) reuse it. Emscripten's own ports would download their sources at
# build time instead.
#
#   scripts/web/build-deps.sh CACHE [JOBS]
set -euo pipefail
cache="$(mkdir -p "$1" && cd "$1" && pwd)"
jobs="${2:-4}"
prefix="$cache/prefix"
mkdir -p "$cache/src" "$cache/build" "$prefix"
# Emscripten's JavaScript optimiser needs Debian's acorn when node is not Debian's own.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"

common=(
  -DCMAKE_BUILD_TYPE=Release
  "-DCMAKE_C_FLAGS_RELEASE=-O2 -DNDEBUG"
  -DCMAKE_INSTALL_PREFIX="$prefix"
  -DCMAKE_PREFIX_PATH="$prefix"
  -DCMAKE_FIND_ROOT_PATH="$prefix"
  -DBUILD_SHARED_LIBS=OFF
  -DBUILD_TESTING=OFF
  # Configure checks run their test programs under Node: its fetch() cannot read the .wasm beside
  # them from a file path, and without it emscripten's loader reads the file itself.
  "-DCMAKE_CROSSCOMPILING_EMULATOR=$(command -v node);--no-experimental-fetch"
)

# fetch PACKAGE: unpacks the newest source of PACKAGE in the machine's suite (Debian's patches
# applied) and prints its tree, or nothing when the build of that version is already there.
fetch() {
  local package="$1" version
  version="$(apt-cache showsrc "$package" | awk '/^Version:/ {print $2; exit}')"
  [ -n "$version" ] || { echo "build-deps: no source package $package (is a deb-src entry set?)" >&2; exit 1; }
  if [ -f "$prefix/.built-$package" ] && [ "$(cat "$prefix/.built-$package")" = "$version" ]; then return; fi
  echo "build-deps: $package $version" >&2
  rm -rf "$cache/src/$package" "$cache/build/$package"
  mkdir -p "$cache/src/$package"
  (cd "$cache/src/$package" && apt-get source -qq "$package=$version" >/dev/null 2>&1) ||
    { echo "build-deps: apt-get source $package=$version failed" >&2; exit 1; }
  echo "$version" >"$cache/src/$package/.version"
  find "$cache/src/$package" -mindepth 1 -maxdepth 1 -type d | head -n 1
}

built() { cp "$cache/src/$1/.version" "$prefix/.built-$1"; }
fail() { tail -n 30 "$cache/build/$1.log" >&2; exit 1; }

# build PACKAGE [cmake options...]: builds PACKAGE with its CMake files.
build() {
  local package="$1" tree; shift
  tree="$(fetch "$package")"
  [ -n "$tree" ] || return 0
  emcmake cmake -S "$tree" -B "$cache/build/$package" "${common[@]}" "$@" >"$cache/build/$package.log" 2>&1 ||
    fail "$package"
  cmake --build "$cache/build/$package" -j "$jobs" >>"$cache/build/$package.log" 2>&1 &&
    cmake --install "$cache/build/$package" >>"$cache/build/$package.log" 2>&1 || fail "$package"
  built "$package"
}

# build_configure PACKAGE [configure options...]: builds PACKAGE with its configure script, for
# a source whose CMake files are incomplete.
build_configure() {
  local package="$1" tree; shift
  tree="$(fetch "$package")"
  [ -n "$tree" ] || return 0
  mkdir -p "$cache/build/$package"
  (cd "$cache/build/$package" &&
    # A cross build (configure runs none of its test programs); this config.sub knows no emscripten.
    emconfigure "$tree/configure" --host=wasm32-unknown-none --prefix="$prefix" --disable-shared \
      --enable-static "$@" CFLAGS="-O2" &&
    emmake make -j "$jobs" && make install) >"$cache/build/$package.log" 2>&1 || fail "$package"
  built "$package"
}

# SDL without threads: the page's main thread runs everything, so no cross-origin isolation is
# needed and any static server will do.
build libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF
# PNG only, decoded by the stb_image that SDL_image carries: no libpng or zlib to build.
build libsdl2-image -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF \
  -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JPG=OFF \
  -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF \
  -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
build freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
  -DFT_DISABLE_BROTLI=ON
build libsdl2-ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
# libsndfile decodes the clips, as on the desktop; its Ogg support comes with FLAC and Opus.
build libogg -DINSTALL_DOCS=OFF
build libvorbis
build flac -DBUILD_CXXLIBS=OFF -DBUILD_PROGRAMS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_DOCS=OFF \
  -DINSTALL_MANPAGES=OFF -DWITH_STACK_PROTECTOR=OFF -DWITH_FORTIFY_SOURCE=OFF -DENABLE_MULTITHREADING=OFF
# Opus 1.3.1's source lacks a file its CMakeLists.txt includes.
build_configure opus --disable-doc --disable-extra-programs --disable-stack-protector --disable-intrinsics \
  --disable-rtcd
build libsndfile -DBUILD_PROGRAMS=OFF -DBUILD_EXAMPLES=OFF -DENABLE_CPACK=OFF -DENABLE_MPEG=OFF \
  -DENABLE_EXTERNAL_LIBS=ON -DBUILD_REGTEST=OFF -DINSTALL_MANPAGES=OFF -DENABLE_PACKAGE_CONFIG=ON

# The static libraries' pkg-config files, for the app's CMake to find them as on the desktop:
# SDL_image and SDL_ttf install none for a static build, and emscripten's OpenAL is built in.
mkdir -p "$prefix/lib/pkgconfig"
pc() {  # pc NAME VERSION LIBS [REQUIRES]
  cat >"$prefix/lib/pkgconfig/$1.pc" <<PC
prefix=$prefix
Name: $1
Description: $1 for the web build
Version: $2
Requires: ${4:-}
Libs: -L\${prefix}/lib $3
Cflags: -I\${prefix}/include -I\${prefix}/include/SDL2
PC
}
pc SDL2_image 2.6.3 -lSDL2_image sdl2
pc SDL2_ttf 2.20.1 "-lSDL2_ttf -lfreetype" sdl2
pc openal 1.1 -lopenal
# nlohmann-json is header-only: Debian's own copy, where a cross build's package search looks.
mkdir -p "$prefix/include" "$prefix/share/cmake"
rm -rf "$prefix/include/nlohmann" "$prefix/share/cmake/nlohmann_json"
cp -r /usr/include/nlohmann "$prefix/include/nlohmann"
cp -r /usr/share/cmake/nlohmann_json "$prefix/share/cmake/nlohmann_json"
