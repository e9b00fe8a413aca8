#!/usr/bin/env bash
# Builds Tesuro and starts it: the window when it is built, the headless command otherwise.
set -euo pipefail
cd "$(dirname "$0")"
source tools/packages.sh
ensure_packages "${TESURO_BUILD_PACKAGES[@]}" "${TESURO_WINDOW_PACKAGES[@]}"
cmake -S . -B build > /dev/null
cmake --build build --parallel "$(nproc)" > /dev/null
if [ -x build/tesuro ]; then
  exec build/tesuro "$@"
fi
exec build/tesuro-calc "$@"
