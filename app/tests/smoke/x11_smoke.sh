#!/bin/bash
# The program on a real X server (Xvfb, under openbox): a piece of puzzle 1 is moved with real pointer
# events, by a click and a right click, then dragged two cells; the screen is checked, the
# game saved through the real file dialog gives the bytes of the window tests' fixture, and
# the program is closed by its close box.
#   x11_smoke.sh PROGRAM X11CHECK A11YCHECK WORKDIR
# Exit 77 (skipped) when a tool is missing. Every wait is bounded.
set -u
label=smoke
smoke="$(cd "$(dirname "$0")" && pwd)"
fixture="$smoke/puzzle1-click-and-drag.txt"
source "$smoke/x11_session.sh" "$@"

start_program
window=$main
eval "$(xdotool getwindowgeometry --shell "$window")"
echo "smoke: window $window at $X,$Y size ${WIDTH}x$HEIGHT on $DISPLAY"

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
keys_to "$window" ctrl+s
dialog=""
i=0
while [ -z "$dialog" ]; do
  i=$((i + 1)); [ $i -le 100 ] || fail "no save dialog appeared"
  dialog=$(xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null | grep -vx "$window" | head -n 1)
  [ -n "$dialog" ] || sleep 0.1
done
sleep 0.3
keys_to "$dialog" ctrl+a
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
close_program
echo "smoke: closed by its close box, exit status 0"
[ -s "$work/data/TALVO PUZZLE/unfinished-game.txt" ] || fail "the unfinished game was not kept"
echo "smoke: the unfinished game was kept"
exit 0
