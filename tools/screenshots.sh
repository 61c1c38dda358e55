#!/usr/bin/env bash
# Makes the screenshots of the help page, docs/bilder/*.png, from the real program under a
# virtual X display: the keyboard and the mouse play a pupil who chooses track 1, writes a short
# program, runs it, looks at the stars and saves.
#
#   tools/screenshots.sh [BUILD_DIR [OUT_DIR]]      (defaults: build, docs/bilder)
#
# Needs xvfb-run, xdotool and ImageMagick (scripts/setup installs them). The program runs with the
# repository root as working folder. A step whose command does not answer (no dialog appears,
# the screen does not change) is left out with a note and its picture is not written; the
# pictures made before it stay.
set -euo pipefail

if [ "${1:-}" != --inside ]; then
  root=$(cd "$(dirname "$0")/.." && pwd)
  build=$(cd "${1:-$root/build}" && pwd)
  out=$(mkdir -p "${2:-$root/docs/bilder}" && cd "${2:-$root/docs/bilder}" && pwd)
  [ -x "$build/kurvlek" ] || { echo "screenshots: $build/kurvlek is missing (scripts/build)" >&2; exit 1; }
  for tool in xvfb-run xdotool import compare convert; do
    command -v "$tool" >/dev/null || { echo "screenshots: $tool is missing (scripts/setup)" >&2; exit 1; }
  done
  cd "$root"
  exec xvfb-run -a -s "-screen 0 ${KURVLEK_SCREEN:-1024x640}x24" "$0" --inside "$build/kurvlek" "$out"
fi

exe=$2
out=$3
tmp=$(mktemp -d)
export QT_QPA_PLATFORM=xcb
"$exe" >"$tmp/kurvlek.log" 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$tmp"' EXIT

note() { echo "screenshots: $*" >&2; }
# Waits up to $2 tenths of a second for a window whose title matches $1; prints its id.
await() {
  for _ in $(seq 1 "$2"); do
    if id=$(xdotool search --name "$1" 2>/dev/null | head -n 1) && [ -n "$id" ]; then
      echo "$id"
      return 0
    fi
    sleep 0.1
  done
  return 1
}
# The screen as a picture: 256 colours keep the files small without visible loss.
shot() {
  import -window root "$tmp/$1.png"
  convert "$tmp/$1.png" -colors 256 "PNG8:$out/$1.png"
  echo "$out/$1.png"
}
# Whether a command changed the screen: more than a twentieth of its pixels, so a highlighted menu
# title does not count.
changed() {
  local differ
  differ=$(compare -metric AE -fuzz 5% "$1" "$2" null: 2>&1 || true)
  printf -v differ '%.0f' "$differ" 2>/dev/null || return 1
  [ "$differ" -gt $((width * height / 20)) ]
}
key() { xdotool key --delay 60 "$@"; sleep 0.3; }
click() { xdotool mousemove "$1" "$2" click 1; sleep 0.4; }

win=$(await '^Kurvlek$' 100) || { note "the window did not appear"; cat "$tmp/kurvlek.log" >&2; exit 1; }
sleep 1
read -r width height < <(xdotool getwindowgeometry "$win" | sed -n 's/.*Geometry: \([0-9]*\)x\([0-9]*\).*/\1 \2/p')

# Places of the controls: the instruction panel is 443 pixels wide at the right edge, below the
# menu bar; its controls have fixed places in it.
menubar=22
panel=$((width - 443))
command_box="$((panel + 128)) $((menubar + 40))"
value_field="$((panel + 310)) $((menubar + 40))"
add_button="$((panel + 337)) $((menubar + 104))"
run_button="$((panel + 337)) $((menubar + 484))"
file_menu="25 10"

shot start

# Arkiv → Välj övning → Bana1
click $file_menu
key Down Down Right Return
sleep 1
title=$(xdotool getwindowname "$win")
[ "$title" = "Kurvlek - bana 1" ] || { note "track 1 was not chosen (title \"$title\")"; exit 1; }

# One instruction: the entry of the command box (1 "Kör framåt", 5 "Pausa") and the value.
compose() {
  click $command_box
  for _ in $(seq 1 "$1"); do xdotool key Down; done
  key Return
  if [ -n "${2:-}" ]; then
    click $value_field
    xdotool key ctrl+a type "$2"
    sleep 0.3
  fi
}
compose 1 300
click $add_button
compose 5 1000
click $add_button
compose 1 220
shot editor
click $add_button

click $run_button
sleep 0.8
shot run
# Track 1 takes about three seconds; then the congratulations panel shows the stars.
sleep 4
shot goal

# Arkiv → Visa mina stjärnor
click $file_menu
key Down Return
sleep 3
import -window root "$tmp/after.png"
if changed "$tmp/goal.png" "$tmp/after.png"; then
  shot gallery
  click 200 $((height / 2))
else
  note "Visa mina stjärnor showed nothing; gallery.png left out"
  key Escape
fi

# Arkiv → Spara: the file dialog, then the owner dialog.
click $file_menu
key Down Down Down Return
if await '^Spara kurvleksfil$' 30 >/dev/null; then
  xdotool type "$tmp/elev.kvl"
  key Return
  if owner=$(await '^Namn och lösenord$' 30); then
    xdotool windowactivate --sync "$owner" 2>/dev/null || true
    xdotool type "Elev"
    key Tab
    xdotool type "hemligt"
    sleep 0.3
    shot owner
    key Escape
  else
    note "no owner dialog after the file dialog; owner.png left out"
    key Escape
  fi
else
  note "Spara showed no file dialog; owner.png left out"
  key Escape Escape
fi
