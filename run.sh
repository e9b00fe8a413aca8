#!/usr/bin/env bash
# Builds the Tesuro window, with the build's progress shown, and starts it. Only the window
# and what it needs are built; ./test.sh builds the rest.
#   ./run.sh [ARGS]            the window
#   ./run.sh --calc [ARGS]     tesuro-calc, the calculator without a window (no display needed)
set -euo pipefail
cd "$(dirname "$0")"
source tools/packages.sh
if [ "${1:-}" = --calc ]; then
  shift
  ensure_packages "${TESURO_BUILD_PACKAGES[@]}"
  # A first build here leaves the window out, so Qt is not needed; an existing one keeps it.
  if [ -f build/CMakeCache.txt ]; then
    cmake -S . -B build
  else
    cmake -S . -B build -DTESURO_WINDOW=OFF
  fi
  cmake --build build --target tesuro-calc --parallel "$(nproc)"
  exec build/tesuro-calc "$@"
fi
# Before any build: without a display there is nothing to build the window for.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "画面がないためウィンドウを開けません。ウィンドウなしで計算するには tesuro-calc を使ってください（./run.sh --calc 500/1000 がビルドして実行します） / No display to open the window on; use tesuro-calc to compute without a window (./run.sh --calc 500/1000 builds and runs it)" >&2
  exit 1
fi
ensure_packages "${TESURO_BUILD_PACKAGES[@]}" "${TESURO_WINDOW_PACKAGES[@]}"
# The window's packages are there now, so a build that left the window out gains it.
cmake -S . -B build -DTESURO_WINDOW=ON
cmake --build build --target tesuro --parallel "$(nproc)"
exec build/tesuro "$@"
