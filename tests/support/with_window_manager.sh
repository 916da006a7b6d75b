#!/bin/sh
# with_window_manager.sh <window manager> <program> [arguments...]
# Runs the program on the display of $DISPLAY once the window manager (an
# openbox or a fluxbox) manages the display, stops the manager after, and
# ends as the program ended. Openbox tells when it manages the display by its
# --startup command; any other manager, once it has named its check window
# on the root window, as a desktop's tools see it. The manager keeps its
# settings in a home of its own, made afresh: the user's are no part of it.
. "$(dirname "$0")/stop_process.sh"
manager=$1
shift
home=$(mktemp -d)
ready="$home/ready"
case "$(basename "$manager")" in
  openbox) HOME="$home" "$manager" --startup "touch $ready" >/dev/null 2>&1 & ;;
  *) HOME="$home" "$manager" >/dev/null 2>&1 & ;;
esac
manager_pid=$!
tries=0
while [ "$tries" -lt 300 ]; do
  [ -e "$ready" ] && break
  if [ "$(basename "$manager")" != openbox ] &&
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
    break
  fi
  sleep 0.1
  tries=$((tries + 1))
done
"$@"
status=$?
stop_process "$manager_pid"
rm -rf "$home"
exit "$status"
