#!/usr/bin/env bash
# Fails when any tracked C++ file differs from what clang-format makes of it.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/packages.sh
ensure_packages clang-format
git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror
echo "clang-format: no differences"
