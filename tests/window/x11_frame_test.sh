#!/usr/bin/env bash
# On a real X server (Xvfb) the window asks for a fixed frame: its size as minimum and
# maximum, and Motif hints of move and close, border, title and menu, no resize handles; and
# without a settings file its first start's question maps as a dialog transient for it.
#   x11_frame_test.sh TESURO      (status 77, skipped, without Xvfb, xprop or xwininfo)
set -u
tesuro=$1
source "$(dirname "$0")/x11_test_support.sh"
x11_test_start Xvfb xprop xwininfo
"$tesuro" 2> /dev/null &
app=$!

# The window once it is mapped: the hints go with the map request.
if ! window=$(mapped_window "Tesuro? ver. 0.3"); then
  echo "FAIL: the window never mapped" >&2
  exit 1
fi
failures=0
motif=$(xprop -id "$window" _MOTIF_WM_HINTS)
if [ "$motif" != "_MOTIF_WM_HINTS(_MOTIF_WM_HINTS) = 0x3, 0x24, 0x1a, 0x0, 0x0" ]; then
  echo "FAIL: $motif" >&2
  failures=$((failures + 1))
fi
sizes=$(xprop -id "$window" WM_NORMAL_HINTS)
for size in "minimum size: 269 by 435" "maximum size: 269 by 435"; do
  if ! grep -q "$size" <<< "$sizes"; then
    echo "FAIL: no program specified $size in $sizes" >&2
    failures=$((failures + 1))
  fi
done
# A first start (the private config folder is empty): the question maps once the window is
# up, as a dialog transient for it.
question=$(mapped_window "Tesuro — はじめに")
if [ -z "$question" ]; then
  echo "FAIL: the first start's question never mapped" >&2
  failures=$((failures + 1))
elif ! xprop -id "$question" WM_TRANSIENT_FOR | grep -q "window id # $window\b"; then
  echo "FAIL: the question is not transient for the window: $(xprop -id "$question" WM_TRANSIENT_FOR)" >&2
  failures=$((failures + 1))
fi
[ "$failures" -eq 0 ] && echo "ok"
exit "$failures"
