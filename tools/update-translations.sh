#!/usr/bin/env bash
# Brings main/translations/tesuro_en.ts up to the window's texts: new Japanese source texts
# come in unfinished (the build leaves them Japanese until translated), removed ones go.
set -euo pipefail
cd "$(dirname "$0")/.."
/usr/lib/qt6/bin/lupdate -locations none -no-obsolete -source-language ja -target-language en -I . \
  main -ts main/translations/tesuro_en.ts
