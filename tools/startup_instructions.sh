#!/usr/bin/env bash
# Counts the instructions the window's start-up executes, from exec to its first drawn frame,
# under callgrind on a private Xvfb: a figure that, unlike the time, the machine's load does not
# move. Prints the total for tesuro (a first start, no settings file, and a usual start with an
# empty settings file) and for the bare Qt 6 window drawing the same text.
#   tools/startup_instructions.sh [OUT-DIR]     (the callgrind files are kept in OUT-DIR)
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/packages.sh
ensure_packages "${TESURO_BUILD_PACKAGES[@]}" "${TESURO_WINDOW_PACKAGES[@]}" xvfb valgrind
out=${1:-$(mktemp -d)}
mkdir -p "$out"
cmake -S . -B build > /dev/null
cmake --build build --parallel "$(nproc)" \
  --target tesuro tesuro_minimal_window tesuro_startup_timer > /dev/null

source tools/private_x_server.sh
home=$(mktemp -d)
xvfb=
trap '[ -n "$xvfb" ] && kill "$xvfb" 2> /dev/null; rm -rf "$home"' EXIT
start_private_x_server "$home"

# The timer ends the program once its window is drawn; callgrind writes its counts on the way out.
count() {
  local name=$1
  shift
  build/tesuro_startup_timer 1 valgrind --tool=callgrind --callgrind-out-file="$out/$name.out" \
    "$@" > /dev/null 2>&1 || true
  local total
  total=$(callgrind_annotate "$out/$name.out" 2> /dev/null | awk '/PROGRAM TOTALS/ { print $1 }')
  echo "$name: $total instructions"
}
count first-start build/tesuro
# A usual start: a settings file is there (an empty one: the built-in settings, no question).
mkdir -p "$XDG_CONFIG_HOME/Tesuro"
: > "$XDG_CONFIG_HOME/Tesuro/Tesuro.Ini"
count usual-start build/tesuro
count minimal-window build/tesuro_minimal_window
