# The Debian packages Tesuro builds with, and a helper that installs the missing ones.
# Sourced by test.sh and run.sh.

# The journal keeps its entries in SQLite (libsqlite3-dev) and decodes the brokers' CP932 files
# with glibc's iconv. Python 3 splits the manual pages by language; its jsonschema checks the
# records.
TESURO_BUILD_PACKAGES=(cmake g++ make libgtest-dev libbenchmark-dev python3 python3-jsonschema
  libsqlite3-dev)
# Qt's own texts in Japanese, and lrelease (qt6-l10n-tools) for the window's English; Qt Charts
# and Qt SVG for the chart page (Qt Charts' CMake files need the OpenGL module's, which its
# package does not pull in); the X11 headers for the window's frame hints, and X DAMAGE's for
# the start-up timer's first frame.
TESURO_WINDOW_PACKAGES=(qt6-base-dev qt6-charts-dev libqt6opengl6-dev qt6-svg-dev
  qt6-translations-l10n qt6-l10n-tools libxcb1-dev libxcb-damage0-dev fonts-noto-cjk)
# An X server of its own for the tests of the windows' frames (tests/window/x11_*_test.sh), and
# xdotool for the keys they press.
TESURO_WINDOW_TEST_PACKAGES=(xvfb x11-utils xdotool)
# The Debian package (cpack needs file and dpkg-shlibdeps), the validators of its desktop entry
# and AppStream metainfo, and groff, which renders its manual pages.
TESURO_PACKAGING_PACKAGES=(dpkg-dev file desktop-file-utils appstream groff-base)
# The package's checker, run by CI on the built package.
TESURO_LINT_PACKAGES=(lintian)

ensure_packages() {
  local missing=()
  local pkg
  for pkg in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$pkg")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "Missing packages. Run:" >&2
    echo "  sudo apt-get install ${missing[*]}" >&2
    exit 1
  fi
  echo "Installing ${missing[*]}" >&2
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}" > /dev/null
}
