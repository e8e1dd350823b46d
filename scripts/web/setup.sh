#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what the web build needs on Debian 12: Debian's emscripten, the tools to unpack Debian
# source packages (and the deb-src entry to fetch them by), Chromium and Node.js for its tests.
set -euo pipefail
sudo_cmd=""
[ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
packages=(emscripten dpkg-dev xz-utils cmake chromium nodejs npm gzip)
# Node.js from elsewhere than Debian brings its own npm; Debian's npm would fight it.
if command -v npm >/dev/null 2>&1; then packages=("${packages[@]/npm}"); fi
if command -v node >/dev/null 2>&1; then packages=("${packages[@]/nodejs}"); fi
missing=()
for p in "${packages[@]}"; do
  [ -n "$p" ] || continue
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

# `apt-get source` needs a deb-src entry for the suite the machine already uses.
needs_update=0
if ! grep -rqsE '^(deb-src|Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  suite="$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")"
  $sudo_cmd tee /etc/apt/sources.list.d/pipit-deb-src.sources >/dev/null <<SOURCES
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: ${suite}
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
  needs_update=1
fi
if ((${#missing[@]})) || ((needs_update)); then
  $sudo_cmd apt-get update -qq
fi
if ((${#missing[@]})); then
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq "${missing[@]}"
fi
