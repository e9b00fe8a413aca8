#!/usr/bin/env bash
# Renders the pages of the window without a display to docs/calc.png, docs/option.png and
# docs/rules.png, and the fee table editor to docs/fee-table-editor.png (or to the folder
# given): the default settings, and the purchase-cost example 500/1000 on the calculator page.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/packages.sh
ensure_packages "${TESURO_BUILD_PACKAGES[@]}" "${TESURO_WINDOW_PACKAGES[@]}"

out=${1:-docs}
build=build-screenshot
cmake -S . -B "$build" -DTESURO_TESTS=OFF -DTESURO_BENCH=OFF > /dev/null
cmake --build "$build" --parallel "$(nproc)" --target tesuro-screenshot > /dev/null
mkdir -p "$out"
# A home of its own: the user's settings play no part in the pictures.
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_RUNTIME_DIR="$home" QT_QPA_PLATFORM=offscreen \
  "$build/tesuro-screenshot" "$out"
echo "wrote $out/calc.png, $out/option.png, $out/rules.png and $out/fee-table-editor.png"
