#!/bin/sh
# wineSession.sh start|stop PREFIX
# One wine prefix and one persistent wineserver for all the tests of a build
# that run Windows programs: a wine program then starts in a fraction of a
# second instead of the several seconds a cold server and a new prefix take.
# Debian's wine64 keeps its loader and server off PATH. Without wine64 the
# session is empty and the tests that need wine skip by themselves.
set -u
action=$1
prefix=$2
loader=/usr/lib/wine/wine64
server=/usr/lib/wine/wineserver64
[ -x "$server" ] || { echo "wine64 is not installed: no wine session"; exit 0; }
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
log="$prefix.log"
case "$action" in
  start)
    mkdir -p "$prefix"
    # Every process of the session writes to the log, never to ctest's pipe:
    # ctest waits for the pipe of a test to close, and wine's service
    # processes outlive the command that started them.
    "$server" -p >>"$log" 2>&1 </dev/null &
    "$loader" cmd /c exit 0 >>"$log" 2>&1 </dev/null
    ;;
  stop)
    "$server" -k >>"$log" 2>&1 </dev/null
    ;;
  *)
    echo "usage: wineSession.sh start|stop PREFIX" >&2
    exit 2
    ;;
esac
exit 0
