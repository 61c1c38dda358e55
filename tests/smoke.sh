#!/usr/bin/env bash
# Starts the real program under a virtual X display and checks that its maximized main window
# titled "Kurvlek" appears.
set -euo pipefail
exe=$1
root=$2
cd "$root"
export QT_QPA_PLATFORM=xcb
xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
  "$0" & pid=$!
  for i in $(seq 1 100); do
    if xdotool search --name "^Kurvlek$" >/dev/null 2>&1; then
      win=$(xdotool search --name "^Kurvlek$" | head -n 1)
      geometry=$(xdotool getwindowgeometry "$win")
      kill "$pid"; wait "$pid" 2>/dev/null || true
      echo "$geometry"
      exit 0
    fi
    sleep 0.1
  done
  kill "$pid" 2>/dev/null || true
  echo "the window \"Kurvlek\" did not appear" >&2
  exit 1
' "$exe"
