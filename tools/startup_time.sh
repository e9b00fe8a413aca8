#!/usr/bin/env bash
# Measures the window's start-up on a real X server (Xvfb, no window manager): the time from
# exec to the map event of the window and to its first drawn frame (X DAMAGE), for tesuro and
# for a bare Qt 6 window drawing the same Japanese text (bench/minimal_window.cpp), runs of the
# two interleaved, and the ratios of their medians.
#   tools/startup_time.sh [RUNS]     (20 runs each by default)
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/packages.sh
ensure_packages "${TESURO_BUILD_PACKAGES[@]}" "${TESURO_WINDOW_PACKAGES[@]}" xvfb
runs=${1:-20}

cmake -S . -B build > /dev/null
cmake --build build --parallel "$(nproc)" \
  --target tesuro tesuro_minimal_window tesuro_startup_timer > /dev/null

# A home of its own: no settings file, the defaults, as on a first start.
source tools/private_x_server.sh
home=$(mktemp -d)
xvfb=
trap '[ -n "$xvfb" ] && kill "$xvfb" 2> /dev/null; rm -rf "$home"' EXIT
start_private_x_server "$home"

time_once() {
  build/tesuro_startup_timer 1 "$1" | head -n 1
}
# One start of each first, so both find the files in the cache.
time_once build/tesuro > /dev/null
time_once build/tesuro_minimal_window > /dev/null
: > "$home/tesuro" && : > "$home/minimal"
for _ in $(seq "$runs"); do
  time_once build/tesuro >> "$home/tesuro"
  time_once build/tesuro_minimal_window >> "$home/minimal"
done
# Lines "map M frame F": the median of column 2 (map) or 4 (frame).
median() {
  awk -v c="$2" '{ print $c }' "$1" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}
for column in 2 4; do
  what=$([ "$column" = 2 ] && echo "map" || echo "first frame")
  window=$(median "$home/tesuro" "$column")
  minimal=$(median "$home/minimal" "$column")
  ratio=$(awk -v a="$window" -v b="$minimal" 'BEGIN { printf "%.2f", a / b }')
  echo "exec to $what, median of $runs: tesuro $window ms, minimal Qt window $minimal ms, ratio $ratio"
done
