#!/usr/bin/env bash
# Without a display, run.sh (before building anything) and the window program each say so
# in one line, in Japanese and English, point at tesuro-calc (run.sh at its own --calc,
# which builds it) and exit with status 1; a display that cannot be reached ends the window
# program the same way, without a core dump.
#   no_display_test.sh RUN_SH TESURO
set -u
run_sh=$1
tesuro=$2
failures=0

expect_message() {
  local what=$1 status=$2 output=$3 lines=$4
  if [ "$status" -ne 1 ]; then
    echo "FAIL $what: status $status, not 1" >&2
    failures=$((failures + 1))
  fi
  if [ -n "$lines" ] && [ "$(printf '%s\n' "$output" | wc -l)" -ne "$lines" ]; then
    echo "FAIL $what: not one line:" >&2
    printf '%s\n' "$output" >&2
    failures=$((failures + 1))
  fi
  local last
  last=$(printf '%s\n' "$output" | tail -n 1)
  case "$last" in
    *画面がない*"No display"*tesuro-calc*) ;;
    *)
      echo "FAIL $what: message: $last" >&2
      failures=$((failures + 1))
      ;;
  esac
}

unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
output=$("$run_sh" 2>&1)
expect_message run.sh $? "$output" 1
# run.sh names the way to a tesuro-calc that exists: its own --calc, which builds it first.
case "$output" in
  *"./run.sh --calc 500/1000"*) ;;
  *)
    echo "FAIL run.sh: names no command that builds tesuro-calc: $output" >&2
    failures=$((failures + 1))
    ;;
esac
output=$("$tesuro" 2>&1)
expect_message tesuro $? "$output" 1
# Qt's own warnings come first here; the program's line ends the output.
output=$(DISPLAY=:65000 "$tesuro" 2>&1)
expect_message "tesuro on an unreachable display" $? "$output" ""

[ "$failures" -eq 0 ] && echo "ok"
exit "$failures"
