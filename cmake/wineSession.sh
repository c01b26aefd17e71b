#!/bin/sh
# wineSession.sh start PREFIX [display] | stop PREFIX | run PREFIX PROGRAM [ARGUMENT...]
#
# One wine prefix and one persistent wineserver for all the tests of a build
# that run Windows programs: a wine program then starts in a fraction of a
# second instead of the several seconds a cold server and a new prefix take.
#
#   start  makes the prefix once (no installer dialogs; wine's virtual
#          desktop, since without a window manager frames get no title bar),
#          starts no debugger on a fault, starts the persistent wineserver
#          and, with
#          "display", one Xvfb on a free display for the windows of the
#          tests. What it started is written to PREFIX.session.
#   stop   stops the wineserver of the prefix and the Xvfb by their pids.
#   run    runs PROGRAM under wine64 in the session (CTest's emulator of the
#          win64 build) and passes its exit code through. Without a live
#          session it starts one for this program alone, and stops it after;
#          such programs take turns (a lock file beside the prefix).
#
# Debian's wine64 keeps its loader and server off PATH. In the host build,
# without wine64 the session is empty and the tests that need wine skip by
# themselves (in CI, CI=true, both fail instead); the win64 build does not
# configure without it.
set -u
action=$1
prefix=$2
loader=/usr/lib/wine/wine64
server=/usr/lib/wine/wineserver64
session="$prefix.session"
log="$prefix.log"
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# The folders of the DLLs the build's programs import but does not make
# (MinGW's runtime, the collector), written by the win64 build.
if [ -f "$prefix.winepath" ]; then WINEPATH=$(cat "$prefix.winepath"); export WINEPATH; fi

# Every process of the session writes to the log, never to ctest's pipe:
# ctest waits for the pipe of a test to close, and wine's service processes
# outlive the command that started them. The server and Xvfb run in
# sessions of their own (setsid), so that ctest, which ends what a test
# leaves in its process group, leaves them to the stop command; they stay in
# the foreground of those sessions, so the pids recorded are theirs.
quietly() { "$@" >>"$log" 2>&1 </dev/null 9>&-; }

start_xvfb() {
  # Xvfb picks the first free display itself and writes its number.
  number_file="$prefix.display"
  rm -f "$number_file"
  setsid Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x1024x24 3>"$number_file" 9>&- >>"$log" 2>&1 </dev/null &
  echo "XVFB_PID=$!" >>"$session"
  tries=0
  while [ ! -s "$number_file" ] && [ $tries -lt 100 ]; do sleep 0.05; tries=$((tries + 1)); done
  [ -s "$number_file" ] || { echo "Xvfb did not start (see $log)" >&2; return 1; }
  echo "DISPLAY=:$(cat "$number_file")" >>"$session"
  export DISPLAY=":$(cat "$number_file")"
}

make_prefix() {
  [ -f "$prefix/system.reg" ] && return 0
  mkdir -p "$prefix"
  quietly "$loader" wineboot --init || return 1
  # Windows get a frame with a title bar only inside wine's virtual desktop.
  quietly "$loader" reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f
  quietly "$loader" reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1280x1024 /f
}

start() {
  with_display=${1:-}
  stop 2>/dev/null
  : >"$session"
  if [ -n "$with_display" ]; then start_xvfb || return 1; fi
  mkdir -p "$prefix"
  setsid "$server" -f -p 9>&- >>"$log" 2>&1 </dev/null &
  echo "WINESERVER_PID=$!" >>"$session"
  make_prefix || { echo "the wine prefix could not be made (see $log)" >&2; return 1; }
  # A faulting program ends at once with its exception code: no debugger
  # starts (its backtrace sometimes cut the program's end short).
  quietly "$loader" reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' /v Debugger /d '' /f
  # Starts the prefix's service processes once, for every later program,
  # and drops the settings stores of scratch files an earlier run left.
  quietly "$loader" reg delete 'HKCU\Software\Tolvern Systems\Zarnik stores' /f
  return 0
}

stop() {
  [ -f "$session" ] || return 0
  XVFB_PID='' WINESERVER_PID=''
  . "$session"
  # Ends the wine processes of this prefix only, then its server.
  quietly "$server" -k
  [ -n "$WINESERVER_PID" ] && kill "$WINESERVER_PID" 2>/dev/null
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null
  rm -f "$session" "$prefix.display"
  return 0
}

live_session() {
  [ -f "$session" ] || return 1
  WINESERVER_PID='' DISPLAY=''
  . "$session"
  [ -n "$WINESERVER_PID" ] && kill -0 "$WINESERVER_PID" 2>/dev/null
}

run() {
  # GoogleTest's report folder (GTEST_OUTPUT=xml:/path/) as the Windows
  # program names it: on drive Z:, which wine maps to /.
  case "${GTEST_OUTPUT:-}" in
    xml:/*) GTEST_OUTPUT="xml:Z:$(printf '%s' "${GTEST_OUTPUT#xml:}" | tr / '\\')"; export GTEST_OUTPUT ;;
  esac
  if live_session; then
    export DISPLAY
    exec "$loader" "$@"
  fi
  # No session: one for this program alone (a test run by hand, the listing
  # of a program's cases), one such program at a time.
  exec 9>"$prefix.lock"
  flock 9
  if live_session; then
    export DISPLAY
    exec "$loader" "$@" 9>&-
  fi
  start display >/dev/null || exit 1
  . "$session"
  export DISPLAY
  "$loader" "$@" 9>&-
  status=$?
  stop
  exit $status
}

if [ ! -x "$server" ]; then
  [ "$action" = run ] && { echo "wine64 is not installed" >&2; exit 127; }
  # In CI (CI=true) every peer is installed: a missing one fails the run.
  [ "${CI:-}" = true ] && { echo "wine64 is not installed: install it (scripts/setup)" >&2; exit 1; }
  echo "wine64 is not installed: no wine session"
  exit 0
fi
case "$action" in
  start) start "${3:-}" || exit 1 ;;
  stop) stop ;;
  run) shift 2; run "$@" ;;
  *)
    echo "usage: wineSession.sh start PREFIX [display] | stop PREFIX | run PREFIX PROGRAM [ARGUMENT...]" >&2
    exit 2
    ;;
esac
exit 0
