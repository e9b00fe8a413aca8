# The Debian packages Tesuro builds with, and a helper that installs the missing ones.
# Sourced by test.sh and run.sh.

TESURO_BUILD_PACKAGES=(cmake g++ make libgtest-dev libbenchmark-dev python3-jsonschema)
TESURO_WINDOW_PACKAGES=(qt6-base-dev fonts-noto-cjk)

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
