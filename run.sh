#!/usr/bin/env bash
# Builds the Tesuro window, with the build's progress shown, and starts it. Only the window
# and what it needs are built; ./test.sh builds the rest.
set -euo pipefail
cd "$(dirname "$0")"
# Before any build: without a display there is nothing to build the window for.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "画面がないためウィンドウを開けません。ウィンドウなしで計算するには build/tesuro-calc を使ってください / No display to open the window on; use build/tesuro-calc to compute without a window" >&2
  exit 1
fi
source tools/packages.sh
ensure_packages "${TESURO_BUILD_PACKAGES[@]}" "${TESURO_WINDOW_PACKAGES[@]}"
cmake -S . -B build
if grep -q '^TESURO_WINDOW:BOOL=OFF' build/CMakeCache.txt; then
  cmake --build build --target tesuro-calc --parallel "$(nproc)"
  exec build/tesuro-calc "$@"
fi
cmake --build build --target tesuro --parallel "$(nproc)"
exec build/tesuro "$@"
