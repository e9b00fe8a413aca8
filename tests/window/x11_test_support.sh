# Sourced by the X11 tests. x11_test_start TOOL... skips the test (status 77) unless every tool
# is installed, then starts a private Xvfb (tools/private_x_server.sh) with a temporary folder
# $dir as home; the program whose id the test leaves in $app, the server and $dir go on exit.
x11_test_start() {
  local tool
  for tool in "$@"; do
    if ! command -v "$tool" > /dev/null; then
      echo "skipped: $tool is not installed"
      exit 77
    fi
  done
  source "$(dirname "${BASH_SOURCE[0]}")/../../tools/private_x_server.sh"
  dir=$(mktemp -d)
  xvfb=
  app=
  trap x11_test_cleanup EXIT
  start_private_x_server "$dir"
}

x11_test_cleanup() {
  [ -n "$app" ] && kill "$app" 2> /dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2> /dev/null
  rm -rf "$dir"
}

# The id of the first top-level window of the title that is mapped, waited for up to 10 s.
mapped_window() {
  local title=$1 id
  for _ in $(seq 100); do
    for id in $(xwininfo -root -children | awk '/^ +0x/ { print $1 }'); do
      if xprop -id "$id" _NET_WM_NAME 2> /dev/null | grep -qF "\"$title\"" &&
        xwininfo -id "$id" | grep -q 'IsViewable'; then
        echo "$id"
        return 0
      fi
    done
    sleep 0.1
  done
  return 1
}
