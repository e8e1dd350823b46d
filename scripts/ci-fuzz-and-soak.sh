#!/usr/bin/env bash
# CI: every fuzz target for a bounded time (about a minute in all) under the address and
# undefined-behaviour sanitizers after replaying its corpus, then the monkey soak over every scene
# for hours of simulated time under the sanitizers. Uses the assets of build/ and the sanitizer
# build build-asan/, which .ci/run makes first.
#   PIPIT_FUZZ_SECONDS  seconds per target (12)     PIPIT_SOAK_HOURS  simulated hours (6)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${PIPIT_FUZZ_SECONDS:-12}"
hours="${PIPIT_SOAK_HOURS:-6}"
targets=(scene_loader preference_file scenario_script command_line date_form operations config_files asset_files)

# libFuzzer through Clang, with the whole engine instrumented so that the fuzzer sees its coverage;
# with the window backend, whose picture and font loaders the asset fuzzer reaches.
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DPIPIT_FUZZ=ON -DPIPIT_CONTENT=OFF -DPIPIT_WINDOW=ON \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer" \
  >/dev/null
ln -sfn ../build/assets build-fuzz/assets
cmake --build build-fuzz -j "$(nproc)" --target "${targets[@]/#/fuzz_}"

# Leaks inside the libraries (not ours) that damaged files make; see the file.
export LSAN_OPTIONS="suppressions=$(pwd)/scripts/lsan-suppressions.txt"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
for t in "${targets[@]}"; do
  fuzzer="build-fuzz/fuzz/fuzz_$t"
  "$fuzzer" -runs=0 "fuzz/corpus/$t" 2>"$work/$t-replay.log" || { cat "$work/$t-replay.log"; exit 1; }
  # The run grows a copy of the corpus; the committed one holds the seeds and every input that
  # once found a fault.
  mkdir -p "$work/$t"
  cp "fuzz/corpus/$t"/* "$work/$t/"
  if ! "$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
       -artifact_prefix="$work/$t-" "$work/$t" 2>"$work/$t.log"; then
    tail -n 60 "$work/$t.log"
    for found in "$work/$t"-*; do
      [ -f "$found" ] || continue
      echo "fuzz_$t found a fault with this input (base64); add it to fuzz/corpus/$t with a test:"
      base64 -w 100 "$found" | head -c 20000
      echo
    done
    exit 1
  fi
  runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/$t.log")"
  edges="$(grep -o 'cov: [0-9]*' "$work/$t.log" | tail -n 1 | cut -d' ' -f2)"
  echo "fuzz_$t: ${runs:-?} runs in ${seconds} s, ${edges:-?} edges covered, corpus $(ls "$work/$t" | wc -l) inputs"
done

# The monkey: a fixed seed, every scene of the scene library, memory measured as it goes.
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 build-asan/fuzz/pipit_monkey --hours "$hours"
