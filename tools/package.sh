#!/usr/bin/env bash
# Builds the Debian package of Tesuro (a Release build in build-deb/) and prints its path.
#   tools/package.sh && sudo apt install ./build-deb/tesuro_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/packages.sh

ensure_packages "${TESURO_BUILD_PACKAGES[@]}" "${TESURO_WINDOW_PACKAGES[@]}" \
  "${TESURO_PACKAGING_PACKAGES[@]}"

build_dir=build-deb
# Debian's hardening flags, all of them (stack protector, fortified calls, read-only
# relocations bound at start-up).
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=Release -DTESURO_TESTS=OFF -DTESURO_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" > /dev/null
cmake --build "$build_dir" --parallel "$(nproc)" > /dev/null
cpack_log=$(cd "$build_dir" && cpack -G DEB)
# "CPack: - package: /…/tesuro_0.4_amd64.deb generated."
package=$(sed -n 's/^CPack: - package: \(.*\) generated\.$/\1/p' <<< "$cpack_log")
if [ ! -f "$package" ]; then
  echo "$cpack_log" >&2
  echo "tools/package.sh: cpack made no package" >&2
  exit 1
fi
echo "$package"
