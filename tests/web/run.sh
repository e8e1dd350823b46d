#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The web build's browser tests: serves build-web/ on 127.0.0.1, renders the desktop build's main
# menu for the comparison, and runs the tests in Debian's Chromium (playwright-core from npm).
set -euo pipefail
here="$(cd "$(dirname "$0")/../.." && pwd)"
desktop="${PIPIT_BUILD_DIR:-$here/build}"
site="${PIPIT_WEB_DIR:-$here/build-web}"
work="$(mktemp -d)"
server=""
cleanup() {
  [ -n "$server" ] && kill "$server" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

(cd "$here/tests/web" && npm ci --no-audit --no-fund --silent)
"$desktop/pipit" --screenshot "$work/menu.png" --screen 1280x720 --script "$here/desktop/screenshots/main-menu.txt" \
  --prefs "$work/prefs.json" --pref WelcomeParents=1
python3 "$here/scripts/web/serve.py" 0 --dir "$site" >"$work/serve.log" 2>&1 &
server=$!
for _ in $(seq 100); do
  grep -q "^Pipit is at" "$work/serve.log" && break
  sleep 0.1
done
url="$(sed -n 's/^Pipit is at //p' "$work/serve.log")"
[ -n "$url" ] || { cat "$work/serve.log" >&2; exit 1; }
cd "$here/tests/web"
PIPIT_WEB_URL="$url" PIPIT_WEB_DIR="$site" PIPIT_DESKTOP_MENU_PNG="$work/menu.png" node --test --test-concurrency=1 "$@" ./*.test.mjs
