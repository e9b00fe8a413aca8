#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
#   ./test.sh             the plain build in build/
#   ./test.sh --sanitize  the same suite under AddressSanitizer and UBSan, in build-sanitize/
set -euo pipefail
cd "$(dirname "$0")"
source tools/packages.sh

build_dir=build
cmake_args=()
case "${1:-}" in
  "") ;;
  --sanitize) build_dir=build-sanitize; cmake_args+=(-DTESURO_SANITIZE=ON -DTESURO_BENCH=OFF) ;;
  *) echo "usage: ./test.sh [--sanitize]" >&2; exit 2 ;;
esac

ensure_packages "${TESURO_BUILD_PACKAGES[@]}" "${TESURO_WINDOW_PACKAGES[@]}" \
  "${TESURO_PACKAGING_PACKAGES[@]}" "${TESURO_WINDOW_TEST_PACKAGES[@]}"

cmake -S . -B "$build_dir" "${cmake_args[@]}" > /dev/null
# The build's progress as it goes ("[ 42%] Building CXX object …"), without make's own lines.
# The build's status decides (pipefail), not grep's.
cmake --build "$build_dir" --parallel "$(nproc)" 2>&1 |
  { grep --line-buffered -v -E '^(make|gmake)\[|^-- ' || true; }
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
ctest --test-dir "$build_dir" --output-on-failure --parallel "$(nproc)"
