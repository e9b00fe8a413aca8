#!/usr/bin/env bash
# Renders the pages of the window without a display to docs/calc.png, docs/option.png and
# docs/rules.png, the fee table editor to docs/fee-table-editor.png and the chart page to
# docs/chart.png and docs/chart-large.png and the first start's question to docs/first-start.png
# (or to the folder given), and from a sample journal of this year the journal page to
# docs/journal-tab.png and the journal window's pages to docs/journal-entries.png,
# docs/journal-positions.png and docs/journal-year.png and a broker file's import preview to
# docs/journal-import.png, each also in English (calc-en.png, …):
# the default settings, the purchase-cost example 500/1000 on the calculator page, and the
# chart of 500/1000/10 with every section and regime.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/packages.sh
ensure_packages "${TESURO_BUILD_PACKAGES[@]}" "${TESURO_WINDOW_PACKAGES[@]}"

out=${1:-docs}
build=build-screenshot
cmake -S . -B "$build" -DTESURO_TESTS=OFF -DTESURO_BENCH=OFF > /dev/null
cmake --build "$build" --parallel "$(nproc)" --target tesuro-screenshot > /dev/null
mkdir -p "$out"
# A home of its own: the user's settings and journal play no part in the pictures.
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" \
  XDG_RUNTIME_DIR="$home" QT_QPA_PLATFORM=offscreen \
  "$build/tesuro-screenshot" "$out"
echo "wrote $out/calc.png, $out/option.png, $out/rules.png, $out/fee-table-editor.png," \
  "$out/chart.png, $out/chart-large.png, $out/first-start.png, $out/journal-tab.png," \
  "$out/journal-entries.png, $out/journal-positions.png and $out/journal-year.png," \
  "and each in English (calc-en.png, …)"
