# Sourced. start_private_x_server DIR starts an X server of its own (Xvfb, no window manager),
# waits for its display number, and points DISPLAY, HOME and the XDG folders at it and at DIR,
# so that no user's settings or journal are read or written. The server's process id is left in $xvfb.
start_private_x_server() {
  local dir=$1
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3> "$dir/display" 2> /dev/null &
  xvfb=$!
  for _ in $(seq 100); do
    [ -s "$dir/display" ] && break
    sleep 0.1
  done
  export DISPLAY=":$(head -n 1 "$dir/display")"
  export HOME="$dir" XDG_CONFIG_HOME="$dir/.config" XDG_DATA_HOME="$dir/.local/share"
  export XDG_RUNTIME_DIR="$dir"
  unset QT_QPA_PLATFORM WAYLAND_DISPLAY
}
