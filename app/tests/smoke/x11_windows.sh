#!/bin/bash
# The program's windows on a real X server (Xvfb) under a window manager (openbox), as a
# user and a screen reader meet them:
#   - the accessibility roles through the accessibility bus: frame for the main window,
#     dialog for the interval window, the About box and 遊び方;
#   - each of them is transient for the main window, offers no minimise or maximise and
#     cannot be resized; the modal ones are modal, and stand where they are designed (the
#     interval window's frame 190 x 288 at 192, 107; the About box centred);
#   - a click on the main window while a modal window is up does nothing, and the modal
#     window stays above it; Escape and the close box close a modal window, Escape 遊び方;
#     Enter presses the interval window's OK.
#   x11_windows.sh PROGRAM X11CHECK A11YCHECK WORKDIR
# Exit 77 (skipped) when a tool is missing. Every wait is bounded.
set -u
label=windows
source "$(dirname "$0")/x11_session.sh" "$@"

start_program
retry 100 has_role frame "タルボパズル" || fail "the main window is not a frame to a screen reader"
echo "windows: main window $main is a frame"

find_board
start_pixels=("$(px 0)" "$(py 3)" FF0040 "$(px 3)" "$(py 3)" FF0040 "$(px 4)" "$(py 3)" 0080FF)
"$check" expect "$work/board.xwd" "${start_pixels[@]}" || fail "puzzle 1 is not on the screen as started"

# The window on top of the ones the window manager stacks.
topmost() { "$check" stacking | tail -n 1; }

# The interval window, by its button "時": its frame is 190 x 288 at 192, 107.
xdotool mousemove $((cx + 23)) $((cy + 372)) click 1 || fail "xdotool failed"
timer=""
find_timer() { timer=$(window_titled "Timer"); }
retry 100 find_timer || fail "the interval window did not come up"
expect_modal_dialog "$timer" "Timer"
frame_is() {
  local x y w h l r t b
  read -r x y w h <<<"$(field "$timer" geometry)"
  read -r l r t b <<<"$(field "$timer" frame)"
  [ "$((x - l)) $((y - t)) $((w + l + r)) $((h + t + b))" = "192 107 190 288" ]
}
retry 50 frame_is || fail "the interval window's frame is not 190 x 288 at 192, 107: $("$check" window "$timer" | tr '\n' ' ')"
echo "windows: the interval window's frame is 190 x 288 at 192, 107"

# A click on the main window's zoom button while it is up: nothing happens, and the
# interval window stays above the main window.
xdotool mousemove $((cx + 25)) $((cy + 15)) click 1 || fail "xdotool failed"
sleep 0.5
[ "$(topmost)" = "$(printf '0x%x' "$timer")" ] || fail "the main window came above the modal window"
"$check" close "$timer" || fail "cannot send the close request"
retry 100 gone "Timer" || fail "the interval window did not close by its close box"
shot after
"$check" expect "$work/after.xwd" "${start_pixels[@]}" || fail "the click behind the modal window zoomed the board"
echo "windows: a click on the main window did nothing while the interval window was up"

# The About box from the menu by keyboard: centred, closed by Escape.
open_about
expect_modal_dialog "$about" "バージョン情報"
read -r x y w h <<<"$(field "$about" geometry)"
[ $((x + w / 2 - 512)) -ge -20 ] && [ $((x + w / 2 - 512)) -le 20 ] &&
  [ $((y + h / 2 - 384)) -ge -40 ] && [ $((y + h / 2 - 384)) -le 40 ] ||
  fail "the About box is not centred ($x $y $w $h)"
keys_to "$about" Escape
retry 100 gone "バージョン情報" || fail "Escape did not close the About box"
echo "windows: the About box came up centred and Escape closed it"

# The interval window again: Down marks 1500 ms, and Enter presses its OK, which closes it.
xdotool mousemove $((cx + 23)) $((cy + 372)) click 1 || fail "xdotool failed"
timer=$(await_window "Timer") || fail "the interval window did not come up again"
interval_is() {
  tree | awk -F '\t' -v n="$1" -v s="$2" \
    '$6 == "Timer" && $1 == "radio button" && $2 == n && ("," $3 ",") ~ ("," s ",") { f = 1 } END { exit !f }'
}
retry 50 interval_is 1000 focused || fail "the 1000 ms choice does not have the focus"
keys_to "$timer" Down
retry 50 interval_is 1500 checked || fail "Down did not mark 1500 ms"
keys_to "$timer" Return
retry 100 gone "Timer" || fail "Enter did not press the interval window's OK"
echo "windows: Enter pressed the interval window's OK"

# 遊び方 (F1): a dialog beside the game, not modal, closed by Escape.
keys_to "$main" F1
help=$(await_window "遊び方") || fail "F1 did not open 遊び方"
expect_dialog "$help" "遊び方"
echo "windows: 遊び方 is a dialog transient for the main window, without minimise or maximise"
keys_to "$help" Escape
retry 100 gone "遊び方" || fail "Escape did not close 遊び方"

# The close box of the main window: the goal area is not full, so the program ends at once.
close_program
echo "windows: closed by its close box, exit status 0"
exit 0
