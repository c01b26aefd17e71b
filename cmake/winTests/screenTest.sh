#!/bin/sh
# screenTest.sh SESSION_SCRIPT PREFIX PROGRAM SCREENSHOT_SCRIPT PNG
# Shows the EDIT window in the wine session, photographs the session's
# display until the picture holds more than a blank screen (a framed window,
# title bar and text) or the window's time is up, then ends the program (the
# pid is the one this script started).
# A loaded machine takes seconds to draw the first window of a session, so
# the test polls rather than waits a fixed time.
set -eu
session_script=$1 prefix=$2 program=$3 screenshot=$4 png=$5
shown_for_ms=20000
"$session_script" run "$prefix" "$program" $shown_for_ms &
shown=$!
. "$prefix.session"
colours=0 tries=0
while [ "$colours" -le 8 ] && [ $tries -lt 38 ]; do
  sleep 0.5
  tries=$((tries + 1))
  rm -f "$png"
  # A capture can fail while the display is busy (X_GetImage refused): the
  # next try takes another.
  if "$screenshot" "$DISPLAY" "$png"; then colours=$(identify -format %k "$png"); fi
done
kill $shown 2>/dev/null || true
wait $shown || true
[ -f "$png" ] || { echo "$png: no capture succeeded"; exit 1; }
echo "$png: $(identify -format '%wx%h' "$png"), $colours colours"
[ "$colours" -gt 8 ]
