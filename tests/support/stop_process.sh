# stop_process <pid>: stops a child of the calling script and reaps it. It is
# asked to end first; one that has not ended after five seconds is killed:
# fluxbox, asked to end, deadlocked now and then in its own signal handler and
# held the test's entry until its timeout, though the test had passed.
stop_process() {
  kill "$1" 2>/dev/null
  tries=0
  while [ "$tries" -lt 50 ] && kill -0 "$1" 2>/dev/null &&
    ! grep -q '^State:[[:space:]]*Z' "/proc/$1/status" 2>/dev/null; do
    sleep 0.1
    tries=$((tries + 1))
  done
  kill -KILL "$1" 2>/dev/null
  wait "$1" 2>/dev/null
}
