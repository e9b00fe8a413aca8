#!/usr/bin/env bash
# On a real X server (Xvfb), Ctrl+J in the window opens the journal window on a journal with
# entries: "Tesuro — 取引帳" maps as a resizable window, not with the main window's fixed frame
# (its minimum size as maximum, Motif hints without the resize function).
#   x11_journal_window_test.sh TESURO TESURO-JOURNAL
#   (status 77, skipped, without Xvfb, xprop, xwininfo or xdotool)
set -u
tesuro=$1
journal_tool=$2
source "$(dirname "$0")/x11_test_support.sh"
x11_test_start Xvfb xprop xwininfo xdotool

# A settings file, so that the first start's question stays away; a journal with entries in
# the private data folder.
mkdir -p "$XDG_CONFIG_HOME/Tesuro"
printf '[RegStatus]\nRegistered=1\n' > "$XDG_CONFIG_HOME/Tesuro/Tesuro.Ini"
cat > "$dir/entries.csv" << 'CSV'
kind,account,account_kind,date,code,shares,price,fee,fee_tax
buy,特定,withholding,2026-01-05,7203,100,800,0,0
buy,特定,withholding,2026-02-02,7203,200,810,0,0
sell,特定,withholding,2026-03-02,7203,50,900,0,0
CSV
if ! "$journal_tool" import "$dir/entries.csv" > /dev/null ||
  [ ! -s "$XDG_DATA_HOME/Tesuro/journal.db" ]; then
  echo "FAIL: the journal could not be made" >&2
  exit 1
fi

"$tesuro" 2> /dev/null &
app=$!
if ! main=$(mapped_window "Tesuro? ver. 0.3"); then
  echo "FAIL: the window never mapped" >&2
  exit 1
fi
# No window manager gives the focus: the key goes to the window it is set on.
xdotool windowfocus --sync "$main" 2> /dev/null || xdotool windowfocus "$main"
xdotool key --clearmodifiers ctrl+j
if ! journal=$(mapped_window "Tesuro — 取引帳"); then
  echo "FAIL: Ctrl+J mapped no journal window" >&2
  exit 1
fi
failures=0
sizes=$(xprop -id "$journal" WM_NORMAL_HINTS)
minimum=$(sed -n 's/.*minimum size: \([0-9]* by [0-9]*\).*/\1/p' <<< "$sizes")
maximum=$(sed -n 's/.*maximum size: \([0-9]* by [0-9]*\).*/\1/p' <<< "$sizes")
if [ -n "$maximum" ] && [ "$minimum" = "$maximum" ]; then
  echo "FAIL: the journal window's size is fixed: $sizes" >&2
  failures=$((failures + 1))
fi
# Motif hints, when set, leave it the resize function (or all of them): flags bit 1 says the
# functions are given, functions bit 1 is all, bit 2 resize.
motif=$(xprop -id "$journal" _MOTIF_WM_HINTS)
if [[ "$motif" =~ =\ (0x[0-9a-f]+),\ (0x[0-9a-f]+) ]]; then
  flags=$((BASH_REMATCH[1]))
  functions=$((BASH_REMATCH[2]))
  if ((flags & 1)) && ! ((functions & 3)); then
    echo "FAIL: the journal window's frame has no resize function: $motif" >&2
    failures=$((failures + 1))
  fi
fi
[ "$failures" -eq 0 ] && echo "ok"
exit "$failures"
