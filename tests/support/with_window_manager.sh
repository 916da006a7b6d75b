#!/bin/sh
# with_window_manager.sh <window manager> <program> [arguments...]
# Runs the program on the display of $DISPLAY once the window manager (an
# openbox: its --startup command tells when it manages the display) runs
# beside it, stops the manager after, and ends as the program ended.
manager=$1
shift
ready=$(mktemp -u)
"$manager" --startup "touch $ready" >/dev/null 2>&1 &
manager_pid=$!
tries=0
while [ ! -e "$ready" ] && [ "$tries" -lt 100 ]; do
  sleep 0.1
  tries=$((tries + 1))
done
rm -f "$ready"
"$@"
status=$?
kill "$manager_pid" 2>/dev/null
wait "$manager_pid" 2>/dev/null
exit "$status"
