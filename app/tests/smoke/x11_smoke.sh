#!/bin/bash
# The program on a real X server (Xvfb): a piece of puzzle 1 is moved with real pointer
# events, by a click and a right click, then dragged two cells; the screen is checked, the
# game saved through the real file dialog gives the bytes of the window tests' fixture, and
# the program is closed by its close box.
#   x11_smoke.sh PROGRAM X11CHECK WORKDIR
# Exit 77 (skipped) when Xvfb or xdotool is missing. Every wait is bounded.
set -u
fixture="$(cd "$(dirname "$0")" && pwd)/puzzle1-click-and-drag.txt"
program=$1
check=$2
work=$3

for tool in Xvfb xdotool xwd; do
  command -v "$tool" >/dev/null 2>&1 || { echo "smoke: $tool not installed, skipped"; exit 77; }
done

rm -rf "$work" && mkdir -p "$work" || exit 1
xvfb_pid=""
program_pid=""
cleanup() {
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
}
trap cleanup EXIT
fail() { echo "smoke: $*" >&2; exit 1; }

# A free display: Xvfb picks the number and writes it to the file.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
i=0
while [ ! -s "$work/display" ]; do
  i=$((i + 1)); [ $i -le 100 ] || fail "Xvfb did not start"; sleep 0.1
done
DISPLAY=":$(cat "$work/display")"
export DISPLAY

# Its data folder (the kept game) is the test's own.
XDG_DATA_HOME="$work/data" QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=1 "$program" >"$work/program.log" 2>&1 &
program_pid=$!

window=""
i=0
while [ -z "$window" ]; do
  i=$((i + 1)); [ $i -le 150 ] || fail "no window of the program appeared"
  kill -0 "$program_pid" 2>/dev/null || fail "the program ended at start-up"
  window=$(xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null | head -n 1)
  [ -n "$window" ] || sleep 0.1
done
eval "$(xdotool getwindowgeometry --shell "$window")"
echo "smoke: window $window at $X,$Y size ${WIDTH}x$HEIGHT on $DISPLAY"

shot() { xwd -root -silent >"$work/$1.xwd" 2>/dev/null || fail "xwd failed"; }

# Wait for the first paint: the board's frame and piece 11 in row 3 on the screen.
i=0
while :; do
  i=$((i + 1)); [ $i -le 100 ] || fail "the board was not painted"
  shot start
  origin=$("$check" locate "$work/start.xwd" "$X" "$Y" "$WIDTH" "$HEIGHT" 2>/dev/null) && break
  sleep 0.1
done
set -- $origin
ox=$1
oy=$2
# Cell (row, col) centre at 20 pixels per cell: 20 + 20 * col + 10.
px() { echo $((ox + 30 + 20 * $1)); }
py() { echo $((oy + 30 + 20 * $1)); }
"$check" expect "$work/start.xwd" "$(px 0)" "$(py 3)" FF0040 "$(px 3)" "$(py 3)" FF0040 \
  "$(px 4)" "$(py 3)" 0080FF || fail "puzzle 1 is not on the screen as started"

# Pick the 4 x 1 piece at (3, 0) with the left button, step it right with a right click
# on the goal area's cell (3, 5).
xdotool mousemove "$(px 0)" "$(py 3)" click 1 || fail "xdotool failed"
sleep 0.2
xdotool mousemove "$(px 5)" "$(py 3)" click 3 || fail "xdotool failed"

i=0
while :; do
  i=$((i + 1)); [ $i -le 50 ] || break
  shot moved
  "$check" expect "$work/moved.xwd" "$(px 4)" "$(py 3)" FF0040 2>/dev/null && break
  sleep 0.1
done
"$check" expect "$work/moved.xwd" "$(px 0)" "$(py 3)" 0080FF "$(px 1)" "$(py 3)" FF0040 \
  "$(px 4)" "$(py 3)" FF0040 "$(px 5)" "$(py 3)" 0080FF || fail "the piece did not move on the screen"
echo "smoke: piece moved on the screen"

# A drag with the left button held from (3, 1) over two cells to the right: two steps.
xdotool mousemove "$(px 1)" "$(py 3)" mousedown 1 || fail "xdotool failed"
sleep 0.2
xdotool mousemove "$(px 2)" "$(py 3)" || fail "xdotool failed"
sleep 0.2
xdotool mousemove "$(px 3)" "$(py 3)" || fail "xdotool failed"
sleep 0.2
xdotool mouseup 1 || fail "xdotool failed"
i=0
while :; do
  i=$((i + 1)); [ $i -le 50 ] || break
  shot dragged
  "$check" expect "$work/dragged.xwd" "$(px 2)" "$(py 3)" 0080FF 2>/dev/null && break
  sleep 0.1
done
"$check" expect "$work/dragged.xwd" "$(px 2)" "$(py 3)" 0080FF "$(px 3)" "$(py 3)" FF0040 \
  "$(px 6)" "$(py 3)" FF0040 || fail "the drag did not move the piece two cells on the screen"
echo "smoke: piece dragged two cells on the screen"

# Ctrl+S: the real save dialog, a name typed and Enter; the file holds the fixture's bytes.
xdotool windowfocus --sync "$window" 2>/dev/null
xdotool key --window "$window" ctrl+s || fail "xdotool failed"
dialog=""
i=0
while [ -z "$dialog" ]; do
  i=$((i + 1)); [ $i -le 100 ] || fail "no save dialog appeared"
  dialog=$(xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null | grep -vx "$window" | head -n 1)
  [ -n "$dialog" ] || sleep 0.1
done
sleep 0.3
xdotool windowfocus --sync "$dialog" 2>/dev/null
xdotool type --delay 10 "$work/saved.txt" || fail "xdotool failed"
xdotool key Return || fail "xdotool failed"
i=0
while [ ! -s "$work/saved.txt" ]; do
  i=$((i + 1)); [ $i -le 100 ] || fail "the save dialog wrote nothing"
  sleep 0.1
done
sleep 0.2
cmp "$work/saved.txt" "$fixture" || fail "the saved record differs from the fixture"
echo "smoke: the dragged game saved the fixture's bytes"

# The close box: the goal area is not full, so the program ends at once.
"$check" close "$window" || fail "cannot send the close request"
i=0
while kill -0 "$program_pid" 2>/dev/null; do
  i=$((i + 1)); [ $i -le 100 ] || fail "the program did not end after its close box"
  sleep 0.1
done
wait "$program_pid"
status=$?
program_pid=""
[ "$status" -eq 0 ] || fail "the program exited with status $status"
echo "smoke: closed by its close box, exit status 0"
[ -s "$work/data/TALVO PUZZLE/unfinished-game.txt" ] || fail "the unfinished game was not kept"
echo "smoke: the unfinished game was kept"
exit 0
