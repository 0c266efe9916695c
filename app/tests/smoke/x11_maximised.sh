#!/bin/bash
# The main window maximised on a 1920 x 1080 screen under a window manager (openbox): the
# board grows to the room beside the buttons, larger than the zoomed board's 882 x 802, with
# cells of at least 40 pixels, sharp (a row of empty floor cells is runs of the floor's blue
# and the gaps' white only, the cells equal to a pixel), and it still plays.
#   x11_maximised.sh PROGRAM X11CHECK WORKDIR
# Exit 77 (skipped) when a tool is missing. Every wait is bounded.
set -u
program=$1
check=$2
work=$3

for tool in Xvfb xdotool xwd openbox; do
  command -v "$tool" >/dev/null 2>&1 || { echo "maximised: $tool not installed, skipped"; exit 77; }
done
rm -rf "$work" && mkdir -p "$work/run" "$work/config" || exit 1
chmod 700 "$work/run"
pids=()
cleanup() {
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[$i]}" 2>/dev/null; done
}
trap cleanup EXIT
fail() { echo "maximised: $*" >&2; exit 1; }
retry() {
  local n=$1 i=0
  shift
  until "$@"; do
    i=$((i + 1)); [ $i -lt "$n" ] || return 1; sleep 0.1
  done
}

Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
retry 100 test -s "$work/display" || fail "Xvfb did not start"
export DISPLAY=":$(cat "$work/display")"
export XDG_RUNTIME_DIR="$work/run" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids+=($!)
retry 300 "$check" manager >/dev/null || fail "openbox did not start: $(cat "$work/openbox.log")"

QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=1 "$program" >"$work/program.log" 2>&1 &
program_pid=$!
pids+=($program_pid)
window=""
find_main() {
  local w
  for w in $(xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null); do
    if "$check" window "$w" | grep -qx "name タルボパズル"; then window=$w; return 0; fi
  done
  return 1
}
retry 150 find_main || fail "the main window did not appear"
field() { "$check" window "$window" | sed -n "s/^$1 //p"; }
shot() { xwd -root -silent >"$work/$1.xwd" 2>/dev/null || fail "xwd failed"; }
board_extent() {
  local x y w h
  read -r x y w h <<<"$(field geometry)"
  shot board && extent=$("$check" extent "$work/board.xwd" "$x" "$y" "$w" "$h" 2>/dev/null)
}
retry 100 board_extent || fail "the board was not painted"
read -r _ _ small_w _ <<<"$extent"
echo "maximised: the board's frame is $small_w pixels wide at the designed size"

"$check" maximise "$window" || fail "cannot ask for the maximised window"
wide() { local x y w h; read -r x y w h <<<"$(field geometry)"; [ "$w" -ge 1800 ] && [ "$h" -ge 900 ]; }
retry 100 wide || fail "the window was not maximised: $(field geometry)"
grown() { board_extent && read -r bx by bw bh <<<"$extent" && [ "$bw" -gt "$small_w" ]; }
retry 100 grown || fail "the board did not grow: $extent"
sleep 0.3
board_extent || fail "the board is gone"
read -r bx by bw bh <<<"$extent"
# The frame spans the 11 x 10 cells of the box at scale 1; the board image is twice that.
cell=$(((bw + 5) / 11))
echo "maximised: window $(field geometry), board frame ${bw}x$bh at $bx,$by, $cell pixels a cell"
[ "$cell" -ge 40 ] || fail "cells of $cell pixels, fewer than 40"
[ $((22 * cell + 1)) -gt 882 ] && [ $((20 * cell + 1)) -gt 802 ] || fail "the board is not larger than 882 x 802"
[ $((bh * 11 - bw * 10)) -le 22 ] && [ $((bw * 10 - bh * 11)) -le 22 ] || fail "the board lost its shape: ${bw}x$bh"

# The goal area's first row, empty at the start: floor blue and gap white only, each cell
# the floor and its gap.
y=$((by + cell + cell / 2))
"$check" runs "$work/board.xwd" $((bx + 6 * cell)) $((bx + 10 * cell)) "$y" >"$work/runs" ||
  fail "cannot read the goal area's row"
bad=$(grep -cv -e '^0080FF ' -e '^FFFFFF ' "$work/runs")
[ "$bad" -eq 0 ] || fail "blended pixels in the goal area's row: $(tr '\n' ' ' <"$work/runs")"
read -r floor_min floor_max <<<"$(awk '$1 == "0080FF" { if (!n++ || $2 < lo) lo = $2; if ($2 > hi) hi = $2 } END { print lo, hi }' "$work/runs")"
[ "$(grep -c '^0080FF ' "$work/runs")" -eq 4 ] || fail "not four floor cells in the row: $(tr '\n' ' ' <"$work/runs")"
[ $((floor_max - floor_min)) -le 1 ] && [ "$floor_min" -ge $((cell - 4)) ] ||
  fail "floor cells of ${floor_min}..${floor_max} pixels, not a cell of $cell"
echo "maximised: sharp, floor cells of $floor_min pixels"

# It still plays: the 4 x 1 piece of row 3 picked and stepped right by a right click.
cx() { echo $((bx + cell * (1 + $1) + cell / 2)); }
cy() { echo $((by + cell * (1 + $1) + cell / 2)); }
"$check" expect "$work/board.xwd" "$(cx 0)" "$(cy 3)" FF0040 "$(cx 4)" "$(cy 3)" 0080FF ||
  fail "puzzle 1 is not where the grown board shows it"
xdotool mousemove "$(cx 0)" "$(cy 3)" click 1 || fail "xdotool failed"
sleep 0.2
xdotool mousemove "$(cx 5)" "$(cy 3)" click 3 || fail "xdotool failed"
moved() { shot moved && "$check" expect "$work/moved.xwd" "$(cx 0)" "$(cy 3)" 0080FF "$(cx 4)" "$(cy 3)" FF0040 2>/dev/null; }
retry 50 moved || fail "the piece did not move on the grown board"
echo "maximised: a piece moved on the grown board"

"$check" close "$window" || fail "cannot send the close request"
retry 100 eval '! kill -0 "$program_pid" 2>/dev/null' || fail "the program did not end after its close box"
exit 0
