#!/bin/sh
# on_own_display.sh <width>x<height> <program> [arguments...]
# Runs the program on an X display of its own (a virtual frame buffer of that
# size, 24-bit) and stops the display after; ends as the program ended. The
# server picks its display number itself and tells it (-displayfd), so that
# any number of these run side by side: choosing a free number before the
# server takes it raced between displays started together.
. "$(dirname "$0")/stop_process.sh"
size=$1
shift
told=$(mktemp)
Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3>"$told" >/dev/null 2>&1 &
server_pid=$!
tries=0
while ! grep -q '^[0-9]' "$told" 2>/dev/null && kill -0 "$server_pid" 2>/dev/null && [ "$tries" -lt 1000 ]; do
  sleep 0.01
  tries=$((tries + 1))
done
number=$(head -n 1 "$told")
rm -f "$told"
case "$number" in
  '' | *[!0-9]*)
    echo "on_own_display.sh: the X server did not start" >&2
    kill "$server_pid" 2>/dev/null
    exit 1
    ;;
esac
DISPLAY=":$number"
export DISPLAY
"$@"
status=$?
stop_process "$server_pid"
exit "$status"
