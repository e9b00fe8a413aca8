#!/usr/bin/env bash
# Builds every libFuzzer target with clang and runs each for SECONDS (default 60), starting
# from the seed corpus committed under fuzz/corpus/ and with the dictionary fuzz/TARGET.dict
# where there is one. Prints, per target, the executions run and whether anything was found;
# findings are kept under fuzz-out/TARGET/.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/packages.sh
ensure_packages cmake make clang libclang-rt-14-dev libgtest-dev

seconds=${1:-60}
build=build-fuzz
CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTESURO_FUZZ=ON -DTESURO_TESTS=OFF -DTESURO_WINDOW=OFF -DTESURO_BENCH=OFF > /dev/null
cmake --build "$build" --parallel "$(nproc)" > /dev/null

status=0
printf '%-20s %14s  %s\n' target executions result
for seeds in fuzz/corpus/*/; do
  name=$(basename "$seeds")
  exe="$build/${name}_fuzz"
  [ -x "$exe" ] || continue
  out="fuzz-out/$name"
  mkdir -p "$out/corpus"
  log="$out/run.log"
  dict=()
  [ -f "fuzz/$name.dict" ] && dict=(-dict="fuzz/$name.dict")
  set +e
  "$exe" "$out/corpus" "$seeds" "${dict[@]}" -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="$out/" -timeout=10 -rss_limit_mb=2048 > "$log" 2>&1
  rc=$?
  set -e
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo '?')
  found=$(ls "$out" | grep -E '^(crash|leak|timeout|oom|slow-unit)-' || true)
  if [ "$rc" -eq 0 ] && [ -z "$found" ]; then
    printf '%-20s %14s  %s\n' "$name" "$runs" "nothing found"
  else
    printf '%-20s %14s  %s\n' "$name" "$runs" "FOUND: $(echo $found) (see $log)"
    status=1
  fi
done
exit $status
