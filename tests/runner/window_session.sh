#!/usr/bin/env bash
# Plays a short live session in a real window (run inside xvfb-run): waits for the window, clicks
# the title's start button, drags a finger, presses Escape, then asks the runner to quit the way a
# desktop does (SIGTERM reaches SDL as a quit request). Exits with the runner's exit code.
# Usage: window_session.sh RUNNER [runner options...]
set -u
runner=$1
shift
"$runner" "$@" &
pid=$!
if ! window=$(timeout 20 xdotool search --sync --name '^Strokelander$' | head -n 1) || [ -z "$window" ]; then
  echo "window_session: no window appeared" >&2
  kill -KILL "$pid" 2>/dev/null
  exit 90
fi
sleep 0.5
# The frame is 270 x 480 pixels; start sits at the left of the upper button row.
xdotool mousemove --window "$window" 70 335 click 1
sleep 1.2
xdotool mousemove --window "$window" 100 100 mousedown 1 \
        mousemove --window "$window" 120 130 mouseup 1
sleep 0.3
xdotool key --window "$window" Escape
sleep 0.3
kill -TERM "$pid"
wait "$pid"
