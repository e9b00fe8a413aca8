#!/usr/bin/env bash
# Measures the window's start-up on a real X server (Xvfb, no window manager): the time from
# exec to the map event of the window and to its first drawn frame (X DAMAGE), for tesuro and
# for a bare Qt 6 window drawing the same Japanese text (bench/minimal_window.cpp), runs of the
# two interleaved, and the ratios of their medians.
#   tools/startup_time.sh [RUNS] [--journal-entries N]     (20 runs each by default)
# With --journal-entries, tesuro is also started with a journal of N entries in its
# XDG_DATA_HOME (imported by tesuro-journal from a generated Tesuro CSV: buys and sales of 50
# issues in four accounts over five years, as bench/journal_bench.cpp makes them), its runs
# interleaved with the other two.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/packages.sh
ensure_packages "${TESURO_BUILD_PACKAGES[@]}" "${TESURO_WINDOW_PACKAGES[@]}" xvfb
runs=20
entries=0
while [ $# -gt 0 ]; do
  case "$1" in
    --journal-entries)
      [ $# -ge 2 ] || { echo "usage: $0 [RUNS] [--journal-entries N]" >&2; exit 2; }
      entries=$2
      shift 2
      ;;
    *)
      runs=$1
      shift
      ;;
  esac
done
for number in "$runs" "$entries"; do
  [[ "$number" =~ ^[0-9]+$ ]] || { echo "usage: $0 [RUNS] [--journal-entries N]" >&2; exit 2; }
done

cmake -S . -B build > /dev/null
cmake --build build --parallel "$(nproc)" \
  --target tesuro tesuro-journal tesuro_minimal_window tesuro_startup_timer > /dev/null

# A home of its own: no settings file, the defaults, as on a first start.
source tools/private_x_server.sh
home=$(mktemp -d)
xvfb=
trap '[ -n "$xvfb" ] && kill "$xvfb" 2> /dev/null; rm -rf "$home"' EXIT
start_private_x_server "$home"

# Rows "kind,account,account_kind,date,code,shares,price,fee,fee_tax" in date order from
# 2020-01-06, every sale of shares held: per account and issue two buys of 100, then a sale.
journal_csv() {
  awk -v rows="$1" 'BEGIN {
    split("特定 特定なし 一般 NISA", name, " ")
    split("withholding specified general nisa", kind, " ")
    print "kind,account,account_kind,date,code,shares,price,fee,fee_tax"
    for (i = 0; i < rows; ++i) {
      a = i % 4 + 1
      code = 1000 + int(i / 4) % 50
      sale = ++seen[a, code] % 3 == 0
      # Days since 1970-01-01 to the civil date (the proleptic Gregorian calendar).
      z = 18267 + int(i * 1820 / rows) + 719468
      era = int(z / 146097); doe = z - era * 146097
      yoe = int((doe - int(doe / 1460) + int(doe / 36524) - int(doe / 146096)) / 365)
      doy = doe - (365 * yoe + int(yoe / 4) - int(yoe / 100))
      mp = int((5 * doy + 2) / 153)
      d = doy - int((153 * mp + 2) / 5) + 1
      m = mp < 10 ? mp + 3 : mp - 9
      y = yoe + era * 400 + (m <= 2)
      printf "%s,%s,%s,%04d-%02d-%02d,%d,100,%d,%d,%d\n", sale ? "sell" : "buy", name[a], kind[a],
        y, m, d, code, 1000 + i % 700, 100 + i % 50, 10 + i % 5
    }
  }'
}
if [ "$entries" -gt 0 ]; then
  # Both data folders exist, so that the runs differ by the journal alone.
  mkdir -p "$XDG_DATA_HOME"
  journal_data="$home/journal-data"
  journal_csv "$entries" > "$home/journal.csv"
  build/tesuro-journal --journal "$journal_data/Tesuro/journal.db" import "$home/journal.csv" \
    > /dev/null
  held=$(build/tesuro-journal --journal "$journal_data/Tesuro/journal.db" list | wc -l)
  echo "a journal of $held entries in $journal_data/Tesuro/journal.db"
fi

time_once() {
  build/tesuro_startup_timer 1 "$1" | head -n 1
}
# One start of each first, so both find the files in the cache.
time_once build/tesuro > /dev/null
time_once build/tesuro_minimal_window > /dev/null
: > "$home/tesuro" && : > "$home/minimal" && : > "$home/journal"
with_journal() {
  if [ "$entries" -gt 0 ]; then
    XDG_DATA_HOME="$journal_data" time_once build/tesuro >> "$home/journal"
  fi
}
# The two tesuro runs take turns at going first, so that neither gains by its place.
for run in $(seq "$runs"); do
  [ $((run % 2)) = 0 ] && with_journal
  time_once build/tesuro >> "$home/tesuro"
  [ $((run % 2)) = 1 ] && with_journal
  time_once build/tesuro_minimal_window >> "$home/minimal"
done
# Lines "map M frame F": the median of column 2 (map) or 4 (frame).
median() {
  awk -v c="$2" '{ print $c }' "$1" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}
ratio() {
  awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'
}
for column in 2 4; do
  what=$([ "$column" = 2 ] && echo "map" || echo "first frame")
  window=$(median "$home/tesuro" "$column")
  minimal=$(median "$home/minimal" "$column")
  echo "exec to $what, median of $runs: tesuro $window ms, minimal Qt window $minimal ms," \
    "ratio $(ratio "$window" "$minimal")"
  if [ "$entries" -gt 0 ]; then
    journal=$(median "$home/journal" "$column")
    echo "exec to $what, median of $runs: tesuro with the journal of $entries entries" \
      "$journal ms, ratio $(ratio "$journal" "$minimal")"
  fi
done
