#!/usr/bin/env bash
# One entry point: ./go run [pipit arguments] | ./go test | ./go build | ./go web | ./go web-serve [PORT]
# | ./go web-test
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
cmd="${1:-run}"; shift || true
build_dir="${PIPIT_BUILD_DIR:-$here/build}"
jobs="$(nproc)"

build() {
  bash "$here/scripts/setup.sh"
  cmake -S "$here" -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPIPIT_WERROR=ON "$@" >/dev/null
  cmake --build "$build_dir" -j "$jobs"
}

case "$cmd" in
  build) build "$@" ;;
  run)   build; exec "$build_dir/pipit" "$@" ;;
  test)  build; cd "$build_dir" && ctest --output-on-failure -j "$jobs" ;;
  web)   exec bash "$here/scripts/web/build.sh" ;;
  web-serve) exec python3 "$here/scripts/web/serve.py" "$@" ;;
  web-test) bash "$here/scripts/web/build.sh" && exec bash "$here/tests/web/run.sh" ;;
  *) echo "usage: ./go run [args] | ./go test | ./go build | ./go web | ./go web-serve [PORT] | ./go web-test" >&2; exit 2 ;;
esac
