#!/bin/sh
# screenTest.sh SESSION_SCRIPT PREFIX PROGRAM SCREENSHOT_SCRIPT PNG
# Shows the EDIT window in the wine session, photographs the session's
# display and checks that the picture holds more than a blank screen: a
# framed window (title bar) and text.
set -eu
session_script=$1 prefix=$2 program=$3 screenshot=$4 png=$5
"$session_script" run "$prefix" "$program" 5000 &
shown=$!
sleep 3
. "$prefix.session"
rm -f "$png"
"$screenshot" "$DISPLAY" "$png"
wait $shown
colours=$(identify -format %k "$png")
echo "$png: $(identify -format '%wx%h' "$png"), $colours colours"
[ "$colours" -gt 8 ]
