#!/usr/bin/env bash
# On a real X server (Xvfb) the window asks for a fixed frame: its size as minimum and
# maximum, and Motif hints of move and close, border, title and menu, no resize handles; and
# without a settings file its first start's question maps as a dialog transient for it.
#   x11_frame_test.sh TESURO      (status 77, skipped, without Xvfb, xprop or xwininfo)
set -u
tesuro=$1
for tool in Xvfb xprop xwininfo; do
  if ! command -v "$tool" > /dev/null; then
    echo "skipped: $tool is not installed"
    exit 77
  fi
done
source "$(dirname "$0")/../../tools/private_x_server.sh"
dir=$(mktemp -d)
xvfb=
app=
cleanup() {
  [ -n "$app" ] && kill "$app" 2> /dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2> /dev/null
  rm -rf "$dir"
}
trap cleanup EXIT
start_private_x_server "$dir"
"$tesuro" 2> /dev/null &
app=$!

# The window once it is mapped: the hints go with the map request.
window=
for _ in $(seq 100); do
  window=$(xwininfo -root -tree | awk '/"Tesuro\? ver\. 0\.3"/ { print $1; exit }')
  if [ -n "$window" ] && xwininfo -id "$window" | grep -q 'IsViewable'; then
    break
  fi
  window=
  sleep 0.1
done
if [ -z "$window" ]; then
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
question=
for _ in $(seq 100); do
  for id in $(xwininfo -root -children | awk '/^ +0x/ { print $1 }'); do
    if xprop -id "$id" _NET_WM_NAME 2> /dev/null | grep -qF '"Tesuro — はじめに"' &&
      xwininfo -id "$id" | grep -q 'IsViewable'; then
      question=$id
    fi
  done
  [ -n "$question" ] && break
  sleep 0.1
done
if [ -z "$question" ]; then
  echo "FAIL: the first start's question never mapped" >&2
  failures=$((failures + 1))
elif ! xprop -id "$question" WM_TRANSIENT_FOR | grep -q "window id # $window\b"; then
  echo "FAIL: the question is not transient for the window: $(xprop -id "$question" WM_TRANSIENT_FOR)" >&2
  failures=$((failures + 1))
fi
[ "$failures" -eq 0 ] && echo "ok"
exit "$failures"
