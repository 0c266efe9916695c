#!/bin/bash
# The main window maximised on a 1920 x 1080 screen under a window manager (openbox): the
# board's box grows to fill the room beside the buttons, centred, larger than the zoomed board's 882 x 802, with
# cells of at least 40 pixels, sharp (a row of empty floor cells is runs of the floor's blue
# and the gaps' white only, the cells equal to a pixel), and it still plays.
#   x11_maximised.sh PROGRAM X11CHECK A11YCHECK WORKDIR
# Exit 77 (skipped) when a tool is missing. Every wait is bounded.
set -u
label=maximised
smoke="$(cd "$(dirname "$0")" && pwd)"
screen=1920x1080x24
source "$smoke/x11_session.sh" "$@"

start_program
window=$main
wfield() { field "$window" "$1"; }
board_extent() {
  local x y w h
  read -r x y w h <<<"$(wfield geometry)"
  shot board && extent=$("$check" extent "$work/board.xwd" "$x" "$y" "$w" "$h" 2>/dev/null)
}
retry 100 board_extent || fail "the board was not painted"
read -r _ _ small_w _ <<<"$extent"
echo "maximised: the board's frame is $small_w pixels wide at the designed size"

"$check" maximise "$window" || fail "cannot ask for the maximised window"
wide() { local x y w h; read -r x y w h <<<"$(wfield geometry)"; [ "$w" -ge 1800 ] && [ "$h" -ge 900 ]; }
retry 100 wide || fail "the window was not maximised: $(wfield geometry)"
grown() { board_extent && read -r bx by bw bh <<<"$extent" && [ "$bw" -gt "$small_w" ]; }
retry 100 grown || fail "the board did not grow: $extent"
sleep 0.3
board_extent || fail "the board is gone"
read -r bx by bw bh <<<"$extent"
# The frame spans the 11 x 10 cells of the box at scale 1; the board image is twice that.
cell=$(((bw + 5) / 11))
echo "maximised: window $(wfield geometry), board frame ${bw}x$bh at $bx,$by, $cell pixels a cell"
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
# The gap beside a floor cell is 2 pixels of a 40-pixel cell, and grows with it.
[ $((floor_max - floor_min)) -le 1 ] && [ "$floor_min" -ge $((cell * 38 / 40 - 1)) ] ||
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

close_program
exit 0
